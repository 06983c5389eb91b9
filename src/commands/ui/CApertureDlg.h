#pragma once
// The 'Aperture size' dialog (template 3013): the pick aperture in pixels,
// 5 to 50, with a preview of the pick box.
#include "platform/ui/Dialog.h"

class CApertureDlg : public platform::Dialog {
public:
    enum : int { kScroll = 5473, kPreview = 5474 };

    explicit CApertureDlg(QWidget* parent = nullptr);
    int m_nSize = 5;

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    QWidget* preview_ = nullptr;
};
