/*
 * Converts between stock dimensions, a blank contour in the drawing and the closed half-section to
 * be cut. BlankOfExtents derives a BlankStock from a box, and BuildReservedBlank writes a
 * BlankStock into the drawing as two lines. SimulationStockSection reads that contour back through
 * SectionOfContour, which adds the axis point the two lines lack, and falls back to the default
 * bar. Along the way drawing x becomes section z and drawing y becomes radius.
 */
#include "simulation/scene/SimulationBlank.h"

#include <cmath>
#include <memory>

#include "geometry/contour/Contour.h"
#include "geometry/drawing/CEntityList.h"
#include "geometry/drawing/CLayer.h"
#include "geometry/entities/CTavArc.h"
#include "geometry/entities/CTavLine.h"
#include "simulation/scene/StockSection.h"

namespace simulation {

namespace detail_simulationblank {

constexpr double kEmptyMinimum = 99999.999;
constexpr double kAxisTolerance = 1e-5;

void FillBlankLines(CContour& contour, const BlankStock& stock, const CLayer* layer)
{
    const double radius = stock.diameter / 2.0;
    const int style = layer ? layer->GetLineStyle() : 0;
    const int width = layer ? layer->GetLineWidth() : 1;
    const platform::COLORREF colour = layer ? layer->GetColor2() : 0xFFFFFF;
    // Old members go first, so the same routine serves a new contour and one being reshaped.
    contour.GetMemberList().DeleteAll();
    contour.AddLine({{stock.position, 0.0, 0.0}, {stock.position, radius, 0.0}}, style, width, colour);
    contour.AddLine({{stock.position, radius, 0.0}, {stock.position - stock.length, radius, 0.0}}, style,
                    width, colour);
    contour.SetColor(colour);
    contour.SetLineStyle(style);
    contour.SetLineWidth(width);
}

// Skips a point equal to the last one within the tolerance, since a member normally starts where
// the previous one ended.
void AppendPoint(SectionPolygon& out, const rxyzcoord_record& p)
{
    if (!out.empty() && std::fabs(out.back().z - p.x) < kAxisTolerance &&
        std::fabs(out.back().r - p.y) < kAxisTolerance)
        return;
    out.push_back({p.x, p.y});
}

}  // namespace detail_simulationblank

bool BlankOfExtents(const rxyzcoord_record& minimum, const rxyzcoord_record& maximum,
                    BlankStock& stock)
{
    using namespace detail_simulationblank;
    if (minimum.x >= kEmptyMinimum || maximum.x <= -kEmptyMinimum)
        return false;
    const double radius = maximum.y;
    const double length = maximum.x - minimum.x;
    // The negated comparisons also reject NaN, which `radius <= 0.0` would let through.
    if (!(radius > 0.0) || !(length > 0.0) || !std::isfinite(radius) || !std::isfinite(length))
        return false;
    // Extents of x -80 to 5 with largest y 30 give diameter 60, length 85 and position 5.
    stock.diameter = 2.0 * radius;
    stock.length = length;
    stock.position = std::max(minimum.x, maximum.x);
    return true;
}

BlankStock DefaultBlankStock() { return {100.0, 200.0, 0.0}; }

bool BuildReservedBlank(CEntityList& drawing, const BlankStock& stock)
{
    using namespace detail_simulationblank;
    if (drawing.GetBlankContour() != nullptr)
        return false;
    if (!(stock.diameter > 0.0) || !(stock.length > 0.0))
        return false;
    CLayer* layer = drawing.GetLayer(CEntityList::LAYER_BLANK);
    // An existing reserved contour is refilled in place, so it keeps its identity, and its layer's
    // visibility is left alone.
    if (auto* reserved = dynamic_cast<CContour*>(drawing.GetReservedBlank())) {
        FillBlankLines(*reserved, stock, layer);
        drawing.InvalidateDisplayList();
        return true;
    }
    // A reserved blank that is no contour was made by nobody but us: it
    // gives way to the new one.
    for (auto it = drawing.Entities().begin(); it != drawing.Entities().end(); ++it) {
        if (it->get() == drawing.GetReservedBlank()) {
            drawing.Detach(it);
            // Leave at once: `it` must not be advanced after its entity has been detached.
            break;
        }
    }
    auto contour = std::make_unique<CContour>();
    FillBlankLines(*contour, stock, layer);
    // Id and layer are set before Append, because the move gives the pointer away.
    contour->SetId(CEntityList::RESERVED_BLANK_ID);
    contour->SetLayerId(CEntityList::LAYER_BLANK);
    drawing.Append(std::move(contour));
    if (layer != nullptr)
        layer->SetVisible(1);
    drawing.InvalidateDisplayList();
    return true;
}

SectionPolygon SectionOfStock(const BlankStock& stock)
{
    const double radius = stock.diameter / 2.0;
    const double back = stock.position - stock.length;
    return {{stock.position, 0.0}, {stock.position, radius}, {back, radius}, {back, 0.0}};
}

SectionPolygon SectionOfContour(const CContour& contour, double chordTolerance)
{
    using namespace detail_simulationblank;
    SectionPolygon out;
    for (const auto& member : contour.GetMemberList().Entities()) {
        if (member->IsDeleted())
            continue;
        rxyzcoord_record start, end;
        member->GetStartPoint(start);
        member->GetEndPoint(end);
        // Lines append both ends here; for an arc, the points after the start are left to
        // AppendArcChords.
        AppendPoint(out, start);
        if (const auto* arc = dynamic_cast<const CTavArc*>(member.get())) {
            const arctype_record& a = arc->GetArcData();
            AppendArcChords(out, start.x, start.y, end.x, end.y, a.cx, a.cy,
                            arc->GetOrientation() == CTavArc::COUNTER_CLOCKWISE, chordTolerance);
        } else {
            AppendPoint(out, end);
        }
    }
    if (out.empty())
        return out;
    if (out.front().r > kAxisTolerance)
        out.insert(out.begin(), {out.front().z, 0.0});
    // For the reserved lines (0, 0), (0, 50), (-200, 50) the front is already on the axis, so only
    // (-200, 0) is added, giving the same four points as SectionOfStock.
    if (out.back().r > kAxisTolerance)
        out.push_back({out.back().z, 0.0});
    return out;
}

SectionPolygon SimulationStockSection(CEntityList& drawing, double chordTolerance)
{
    if (const auto* reserved = dynamic_cast<const CContour*>(drawing.GetReservedBlank())) {
        SectionPolygon section = SectionOfContour(*reserved, chordTolerance);
        // Fewer than three points enclose no area, so the default bar is used instead.
        if (section.size() >= 3)
            return section;
    }
    return DefaultBlankSection();
}

}  // namespace simulation
