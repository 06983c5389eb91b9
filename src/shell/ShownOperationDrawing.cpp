/*
 * Draws the shown operation on the screen or the printed page by passing it, its tool and the
 * blank kept in the state to the operation kind's own drawing; with no operation nothing is drawn.
 */
#include "shell/ShownOperationDrawing.h"

#include "machining/framework/kinds/ShownOperation.h"
#include "machining/holes/OperationContextDisplay.h"

namespace shownoperation {

void DrawGL(COpenGL& gl, OperationContextState& state, const ShownItem& shown, CEntityList& drawing,
            int preview)
{
    if (shown.operation == nullptr)
        return;
    opkind::DrawShownGL(gl, {*shown.operation, shown.tool, state.shownBlank, &drawing, preview});
}

void DrawDC(platform::DeviceContext& dc, OperationContextState& state, const ShownItem& shown, int preview)
{
    if (shown.operation == nullptr)
        return;
    // Unlike the OpenGL path, this one passes no entity list.
    opkind::DrawShownDC(dc, {*shown.operation, shown.tool, state.shownBlank, nullptr, preview});
}

}  // namespace shownoperation
