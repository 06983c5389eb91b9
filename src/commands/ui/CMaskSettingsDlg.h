#pragma once
// The 'Mask settings' dialog (template 3020): which object types are drawn
// and picked, and whether picks search every layer.
#include "platform/ui/Dialog.h"

class CMaskSettingsDlg : public platform::Dialog {
public:
    // In the order of the type bits of drawingsettings::kMaskBits.
    static constexpr int kBoxes[6] = {5484, 5486, 5488, 5481, 5479, 5478};
    enum : int { kAcrossLayers = 5542 };

    explicit CMaskSettingsDlg(QWidget* parent = nullptr);
    unsigned m_nMask = 0xFFFF;
    int m_bAcrossLayers = 1;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
};
