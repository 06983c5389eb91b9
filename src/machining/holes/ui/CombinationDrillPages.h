#pragma once
// The sheet of the combination hole (a step tool of one to five steps):
// the machining data with the tool tip depth that follows the hole depth or
// the chamfer diameter as they are typed, and the cutting speed and feed of
// each step. The pages never touch the operation: the opener copies the
// values in before and back after OK.
#include <functional>
#include <memory>
#include <string>

#include "machining/holes/HoleCommands.h"
#include "machining/holes/ui/MillHolePages.h"
#include "platform/ui/PropertyPage.h"
#include "platform/ui/PropertySheet.h"

class CMachCombinationHole;
class CToolCombination;
class CCombinationDrillSheet;

class CCombinationDrillPage1 : public platform::PropertyPage {
public:
    static constexpr int kTemplateId = 3195;
    // The picture of the stepped hole, under its bitmap id.
    static constexpr int kPictureId = 1048;
    CCombinationDrillPage1();
    bool OnInitDialog() override;
    bool OnSetActive() override;
    bool OnKillActive() override;
    bool OnApply() override;
    // The dwell check that Save as default runs.
    bool CheckDwell();

    std::string m_strName;
    double m_dToolTipDepth = 0.0;
    double m_dWorkFaceZ = 0.0;
    double m_dDwell = 0.0;
    int m_nDwellUnit = 0;
    double m_dReturnZ = 0.0;
    double m_dChamferDiameter = 0.0;
    double m_dHoleDepth = 0.0;
    int m_bChamferAccepted = 1;
    const CToolCombination* m_pTool = nullptr;
    CCombinationDrillSheet* m_pSheet = nullptr;

private:
    void OnDepthChanged();
    void OnChamferChanged();
    bool ReadTyped(int id, double& value);
};

class CCombinationDrillPage2 : public platform::PropertyPage {
public:
    static constexpr int kTemplateId = 3160;
    static constexpr int kSpeedIds[5] = {5217, 5219, 5221, 5222, 5223};
    static constexpr int kFeedIds[5] = {6003, 6005, 6010, 6015, 6018};
    CCombinationDrillPage2();
    bool OnInitDialog() override;
    bool OnSetActive() override;
    bool OnKillActive() override;
    void EnableSteps();
    bool Validate();
    void RpmCalculator();

    std::string m_strSpeedUnit;
    std::string m_strFeedUnit;
    double m_dSpeed[5] = {};
    double m_dFeed[5] = {};
    int m_bSeparateSpeeds = 0;
    int m_nSteps = 0;
    int m_nCalculatorTarget = -1;
    const CToolCombination* m_pTool = nullptr;
    int m_nInch = 0;
    std::function<int(platform::Dialog&)> runDialog;
};

class CCombinationDrillSheet : public platform::PropertySheet {
public:
    CCombinationDrillSheet(const CToolCombination* tool, int inch, CTavDefaults* defaults,
                           QWidget* parent = nullptr);
    CCombinationDrillPage1& Page1() { return m_page1; }
    CCombinationDrillPage2& Page2() { return m_page2; }
    CMillDrillAdvancePage& AdvancedPage() { return m_advanced; }
    void SaveAsDefault();
    // Page 1 refused OK for a speed or feed of page 2.
    void ShowSecondPageAfterRefusal() { m_bShowSecondPage = true; }

    void ReadOperation(const CMachCombinationHole& operation);
    void WriteOperation(CMachCombinationHole& operation) const;

protected:
    void OnOK() override;

private:
    bool m_bShowSecondPage = false;
    CCombinationDrillPage1 m_page1;
    CCombinationDrillPage2 m_page2;
    CMillDrillAdvancePage m_advanced;
    CTavDefaults* m_pDefaults = nullptr;
};

// Builds the sheet, copies the operation in, runs it with run and copies
// back on IDOK; 1 OK, 0 otherwise (also without a step tool).
int RunCombinationDrillSheet(CMachCombinationHole& operation, CToolData& tool, const HoleSheetArgs& args,
                             QWidget* parent, const std::function<int(CCombinationDrillSheet&)>& run);
