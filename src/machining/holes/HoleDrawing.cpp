// What the view draws of a hole operation: the hole bodies of the solid
// preview, the operation's shape with its tool, the picked holes, and the
// start of the motion search.
#include <memory>

#include "geometry/drawing/CEntityList.h"
#include "geometry/entities/CTavEntity.h"
#include "machining/framework/cl/CLDrawState.h"
#include "machining/holes/CMachHoleMachining.h"
#include "opengl/COpenGL.h"
#include "tools/model/CToolData.h"

namespace detail_holeDrawing {

// These colours hold red in the lowest byte, so 0xFFFF is red plus green, which is yellow, and
// 0xFFFF00 is green plus blue, which is cyan.
constexpr unsigned long kYellow = 0xFFFF;
constexpr unsigned long kCyan = 0xFFFF00;
constexpr unsigned long kGreen = 0x00FF00;

// The mirror is made on a clone, so the entity passed in keeps its own geometry. An entity that
// cannot be cloned is drawn without its mirror image.
void DrawWithMirror(COpenGL& gl, CTavEntity& entity, unsigned long colour)
{
    entity.DrawGLColored(gl, 0, 1, colour);
    std::unique_ptr<CTavEntity> mirror = entity.Clone();
    if (!mirror)
        return;
    mirror->Mirror(0.0, 0.0, 0.0, 0.0);
    mirror->DrawGLColored(gl, 0, 1, colour);
}

// The outline rebuilt with its reference at the origin of the drawing plane.
void RebuildOutline(CToolData& tool)
{
    tool.DeleteOutline();
    tool.BuildOutline();
    const double z = 0.0;
    tool.GetOutline().SetAllZ(&z);
}

// The outline is moved back after drawing, so one RebuildOutline serves a whole run of holes: each
// call starts from the origin again and the offsets do not add up.
void DrawOutlineAt(COpenGL& gl, CToolData& tool, double x, double y, unsigned long colour)
{
    tool.GetOutline().MoveAll(x, y, 0);
    tool.GetOutline().DrawAllGLColored(gl, 0, 1, colour);
    tool.GetOutline().MoveAll(-x, -y, 0);
}

}  // namespace detail_holeDrawing

// Draw 1 hands over to the base class. Draw 0 draws each picked entity as a solid between the work
// face and the hole depth, for example from 0 to -20 for a face at 0 and a depth of 20. Other
// values draw nothing, and 1 is returned all the same.
int CMachHoleMachining::SimulateToolpath(COpenGL* gl, int second, rxyzcoord_record& position, int draw,
                                         MotionState* state)
{
    if (draw == 1)
        return CMachiningData::SimulateToolpath(gl, second, position, draw, state);
    if (draw != 0 || gl == nullptr || m_pDrawing == nullptr)
        return 1;
    const double top = m_dWorkSurfaceZ;
    const double bottom = m_dWorkSurfaceZ - m_dHoleDepth;
    for (const auto& selected : m_SelectedEntities) {
        CTavEntity* entity = m_pDrawing->FindById(selected->GetEntityId());
        // The selection holds ids only, so an entity may have left the drawing or been marked
        // deleted since it was picked.
        if (entity != nullptr && !entity->IsDeleted())
            entity->DrawExtrudedGL(*gl, top, bottom);
    }
    return 1;
}

CCLRecord* CMachHoleMachining::FindMotionNearPoint(CLPickContext& context)
{
    // The search starts at the first hole, at safe height above the work face. GenerateToolpath
    // sets both the hole and the height, so they come from its last run.
    context.currentPosition = {m_ptFirstHole.x, m_ptFirstHole.y, m_dToolSafeHeight + m_dWorkSurfaceZ};
    return CMachiningData::FindMotionNearPoint(context);
}

void CMachHoleMachining::DrawGL(COpenGL& gl, CToolData* tool, CContour& contour, unsigned long colour,
                                int showTool)
{
    namespace d = detail_holeDrawing;
    d::DrawWithMirror(gl, contour, d::kYellow);
    d::DrawWithMirror(gl, m_BlankContourCopy, colour);
    if (showTool != 1 || tool == nullptr)
        return;
    d::RebuildOutline(*tool);
    d::DrawOutlineAt(gl, *tool, ApproachLevel(), m_dToolAxisRadius, d::kCyan);
}

// Only the holes the operation includes are drawn. The tool outline is rebuilt once, before the
// loop, and then drawn at each of them.
void CMachHoleMachining::DrawPickedGeometryGL(COpenGL& gl, CToolData* tool, CEntityList& drawing, int showTool)
{
    namespace d = detail_holeDrawing;
    const bool withTool = showTool == 1 && tool != nullptr;
    if (withTool)
        d::RebuildOutline(*tool);
    ForEachIncludedHole(drawing, [&](CTavEntity& member, const rxyzcoord_record& position) {
        member.DrawGLColored(gl, 0, 1, d::kGreen);
        if (withTool)
            d::DrawOutlineAt(gl, *tool, position.x, position.y, d::kGreen);
    });
}
