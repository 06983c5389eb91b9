#pragma once
// 'Contour turn - along part' / 'Contour face - along part': the parameters
// of a multipass operation, the contour turn dialog's twin with the total
// depth. The creating command copies the operation into the fields
// (ReadOperation), runs the dialog and copies the fields back after OK
// (WriteOperation).
#include "machining/turning/ui/TurningDialogSupport.h"
#include "platform/ui/Dialog.h"

#include <string>

class CContour;
class CMachMultipass;
class CTavDefaults;
class CToolData;

class CMultipassDlg : public platform::Dialog {
public:
    CMultipassDlg(CMachMultipass* operation, CToolData* tool, int inchUnits, CTavDefaults* defaults,
                  int commandId, CContour* blank, CContour* partSection, int editing,
                  QWidget* parent = nullptr);

    void ReadOperation(const CMachMultipass& operation);
    void WriteOperation(CMachMultipass& operation) const;

    // The checks OK, "Advanced >>" and "Save as default" run first; 0 when a
    // field was refused (already reported).
    int ValidateFields();
    // The area shape and joins from the section, or the saved ones when
    // undercuts are omitted.
    void DetectMachiningArea();

    int m_nNoseRadiusCompensation = -1;
    double m_dFinishCuttingSpeed = 0.0;
    double m_dRoughCuttingSpeed = 0.0;
    double m_dDepthOfCut = 0.0;
    double m_dFinishAllowanceX = 0.0;
    double m_dFinishAllowanceZ = 0.0;
    double m_dFinishFeedRate = 0.0;
    double m_dRoughFeedRate = 0.0;
    int m_nFinishingOn = 0;
    std::string m_strName;
    int m_nRoughingOn = 0;
    double m_dSafeApproachX = 0.0;
    double m_dSafeApproachZ = 0.0;
    double m_dTotalDepth = 0.0;
    int m_nConstantCuttingSpeed = 0;
    int m_nOmitUndercuts = 0;
    double m_dLimitingSpindleSpeed = 0.0;
    double m_dCuttingEdgeClearance = 0.0;
    double m_dTrailingEdgeClearance = 0.0;
    double m_dRoughSurfaceFinish = 0.0;
    double m_dFinishSurfaceFinish = 0.0;
    double m_dRetractDistance = 0.5;
    int m_nStartJoin = 0;
    int m_nEndJoin = 0;
    int m_nAreaShape = 0;
    int m_nToolApproach = 0;
    int m_nPlungeMotion = 0;
    int m_nEndPosition = 0;
    int m_nContouringCut = 1;
    int m_nCuttingEdgeGougeCheck = 0;
    int m_nTrailingEdgeGougeCheck = 0;
    int m_nDoNotOutputAsCycle = 0;
    int m_nToolChangeBefore = 0;

    unsigned HelpContext() const;

    turning_ui::RunSaveAsDefault m_runSaveAsDefault = turning_ui::RunSaveAsDefaultModal;
    turning_ui::RunSheet m_runAdvancedSheet = turning_ui::RunSheetModal;

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void EnableRoughing();
    void EnableFinishing();
    void OnAdvanced();
    void OnSaveAsDefault();

    CMachMultipass* operation_;
    CToolData* tool_;
    int inchUnits_;
    CTavDefaults* defaults_;
    int commandId_;
    CContour* blank_;
    CContour* partSection_;
    int editing_;
    turning_ui::MachiningArea saved_;
};
