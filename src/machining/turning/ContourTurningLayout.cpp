// The operation as the tool layout sheet draws it: the blank it is given and
// the operation's contour with their mirror images about the lathe axis, the
// picked points, the tool at the machining start and the toolpath from the
// machining start on.
#include <memory>
#include <vector>

#include "geometry/drawing/CEntityList.h"
#include "geometry/math/MathCore.h"
#include "machining/framework/cl/CLDrawState.h"
#include "machining/turning/CMachContourZeza.h"
#include "opengl/COpenGL.h"
#include "tools/model/CToolData.h"

namespace detail_ContourTurningLayout {

constexpr platform::COLORREF kYellow = 0x00FFFF;
constexpr platform::COLORREF kCyan = 0xFFFF00;
constexpr platform::COLORREF kWhite = 0xFFFFFF;

// A device coordinate of a world value: a point not picked yet carries a mark
// value that, at a fine tolerance, lies beyond the range of int; such a point
// lands far off the page instead (and leaves room for the marker's size).
int DeviceCoordinate(double world, double scale)
{
    constexpr double kFarOff = 1.0e9;
    const double device = world / scale;
    if (!(device > -kFarOff))
        return static_cast<int>(-kFarOff);
    if (!(device < kFarOff))
        return static_cast<int>(kFarOff);
    return static_cast<int>(device);
}

void DrawWithMirrorGL(COpenGL& gl, const CTavEntity& entity, platform::COLORREF colour,
                      platform::COLORREF mirrorColour)
{
    std::unique_ptr<CTavEntity> copy = entity.Clone();
    copy->DrawGLColored(gl, copy->GetLineStyle(), 1, colour);
    copy->Mirror(0.0, 0.0, 0.0, 0.0);
    copy->DrawGLColored(gl, copy->GetLineStyle(), 1, mirrorColour);
}

void DrawWithMirrorDC(platform::DeviceContext& dc, const CTavEntity& entity)
{
    std::unique_ptr<CTavEntity> copy = entity.Clone();
    copy->DrawDC(&dc);
    copy->Mirror(0.0, 0.0, 0.0, 0.0);
    copy->DrawDC(&dc);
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

}  // namespace detail_ContourTurningLayout

int CMachContourZeza::FindMachiningStartRecord(rxyzcoord_record& before) const
{
    rxyzcoord_record position = GetStartPosition();
    position.z = 0.0;
    const rxyzcoord_record start{m_MachiningStart.x, m_MachiningStart.y, 0.0};
    const CCLRecordList& list = GetMainList();
    for (std::size_t i = 0; i < list.GetCount(); ++i) {
        CCLRecord* record = list.GetAt(i);
        if (record == nullptr)
            continue;
        const rxyzcoord_record end = record->ComputeEndPoint(position);
        if (IsSamePoint(end, start, 1e-05)) {
            before = position;
            return static_cast<int>(i);
        }
        position = end;
    }
    return -1;
}

void CMachContourZeza::DrawLayoutGL(COpenGL* gl, CToolData* tool, CTavEntity* shown,
                                    platform::COLORREF colour, int show)
{
    if (gl != nullptr)
        DrawLayoutGLWith(*gl, tool, shown, colour, detail_ContourTurningLayout::kYellow, show, nullptr);
}

void CMachContourZeza::DrawLayoutGLWith(COpenGL& gl, CToolData* tool, CTavEntity* shown,
                                        platform::COLORREF colour, platform::COLORREF mirrorColour,
                                        int show, rxyzcoord_record* extraMarker)
{
    namespace d = detail_ContourTurningLayout;
    if (shown != nullptr)
        d::DrawWithMirrorGL(gl, *shown, d::kYellow, d::kYellow);
    d::DrawWithMirrorGL(gl, GetContour(), colour, mirrorColour);
    m_StartPoint.z = 0.0;
    m_EndPoint.z = 0.0;
    gl.MarkPoint_OpenGL(m_StartPoint, 1, d::kWhite, 3.0, 1);
    gl.MarkPoint_OpenGL(m_EndPoint, 1, d::kWhite, 3.0, 1);
    if (extraMarker != nullptr) {
        extraMarker->z = 0.0;
        gl.MarkPoint_OpenGL(*extraMarker, 1, d::kWhite, 3.0, 1);
    }
    if (show != 1 || tool == nullptr)
        return;
    d::PlaceOutline(*tool, m_MachiningStart);
    tool->GetOutline().DrawAllGLColored(gl, 0, 1, d::kCyan);
    rxyzcoord_record before{};
    const int first = FindMachiningStartRecord(before);
    if (first < 0)
        return;
    CLDrawState state;
    state.renderer = &gl;
    state.currentPosition = before;
    state.lastDrawnPoint = before;
    state.colour = d::kYellow;
    const CCLRecordList& list = GetMainList();
    for (std::size_t i = static_cast<std::size_t>(first); i < list.GetCount(); ++i)
        if (CCLRecord* record = list.GetAt(i))
            record->DrawGL(state);
}

void CMachContourZeza::DrawLayoutDC(CToolData* tool, CTavEntity* shown, int, int show,
                                    platform::DeviceContext* dc)
{
    if (dc != nullptr)
        DrawLayoutDCWith(tool, shown, show, *dc, nullptr);
}

void CMachContourZeza::DrawLayoutDCWith(CToolData* tool, CTavEntity* shown, int show,
                                        platform::DeviceContext& dc, rxyzcoord_record* extraMarker)
{
    namespace d = detail_ContourTurningLayout;
    if (shown != nullptr)
        d::DrawWithMirrorDC(dc, *shown);
    d::DrawWithMirrorDC(dc, GetContour());
    // Device units are world units over the geometry tolerance, as the
    // records draw themselves.
    const double scale = GetGeometryTolerance();
    std::vector<rxyzcoord_record> markers{m_StartPoint, m_EndPoint};
    if (extraMarker != nullptr) {
        extraMarker->z = 0.0;
        markers.push_back(*extraMarker);
    }
    for (const rxyzcoord_record& p : markers)
        DrawToolpathMarker(dc, platform::Point{d::DeviceCoordinate(p.x, scale), d::DeviceCoordinate(p.y, scale)},
                           1, 10, d::kYellow);
    if (show != 1 || tool == nullptr)
        return;
    d::PlaceOutline(*tool, m_MachiningStart);
    for (auto& entity : tool->GetOutline().Entities())
        entity->DrawDC(&dc);
    rxyzcoord_record position{};
    const int first = FindMachiningStartRecord(position);
    if (first < 0)
        return;
    const CCLRecordList& list = GetMainList();
    for (std::size_t i = static_cast<std::size_t>(first); i < list.GetCount(); ++i)
        if (CCLRecord* record = list.GetAt(i))
            record->DrawGDI(position, 0, dc);
}
