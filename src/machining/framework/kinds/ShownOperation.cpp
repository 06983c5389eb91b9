/*
 * Keeps a table of drawing hooks by operation kind and shows the selected operation through it,
 * either in OpenGL or in a device context. A hook that is set and answers true ends the drawing.
 * Otherwise the blank and the operation's contour are drawn, each with its mirror image, and the
 * toolpath follows when the preview is on. The toolpath functions walk the records twice: once to
 * find where the first motion ends, then to draw from there.
 */
#include "machining/framework/kinds/ShownOperation.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "geometry/contour/Contour.h"
#include "geometry/entities/CTavEntity.h"
#include "machining/framework/cl/CCLRecord.h"
#include "machining/framework/cl/CLDrawState.h"
#include "machining/framework/kinds/OperationKinds.h"
#include "machining/framework/operations/CMachiningData.h"
#include "opengl/COpenGL.h"

namespace detail_ShownOperation {

constexpr platform::COLORREF kYellow = 0x00FFFF;

// The drawings by kind, in kind order; written only by registration at
// start-up.
std::vector<std::pair<int, opkind::OperationDrawing>>& Drawings()
{
    // As a local static the table is built on the first call, so a registration made during static
    // initialisation finds it ready, whatever the order of the source files.
    static std::vector<std::pair<int, opkind::OperationDrawing>> drawings;
    return drawings;
}

void MirroredGL(COpenGL& gl, CTavEntity& entity, platform::COLORREF colour)
{
    entity.DrawGLColored(gl, 0, 1, colour);
    // The mirroring works on a copy so that the entity itself stays as it was. When no copy is
    // made, only the entity is drawn.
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

rxyzcoord_record FirstPoint(CMachiningData& operation)
{
    // The visitor cannot end the walk, so this flag makes the later motions pass without effect.
    // With no motion in the operation the origin is returned.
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

}  // namespace detail_ShownOperation

namespace opkind {

bool RegisterDrawing(int kind, const OperationDrawing& drawing)
{
    if (Find(kind) == nullptr)
        return false;
    auto& drawings = detail_ShownOperation::Drawings();
    // The insertion point keeps the table sorted by kind, which the binary search in DrawingOf
    // relies on. With 3 and 7 present, 5 goes in front of 7, while a second registration of 7
    // replaces the first.
    const auto it = std::lower_bound(drawings.begin(), drawings.end(), kind,
                                     [](const auto& entry, int k) { return entry.first < k; });
    if (it != drawings.end() && it->first == kind)
        it->second = drawing;
    else
        drawings.insert(it, {kind, drawing});
    return true;
}

const OperationDrawing& DrawingOf(int kind)
{
    // Both hooks of this entry are null, so callers test the hook and not the lookup. A reference
    // into the table holds only until the next registration, which may move the entries.
    static const OperationDrawing none;
    const auto& drawings = detail_ShownOperation::Drawings();
    const auto it = std::lower_bound(drawings.begin(), drawings.end(), kind,
                                     [](const auto& entry, int k) { return entry.first < k; });
    return it != drawings.end() && it->first == kind ? it->second : none;
}

void DrawShownGL(COpenGL& gl, const ShownOperation& shown)
{
    namespace d = detail_ShownOperation;
    const OperationDrawing& own = DrawingOf(shown.operation.GetOperationType());
    // A false answer falls through to the plain drawing below, so a hook has to decide before it
    // draws anything.
    if (own.drawGL != nullptr && own.drawGL(gl, shown))
        return;
    d::MirroredGL(gl, shown.blank, d::kYellow);
    d::MirroredGL(gl, shown.operation.GetContour(), kShownOperationColour);
    if (shown.preview == 1)
        DrawToolpathGL(gl, shown.operation);
}

void DrawShownDC(platform::DeviceContext& dc, const ShownOperation& shown)
{
    namespace d = detail_ShownOperation;
    const OperationDrawing& own = DrawingOf(shown.operation.GetOperationType());
    if (own.drawDC != nullptr && own.drawDC(dc, shown))
        return;
    d::MirroredDC(dc, shown.blank, d::kYellow);
    d::MirroredDC(dc, shown.operation.GetContour(), kShownOperationColour);
    if (shown.preview == 1)
        DrawToolpathDC(dc, shown.operation);
}

void DrawToolpathGL(COpenGL& gl, CMachiningData& operation)
{
    namespace d = detail_ShownOperation;
    CLDrawState walk;
    walk.renderer = &gl;
    // Both positions start at the end of the first motion, so that motion draws with no length.
    walk.currentPosition = walk.lastDrawnPoint = d::FirstPoint(operation);
    walk.colour = d::kYellow;
    operation.VisitRecordsInRunOrder([&](CCLRecord& record) { record.DrawGL(walk); });
}

void DrawToolpathDC(platform::DeviceContext& dc, CMachiningData& operation)
{
    rxyzcoord_record position = detail_ShownOperation::FirstPoint(operation);
    operation.VisitRecordsInRunOrder([&](CCLRecord& record) { record.DrawGDI(position, 0, dc); });
}

}  // namespace opkind
