#pragma once
// 'Finish turn' / 'Finish face': the parameters of a single finishing pass.
// The creating command copies the operation into the fields
// (ReadOperation), runs the dialog and copies the fields back after OK
// (WriteOperation); the dialog itself edits only its fields.
#include "machining/turning/ui/TurningDialogSupport.h"
#include "platform/ui/Dialog.h"

#include <string>

class CContour;
class CMachSinglePass;
class CTavDefaults;
class CToolData;

class CSinglePassDlg : public platform::Dialog {
public:
    CSinglePassDlg(CMachSinglePass* operation, CToolData* tool, int inchUnits,
                   CTavDefaults* defaults, int commandId, CContour* blank, CContour* partSection,
                   int editing, QWidget* parent = nullptr);

    void ReadOperation(const CMachSinglePass& operation);
    void WriteOperation(CMachSinglePass& operation) const;

    // The field checks in their order; 0 when a field was refused (already
    // reported, the field has the focus).
    int ValidateFields();
    // The area shape and joins from the section, or the ones the dialog
    // opened with while undercuts are omitted.
    void UpdateMachiningArea();
    // Help context of the dialog's command.
    unsigned HelpContext() const;

    std::string m_strName;
    int m_nNoseRadiusCompensation = -1;
    double m_dCuttingSpeed = 0.0;
    double m_dFinishAllowanceX = 0.0;
    double m_dFinishAllowanceZ = 0.0;
    double m_dFeedRate = 0.0;
    double m_dOvershootX = 0.0;
    double m_dOvershootZ = 0.0;
    double m_dSafeApproachX = 0.0;
    double m_dSafeApproachZ = 0.0;
    double m_dUndershootX = 0.0;
    double m_dUndershootZ = 0.0;
    int m_nConstantCuttingSpeed = 0;
    int m_nOmitUndercuts = 0;
    int m_nStartJoin = 0;
    int m_nEndJoin = 0;
    int m_nAreaShape = 0;
    int m_nToolApproach = 0;
    int m_nPlungeMotion = 0;
    int m_nEndPosition = 0;
    int m_nContouringCut = 1;
    int m_nCuttingEdgeGougeCheck = 0;
    int m_nTrailingEdgeGougeCheck = 0;
    double m_dLimitingSpindleSpeed = 0.0;
    double m_dSurfaceFinish = 0.0;
    double m_dRetractDistance = 0.5;
    double m_dCuttingEdgeClearance = 0.0;
    double m_dTrailingEdgeClearance = 0.0;
    int m_nDoNotOutputAsCycle = 0;
    int m_nToolChangeBefore = 0;

    turning_ui::RunSaveAsDefault m_runSaveAsDefault = turning_ui::RunSaveAsDefaultModal;
    turning_ui::RunSheet m_runAdvancedSheet = turning_ui::RunSheetModal;

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void OnAdvanced();
    void OnSaveAsDefault();
    int CheckAllowances();

    CMachSinglePass* operation_;
    CToolData* tool_;
    int inchUnits_;
    CTavDefaults* defaults_;
    int commandId_;
    CContour* blank_;
    CContour* partSection_;
    int editing_;
    turning_ui::MachiningArea saved_;
};
