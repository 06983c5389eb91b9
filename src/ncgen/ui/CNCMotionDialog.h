#pragma once
// What the NC-program mode's motion dialogs share: points in the lathe's X
// and Z, whose pick button works in absolute input only; an unset value
// shows empty in absolute input and a zero shows empty in relative input.
#include "machining/motions/ui/CMotionDialog.h"

class CNCMotionDialog : public CMotionDialog {
public:
    CNCMotionDialog(const std::string& caption, QWidget* parent);

protected:
    void InitNCPoint(const PointFields& point, double x, double y);
};
