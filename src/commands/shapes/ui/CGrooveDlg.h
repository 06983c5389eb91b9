#pragma once
// 'Groove': groove type, depth, base width, angle of sides and the kind and
// value of the top and the base corners, checked against the groove's
// geometry before the dialog closes.
#include "commands/shapes/ui/CShapeDlgBase.h"

class CGrooveDlg : public CShapeDlgBase {
public:
    enum : int {
        IDC_SIDE_ANGLE = 5175, IDC_WIDTH = 5763, IDC_DEPTH = 5758, IDC_BASE = 5773, IDC_TOP = 5767,
        IDC_EXTERNAL = 5775, IDC_INTERNAL = 5780, IDC_RIGHT_FACE = 5782, IDC_LEFT_FACE = 5786,
        IDC_BASE_RADIUS = 6307, IDC_BASE_CHAMFER = 5857, IDC_TOP_RADIUS = 6565,
        IDC_TOP_CHAMFER = 6566, IDC_HELP = 6228, IDC_DIMENSIONS = 6864, IDC_TYPE = 6865,
    };
    explicit CGrooveDlg(QWidget* parent = nullptr);

    double m_dSideAngle = 0.0;
    double m_dWidth = 0.0;
    double m_dDepth = 0.0;
    double m_dBase = 0.0;
    double m_dTop = 0.0;
    int m_nType = -1;
    int m_nBaseKind = -1;
    int m_nTopKind = -1;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(platform::DataExchange& dx) override;
    void OnOK() override;

private:
    bool CheckCorner(int mode, int id, double value, double top, double base, unsigned chamferText,
                     unsigned radiusText);
};
