/*
 * Builds the six pages on one view and embeds them as a sheet inside that view. The unique_ptr
 * members own the pages, while the tab widget holds them only as children, so the destructor has
 * to part the two before either is destroyed.
 */
#include "machinedata/quillon/CMachPropertySheet.h"

#include "machinedata/quillon/CDrillCyclesPage.h"
#include "machinedata/quillon/CGCodesPage.h"
#include "machinedata/quillon/CGenProgramFormatPage.h"
#include "machinedata/quillon/CMCodesPage.h"
#include "machinedata/quillon/CNCwordsPage.h"
#include "machinedata/quillon/CTurningCyclePage.h"
#include "platform/base/MessageService.h"

#include <QTabBar>
#include <QTabWidget>

CMachPropertySheet::CMachPropertySheet(CQuillonView& view, QWidget* parent)
    : platform::PropertySheet("Property Sheet", parent),
      general_(std::make_unique<CGenProgramFormatPage>(view)),
      gCodes_(std::make_unique<CGCodesPage>(view)),
      mCodes_(std::make_unique<CMCodesPage>(view)),
      ncWords_(std::make_unique<CNCwordsPage>(view)),
      drill_(std::make_unique<CDrillCyclesPage>(view)),
      turning_(std::make_unique<CTurningCyclePage>(view))
{
    setWindowFlags(Qt::Widget);
    // The order must match PageIndex, whose values the view hands to SetActivePage: kNCWords = 3
    // has to find the fourth page added.
    AddPage(general_.get());
    AddPage(gCodes_.get());
    AddPage(mCodes_.get());
    AddPage(ncWords_.get());
    AddPage(drill_.get());
    AddPage(turning_.get());
    Tabs()->tabBar()->hide();
    Tabs()->setDocumentMode(true);
    ShowDlgItem(platform::IDOK, false);
    ShowDlgItem(platform::IDCANCEL, false);
}

CMachPropertySheet::~CMachPropertySheet()
{
    // The tab widget would delete the pages it holds; they belong to us.
    for (int i = Tabs()->count() - 1; i >= 0; --i) {
        QWidget* page = Tabs()->widget(i);
        // Counting down keeps the remaining indexes valid, since removing a tab shifts only those
        // after it.
        Tabs()->removeTab(i);
        page->setParent(nullptr);
    }
}
