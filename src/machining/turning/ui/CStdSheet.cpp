#include "machining/turning/ui/CStdSheet.h"

#include <QBoxLayout>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"

namespace detail_CStdSheet {

// The box layout under root that holds the widget itself; null when none does.
QBoxLayout* RowOf(QLayout* root, const QWidget* widget)
{
    if (root == nullptr)
        return nullptr;
    for (int i = 0; i < root->count(); ++i) {
        QLayoutItem* item = root->itemAt(i);
        if (item->widget() == widget)
            return qobject_cast<QBoxLayout*>(root);
        if (QBoxLayout* found = RowOf(item->layout(), widget))
            return found;
    }
    return nullptr;
}

// Takes the layout out of the layout under root that holds it.
void RemoveLayout(QLayout* root, QLayout* child)
{
    if (root == nullptr)
        return;
    for (int i = 0; i < root->count(); ++i) {
        QLayout* inner = root->itemAt(i)->layout();
        if (inner == child) {
            root->removeItem(child);
            delete child;
            return;
        }
        RemoveLayout(inner, child);
    }
}

}  // namespace detail_CStdSheet

CStdSheet::CStdSheet(unsigned captionId, platform::Database* db, QWidget* parent)
    : CStdSheet(captionId, db, 0, 1, parent)
{
}

CStdSheet::CStdSheet(unsigned captionId, platform::Database* db, int selectionMode, int external,
                     QWidget* parent)
    : platform::PropertySheet(platform::LoadString(captionId), parent),
      m_page1(db, selectionMode, external),
      m_page2(db, selectionMode, m_page1),
      selectionMode_(selectionMode)
{
    AddPage(&m_page1);
    AddPage(&m_page2);
    // Help beside Cancel, as on the other sheets: the topic of the page shown.
    AddHelpButton();
    if (selectionMode_ != 0) {
        BeginRow();
        AddButton(ID_WIZBACK, "< &Back");
        AddButton(ID_WIZNEXT, "&Next >");
        EndRow();
        OnClicked(ID_WIZBACK, [this] { OnBack(); });
        OnClicked(ID_WIZNEXT, [this] { OnNext(); });
        PlaceWizardButtonsBeforeCancel();
    }
}

void CStdSheet::PlaceWizardButtonsBeforeCancel()
{
    // A wizard's steps are walked in the row that ends it: < Back, Next >
    // and Cancel side by side at the sheet's foot.
    QWidget* back = GetDlgItem(ID_WIZBACK);
    QWidget* next = GetDlgItem(ID_WIZNEXT);
    QWidget* ok = GetDlgItem(platform::IDOK);
    QBoxLayout* okRow = detail_CStdSheet::RowOf(layout(), ok);
    QBoxLayout* ownRow = detail_CStdSheet::RowOf(layout(), back);
    if (okRow == nullptr || ownRow == nullptr || okRow == ownRow)
        return;
    ownRow->removeWidget(back);
    ownRow->removeWidget(next);
    detail_CStdSheet::RemoveLayout(layout(), ownRow);
    const int at = okRow->indexOf(ok);
    okRow->insertWidget(at, back);
    okRow->insertWidget(at + 1, next);
}

bool CStdSheet::OnInitDialog()
{
    platform::PropertySheet::OnInitDialog();
    if (selectionMode_ != 0) {
        // The steps are walked with Back and Next only.
        Tabs()->tabBar()->hide();
        ShowDlgItem(platform::IDOK, false);
        ShowWizardButtons();
    }
    return true;
}

void CStdSheet::ShowWizardButtons()
{
    const bool first = GetActiveIndex() <= 0;
    ShowDlgItem(ID_WIZBACK, !first);
    SetDlgItemText(ID_WIZNEXT, first ? "&Next >" : "Finish");
}

void CStdSheet::OnBack()
{
    if (GetActiveIndex() == 1 && SetActivePage(0))
        ShowWizardButtons();
}

void CStdSheet::OnNext()
{
    if (GetActiveIndex() == 0) {
        if (SetActivePage(1))
            ShowWizardButtons();
        return;
    }
    if (m_page2.CanFinish())
        EndDialog(platform::IDOK);
}

void CStdSheet::OnOK()
{
    if (selectionMode_ != 0) {
        OnNext();
        return;
    }
    // Every change of the editor is in the database already.
    EndDialog(platform::IDOK);
}
