#pragma once
// The view's sheet of six pages. It shows no tabs and no buttons: pages
// change only through the view's tree.
#include "platform/ui/PropertySheet.h"

#include <memory>

class CQuillonView;
class CGenProgramFormatPage;
class CGCodesPage;
class CMCodesPage;
class CNCwordsPage;
class CDrillCyclesPage;
class CTurningCyclePage;

class CMachPropertySheet : public platform::PropertySheet {
public:
    enum PageIndex : int { kGeneral = 0, kGCodes = 1, kMCodes = 2, kNCWords = 3, kDrillCycles = 4, kTurnCycles = 5 };

    explicit CMachPropertySheet(CQuillonView& view, QWidget* parent = nullptr);
    ~CMachPropertySheet() override;

    CGenProgramFormatPage& GeneralPage() { return *general_; }
    CGCodesPage& GCodesPage() { return *gCodes_; }
    CMCodesPage& MCodesPage() { return *mCodes_; }
    CNCwordsPage& NCWordsPage() { return *ncWords_; }
    CDrillCyclesPage& DrillPage() { return *drill_; }
    CTurningCyclePage& TurningPage() { return *turning_; }

protected:
    // The sheet is part of the view: Enter and Escape do not close it.
    void OnOK() override {}
    void OnCancel() override {}

private:
    std::unique_ptr<CGenProgramFormatPage> general_;
    std::unique_ptr<CGCodesPage> gCodes_;
    std::unique_ptr<CMCodesPage> mCodes_;
    std::unique_ptr<CNCwordsPage> ncWords_;
    std::unique_ptr<CDrillCyclesPage> drill_;
    std::unique_ptr<CTurningCyclePage> turning_;
};
