// How a single motion draws itself in an OpenGL view and into a device
// context: the same steps for both targets, the target's own primitives.
#include <memory>

#include "geometry/drawing/CEntityList.h"
#include "geometry/entities/CTavEntity.h"
#include "geometry/math/MathCore.h"
#include "machining/framework/cl/CLDrawState.h"
#include "machining/framework/operations/CMachiningData.h"
#include "machining/framework/operations/COperationList.h"
#include "machining/motions/CSingleMotion.h"
#include "machining/motions/CSubProgramMotions.h"
#include "machining/motions/CSubprogramCall.h"
#include "opengl/COpenGL.h"
#include "platform/base/DeviceContext.h"
#include "tools/model/CToolData.h"

namespace detail_SingleMotionDrawing {

constexpr platform::COLORREF kYellow = 0x00FFFF;
constexpr platform::COLORREF kCyan = 0xFFFF00;
constexpr platform::COLORREF kWhite = 0xFFFFFF;
constexpr platform::COLORREF kSubprogramTool = 0x96FF00;  // red 0, green 255, blue 150

// The modal and control records: spindle, feed, modes, tool, texts, plane,
// functions, end of group, subprogram brackets, coordinate records.
bool DrawsNothing(int type)
{
    return type == 1 || (type >= 3 && type <= 10) || type == 12 || (type >= 16 && type <= 20) ||
           (type >= 30 && type <= 35);
}

// The lathe's drawing plane: an unset third coordinate lies in it.
rxyzcoord_record InPlane(rxyzcoord_record p)
{
    if (p.z == kUnsetCoordinate)
        p.z = 0.0;
    return p;
}

// The tool's outline rebuilt and placed with its reference at the point.
void PlaceOutline(CToolData& tool, const rxyzcoord_record& at)
{
    tool.DeleteOutline();
    tool.BuildOutline();
    const double z = 0.0;
    tool.GetOutline().SetAllZ(&z);
    tool.GetOutline().MoveAll(at.x, at.y, 0);
}

// The subprogram of single motions that a call names, or none.
const CSubProgramMotions* CalledMotions(const CSingleMotion& record, const COperationList* sequence)
{
    const CSubProgramEntry* entry = nullptr;
    if (sequence != nullptr)
        entry = sequence->FindSubProgram(record.GetItemNumber());
    else if (const auto* call = dynamic_cast<const CSubprogramCall*>(&record))
        entry = call->FindSubProgram();
    if (entry == nullptr || entry->GetKind() != CSubProgramEntry::KIND_MOTIONS)
        return nullptr;
    return dynamic_cast<const CSubProgramMotions*>(entry);
}

platform::Point Pixel(const rxyzcoord_record& p)
{
    // Device units are world units over the geometry tolerance, as the CL
    // records draw themselves.
    const double scale = GetGeometryTolerance();
    return platform::Point{static_cast<int>(p.x / scale), static_cast<int>(p.y / scale)};
}

// The items of a group, up to its end record, each drawn by the callback from
// its own start; only the first is given the tool, so one outline is drawn.
template <typename DrawItem>
void DrawGroupItems(CSingleMotion& group, const COperationList& sequence, CToolData* tool, DrawItem draw)
{
    for (CMachiningBase* item = sequence.GetNextOperation(&group); item != nullptr;
         item = sequence.GetNextOperation(item)) {
        if (item->GetMotionType() == 12)
            break;
        if (auto* motion = dynamic_cast<CSingleMotion*>(item)) {
            draw(*motion, tool);
            tool = nullptr;
        }
    }
}

}  // namespace detail_SingleMotionDrawing

// The items of a group and the motions of a called subprogram each draw from
// the position their own generation started at.
void CSingleMotion::DrawToolpathGL(COpenGL* gl, CToolData* tool, CTavEntity* entity, int word,
                                   rxyzcoord_record start, const COperationList* sequence)
{
    namespace d = detail_SingleMotionDrawing;
    const int type = GetMotionType();
    if (gl == nullptr || d::DrawsNothing(type))
        return;
    if (type == 11) {
        if (sequence == nullptr)
            return;
        d::DrawGroupItems(*this, *sequence, tool, [&](CSingleMotion& motion, CToolData* itemTool) {
            motion.DrawToolpathGL(gl, itemTool, entity, word, motion.GetStartPosition(), sequence);
        });
        return;
    }
    start = d::InPlane(start);
    if (type == 0) {
        if (const CSubProgramMotions* called = d::CalledMotions(*this, sequence)) {
            if (tool != nullptr) {
                d::PlaceOutline(*tool, start);
                tool->GetOutline().DrawAllGLColored(*gl, 0, 1, d::kSubprogramTool);
            }
            for (const auto& motion : called->GetMotions())
                motion->DrawToolpathGL(gl, tool, entity, word, motion->GetStartPosition(), sequence);
        }
    }
    CLDrawState state;
    state.renderer = gl;
    state.currentPosition = start;
    state.lastDrawnPoint = start;
    state.colour = d::kYellow;
    for (std::size_t i = 0; i < GetMainList().GetCount(); ++i)
        if (CCLRecord* record = GetMainList().GetAt(i))
            record->DrawGL(state);
    if (entity != nullptr) {
        std::unique_ptr<CTavEntity> copy = entity->Clone();
        copy->DrawGLColored(*gl, copy->GetLineStyle(), 1, d::kYellow);
        copy->Mirror(0.0, 0.0, 0.0, 0.0);
        copy->DrawGLColored(*gl, copy->GetLineStyle(), 1, d::kYellow);
    }
    gl->MarkPoint_OpenGL(start, 1, d::kWhite, 3.0, 1);
    gl->MarkPoint_OpenGL(d::InPlane(state.currentPosition), 1, d::kWhite, 3.0, 1);
    if (m_nSubprogramItem == 0 && tool != nullptr) {
        d::PlaceOutline(*tool, start);
        tool->GetOutline().DrawAllGLColored(*gl, 0, 1, d::kCyan);
    }
}

void CSingleMotion::DrawToolpathDC(platform::DeviceContext* dc, CToolData* tool, CTavEntity* entity, int word,
                                   rxyzcoord_record start, const COperationList* sequence)
{
    namespace d = detail_SingleMotionDrawing;
    const int type = GetMotionType();
    if (dc == nullptr || d::DrawsNothing(type))
        return;
    if (type == 11) {
        if (sequence == nullptr)
            return;
        d::DrawGroupItems(*this, *sequence, tool, [&](CSingleMotion& motion, CToolData* itemTool) {
            motion.DrawToolpathDC(dc, itemTool, entity, word, motion.GetStartPosition(), sequence);
        });
        return;
    }
    start = d::InPlane(start);
    if (type == 0) {
        if (const CSubProgramMotions* called = d::CalledMotions(*this, sequence)) {
            if (tool != nullptr) {
                d::PlaceOutline(*tool, start);
                for (auto& outline : tool->GetOutline().Entities())
                    outline->DrawDC(dc);
            }
            for (const auto& motion : called->GetMotions())
                motion->DrawToolpathDC(dc, tool, entity, word, motion->GetStartPosition(), sequence);
        }
    }
    rxyzcoord_record position = start;
    for (std::size_t i = 0; i < GetMainList().GetCount(); ++i)
        if (CCLRecord* record = GetMainList().GetAt(i))
            record->DrawGDI(position, 0, *dc);
    if (entity != nullptr) {
        std::unique_ptr<CTavEntity> copy = entity->Clone();
        copy->DrawDC(dc);
        copy->Mirror(0.0, 0.0, 0.0, 0.0);
        copy->DrawDC(dc);
    }
    CMachiningData::DrawToolpathMarker(*dc, d::Pixel(start), 1, 10, d::kYellow);
    CMachiningData::DrawToolpathMarker(*dc, d::Pixel(position), 1, 10, d::kYellow);
    if (m_nSubprogramItem == 0 && tool != nullptr) {
        d::PlaceOutline(*tool, start);
        for (auto& outline : tool->GetOutline().Entities())
            outline->DrawDC(dc);
    }
}
