// Break: a line or an arc in two at one point, a circle in two arcs at two.
#include <cmath>

#include "geometry/drawing/OrientTransforms.h"
#include "geometry/edit/TrimHelpers.h"

namespace detail_breakedit {

using namespace edithelpers;

// Empties the selection before the old entity is exchanged for its pieces.
void Finish(CEntityList& list, CTavEntity* old, const std::vector<CTavEntity*>& created)
{
    list.DeselectAll();
    list.ClearSelection(0);
    FinishReplace(list, 20072, old, created);
}

}  // namespace detail_breakedit

// Works on the first picked entity and returns 2 when nothing was changed, 1 when the pieces have
// replaced it, and 3 when a circle waits for its second point.
int CEntityList::Break(const rxyzcoord_record* click, const int* commandId, const double* aperture,
                       const int* step)
{
    using namespace detail_breakedit;
    if (m_pick.empty() || click == nullptr)
        return 2;
    CTavEntity* entity = m_pick.front();
    const int command = commandId ? *commandId : 20072;
    rxyzcoord_record bp{};
    entity->GetNearestPoint(bp, *click);
    // The aperture is a full width, so its half is the reach: an aperture of 10 accepts a click up
    // to 5 from the entity. Without an aperture any distance passes.
    if (aperture != nullptr && Distance2D(*click, bp) > *aperture * 0.5)
        return 2;
    bp.z = click->z;
    if (IsLine(entity)) {
        auto* line = static_cast<CTavLine*>(entity);
        // A point at an end would leave a piece without length.
        if (Same(bp, line->StartPoint()) || Same(bp, line->EndPoint()))
            return 2;
        CTavEntity* a = AddLineLike(line->StartPoint(), bp, command, *line, 0);
        CTavEntity* b = AddLineLike(bp, line->EndPoint(), command, *line, 0);
        Finish(*this, line, {a, b});
        return 1;
    }
    if (!IsArc(entity))
        return 2;
    auto* arc = static_cast<CTavArc*>(entity);
    const arctype_record data = arc->GetArcData();
    const rxyzcoord_record centre = Centre(data);
    if (arc->IsFullCircle()) {
        // Step 2 only stores the first point in m_editFirstClick; the call for another step reads
        // it back, so the two calls must come in that order.
        if (step != nullptr && *step == 2) {
            m_editFirstClick = bp;
            return 3;
        }
        const rxyzcoord_record first = m_editFirstClick;
        // Two points that fall together would make two full circles.
        if (Same(first, bp))
            return 2;
        // Both arcs run counter-clockwise, so exchanging the ends gives the complementary piece.
        // Breaks at 0 and 90 degrees give sweeps of 90 and 270.
        CTavEntity* a = AddArcLike(ArcRecordFromEndPoints(first, bp, centre, data.radius), command, *arc, 0);
        CTavEntity* b = AddArcLike(ArcRecordFromEndPoints(bp, first, centre, data.radius), command, *arc, 0);
        Finish(*this, arc, {a, b});
        return 1;
    }
    // The pieces run from the start-angle point, whatever the orientation.
    const rxyzcoord_record s = ArcStartAnglePoint(data), e = ArcEndAnglePoint(data);
    if (Same(bp, s) || Same(bp, e))
        return 2;
    // Both pieces start as copies and keep the centre and radius; only the angles differ. They
    // share the break angle exactly: 0 to 180 broken at 90 gives 0 to 90 and 90 to 180.
    arctype_record first = data, second = data;
    first.start_angle = GetAngle(1, centre, s);
    first.end_angle = GetAngle(1, centre, bp);
    second.start_angle = first.end_angle;
    second.end_angle = GetAngle(1, centre, e);
    CTavArc* a = AddArcLike(first, command, *arc, 0);
    CTavArc* b = AddArcLike(second, command, *arc, 0);
    if (a && b) {
        // The angles alone do not tell the direction of travel, so the pieces take it over from
        // the old arc.
        a->SetOrientation(arc->GetOrientation());
        b->SetOrientation(arc->GetOrientation());
    }
    Finish(*this, arc, {a, b});
    return 1;
}
