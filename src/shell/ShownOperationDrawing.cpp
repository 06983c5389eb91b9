#include "shell/ShownOperationDrawing.h"

#include <memory>

#include "geometry/contour/Contour.h"
#include "geometry/entities/CTavEntity.h"
#include "machining/framework/cl/CCLRecord.h"
#include "machining/framework/cl/CLDrawState.h"
#include "machining/framework/operations/CMachiningData.h"
#include "machining/holes/CMachHoleMachining.h"
#include "machining/holes/OperationContextDisplay.h"
#include "machining/turning/CMachContourZeza.h"
#include "opengl/COpenGL.h"

namespace detail_shownoperationdrawing {

constexpr platform::COLORREF kYellow = 0x00FFFF;
constexpr platform::COLORREF kWhite = 0xFFFFFF;

void MirroredGL(COpenGL& gl, CTavEntity& entity, platform::COLORREF colour)
{
    entity.DrawGLColored(gl, 0, 1, colour);
    if (std::unique_ptr<CTavEntity> mirror = entity.Clone()) {
        mirror->Mirror(0.0, 0.0, 0.0, 0.0);
        mirror->DrawGLColored(gl, 0, 1, colour);
    }
}

void MirroredDC(platform::DeviceContext& dc, CTavEntity& entity, platform::COLORREF colour)
{
    entity.DrawWithPen(&dc, platform::PS_SOLID, 0, colour);
    if (std::unique_ptr<CTavEntity> mirror = entity.Clone()) {
        mirror->Mirror(0.0, 0.0, 0.0, 0.0);
        mirror->DrawWithPen(&dc, platform::PS_SOLID, 0, colour);
    }
}

// Where the toolpath of an operation without a start of its own begins:
// the end of its first record, so that no line comes from elsewhere.
rxyzcoord_record FirstPoint(const CCLRecordList& list)
{
    for (std::size_t i = 0; i < list.GetCount(); ++i)
        if (CCLRecord* record = list.GetAt(i))
            return record->ComputeEndPoint({0.0, 0.0, 0.0});
    return {0.0, 0.0, 0.0};
}

}  // namespace detail_shownoperationdrawing

namespace shownoperation {

void DrawGL(COpenGL& gl, OperationContextState& state, CEntityList& drawing, int preview)
{
    namespace d = detail_shownoperationdrawing;
    CMachiningData* operation = state.shownOperation;
    if (operation == nullptr)
        return;
    if (auto* hole = dynamic_cast<CMachHoleMachining*>(operation)) {
        hole->DrawGL(gl, state.shownTool, state.shownBlank, d::kWhite, preview);
        hole->DrawPickedGeometryGL(gl, state.shownTool, drawing, 0);
        return;
    }
    if (auto* turning = dynamic_cast<CMachContourZeza*>(operation)) {
        turning->DrawLayoutGL(&gl, state.shownTool, &state.shownBlank, kOperationColour, preview);
        return;
    }
    d::MirroredGL(gl, state.shownBlank, d::kYellow);
    d::MirroredGL(gl, operation->GetContour(), kOperationColour);
    if (preview != 1)
        return;
    const CCLRecordList& list = operation->GetMainList();
    CLDrawState walk;
    walk.renderer = &gl;
    walk.currentPosition = walk.lastDrawnPoint = d::FirstPoint(list);
    walk.colour = d::kYellow;
    for (std::size_t i = 0; i < list.GetCount(); ++i)
        if (CCLRecord* record = list.GetAt(i))
            record->DrawGL(walk);
}

void DrawDC(platform::DeviceContext& dc, OperationContextState& state, int preview)
{
    namespace d = detail_shownoperationdrawing;
    CMachiningData* operation = state.shownOperation;
    if (operation == nullptr)
        return;
    if (auto* turning = dynamic_cast<CMachContourZeza*>(operation)) {
        turning->DrawLayoutDC(state.shownTool, &state.shownBlank, 0, preview, &dc);
        return;
    }
    d::MirroredDC(dc, state.shownBlank, d::kYellow);
    d::MirroredDC(dc, operation->GetContour(), kOperationColour);
    if (preview != 1)
        return;
    const CCLRecordList& list = operation->GetMainList();
    rxyzcoord_record position = d::FirstPoint(list);
    for (std::size_t i = 0; i < list.GetCount(); ++i)
        if (CCLRecord* record = list.GetAt(i))
            record->DrawGDI(position, 0, dc);
}

}  // namespace shownoperation
