/*
 * Gives a page access to the machine data by asking its view on each call, so the page keeps no
 * pointer of its own.
 */
#include "machinedata/CQuillonPage.h"

#include "machinedata/CQuillonView.h"

#include <QPalette>
#include <QWidget>

CQuillonPage::CQuillonPage(CQuillonView& view, const std::string& caption)
    : platform::PropertyPage(caption), view_(view)
{
}

CMachineData& CQuillonPage::Data() { return view_.Data(); }

void CQuillonPage::MakeBlue(int id)
{
    // An id without a control is passed over.
    if (QWidget* w = GetDlgItem(id))
        w->setStyleSheet(QStringLiteral("QGroupBox { color: rgb(0, 0, 255); } QLabel { color: rgb(0, 0, 255); }"));
}
