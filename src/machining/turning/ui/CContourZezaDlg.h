#pragma once
// 'Contour turn' / 'Contour face': the parameters of a contour turning
// operation. The creating command copies the operation into the fields
// (ReadOperation), runs the dialog and copies the fields back after OK
// (WriteOperation); the dialog itself edits only its fields.
#include "machining/turning/ui/TurningDialogSupport.h"
#include "platform/ui/Dialog.h"

#include <string>

class CContour;
class CMachContourZeza;
class CTavDefaults;
class CToolData;

class CContourZezaDlg : public platform::Dialog {
public:
    CContourZezaDlg(CMachContourZeza* operation, CToolData* tool, int inchUnits,
                    CTavDefaults* defaults, int commandId, CContour* blank, CContour* partSection,
                    int editing, QWidget* parent = nullptr);

    void ReadOperation(const CMachContourZeza& operation);
    void WriteOperation(CMachContourZeza& operation) const;

    // The checks OK runs first; 0 when a field was refused (already reported).
    int ValidateFields();
    // The area shape and joins from the section, or the saved ones when
    // undercuts are omitted.
    void DetectMachiningArea();

    double m_dFinishCuttingSpeed = 0.0;
    double m_dRoughCuttingSpeed = 0.0;
    double m_dDepthOfCut = 0.0;
    double m_dFinishAllowanceX = 0.0;
    double m_dFinishAllowanceZ = 0.0;
    double m_dFinishFeedRate = 0.0;
    double m_dRoughFeedRate = 0.0;
    double m_dSafeApproachX = 0.0;
    double m_dSafeApproachZ = 0.0;
    int m_nFinishingOn = 0;
    int m_nNoseRadiusCompensation = -1;
    std::string m_strName;
    int m_nRoughingOn = 0;
    int m_nConstantCuttingSpeed = 0;
    int m_nOmitUndercuts = 0;
    int m_nStartJoin = 0;
    int m_nEndJoin = 0;
    int m_nAreaShape = 0;
    int m_nToolApproach = 0;
    int m_nEndOfCutMotion = -1;
    int m_nPlungeMotion = 0;
    int m_nEndPosition = 0;
    int m_nContouringCut = 1;
    int m_nCuttingEdgeGougeCheck = 0;
    int m_nTrailingEdgeGougeCheck = 0;
    double m_dLimitingSpindleSpeed = 0.0;
    double m_dRetractDistance = 0.5;
    double m_dCuttingEdgeClearance = 0.0;
    double m_dTrailingEdgeClearance = 0.0;
    double m_dPlungeFeedFactor = 0.0;
    double m_dRoughSurfaceFinish = 0.0;
    double m_dFinishSurfaceFinish = 0.0;
    int m_nDoNotOutputAsCycle = 0;
    int m_nToolChangeBefore = 0;

    // Help context of the dialog's command.
    unsigned HelpContext() const;

    turning_ui::RunSaveAsDefault m_runSaveAsDefault = turning_ui::RunSaveAsDefaultModal;
    turning_ui::RunSheet m_runAdvancedSheet = turning_ui::RunSheetModal;

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void EnableRoughing();
    void EnableFinishing();
    void OnSaveAsDefault();
    void OnAdvanced();

    CMachContourZeza* operation_;
    CToolData* tool_;
    int inchUnits_;
    CTavDefaults* defaults_;
    int commandId_;
    CContour* blank_;
    CContour* partSection_;
    int editing_;
    turning_ui::MachiningArea saved_;
};
