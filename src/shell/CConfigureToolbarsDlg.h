#pragma once
// 'Configure toolbars': which toolbars show and whether tool tips show for
// the toolbars and for the drawing's objects. In the turning program the
// milling box edits turning and the turning box single motions.
#include "platform/ui/Dialog.h"

class CConfigureToolbarsDlg : public platform::Dialog {
public:
    enum : int {
        IDD = 3065,
        IDC_VIEW = 5639,
        IDC_DRAW = 5637,
        IDC_EDIT = 5643,
        IDC_MILLING = 5634,
        IDC_DRILLING = 5635,
        IDC_TURNING = 5636,
        IDC_SINGLE_MOTIONS = 5638,
        IDC_TOOLBAR_TIPS = 7226,
        IDC_OBJECT_TIPS = 7172
    };

    explicit CConfigureToolbarsDlg(QWidget* parent = nullptr);

    int m_bDrilling = 0;
    int m_bMilling = 0;
    int m_bSingleMotions = 0;
    int m_bTurning = 0;
    int m_bView = 0;
    int m_bDraw = 0;
    int m_bEdit = 0;
    int m_bObjectToolTips = 1;
    int m_bToolBarToolTips = 1;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(platform::DataExchange& dx) override;
};
