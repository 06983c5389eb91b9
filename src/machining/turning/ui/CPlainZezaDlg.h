/*
 * Declares a dialog that keeps the parameters of one operation in public fields of its own, so
 * that the creating command and the dialog exchange plain values. ReadOperation has to run before
 * the dialog starts, and WriteOperation follows only after OK. The tool and the defaults are held
 * as raw pointers, so both objects have to outlive the dialog.
 */
#pragma once
// 'Plain turn' / 'Plain face': one cutting speed and feed for roughing and
// finishing, the overshoot, and the advanced settings of the tool side.
#include "machining/turning/ui/TurningDialogSupport.h"
#include "platform/ui/Dialog.h"

#include <string>

class CMachPlainZeza;
class CTavDefaults;
class CToolData;

class CPlainZezaDlg : public platform::Dialog {
public:
    CPlainZezaDlg(CToolData* tool, int inchUnits, CTavDefaults* defaults, int commandId,
                  QWidget* parent = nullptr);

    // What the creating command copies in and, after OK, back.
    void ReadOperation(const CMachPlainZeza& operation);
    void WriteOperation(CMachPlainZeza& operation) const;

    int ValidateFields();

    int m_nPositionAfterOperation = 0;
    double m_dRetractDistance = 0.0;
    int m_nToolApproach = 0;
    double m_dMaterialAvailableX = 0.0;
    double m_dMaterialAvailableZ = 0.0;
    double m_dCuttingSpeed = 0.0;
    double m_dDepthOfCut = 0.0;
    double m_dFeedRate = 0.0;
    double m_dFinishAllowanceX = 0.0;
    double m_dFinishAllowanceZ = 0.0;
    std::string m_strName;
    double m_dOvershoot = 0.0;
    double m_dSafeApproachX = 0.0;
    double m_dSafeApproachZ = 0.0;
    int m_nConstantCuttingSpeed = 0;
    int m_nOvershootRequired = 0;
    double m_dLimitingSpindleSpeed = 0.0;
    double m_dSurfaceFinish = 0.0;
    int m_nEndOfCutMotion = 0;
    int m_nDoNotOutputAsCycle = 0;
    int m_nToolChangeBefore = 0;
    double m_dNoseRadius = 0.0;

    unsigned HelpContext() const override;

    // A replaceable callable: it starts as the modal run, and a caller can put in another one that
    // answers without showing a window.
    turning_ui::RunSaveAsDefault m_runSaveAsDefault = turning_ui::RunSaveAsDefaultModal;

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void OnOvershootRequired();
    void OnAdvanced();
    // A template, so that one body can serve several advanced dialog classes; its definition must
    // be visible wherever it is instantiated.
    template <class AdvancedDlg>
    void RunAdvancedDialog(AdvancedDlg& dialog);
    void OnSaveAsDefault();

    CToolData* tool_;
    int inchUnits_;
    CTavDefaults* defaults_;
    int commandId_;
};
