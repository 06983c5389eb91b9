// The whole-chain offset and the contour's own entry to it.
#include "geometry/contour/ContourOffset.h"

#include <iterator>
#include <memory>
#include <string>

#include "geometry/contour/Contour.h"
#include "geometry/contour/ContourOffsetDetail.h"

namespace detail_contourOffset {

using namespace detail_contourAlgo;
using Position = CEntityList::Position;

// A chain of one member. A line or an arc is moved onto its offset; an arc
// or circle that would shrink to nothing is refused and left as it was.
int OffsetSingleMember(CEntityList& chain, double distance, int side, platform::COLORREF colour)
{
    CTavEntity& member = *chain.Entities().front();
    if (IsLine(member)) {
        COffsetLinePoints points;
        if (ChainOffsetLinePoints(static_cast<CTavLine&>(member), points, side, distance) == 0)
            return 0;
        SetLineToOffset(static_cast<CTavLine&>(member), points);
        return 1;
    }
    if (!IsArc(member))
        return 0;
    auto& arc = static_cast<CTavArc&>(member);
    arctype_record offset;
    ChainOffsetArcData(arc, offset, side, distance);
    if (IsLessOrEqual(offset.radius, GetGeometryTolerance()))
        return 0;
    if (!arc.IsFullCircle()) {
        SetArcToOffset(arc, offset);
        return 1;
    }
    // A circle comes back as a new full circle of the offset radius.
    arctype_record circle = arc.GetArcData();
    circle.radius = offset.radius;
    circle.unit = GL_ARC_UNIT_DEGREES;
    circle.start_angle = 0.0;
    circle.end_angle = 360.0;
    auto replacement = std::make_unique<CTavArc>(circle);
    replacement->SetOrientation(arc.GetOrientation());
    replacement->SetColor(colour);
    replacement->SetLineWidth(1);
    replacement->SetLineStyle(0);
    chain.Entities().clear();
    chain.Entities().push_back(std::move(replacement));
    return 1;
}

// A full circle ahead of other members is grown or shrunk on its own and
// the rest of the chain is left alone. A circle that would shrink to
// nothing is refused before anything changes.
int OffsetLeadingCircle(CTavArc& circle, double distance, int side,
                        const GeometryPromptHandler& tell)
{
    const double r = circle.GetRadius();
    const double radius = side == 0 ? r - distance : r + distance;
    if (!(r > 0.0) || (side == 0 && r < distance) || radius <= 0.0) {
        Tell(tell, kNegativeOffsetMessage);
        return 0;
    }
    arctype_record data = circle.GetArcData();
    data.radius = radius;
    circle.SetArcData(data);
    return 1;
}

int JoinPair(CEntityList& chain, Position cur, CTavEntity* next, double distance, int side,
             platform::COLORREF colour)
{
    if (next == nullptr || !IsLineOrArc(**cur) || !IsLineOrArc(*next))
        return 1;
    return ChainJoinAtPosition(chain, cur, *next, distance, side, colour);
}

// Every corner of the chain, pair by pair; with the closed flag also the
// corner from the last member back to the first as it was before.
int JoinAllCorners(CEntityList& chain, CTavEntity* firstCopy, int closed, double distance,
                   int side, platform::COLORREF colour)
{
    auto& list = chain.Entities();
    Position cur = list.begin();
    for (;;) {
        Position next = std::next(cur);
        if (next == list.end()) {
            if (closed == 0)
                return 1;
            return JoinPair(chain, cur, firstCopy, distance, side, colour);
        }
        if (JoinPair(chain, cur, next->get(), distance, side, colour) == 0)
            return 0;
        cur = next;
        if (closed == 0 && std::next(cur) == list.end())
            return 1;
    }
}

void OffsetLastMember(CEntityList& chain, double distance, int side)
{
    CTavEntity& last = *chain.Entities().back();
    if (IsLine(last)) {
        COffsetLinePoints points;
        if (ChainOffsetLinePoints(static_cast<CTavLine&>(last), points, side, distance) != 0)
            SetLineToOffset(static_cast<CTavLine&>(last), points);
    } else if (IsArc(last)) {
        arctype_record offset;
        ChainOffsetArcData(static_cast<CTavArc&>(last), offset, side, distance);
        SetArcToOffset(static_cast<CTavArc&>(last), offset);
    }
}

// Straight lines across the joints that still do not meet.
void CloseGaps(CEntityList& chain)
{
    auto& list = chain.Entities();
    for (auto it = list.begin(); it != list.end() && std::next(it) != list.end(); ++it) {
        const rxyzcoord_record end = TravelEnd(**it);
        const rxyzcoord_record start = TravelStart(**std::next(it));
        if (!Same(end, start))
            it = list.insert(std::next(it), std::make_unique<CTavLine>(end, start));
    }
}

}  // namespace detail_contourOffset

int ChainOffset(CEntityList& chain, double distance, int side, int closed, int,
                platform::COLORREF colour, int mode, const GeometryPromptHandler& tell)
{
    namespace d = detail_contourOffset;
    chain.RemoveDegenerateEntities();
    if (side == 2 || distance < GetGeometryTolerance())
        return 0;
    auto& list = chain.Entities();
    if (list.empty())
        return 0;
    if (list.size() == 1)
        return d::OffsetSingleMember(chain, distance, side, colour);
    CTavEntity& first = *list.front();
    if (detail_contourAlgo::IsArc(first) && static_cast<CTavArc&>(first).IsFullCircle())
        return d::OffsetLeadingCircle(static_cast<CTavArc&>(first), distance, side, tell);

    const std::unique_ptr<CTavEntity> firstCopy = detail_contourAlgo::GeometryCopy(first);
    if (d::JoinAllCorners(chain, firstCopy.get(), closed, distance, side, colour) == 0)
        return 0;
    if (closed == 0)
        d::OffsetLastMember(chain, distance, side);
    ChainResolveCornerArcs(chain);
    chain.RemoveDegenerateEntities();
    ChainRemoveVanishedArcs(chain, closed);
    if (mode == 1)
        ChainJoinFirstAndLast(chain);
    d::CloseGaps(chain);
    return 1;
}

int CContour::Offset(double distance, int side, int closed, int width, platform::COLORREF colour,
                     int mode, const GeometryPromptHandler& tell)
{
    return ChainOffset(m_members, distance, side, mode == 1 ? 0 : closed, width, colour, mode,
                       tell);
}
