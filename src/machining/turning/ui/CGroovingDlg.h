#pragma once
// The grooving operation's dialog for external, internal and face grooves
// (by the tool's class). The creating command copies the operation into
// the dialog (ReadOperation), runs it and after OK copies the values back
// (WriteOperation).
#include <functional>
#include <string>

#include "machining/turning/ui/TurningDialogSupport.h"
#include "platform/ui/Dialog.h"

class CContour;
class CGrooveAdvancedDlg;
class CMachGroove;
class CTavDefaults;
class CToolData;

class CGroovingDlg : public platform::Dialog {
public:
    static constexpr double kUndefined = -999999.999;

    CGroovingDlg(const CToolData* tool, CTavDefaults* defaults, int inchUnits, int modify,
                 QWidget* parent = nullptr);

    // The groove profile and the blank of the raw-material check (not owned).
    void SetGrooveGeometry(int grooveType, const CContour* profile, const CContour* blank);
    void ReadOperation(const CMachGroove& op);
    void WriteOperation(CMachGroove& op) const;
    // The checks OK, Advanced and Save as default share; 0 when refused.
    int ValidateFields();
    // Whether the tool fits between the picks less the allowances.
    bool CheckToolFitsGroove();
    void OnAdvanced();
    void OnSaveAsDefault();
    unsigned HelpContext() const override;

    std::string m_strName;
    double m_dSafeApproach = 0.0;
    double m_dFinishAllowance = 0.0;
    int m_nRoughing = 0;
    int m_nFinishing = 0;
    int m_nCuttingMethod = 0;
    int m_nStartLocation = 0;
    int m_nPecking = 0;
    double m_dDepthOfCut = 0.0;
    int m_nConstantCuttingSpeed = 0;
    double m_dWidthOfCut = 0.0;
    double m_dDwell = 0.0;
    int m_nDwellUnit = 0;
    double m_dRoughCuttingSpeed = 0.0;
    double m_dRoughFeed = 0.0;
    double m_dFinishCuttingSpeed = 0.0;
    double m_dFinishFeed = 0.0;
    int m_nApproach = 0;
    int m_nRetractPosition = 0;
    double m_dRetractDistance = 0.0;
    double m_dLateralRetract = 0.0;
    double m_dClearanceZLeft = 0.0;
    double m_dLimitingSpindleSpeed = 0.0;
    int m_nNoCycle = 0;
    int m_nFirstPlungePecking = 0;
    double m_dFirstPlungePeckDepth = 0.0;
    double m_dFirstPlungeFeedFactor = 0.0;
    int m_nStartAfterFirstWidth = 0;
    int m_nSkipLastPlunge = 0;
    int m_nToolRadiusAtEntryExit = 1;
    double m_dCornerFeedFactor = 1.0;
    double m_ptFirstPick[2] = {0.0, 0.0};   // Z, radius
    double m_ptSecondPick[2] = {0.0, 0.0};
    int m_nToolChange = 0;

    turning_ui::RunSaveAsDefault m_runSaveAsDefault = turning_ui::RunSaveAsDefaultModal;
    std::function<int(CGrooveAdvancedDlg&)> m_runAdvanced;

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void SetMethod(int method);
    void OnPecking();
    void EnablePasses();

    const CToolData* tool_;
    CTavDefaults* defaults_;
    int inchUnits_;
    int modify_;
    int toolClass_ = -1;
    int grooveType_ = 0;
    const CContour* profile_ = nullptr;
    const CContour* blank_ = nullptr;
    int faceHand_ = 0;
};
