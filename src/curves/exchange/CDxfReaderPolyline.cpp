// The DXF polyline readers: LWPOLYLINE, and POLYLINE with its VERTEX records
// and SEQEND. Each segment becomes a line or, with a bulge, an arc; with the
// option to convert polylines all segments of one polyline go into one
// contour.
#include "curves/exchange/CDxfReader.h"

#include "curves/exchange/ExchangeNumbers.h"
#include "geometry/contour/Contour.h"
#include "geometry/drawing/CEntityList.h"
#include "geometry/drawing/CLayer.h"
#include "geometry/math/GeoMath.h"

#include <cmath>

namespace detail_dxfReaderPolyline {

// Tested with == below, which works because this very constant is stored and no arithmetic touches
// it.
constexpr double kUndefined = -999999.999;
constexpr double kRightAngle = 1.5707963265;

// Bit 1 of group 70 closes a polyline whatever its other bits (linetype
// generation 128, 3D polyline 8) say.
int IsClosed(std::string_view flags)
{
    // Flags of 129 (128 + 1) still count as closed.
    return (ExchangeParseInt(flags) & 1) != 0 ? 1 : 0;
}

// Polygon and polyface meshes (bits 16 and 64) hold surface vertices, no path.
bool IsMesh(int flags)
{
    return (flags & (16 | 64)) != 0;
}

// An unreadable value overwrites the target instead of leaving it, so the segment is dropped
// rather than drawn with the coordinate or bulge read before.
void ReadValue(std::string_view value, double& target)
{
    double v = 0.0;
    target = ExchangeParseReal(value, v) ? v : kUndefined;
}

// One vertex's groups as a polyline reads them.
struct Vertex {
    // A VERTEX without group 10 or 20 keeps these, and the segments that touch it are dropped.
    double x = kUndefined;
    double y = kUndefined;
    double bulge = 0.0;
    int bulgeGiven = 0;
};

}  // namespace detail_dxfReaderPolyline

int CDxfReader::ReadPolyline(platform::DeviceContext*)
{
    return m_nLightweight ? ReadLwPolyline() : ReadOldPolyline();
}

// The vertices come as one flat run of groups, so a vertex counts as complete at its group 20.
// Closed A, B, C gives A-B at B's group 20, B-C at C's, and C-A after the loop.
int CDxfReader::ReadLwPolyline()
{
    using detail_dxfReaderPolyline::ReadValue;
    std::string layer;
    int closed = 0;
    int code = 0;
    std::string_view value;
    bool more = NextGroup(code, value);
    // Header groups up to the first vertex. The constant width (43) is
    // optional: the first group 10 starts the vertices as well.
    while (more && code != 10) {
        // Layer and closed flag are taken only from the groups before this point; the vertex loop
        // passes over 8 and 70.
        if (code == 43) {
            more = NextGroup(code, value);
            break;
        }
        if (code == 8)
            layer = Text(value);
        else if (code == 70)
            closed = detail_dxfReaderPolyline::IsClosed(value);
        more = NextGroup(code, value);
    }
    SegmentEnd start, end, first;
    double bulge = 0.0;
    int bulgeGiven = 0;
    int vertices = 0;
    SegmentEnd current;
    CContour* contour = nullptr;
    int pending = 1;
    for (; more; more = NextGroup(code, value)) {
        if (code == 10) {
            ReadValue(value, current.x);
        } else if (code == 20) {
            ReadValue(value, current.y);
            if (++vertices == 1) {
                start = first = current;
                continue;
            }
            end = current;
            AddPolylineSegment(start, bulge, bulgeGiven, end, layer, nullptr, contour, pending);
            start = end;
            // Group 42 is optional: without this reset a straight segment would repeat the bulge
            // of the one before it.
            bulge = 0.0;
            bulgeGiven = 0;
        } else if (code == 42) {
            ReadValue(value, bulge);
            bulgeGiven = 1;
        }
    }
    // The closing segment uses the last vertex's bulge. If the file repeats the first vertex at
    // the end, AddPolylineSegment drops this one as zero length.
    if (closed && vertices >= 2)
        AddPolylineSegment(start, bulge, bulgeGiven, first, layer, nullptr, contour, pending);
    return 1;
}

int CDxfReader::ReadOldPolyline()
{
    using detail_dxfReaderPolyline::ReadValue;
    using detail_dxfReaderPolyline::Vertex;
    int flags = 0;
    int code = 0;
    std::string_view value;
    while (NextGroup(code, value)) {
        if (code == 70)
            flags = ExchangeParseInt(value);
    }
    const int closed = flags & 1;
    if (detail_dxfReaderPolyline::IsMesh(flags)) {
        // Each VERTEX is passed over whole, name line first, so the entity scan resumes behind the
        // mesh's vertices.
        while (PeekLine() == "VERTEX") {
            NextLine();
            SkipEntity();
        }
        m_summary.Ignore("POLYLINE mesh");
        return 0;
    }
    // Filled from the VERTEX records, not from the header; a VERTEX without group 8 keeps the
    // layer of the one before. A segment is added after its end vertex is read, so it goes on that
    // vertex's layer.
    std::string layer;
    auto readVertex = [&](Vertex& v) {
        while (NextGroup(code, value)) {
            if (code == 8)
                layer = Text(value);
            else if (code == 10)
                ReadValue(value, v.x);
            else if (code == 20)
                ReadValue(value, v.y);
            else if (code == 42) {
                ReadValue(value, v.bulge);
                v.bulgeGiven = 1;
            }
        }
    };
    // Only VERTEX records continue the polyline; SEQEND, or any other name
    // when SEQEND is missing, is left to the entity scan.
    if (PeekLine() != "VERTEX")
        return 0;
    NextLine();
    Vertex previous;
    readVertex(previous);
    // Copied now because previous moves on with each vertex, while closing needs the first point.
    const SegmentEnd first{previous.x, previous.y};
    CContour* contour = nullptr;
    int pending = 1;
    int vertices = 1;
    while (PeekLine() == "VERTEX") {
        NextLine();
        Vertex next;
        readVertex(next);
        ++vertices;
        AddPolylineSegment(SegmentEnd{previous.x, previous.y}, previous.bulge, previous.bulgeGiven,
                           SegmentEnd{next.x, next.y}, layer, nullptr, contour, pending);
        // The bulge moves along too: it shapes the segment that leaves its vertex.
        previous = next;
    }
    if (vertices < 2)
        return 0;
    if (closed)
        AddPolylineSegment(SegmentEnd{previous.x, previous.y}, previous.bulge, previous.bulgeGiven,
                           first, layer, nullptr, contour, pending);
    return 1;
}

CContour* CDxfReader::StartContour()
{
    auto contour = std::make_unique<CContour>();
    // The id is taken by hand, so the counter must be advanced as well or the next user of it
    // would get the same id.
    const unsigned id = m_pList->GetNextId();
    contour->SetId(static_cast<int>(id));
    m_pList->SetNextId(id + 1);
    const int currentLayer = m_pList->GetCurrentLayerId();
    if (m_nLightweight) {
        if (const CLayer* layer = LayerById(currentLayer))
            contour->SetColor(layer->GetColor2());
    } else {
        contour->SetLayerId(currentLayer);
    }
    ++m_summary.contours;
    // The list owns the contour from here on; the caller keeps only a borrowed pointer to add
    // segments through.
    return static_cast<CContour*>(m_pList->Append(std::move(contour)));
}

// The bulge is the tangent of a quarter of the arc's sweep, so 2 * theta is half the sweep and
// alpha the angle between chord and radius at a. From (0,0) to (8,0) with bulge 0.5: h = 4,
// cos(alpha) = 0.8, r = 5, centre (4,3). Bulge 2 makes alpha negative and puts the centre at
// (4,-3).
bool CDxfReader::MakeBulgeArc(const SegmentEnd& start, double bulge, const SegmentEnd& end,
                              arctype_record& arc) const
{
    const rxyzcoord_record s{start.x, start.y, 0.0};
    const rxyzcoord_record e{end.x, end.y, 0.0};
    // A negative bulge runs clockwise; swapping the ends lets the same formulas give a
    // counterclockwise arc from a to b.
    const rxyzcoord_record& a = bulge > 0.0 ? s : e;
    const rxyzcoord_record& b = bulge > 0.0 ? e : s;
    const double h = Distance2D(a, b) / 2.0;
    const double theta = std::fabs(std::atan(bulge));
    const double alpha = detail_dxfReaderPolyline::kRightAngle - 2.0 * theta;
    const double r = h / std::fabs(std::cos(alpha));
    const double phi = GetAngle(0, a, b);
    // The negated test also catches NaN, and a negative phi means GetAngle found no direction.
    if (!(r > 0.0) || !std::isfinite(r) || phi < 0.0)
        return false;
    rxyzcoord_record centre{a.x + r * std::cos(phi + alpha), a.y + r * std::sin(phi + alpha), 0.0};
    arc.cx = centre.x;
    arc.cy = centre.y;
    arc.cz = 0.0;
    arc.radius = r;
    arc.unit = GL_ARC_UNIT_DEGREES;
    arc.start_angle = GetAngle(1, centre, a);
    arc.end_angle = GetAngle(1, centre, b);
    return arc.start_angle >= 0.0 && arc.end_angle >= 0.0;
}

int CDxfReader::SegmentLayer(const std::string& name, bool forArc)
{
    const int id = FindLayer(name);
    if (id != -1)
        return id;
    // A layer first met by an arc segment becomes the current layer.
    return CreateLayer(name, forArc ? 1 : 0);
}

// Shared by both polyline readers; contour and pending are the caller's variables and last for one
// polyline. The checks come before the layer look-up, so a dropped segment creates neither a layer
// nor a contour.
void CDxfReader::AddPolylineSegment(const SegmentEnd& start, double bulge, int bulgeGiven,
                                    const SegmentEnd& end, const std::string& layerName,
                                    platform::DeviceContext*, CContour*& contour, int& pending)
{
    constexpr double undefined = detail_dxfReaderPolyline::kUndefined;
    if (start.x == undefined || start.y == undefined || end.x == undefined ||
        end.y == undefined || bulge == undefined) {
        Drop("Some polyline vertex data is missing.");
        return;
    }
    const rxyzcoord_record s{start.x, start.y, 0.0};
    const rxyzcoord_record e{end.x, end.y, 0.0};
    if (IsSamePoint(s, e, GetGeometryTolerance())) {
        Drop("Polyline segment of zero length.");
        return;
    }
    // A bulge given as 0 is a straight line; it would have no finite radius.
    const bool isArc = bulgeGiven && bulge != 0.0;
    arctype_record arc;
    if (isArc && !MakeBulgeArc(start, bulge, end, arc)) {
        Drop("Polyline arc segment is not usable.");
        return;
    }
    const int layerId = SegmentLayer(layerName, isArc);
    // Cleared at the first usable segment, so a polyline starts at most one contour.
    if (pending) {
        pending = 0;
        if (m_nConvertPolylines)
            contour = StartContour();
    }
    const EntityLayer layer{layerId, LayerById(layerId)};
    if (contour != nullptr) {
        const platform::COLORREF colour = layer.layer ? layer.layer->GetColor2() : 0xFF0000;
        // Set again for each segment, so the contour ends up on the layer of its last one.
        contour->SetLayerId(layerId);
        if (isArc)
            contour->AddArc(arc, 0, 1, colour);
        else
            contour->AddLine(CLineRecord{s, e}, 0, 1, colour);
    } else if (isArc) {
        // The full-circle result is ignored, since a bulge segment is counted as an arc below.
        AddArc(arc, layer);
    } else {
        AddLine(s, e, layer);
    }
    if (isArc)
        ++m_summary.arcs;
    else
        ++m_summary.lines;
}
