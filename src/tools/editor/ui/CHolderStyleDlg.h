#pragma once
// "Holder style": the ISO style of an external turning holder (19 styles)
// or of a boring bar (6), each chosen by the button on its drawing, or a
// non-standard letter typed by the user beside the "Other" button. OK gives
// the letter, its index and its standard approach angle.
#include "platform/ui/Dialog.h"
#include "tools/editor/HolderStyles.h"

namespace platform {
class PictureControl;
}

class CHolderStyleDlg : public platform::Dialog {
public:
    enum : int { IDC_FIRST_STYLE = 5900, IDC_ENTRY = 5950 };

    explicit CHolderStyleDlg(tooleditor::HolderKind kind, QWidget* parent = nullptr);

    int m_nStyleIndex = -1;
    std::string m_strChosenStyle;
    double m_dApproachAngle = 0.0;

    void Choose(int index);

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Puts each standard style's button on its drawing in the picture.
    void PlaceStyleButtons();

    tooleditor::HolderKind m_kind;
    platform::PictureControl* m_pPicture = nullptr;
};
