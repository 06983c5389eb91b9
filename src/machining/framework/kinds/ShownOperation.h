#pragma once
// The machining operation selected in the operation tree as the view and
// the printed page show it: the operation draws itself with the blank in
// force before it, and with the "Toolpath preview" switch on also its tool
// and toolpath. A kind whose operations draw themselves hands its drawing
// to its descriptor at start-up (RegisterDrawing); any other operation
// shows its machined contour with the mirror image and, with the switch on,
// its toolpath.
#include "platform/base/DeviceContext.h"

class CContour;
class CEntityList;
class CMachiningData;
class COpenGL;
class CToolData;

namespace opkind {

// The colour of the shown operation's contour.
constexpr platform::COLORREF kShownOperationColour = 0xFF;

// What the view hands the drawing of a shown operation.
struct ShownOperation {
    CMachiningData& operation;
    // The tool in effect; may be null.
    CToolData* tool;
    // The blank in force before the operation.
    CContour& blank;
    // The job's drawing; null where the drawing does not pick geometry
    // (the printed page).
    CEntityList* drawing;
    // 1 with the view's toolpath preview on.
    int preview;
};

// A kind's own drawing of its operations. Each hook answers false when the
// operation is not of the class it draws; the plain drawing stands then.
struct OperationDrawing {
    // In OpenGL, into the current frame of the view.
    bool (*drawGL)(COpenGL& gl, const ShownOperation& shown) = nullptr;
    // Into a device context whose logical units are drawing units over the
    // geometry tolerance (the printed page).
    bool (*drawDC)(platform::DeviceContext& dc, const ShownOperation& shown) = nullptr;
};

// Hands a kind's drawing to its descriptor; false for a number that is no kind.
bool RegisterDrawing(int kind, const OperationDrawing& drawing);
// The drawing registered for a kind; empty for none.
const OperationDrawing& DrawingOf(int kind);

// The shown operation by its kind's drawing, else the plain drawing.
void DrawShownGL(COpenGL& gl, const ShownOperation& shown);
void DrawShownDC(platform::DeviceContext& dc, const ShownOperation& shown);

// The operation's toolpath as the machine runs it (a hole's cycle lies in
// the secondary list and its pattern subprograms, not in the main list),
// from the end of its first motion so that no line comes from elsewhere.
void DrawToolpathGL(COpenGL& gl, CMachiningData& operation);
void DrawToolpathDC(platform::DeviceContext& dc, CMachiningData& operation);

}  // namespace opkind
