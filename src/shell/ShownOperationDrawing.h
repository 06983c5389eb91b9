#pragma once
// The machining operation selected in the operation tree as the main view
// shows it in the Machining mode and as the printed page shows it: the
// operation draws itself with the blank in force before it, and with the
// view's "Toolpath preview" switch on also its tool and toolpath, as its
// kind draws it.
#include "platform/base/DeviceContext.h"

class CEntityList;
class COpenGL;
struct OperationContextState;
struct ShownItem;

namespace shownoperation {

// In OpenGL, into the current frame of the view.
// The shown item is the state's item as the job holds it now
// (FindShownItem).
void DrawGL(COpenGL& gl, OperationContextState& state, const ShownItem& shown, CEntityList& drawing,
            int preview);
// Into a device context whose logical units are drawing units over the
// geometry tolerance (the printed page).
void DrawDC(platform::DeviceContext& dc, OperationContextState& state, const ShownItem& shown, int preview);

}  // namespace shownoperation
