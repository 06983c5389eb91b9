#pragma once
// What the contour, along-part and single pass dialogs share: the context
// the creating command gives them (operation, tool, units, defaults record,
// command, blank and part section, whether an operation is edited), the
// values they exchange with the contour part of the operation and with the
// advanced settings, and the machining-area update.
#include "machining/turning/ui/TurningDialogSupport.h"
#include "platform/ui/Dialog.h"

#include <string>

class CContour;
class CMachContourZeza;
class CTavDefaults;
class CToolData;

class ContourFamilyDlg : public platform::Dialog {
public:
    // The area shape and joins from the section, or the ones the dialog
    // opened with while undercuts are omitted.
    void DetectMachiningArea();

    std::string m_strName;
    double m_dSafeApproachX = 0.0;
    double m_dSafeApproachZ = 0.0;
    double m_dFinishAllowanceX = 0.0;
    double m_dFinishAllowanceZ = 0.0;
    int m_nNoseRadiusCompensation = -1;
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
    double m_dRetractDistance = 0.5;
    double m_dCuttingEdgeClearance = 0.0;
    double m_dTrailingEdgeClearance = 0.0;
    int m_nDoNotOutputAsCycle = 0;
    int m_nToolChangeBefore = 0;

    turning_ui::RunSaveAsDefault m_runSaveAsDefault = turning_ui::RunSaveAsDefaultModal;
    turning_ui::RunSheet m_runAdvancedSheet = turning_ui::RunSheetModal;

protected:
    ContourFamilyDlg(CMachContourZeza* operation, CToolData* tool, int inchUnits,
                     CTavDefaults* defaults, int commandId, CContour* blank,
                     CContour* partSection, int editing, QWidget* parent);

    // Keeps the area the dialog opens with; for a new operation the area is
    // then taken from the section.
    void StartMachiningArea();
    // Whether the blank carries the finish allowances over the machining
    // area, checked on an operation of the dialog's kind; true without a
    // section, a blank or a tool to check against.
    bool BlankCarriesAllowances(CMachContourZeza& check) const;
    // Says that the blank does not carry the allowances, with the cause
    // where the check found the stock solid under a bore; its Help opens
    // the turning messages.
    void ReportAllowancesWithoutRawMaterial(const CMachContourZeza& check) const;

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
