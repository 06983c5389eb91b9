#pragma once
// 'Layers': the layer to copy the selection into (Copy to layer) or from
// (Copy from layer), with 'Use new layer properties for objects'.
#include <vector>

#include "platform/ui/Dialog.h"

class CLayer;

class CSelectLayerDlg : public platform::Dialog {
public:
    enum : int { IDD = 3024, IDC_LAYER_LIST = 5797, IDC_USE_PROPERTIES = 5502, IDC_CAPTION = 5210 };

    // layers: the ones to list (the command's rules already applied).
    CSelectLayerDlg(QWidget* parent, std::vector<const CLayer*> layers, int commandId);

    int m_nLayerId = -1;
    int m_nItem = -1;
    int m_bUseProperties = 0;

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    std::vector<const CLayer*> layers_;
    int commandId_;
};
