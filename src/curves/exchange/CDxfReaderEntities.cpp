// The DXF readers of LINE, ARC, CIRCLE and POINT, and the layer rule they
// follow.
#include "curves/exchange/CDxfReader.h"

#include "curves/exchange/ExchangeNumbers.h"
#include "geometry/drawing/CEntityList.h"
#include "geometry/drawing/CLayer.h"
#include "geometry/entities/CTavArc.h"
#include "geometry/entities/CTavLine.h"

#include <cctype>
#include <cmath>

namespace detail_dxfReaderEntities {

constexpr double kUndefined = -999999.999;

bool IsUndefined(double v) { return v == kUndefined; }

// A value that is no finite number leaves the coordinate undefined.
void ReadCoordinate(std::string_view value, double& target)
{
    double v = 0.0;
    target = ExchangeParseReal(value, v) ? v : kUndefined;
}

std::string LowerCase(const std::string& name)
{
    std::string lower(name);
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// Angles far outside a turn are folded into [0, 360]; 360 itself stays, so a
// full circle keeps its end.
double FoldAngle(double degrees)
{
    if (degrees >= 0.0 && degrees <= 360.0)
        return degrees;
    double folded = std::fmod(degrees, 360.0);
    if (folded < 0.0)
        folded += 360.0;
    return folded;
}

}  // namespace detail_dxfReaderEntities

// ---- layers --------------------------------------------------------------------

int CDxfReader::FindLayer(const std::string& name)
{
    const std::string key = detail_dxfReaderEntities::LowerCase(name);
    const auto cached = m_layerCache.find(key);
    if (cached != m_layerCache.end() && m_pList->GetLayer(cached->second) != nullptr)
        return cached->second;
    const int id = m_pList->GetLayerIdByName(name);
    if (id != -1)
        m_layerCache[key] = id;
    return id;
}

int CDxfReader::CreateLayer(const std::string& name, int makeCurrent)
{
    const int id = m_pList->AddLayer(name, makeCurrent, 1, 0xFFFFFF, 0, 1, 0xFF0000, 0);
    m_layerCache[detail_dxfReaderEntities::LowerCase(name)] = id;
    return id;
}

int CDxfReader::ResolveLayer(const std::string& name)
{
    int id = FindLayer(name);
    if (id == -1)
        return CreateLayer(name, 0);
    if (id != CEntityList::LAYER_BLANK && id != CEntityList::LAYER_PART)
        return id;
    // The reserved Blank and Part layers take no imported geometry.
    const std::string other = name + "_1";
    id = FindLayer(other);
    return id == -1 ? CreateLayer(other, 0) : id;
}

// ---- entities ------------------------------------------------------------------

int CDxfReader::ReadLine(platform::DeviceContext*)
{
    using detail_dxfReaderEntities::IsUndefined;
    using detail_dxfReaderEntities::ReadCoordinate;
    std::string layer;
    rxyzcoord_record p1{-999999.999, -999999.999, 0.0};
    rxyzcoord_record p2 = p1;
    int code = 0;
    std::string_view value;
    while (NextGroup(code, value)) {
        switch (code) {
        case 8: layer = ExchangeTextToUtf8(value); break;
        case 10: ReadCoordinate(value, p1.x); break;
        case 20: ReadCoordinate(value, p1.y); break;
        case 11: ReadCoordinate(value, p2.x); break;
        case 21: ReadCoordinate(value, p2.y); break;
        default: break;
        }
    }
    if (layer.empty() || IsUndefined(p1.x) || IsUndefined(p1.y) || IsUndefined(p2.x) ||
        IsUndefined(p2.y)) {
        Drop("Some line data is missing.");
        return 1;
    }
    m_pList->AddLineOnLayer(p1, p2, CMD_LINE, 0, ResolveLayer(layer));
    ++m_summary.lines;
    return 1;
}

int CDxfReader::ReadArc(platform::DeviceContext*)
{
    using detail_dxfReaderEntities::IsUndefined;
    using detail_dxfReaderEntities::ReadCoordinate;
    std::string layer;
    arctype_record arc;
    arc.cx = arc.cy = arc.radius = -999999.999;
    arc.unit = GL_ARC_UNIT_DEGREES;
    arc.start_angle = 0.0;
    arc.end_angle = 360.0;
    bool badAngle = false;
    int code = 0;
    std::string_view value;
    while (NextGroup(code, value)) {
        switch (code) {
        case 8: layer = ExchangeTextToUtf8(value); break;
        case 10: ReadCoordinate(value, arc.cx); break;
        case 20: ReadCoordinate(value, arc.cy); break;
        case 40: ReadCoordinate(value, arc.radius); break;
        case 50: badAngle |= !ExchangeParseReal(value, arc.start_angle); break;
        case 51: badAngle |= !ExchangeParseReal(value, arc.end_angle); break;
        default: break;
        }
    }
    if (layer.empty() || IsUndefined(arc.cx) || IsUndefined(arc.cy) || IsUndefined(arc.radius)) {
        Drop("Some arc data is missing.");
        return 1;
    }
    if (!(arc.radius > 0.0) || badAngle) {
        Drop("Arc radius or angle is not usable.");
        return 1;
    }
    if (m_nCircle) {
        arc.start_angle = 0.0;
        arc.end_angle = 360.0;
    }
    arc.start_angle = detail_dxfReaderEntities::FoldAngle(arc.start_angle);
    arc.end_angle = detail_dxfReaderEntities::FoldAngle(arc.end_angle);
    const int layerId = ResolveLayer(layer);
    CTavArc* created = m_pList->AddArcOnLayer(arc, CMD_ARC, 0, layerId);
    if (created != nullptr && created->IsFullCircle())
        ++m_summary.circles;
    else
        ++m_summary.arcs;
    if (m_nCircle && m_nInsertPoints)
        AddCentrePoint(arc, layerId);
    return 1;
}

void CDxfReader::AddCentrePoint(const arctype_record& arc, int layerId)
{
    if (m_pList->AddPointPattern(rxyzcoord_record{arc.cx, arc.cy, 0.0}, 0.0, layerId) == nullptr)
        Drop("Point patterns are not available: centre point not made.");
    else
        ++m_summary.centrePoints;
}

int CDxfReader::ReadPoint(platform::DeviceContext*)
{
    using detail_dxfReaderEntities::IsUndefined;
    using detail_dxfReaderEntities::ReadCoordinate;
    std::string layer;
    rxyzcoord_record p{-999999.999, -999999.999, 0.0};
    int code = 0;
    std::string_view value;
    while (NextGroup(code, value)) {
        if (code == 8)
            layer = ExchangeTextToUtf8(value);
        else if (code == 10)
            ReadCoordinate(value, p.x);
        else if (code == 20)
            ReadCoordinate(value, p.y);
    }
    if (layer.empty() || IsUndefined(p.x) || IsUndefined(p.y)) {
        Drop("Some point data is missing.");
        return 1;
    }
    if (m_pList->AddPointPattern(p, 0.0, ResolveLayer(layer)) == nullptr)
        Drop("Point patterns are not available: point not made.");
    else
        ++m_summary.points;
    return 1;
}
