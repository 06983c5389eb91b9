#pragma once
// Adds or modifies one table position: retract Z and rotation angle.
#include "platform/ui/Dialog.h"

// The single motions have a 'Table rotation' dialog of the same name; this
// one lives in its own namespace so that both can be linked into one
// program.
namespace tablesetup {

class CTableRotationDlg : public platform::Dialog {
public:
    // modify: caption "Modify" instead of "Add".
    explicit CTableRotationDlg(bool modify, QWidget* parent = nullptr);

    double m_dRetractZ = 0.0;
    double m_dAngle = 0.0;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
};

}  // namespace tablesetup

using tablesetup::CTableRotationDlg;
