// The DXF readers of LINE, ARC, CIRCLE and POINT, and the layer rule they
// follow.
#include "curves/exchange/CDxfReader.h"

#include "curves/exchange/DxfReadAhead.h"
#include "curves/exchange/DxfSimpleEntities.h"
#include "curves/exchange/ExchangeNumbers.h"
#include "geometry/drawing/CEntityList.h"
#include "geometry/drawing/CLayer.h"
#include "geometry/entities/CTavArc.h"
#include "geometry/entities/CTavLine.h"

#include <cmath>

namespace dxfsimple {

int ExtrusionSide(const double n[3])
{
    const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    if (!(length > 0.0) || !std::isfinite(length))
        return 0;
    if (std::hypot(n[0], n[1]) > 1e-9 * length)
        return 0;
    return n[2] > 0.0 ? 1 : -1;
}

void MirrorFromBelow(arctype_record& arc)
{
    arc.cx = -arc.cx;
    const bool full = arc.start_angle == 0.0 && arc.end_angle == 360.0;
    if (full)
        return;
    const double start = FoldAngle(180.0 - arc.end_angle);
    const double end = FoldAngle(180.0 - arc.start_angle);
    arc.start_angle = start == 360.0 ? 0.0 : start;
    arc.end_angle = end == 360.0 ? 0.0 : end;
}

}  // namespace dxfsimple

// ---- layers --------------------------------------------------------------------

void CDxfReader::IndexLayers()
{
    // The first layer of a name wins, as in the table's own look-up.
    m_layers.Reset(m_pList == nullptr ? nullptr : &m_pList->GetLayerTable());
}

int CDxfReader::FindLayer(const std::string& name)
{
    return m_layers.FindName(name);
}

CLayer* CDxfReader::LayerById(int id) const
{
    return m_pList->GetLayerTable().FindLayer(id);
}

// Called for a name FindLayer has just missed: the index takes the new
// layer where it missed the name.
int CDxfReader::CreateLayer(std::string_view name, int makeCurrent)
{
    const int id = m_pList->GetLayerTable().AddLayer(name, makeCurrent, 1, 0xFFFFFF, 0, 1, 0xFF0000, 0);
    m_layers.IndexMissed();
    return id;
}

CDxfReader::EntityLayer CDxfReader::CreateEntityLayer(std::string_view name)
{
    const CLayer* layer = m_pList->GetLayerTable().AddDefaultLayer(name);
    m_layers.IndexMissed();
    return EntityLayer{layer->GetId(), layer};
}

// Lines and arcs take their layer's pen from the layer the value resolved
// to, so that making one never looks for the layer again.
void CDxfReader::AddLine(const rxyzcoord_record& p1, const rxyzcoord_record& p2, const EntityLayer& layer)
{
    if (layer.layer == nullptr) {
        m_pList->AddLineOnLayer(p1, p2, CMD_LINE, 0, layer.id);
        return;
    }
    CTavLine* line = m_pList->AddLineEntity(p1, p2, layer.layer->GetLineStyle(), layer.layer->GetLineWidth(),
                                            layer.layer->GetColor());
    if (line != nullptr)
        line->SetLayerId(layer.id);
}

bool CDxfReader::AddArc(const arctype_record& arc, const EntityLayer& layer)
{
    CTavArc* created = nullptr;
    if (layer.layer == nullptr) {
        created = m_pList->AddArcOnLayer(arc, CMD_ARC, 0, layer.id);
    } else {
        created = m_pList->AddArcEntity(arc, layer.layer->GetLineStyle(), layer.layer->GetLineWidth(),
                                        layer.layer->GetColor());
        if (created != nullptr)
            created->SetLayerId(layer.id);
    }
    // The arc's record is the one given.
    return created != nullptr && arc.start_angle == 0.0 && arc.end_angle == 360.0;
}

CDxfReader::EntityLayer CDxfReader::ResolveLayer(std::string_view name)
{
    const CLayer* layer = m_layers.FindLayer(name);
    if (layer == nullptr)
        return CreateEntityLayer(name);
    const int id = layer->GetId();
    if (id != CEntityList::LAYER_BLANK && id != CEntityList::LAYER_PART)
        return EntityLayer{id, layer};
    // The reserved Blank and Part layers take no imported geometry.
    std::string other(name);
    other += "_1";
    if (const CLayer* taken = m_layers.FindLayer(other))
        return EntityLayer{taken->GetId(), taken};
    return CreateEntityLayer(other);
}

// Drawings put many entities on few layers: a layer value the file repeats
// is mostly resolved once. The answer cannot change within an import, as
// names are only ever added and the first layer of a name stays. A drawing
// with a layer for each entity misses every time, and keeps no more than
// the few values here.
CDxfReader::EntityLayer CDxfReader::LayerOfValue(std::string_view value)
{
    return LayerOfValue(value, ValueHash(value));
}

CDxfReader::EntityLayer CDxfReader::LayerOfValue(std::string_view value, std::size_t hash)
{
    LayerValueSlot& slot = m_layerValues[hash % m_layerValues.size()];
    if (slot.Holds(value, hash))
        return EntityLayer{slot.id, slot.layer};
    std::string buffer;
    const EntityLayer resolved = ResolveLayer(TextView(value, buffer));
    slot.id = resolved.id;
    slot.layer = resolved.layer;
    slot.value = value;
    slot.hash = hash;
    return resolved;
}

// The same value of the mapped file, at the same place, has the same hash.
// It is the index's hash of the name, so that a value the cache misses is
// hashed once: values that differ only in case share a place in the cache,
// where the value itself decides.
inline std::size_t CDxfReader::ValueHash(std::string_view value)
{
    if (value.data() != m_hashedValue.data() || value.size() != m_hashedValue.size()) {
        m_hashedValue = value;
        m_valueHash = m_layers.NameHash(value);
    }
    return m_valueHash;
}

void CDxfReader::PrefetchLayer(std::string_view value)
{
    const std::size_t hash = ValueHash(value);
    if (!m_layerValues[hash % m_layerValues.size()].Holds(value, hash))
        m_layers.Prefetch(static_cast<std::uint32_t>(hash));
}

// ---- entities ------------------------------------------------------------------

int CDxfReader::ReadLine(platform::DeviceContext*)
{
    std::string_view layer;  // as the file holds it
    rxyzcoord_record p1, p2;
    if (dxfsimple::ReadLine(m_text, m_nPos, layer, p1, p2, [this](std::string_view v) { PrefetchLayer(v); }) !=
        dxfsimple::Outcome::kMade) {
        Drop("Some line data is missing.");
        return 1;
    }
    AddLine(p1, p2, LayerOfValue(layer));
    ++m_summary.lines;
    return 1;
}

int CDxfReader::ReadArc(platform::DeviceContext*)
{
    using dxfsimple::Outcome;
    std::string_view layer;  // as the file holds it
    arctype_record arc;
    switch (dxfsimple::ReadArc(m_text, m_nPos, m_nCircle != 0, layer, arc,
                               [this](std::string_view v) { PrefetchLayer(v); })) {
    case Outcome::kMade: break;
    case Outcome::kDataMissing: Drop("Some arc data is missing."); return 1;
    case Outcome::kArcNotUsable: Drop("Arc radius or angle is not usable."); return 1;
    case Outcome::kNotInXYPlane:
        // Drawn in a tilted plane: not in the drawing's plane at all.
        m_summary.Ignore(std::string(m_nCircle ? "CIRCLE" : "ARC") + " not in the XY plane");
        return 1;
    }
    const EntityLayer entityLayer = LayerOfValue(layer);
    if (AddArc(arc, entityLayer))
        ++m_summary.circles;
    else
        ++m_summary.arcs;
    if (m_nCircle && m_nInsertPoints)
        AddCentrePoint(arc, entityLayer.id);
    return 1;
}

// The read ahead's records, as ReadLine and ReadArc make them.
void CDxfReader::MakeReadAhead(const DxfReadAhead& ahead, std::size_t at)
{
    const DxfReadAhead::Record& record = ahead[at];
    const EntityLayer layer = LayerOfValue(record.Layer(), record.hash);
    if (record.kind == DxfReadAhead::Record::kLine) {
        AddLine(rxyzcoord_record{record.v[0], record.v[1], 0.0}, rxyzcoord_record{record.v[2], record.v[3], 0.0},
                layer);
        ++m_summary.lines;
        return;
    }
    arctype_record arc;
    arc.cx = record.v[0];
    arc.cy = record.v[1];
    arc.radius = record.v[2];
    arc.unit = GL_ARC_UNIT_DEGREES;
    arc.start_angle = record.v[3];
    arc.end_angle = record.v[4];
    if (AddArc(arc, layer))
        ++m_summary.circles;
    else
        ++m_summary.arcs;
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
    using dxfsimple::IsUndefined;
    using dxfsimple::ReadCoordinate;
    std::string_view layer;  // as the file holds it
    rxyzcoord_record p{-999999.999, -999999.999, 0.0};
    int code = 0;
    std::string_view value;
    while (NextGroup(code, value)) {
        if (code == 8) {
            layer = value;
            PrefetchLayer(value);
        } else if (code == 10)
            ReadCoordinate(value, p.x);
        else if (code == 20)
            ReadCoordinate(value, p.y);
    }
    if (layer.empty() || IsUndefined(p.x) || IsUndefined(p.y)) {
        Drop("Some point data is missing.");
        return 1;
    }
    if (m_pList->AddPointPattern(p, 0.0, LayerOfValue(layer).id) == nullptr)
        Drop("Point patterns are not available: point not made.");
    else
        ++m_summary.points;
    return 1;
}
