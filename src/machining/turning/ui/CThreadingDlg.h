#pragma once
// 'Threading': the parameters of a threading operation. The creating
// command copies the operation into the dialog (ReadOperation), runs it and
// after OK copies the values back (WriteOperation). Pitch, depth and number
// of cuts may come from the thread standards; Save as default stores the
// values for a threading tool; Advanced >> edits the approach and retract.
#include <functional>
#include <string>

#include "machining/turning/ui/TurningDialogSupport.h"
#include "platform/ui/Dialog.h"

class CAdvancedIDDlg;
class CAdvancedODDlg;
class CMachThread;
class CStdSheet;
class CTavDefaults;
class CToolData;

class CThreadingDlg : public platform::Dialog {
public:
    CThreadingDlg(const CToolData* tool, CTavDefaults* defaults, int inchUnits, int nameFlag,
                  QWidget* parent = nullptr);

    void ReadOperation(const CMachThread& op);
    void WriteOperation(CMachThread& op) const;
    // The checks OK and Save as default share; 0 when a field was refused.
    int ValidateCommon();
    void OnSelectFromStandards();
    void OnSaveAsDefault();
    void OnAdvanced();

    std::string m_strName;
    double m_dSafeApproach = 0.0;
    double m_dThreadPitch = 0.0;
    double m_dThreadDepth = 0.0;
    int m_nCuttingPasses = 0;
    int m_nNumberOfStarts = 0;
    double m_dFinishAllowance = 0.0;
    int m_nThreadHand = -1;
    int m_nInfeedMode = -1;
    int m_nIdlePasses = 0;
    double m_dEntryDistance = 0.0;
    double m_dExitDistance = 0.0;
    double m_dCuttingSpeed = 0.0;
    int m_nRetractPosition = 0;
    int m_nApproachMode = 0;
    double m_dSpindleSpeedLimit = 0.0;
    int m_nNoCycle = 0;
    int m_nThreadTypeId = -1;
    std::string m_strThreadType;

    // Tests answer the windows the dialog opens instead of a user.
    std::function<int(CStdSheet&)> m_runStandardsSheet;
    turning_ui::RunSaveAsDefault m_runSaveAsDefault = turning_ui::RunSaveAsDefaultModal;
    std::function<int(CAdvancedODDlg&)> m_runAdvancedOD;
    std::function<int(CAdvancedIDDlg&)> m_runAdvancedID;

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void WriteNumbers();

    const CToolData* tool_;
    CTavDefaults* defaults_;
    int inchUnits_;
    int nameFlag_;
};
