#pragma once
// The modeless option dialogs of Radius ('Radius', template 3324) and
// Chamfer ('Chamfer', template 3321): their values are written into the
// command host at every change, so the next pick reads them.
#include "platform/ui/Dialog.h"

class CCommandHost;

class CCornerOptionsDlg : public platform::Dialog {
public:
    enum : int {
        IDC_RADIUS = 5673,
        IDC_DISTANCE1 = 5086,
        IDC_DISTANCE2 = 7062,
        IDC_LABEL1 = 7198,
        IDC_LABEL2 = 7199,
        IDC_TYPE0 = 5418,
        IDC_ARC1 = 7194,
        IDC_ARC2 = 7195,
        IDC_CHAMFER1 = 7200,
        IDC_CHAMFER2 = 7201,
        IDC_TRIM = 6714,
        IDC_EXTEND = 7196,
        IDC_CORNER = 7197,
        // The pictures of the three arc kinds or chamfer types.
        IDC_PICTURE = 7202,
    };

    // commandId 20069 Radius, 20070 Chamfer.
    CCornerOptionsDlg(QWidget* parent, CCommandHost& host, int commandId);
    int CommandId() const { return commandId_; }
    // The dialog shown takes the keyboard: its first value's field (yellow
    // while it has the focus) with its text selected, so that the value
    // typed replaces it.
    void TakeKeyboard();

protected:
    bool OnInitDialog() override;
    // The dialog has no Cancel of its own: Esc typed in it ends the command,
    // as over the view, and the dialog goes with it.
    void reject() override;

private:
    void ShowChamferType(int type);

    CCommandHost& host_;
    int commandId_;
};
