#include "machining/turning/ui/CStdSheet.h"

#include <QTabBar>
#include <QTabWidget>

#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"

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
    if (selectionMode_ != 0) {
        BeginRow();
        AddButton(ID_WIZBACK, "< &Back");
        AddButton(ID_WIZNEXT, "&Next >");
        EndRow();
        OnClicked(ID_WIZBACK, [this] { OnBack(); });
        OnClicked(ID_WIZNEXT, [this] { OnNext(); });
    }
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
