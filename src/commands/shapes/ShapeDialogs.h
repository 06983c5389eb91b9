#pragma once
// What the shape commands need of the windows: the shape dialogs, the
// question whether the reference point changes and the drag image that
// follows the cursor. The main view implements it with its dialogs; tests
// implement it without a window. It also keeps the values entered between
// the dialog and the click that places the shape (the view's shape fields).
#include <memory>

#include "core/PointRecord.h"
#include "platform/base/DeviceContext.h"

class CShapeBase;

struct CShapeValues {
    platform::COLORREF colour = 0xFFFFFF;
    // Rectangle, track, slot, rings, clamp, polygon.
    double length = 0.0;
    double breadth = 0.0;
    double radius = 0.0;  // corner radius, arc radius or ring width
    double angle = 0.0;
    double diameter = 0.0;
    int sides = 0;
    int sizeMode = 1;  // polygon: 1 by the enclosing diameter, 0 by the side
    double height = 0.0;
    double bottomZ = 0.0;
    // Groove.
    int grooveType = 0;
    double depth = 0.0;
    double width = 0.0;
    double sideAngle = 0.0;
    double top = 0.0;
    double base = 0.0;
    int topKind = 0;
    int baseKind = 0;
};

class CShapeDialogs {
public:
    enum : int { ANSWER_YES = 6, ANSWER_NO = 7, ANSWER_CANCEL = 2 };

    virtual ~CShapeDialogs() = default;
    // The dialog of the command (20037 and 20142 rectangle, 20039 track,
    // 20038 polygon, 20023 slot, 20043 and 20044 face rings, 20118 clamp,
    // 20263 groove), filled from the values; true with the values read back
    // after OK. modify: the polygon keeps its size field of the other mode
    // disabled.
    virtual bool EditShape(int commandId, CShapeValues& values, bool modify) = 0;
    // A question with Yes, No and Cancel: one of the answers above.
    virtual int Ask(unsigned stringId) = 0;
    // The drag image: the shape around its reference point at the origin,
    // shown with that point under the cursor; null takes it away.
    virtual void SetPreview(std::unique_ptr<CShapeBase> shape) = 0;

    // The values kept between the dialog and the placing click.
    CShapeValues m_values;
};
