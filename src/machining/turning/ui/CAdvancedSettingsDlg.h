#pragma once
// 'Advanced settings' of the plain turning and threading operations: tool
// approach, position after operation, motion at the end of cut, retract
// distance, limiting spindle speed and "Do not output as cycle", for an
// external tool (CAdvancedODDlg) or an internal one (CAdvancedIDDlg). The
// owner sets the fields before DoModal and reads them after OK.
#include "platform/ui/Dialog.h"

#include <string>

class CAdvancedODDlg : public platform::Dialog {
public:
    explicit CAdvancedODDlg(QWidget* parent = nullptr);
    CAdvancedODDlg(int commandId, QWidget* parent);

    int m_nNoRetractDistance = 0;
    int m_nRetractLabelOff = 0;
    int m_nPositionAfterOperation = -1;
    double m_dRetractDistance = 0.0;
    int m_nToolApproach = -1;
    int m_nEndOfCutMotion = 0;
    double m_dLimitingSpindleSpeed = 0.0;
    int m_nDoNotOutputAsCycle = 0;
    int m_nToolChangeBefore = 0;
    int m_nConstantCuttingSpeed = 0;
    int m_nHideEndOfCutMotion = 0;
    int m_nThreading = 0;
    int m_nInchUnits = 0;
    int m_nCommandId = 0;
    // The folder of the running program (the clips lie in its Misc folder);
    // empty: found when the dialog opens.
    std::string m_strProgramFolder;

    // Help context of the dialog's command, 0 when it has none.
    unsigned HelpContext() const override;

    // The clip of the approach (its string id, 0 none) and the picture of
    // the position after the operation, by threading and the choices.
    unsigned ApproachClipId() const;
    int PositionBitmapId() const;
    void ShowApproachClip();
    void ShowPositionPicture();

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void Build();
};

class CAdvancedIDDlg : public platform::Dialog {
public:
    explicit CAdvancedIDDlg(QWidget* parent = nullptr);

    int m_nNoRetractDistance = 0;
    double m_dRetractDistance = 0.0;
    int m_nEndOfCutMotion = -1;
    double m_dLimitingSpindleSpeed = 0.0;
    int m_nToolApproach = -1;
    int m_nPositionAfterOperation = -1;
    int m_nDoNotOutputAsCycle = 0;
    int m_nConstantCuttingSpeed = 0;
    int m_nThreading = 0;
    int m_nToolChangeBefore = 0;
    int m_nCommandId = 0;
    std::string m_strProgramFolder;

    unsigned HelpContext() const override;

    unsigned ApproachClipId() const;
    int PositionBitmapId() const;
    void ShowApproachClip();
    void ShowPositionPicture();

protected:
    bool OnInitDialog() override;
    void OnOK() override;
};
