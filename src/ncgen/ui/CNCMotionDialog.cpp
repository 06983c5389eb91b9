#include "ncgen/ui/CNCMotionDialog.h"

#include <cmath>

CNCMotionDialog::CNCMotionDialog(const std::string& caption, QWidget* parent)
    : CMotionDialog(nullptr, caption, parent) {
    // The pick button is offered in absolute input only.
    m_nDefiningSubprogram = 1;
    // These dialogs draw their fields and groups as the window system does.
    SetPlainColours();
}

void CNCMotionDialog::InitNCPoint(const PointFields& point, double x, double y) {
    ModeAction(point);
    const bool relative = *point.mode == 1;
    for (int i = 0; i < 2; ++i) {
        const double v = i == 0 ? x : y;
        const bool empty = relative ? std::fabs(v) < 0.00001 : std::fabs(v - kUnsetMotionValue) < 0.00001;
        ShowValue(point.edits[i], empty ? kUnsetMotionValue : v, true);
    }
}
