/*
 * Gives the builder's pages their way to the view's machine data, along with helpers for blue
 * group titles and for list boxes whose choice is reported by two signals.
 */
#include "machinedata/quillon/CQuillonPage.h"

#include "machinedata/quillon/CQuillonView.h"

#include <QListWidget>
#include <QWidget>

CQuillonPage::CQuillonPage(CQuillonView& view, const std::string& caption)
    : platform::PropertyPage(caption), view_(view)
{
}

CMachineData& CQuillonPage::Data() { return view_.Data(); }

void CQuillonPage::MakeBlue(int id)
{
    // Only the title: the fields inside keep the usual colours.
    if (QWidget* w = GetDlgItem(id))
        w->setStyleSheet(QStringLiteral("QGroupBox::title { color: rgb(0, 0, 255); }"));
}

void CQuillonPage::OnListChoice(int listId, Handler handler)
{
    // Passed without a move, because the second connection below still needs the handler.
    OnSelChange(listId, handler);
    if (auto* list = Item<QListWidget>(listId))
        connect(list, &QListWidget::itemSelectionChanged, this, std::move(handler));
}
