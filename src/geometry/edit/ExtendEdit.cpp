// Extend to the picked boundaries and extend to the drawing's axes: the end
// nearer the pick grows to the first boundary its prolongation meets.
#include <cmath>

#include "geometry/edit/TrimHelpers.h"
#include "geometry/entities/CPointList.h"
#include "geometry/math/MathCircles.h"
#include "geometry/math/MathLines.h"

namespace detail_extendedit {

using namespace edithelpers;

// Arcs get their ends from the stored angles, while other entities are asked for them directly.
void Ends(const CTavEntity& e, rxyzcoord_record& s, rxyzcoord_record& t)
{
    if (IsArc(&e)) {
        const auto& data = static_cast<const CTavArc&>(e).GetArcData();
        s = ArcStartAnglePoint(data);
        t = ArcEndAnglePoint(data);
        return;
    }
    e.GetStartPoint(s);
    e.GetEndPoint(t);
}

// The crossings of the prolonged entity with one boundary taken whole (an
// infinite line, the full circle of an arc).
void Crossings(CTavEntity& prolonged, CTavEntity& boundary, CPointListArray& out)
{
    rxyzcoord_record o1{}, o2{};
    if (IsArc(&boundary)) {
        CTavArc circle(FullCircle(static_cast<CTavArc&>(boundary).GetArcData()));
        circle.IntersectAt(o1, o2, &prolonged, 1, &out);
    } else {
        boundary.IntersectAt(o1, o2, &prolonged, 1, &out);
    }
}

// Collects the distinct crossings with all picked boundaries first, then takes the one that
// lengthens the line least. The line itself is not changed: the result is a new entity that the
// caller swaps in, or null when no crossing qualifies.
CTavEntity* ExtendLine(CEntityList& list, CTavLine& line, const rxyzcoord_record& pick,
                       int commandId)
{
    rxyzcoord_record s = line.StartPoint(), e = line.EndPoint(), nearer{};
    line.GetNearerEnd(nearer, pick);
    // The end away from the pick stays where it is, and the new line is drawn from there.
    const rxyzcoord_record fixed = Same(nearer, s) ? e : s;
    double best = kFarAway;
    bool found = false;
    rxyzcoord_record candidate{};
    CPointListArray scratch;
    for (CTavEntity* boundary : std::vector<CTavEntity*>(list.GetPickList())) {
        // The line may itself be among the picked boundaries, and it cannot bound its own
        // extension.
        if (boundary->GetId() == line.GetId() || boundary->IsDeleted())
            continue;
        CPointListArray points;
        Crossings(line, *boundary, points);
        for (auto& rec : points) {
            bool known = false;
            // Boundaries that meet in one point would otherwise deliver that point several times.
            for (const auto& have : scratch)
                known = known || Same(have->m_firstPoint, rec->m_firstPoint);
            if (!known)
                scratch.push_back(std::move(rec));
        }
    }
    for (const auto& rec : scratch) {
        const rxyzcoord_record& p = rec->m_firstPoint;
        if (line.IsPointOn(p))
            continue;
        const double d = Distance2D(fixed, p);
        // The pick must lie between the fixed end and the crossing, which rules out points behind
        // the fixed end. With the fixed end at 0, the pick at 9 and crossings at -5, 20 and 15, -5
        // is refused, 20 is taken and then 15 replaces it.
        if (d < best && OnSegment(fixed, p, pick)) {
            best = d;
            candidate = p;
            found = true;
        }
    }
    if (!found)
        return nullptr;
    return list.AddLineLike(fixed, candidate, commandId, line, 0);
}

// Works like ExtendLine but along the circle, where distance from the fixed end says nothing about
// order. Candidate arcs are therefore compared by which crossing lies on which arc.
CTavEntity* ExtendArc(CEntityList& list, CTavArc& arc, const rxyzcoord_record& pick,
                      int commandId)
{
    const arctype_record data = arc.GetArcData();
    CTavArc circle(FullCircle(data));
    rxyzcoord_record s{}, e{};
    Ends(arc, s, e);
    const rxyzcoord_record fixed = Distance2D(s, pick) <= Distance2D(e, pick) ? e : s;
    std::vector<rxyzcoord_record> points;
    for (CTavEntity* boundary : std::vector<CTavEntity*>(list.GetPickList())) {
        if (boundary->GetId() == arc.GetId() || boundary->IsDeleted())
            continue;
        CPointListArray crossings;
        Crossings(circle, *boundary, crossings);
        for (const auto& rec : crossings) {
            const rxyzcoord_record& p = rec->m_firstPoint;
            // A crossing on the drawn arc needs no extension.
            if (arc.IsPointOn(p))
                continue;
            bool known = false;
            for (const auto& have : points)
                known = known || Same(have, p);
            if (!known)
                points.push_back(p);
        }
    }
    bool haveBest = false;
    arctype_record best{};
    for (const rxyzcoord_record& p : points) {
        arctype_record candidate = data;
        // Clearing the status lets the check after the construction see this candidate's failure
        // alone.
        SetMathStatus(0);
        ArcThroughThreePoints(fixed, pick, p, &candidate);
        if (GetMathStatus() != 0)
            continue;
        // A crossing on the best arc so far is reached earlier, so its shorter arc takes over.
        // With the fixed end at 0 degrees and the pick at 80, a crossing at 200 gives way to one
        // at 120, but not the other way round.
        if (!haveBest || OnArc(best, p)) {
            best = candidate;
            haveBest = true;
        }
    }
    // An arc with almost no sweep counts as no extension.
    if (!haveBest || std::fabs(best.end_angle - best.start_angle) < GeomTol())
        return nullptr;
    best.cz = data.cz;
    return list.AddArcLike(best, commandId, arc, 0);
}

// Step 2 of Extend to axis: the axis nearer to the click, or none.
int ChooseAxis(const rxyzcoord_record& click, double aperture)
{
    // The click is refused only when it is far from both axes. With an aperture of 5 the limit is
    // 10: a click at (3, 40) gives the Y axis, and one at (40, 30) gives none. Equal distances
    // give the X axis.
    if (std::fabs(click.x) > 2.0 * aperture && std::fabs(click.y) > 2.0 * aperture)
        return 0;
    return std::fabs(click.x) < std::fabs(click.y) ? 2 : 1;  // 2 Y axis, 1 X axis
}

// Builds the axis as a finite line reaching 10 units past the drawing's extents, so extents from 5
// to 80 give -5 to 90. Without extents it runs from -10 to 10.
void AxisLine(int axis, CEntityList& list, CTavLine& out)
{
    double maxX = 0, maxY = 0, minX = 0, minY = 0;
    if (!list.GetExtents(maxX, maxY, minX, minY, 0))
        maxX = maxY = minX = minY = 0.0;
    if (axis == 1)
        out = CTavLine(rxyzcoord_record{minX - 10.0, 0.0, 0.0}, rxyzcoord_record{maxX + 10.0, 0.0, 0.0});
    else
        out = CTavLine(rxyzcoord_record{0.0, minY - 10.0, 0.0}, rxyzcoord_record{0.0, maxY + 10.0, 0.0});
}

// Returns 1 when a new line was made, 2 when there is nothing to extend, 3 when step 1 cannot
// settle on an axis and 5 when the step 2 click is too far from both.
int ExtendLineToAxis(CEntityList& list, CTavLine& line, const rxyzcoord_record& click,
                     int commandId, double aperture, int step, CTavEntity*& made)
{
    const rxyzcoord_record s = line.StartPoint(), e = line.EndPoint();
    int axis = 0;
    if (step == 1) {
        double slope = 0.0;
        GetSlope(s, e, &slope);
        // A level line can reach only the Y axis and an upright one only the X axis, so no choice
        // is needed. A line from (5, 3) to (9, 3) gets the target (0, 3) and is redrawn from (9,
        // 3), its farther end.
        if (slope == 0.0 || slope > kFarAway) {
            const rxyzcoord_record target =
                slope == 0.0 ? rxyzcoord_record{0.0, s.y, s.z} : rxyzcoord_record{s.x, 0.0, s.z};
            if (line.IsPointOn(target))
                return 2;
            const rxyzcoord_record fixed = Distance2D(e, target) < Distance2D(s, target) ? s : e;
            if (Same(fixed, target))
                return 2;
            made = list.AddLineLike(fixed, target, commandId, line, 0);
            return 1;
        }
        CTavLine xAxis, yAxis;
        AxisLine(1, list, xAxis);
        AxisLine(2, list, yAxis);
        rxyzcoord_record o1{}, o2{};
        const bool meetsX = xAxis.IntersectAt(o1, o2, &line, 0, nullptr) == 1;
        const bool meetsY = yAxis.IntersectAt(o1, o2, &line, 0, nullptr) == 1;
        if (!meetsX && !meetsY)
            return 3;
        // A line that already crosses one axis is extended to the other. If it crosses both, the
        // target chosen here is already on the line and the result is 2.
        axis = meetsX ? 2 : 1;
    } else {
        axis = ChooseAxis(click, aperture);
        if (axis == 0)
            return 5;
    }
    CTavLine axisLine;
    AxisLine(axis, list, axisLine);
    rxyzcoord_record target{}, o2{};
    if (axisLine.IntersectAt(target, o2, &line, 1, nullptr) < 1)
        return 2;
    if (line.IsPointOn(target))
        return 2;
    rxyzcoord_record nearer{};
    line.GetNearerEnd(nearer, target);
    // The end nearer the crossing is the one that moves.
    const rxyzcoord_record fixed = Same(nearer, s) ? e : s;
    made = list.AddLineLike(fixed, target, commandId, line, 0);
    return 1;
}

// Returns 1 when a new arc was made, 3 when both axes can be reached and a second click must
// choose, 4 when no arc can be made and 5 when the click is too far from both axes. On 4 the arc
// is also deselected.
int ExtendArcToAxis(CEntityList& list, CTavArc& arc, const rxyzcoord_record& click,
                    int commandId, double aperture, int step, CTavEntity*& made)
{
    const arctype_record data = arc.GetArcData();
    CTavArc circle(FullCircle(data));
    rxyzcoord_record firstClick{};
    // The click saved in step 1 tells which end to extend, because in step 2 the current click
    // only chooses the axis.
    arc.GetNearestPoint(firstClick, list.m_editFirstClick);
    // Both arrays are indexed by the axis number, 1 for X and 2 for Y.
    std::vector<rxyzcoord_record> crossings[3];
    bool reachable[3] = {false, false, false};
    for (int axis = 1; axis <= 2; ++axis) {
        CTavLine axisLine;
        AxisLine(axis, list, axisLine);
        CPointListArray points;
        rxyzcoord_record o1{}, o2{};
        axisLine.IntersectAt(o1, o2, &circle, 1, &points);
        for (const auto& rec : points)
            crossings[axis].push_back(rec->m_firstPoint);
        for (const auto& p : crossings[axis])
            reachable[axis] = reachable[axis] || !arc.IsPointOn(p);
        // A crossing already on the arc is overwritten by the other one, so both entries then hold
        // the same point.
        if (crossings[axis].size() == 2) {
            if (arc.IsPointOn(crossings[axis][0]))
                crossings[axis][0] = crossings[axis][1];
            else if (arc.IsPointOn(crossings[axis][1]))
                crossings[axis][1] = crossings[axis][0];
        }
    }
    int axis = 0;
    if (step == 1) {
        if (!reachable[1] && !reachable[2]) {
            arc.SetSelected(0);
            return 4;
        }
        if (reachable[1] && reachable[2])
            return 3;
        axis = reachable[1] ? 1 : 2;
    } else {
        axis = ChooseAxis(click, aperture);
        if (axis == 0)
            return 5;
        if (crossings[axis].empty()) {
            arc.SetSelected(0);
            return 4;
        }
    }
    const rxyzcoord_record a1 = crossings[axis][0];
    const rxyzcoord_record a2 = crossings[axis].size() > 1 ? crossings[axis][1] : a1;
    const rxyzcoord_record s = ArcStartAnglePoint(data), e = ArcEndAnglePoint(data);
    // The end nearer the first click grows and the opposite end stays.
    const rxyzcoord_record extended = Distance2D(s, firstClick) <= Distance2D(e, firstClick) ? s : e;
    const rxyzcoord_record fixed = Same(extended, s) ? e : s;
    const rxyzcoord_record nearA1 = Distance2D(s, a1) <= Distance2D(e, a1) ? s : e;
    arctype_record result = data;
    SetMathStatus(0);
    // Of two crossings, the one met first from the extended end is wanted. If a1 is on that side
    // it is tried first, and finding a2 on the resulting arc means that a2 comes earlier, so the
    // arc is rebuilt to a2.
    if (Same(nearA1, extended)) {
        ArcThroughThreePoints(fixed, firstClick, a1, &result);
        if (OnArc(result, a2)) {
            arctype_record other = data;
            ArcThroughThreePoints(fixed, firstClick, a2, &other);
            result = other;
        }
    } else {
        ArcThroughThreePoints(fixed, firstClick, a2, &result);
    }
    if (GetMathStatus() != 0 || std::fabs(result.end_angle - result.start_angle) < GeomTol()) {
        arc.SetSelected(0);
        return 4;
    }
    result.cz = data.cz;
    made = list.AddArcLike(result, commandId, arc, 0);
    return 1;
}

}  // namespace detail_extendedit

// Returns 0 when nothing is picked, 6 when the entity is not a line or open arc or an argument is
// null, 4 when no boundary can be reached and 1 when the entity was replaced.
int CEntityList::Extend(CTavEntity* entity, const rxyzcoord_record* click,
                        platform::DeviceContext*, const int* commandId, const double*)
{
    using namespace detail_extendedit;
    if (m_pick.empty())
        return 0;
    if (entity == nullptr || click == nullptr || IsCircle(entity) ||
        (!IsLine(entity) && !IsArc(entity)))
        return 6;
    SweepDegenerates(*this, entity);
    const int command = commandId ? *commandId : 20074;
    rxyzcoord_record pick{};
    entity->GetNearestPoint(pick, *click);
    CTavEntity* made = IsLine(entity)
                           ? ExtendLine(*this, *static_cast<CTavLine*>(entity), pick, command)
                           : ExtendArc(*this, *static_cast<CTavArc*>(entity), pick, command);
    if (made == nullptr)
        return 4;
    if (IsArc(entity))
        static_cast<CTavArc*>(made)->SetOrientation(static_cast<CTavArc*>(entity)->GetOrientation());
    // The selection is passed on before the old entity is deselected, since the test would fail
    // afterwards.
    if (entity->IsSelected())
        AddToSelection(made, kHighlightColor, nullptr);
    entity->SetSelected(0);
    FinishReplace(*this, 20074, entity, {made});
    SweepDegenerates(*this, entity);
    return 1;
}

// Works on the first picked entity. The pick list is emptied only on success, so after 3 or 5 the
// same entity is still there for another click.
int CEntityList::ExtendToAxis(rxyzcoord_record click, platform::DeviceContext* dc, int commandId,
                              double aperture, int step)
{
    using namespace detail_extendedit;
    if (m_pick.empty())
        return 6;
    // Kept for step 2, where ExtendArcToAxis reads it to find the end to extend.
    if (step == 1)
        m_editFirstClick = click;
    CTavEntity* entity = m_pick.front();
    if (IsCircle(entity) || (!IsLine(entity) && !IsArc(entity))) {
        entity->SetSelected(0);
        if (dc)
            entity->DrawDC(dc);
        return 6;
    }
    CTavEntity* made = nullptr;
    const int result =
        IsLine(entity)
            ? ExtendLineToAxis(*this, *static_cast<CTavLine*>(entity), click, commandId, aperture,
                               step, made)
            : ExtendArcToAxis(*this, *static_cast<CTavArc*>(entity), click, commandId, aperture,
                              step, made);
    // Result 4 comes with the arc deselected, so it is drawn again.
    if (result == 4 && dc)
        entity->DrawDC(dc);
    if (result != 1 || made == nullptr)
        return result;
    entity->SetSelected(0);
    FinishReplace(*this, 20270, entity, {made});
    SweepDegenerates(*this, entity);
    m_pick.clear();
    return 1;
}
