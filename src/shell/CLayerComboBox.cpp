/*
 * Passes the user's choice of layer on to the active view's document.
 */
#include "shell/CLayerComboBox.h"

#include "shell/CTAVODoc.h"
#include "shell/CTAVOView.h"

CLayerComboBox::CLayerComboBox(QWidget* parent) : QComboBox(parent)
{
    // activated comes only from a choice by the user, so filling the box or setting its index in
    // code leaves the current layer alone.
    connect(this, &QComboBox::activated, this, [this] { OnSelChange(); });
}

void CLayerComboBox::AddLayer(const std::string& name, int layerId)
{
    addItem(QString::fromStdString(name), layerId);
}

void CLayerComboBox::OnSelChange()
{
    CTAVOView* view = GetActiveTAVOView();
    CTAVODoc* doc = view ? view->GetDocument() : nullptr;
    if (doc == nullptr || currentIndex() < 0)
        return;
    doc->SetCurrentLayer(currentData().toInt());
    view->Invalidate();
}
