#pragma once
// The 'Snap settings' dialog (template 3073): the five automatic snaps; at
// least one must stay on.
#include "platform/ui/Dialog.h"

class CSnapSettingsDlg : public platform::Dialog {
public:
    enum : int { kEnd = 6648, kMid = 6649, kCentre = 6650, kIntersection = 6651, kGrid = 6647,
                 kDefault = 5719 };

    explicit CSnapSettingsDlg(QWidget* parent = nullptr);

    int m_bSnapEnd = 1, m_bSnapMid = 1, m_bSnapCentre = 1, m_bSnapIntersection = 1, m_bSnapGrid = 1;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
};
