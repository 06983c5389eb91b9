#pragma once
// 'Advance setting' of the parting operation: the approach, the position
// after the operation, the retract at each peck, the limiting spindle speed
// (only with constant cutting speed) and the feed factor at the corner.
#include "platform/ui/Dialog.h"

#include <string>

class CPartingAdvancedDlg : public platform::Dialog {
public:
    explicit CPartingAdvancedDlg(QWidget* parent = nullptr);

    double m_dRetractDistance = 0.0;
    int m_nRetractPosition = 0;
    int m_nAlternativeClip = 0;
    double m_dLimitingSpindleSpeed = 0.0;
    int m_nApproach = 0;
    int m_nSpeedLimitEnabled = 0;
    int m_nNoPecking = 0;
    double m_dCornerFeedFactor = 1.0;
    // Where the approach clips are found; the program's folder when empty.
    std::string m_strProgramFolder;

    // The approach clip for the approach type (none for other types) and the
    // picture of the position after the operation.
    void ShowApproachClip();
    void ShowPositionPicture();

protected:
    bool OnInitDialog() override;
    void OnOK() override;
};
