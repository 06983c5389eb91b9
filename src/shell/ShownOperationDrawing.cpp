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

bool IsMotion(const CCLRecord& record)
{
    const int type = record.GetType();
    return type == CL_RAPID || type == CL_LINEAR || type == CL_CIRCULAR;
}

// Where the toolpath of an operation without a start of its own begins:
// the end of its first motion, so that no line comes from elsewhere.
rxyzcoord_record FirstPoint(CMachiningData& operation)
{
    bool found = false;
    rxyzcoord_record first{0.0, 0.0, 0.0};
    operation.VisitRecordsInRunOrder([&](CCLRecord& record) {
        if (!found && IsMotion(record)) {
            first = record.ComputeEndPoint(first);
            found = true;
        }
    });
    return first;
}

// The toolpath as the machine runs it: a hole's cycle lies in the
// secondary list and its pattern subprograms, not in the main list.
void ToolpathGL(COpenGL& gl, CMachiningData& operation)
{
    CLDrawState walk;
    walk.renderer = &gl;
    walk.currentPosition = walk.lastDrawnPoint = FirstPoint(operation);
    walk.colour = kYellow;
    operation.VisitRecordsInRunOrder([&](CCLRecord& record) { record.DrawGL(walk); });
}

void ToolpathDC(platform::DeviceContext& dc, CMachiningData& operation)
{
    rxyzcoord_record position = FirstPoint(operation);
    operation.VisitRecordsInRunOrder([&](CCLRecord& record) { record.DrawGDI(position, 0, dc); });
}

}  // namespace detail_shownoperationdrawing

namespace shownoperation {

void DrawGL(COpenGL& gl, OperationContextState& state, const ShownItem& shown, CEntityList& drawing,
            int preview)
{
    namespace d = detail_shownoperationdrawing;
    CMachiningData* operation = shown.operation;
    if (operation == nullptr)
        return;
    if (CMachHoleMachining* hole = operation->AsHoleOperation()) {
        hole->DrawGL(gl, shown.tool, state.shownBlank, d::kWhite, preview);
        hole->DrawPickedGeometryGL(gl, shown.tool, drawing, 0);
        if (preview == 1)
            d::ToolpathGL(gl, *hole);
        return;
    }
    if (CMachContourZeza* turning = operation->AsContourTurning()) {
        turning->DrawLayoutGL(&gl, shown.tool, &state.shownBlank, kOperationColour, preview);
        return;
    }
    d::MirroredGL(gl, state.shownBlank, d::kYellow);
    d::MirroredGL(gl, operation->GetContour(), kOperationColour);
    if (preview == 1)
        d::ToolpathGL(gl, *operation);
}

void DrawDC(platform::DeviceContext& dc, OperationContextState& state, const ShownItem& shown, int preview)
{
    namespace d = detail_shownoperationdrawing;
    CMachiningData* operation = shown.operation;
    if (operation == nullptr)
        return;
    if (CMachContourZeza* turning = operation->AsContourTurning()) {
        turning->DrawLayoutDC(shown.tool, &state.shownBlank, 0, preview, &dc);
        return;
    }
    d::MirroredDC(dc, state.shownBlank, d::kYellow);
    d::MirroredDC(dc, operation->GetContour(), kOperationColour);
    if (preview == 1)
        d::ToolpathDC(dc, *operation);
}

}  // namespace shownoperation
