// Trim against the picked boundaries and trim to the drawing's axes: the
// entity is cut at its crossings and the piece under the pick goes.
#include <cmath>
#include <optional>

#include "geometry/edit/TrimHelpers.h"
#include "geometry/entities/CPointList.h"

namespace detail_trimedit {

using namespace edithelpers;

// Cuts a line or arc at its crossings, drops the piece under the pick and builds new entities from
// the rest. Crossings become cuts with a sortable key, x or y along a line and degrees along an
// arc, and two neighbouring cuts around the pick form a Piece. The kept parts are then created and
// FinishReplace retires the old entity under one undo record. Trim takes its cuts from the picked
// boundaries, TrimToAxis from the two axes. For a circle, the upper key of a piece can pass 360.
struct Piece {
    double from;  // key of the later point (lower key)
    double to;    // key of the earlier point
    rxyzcoord_record fromPoint, toPoint;
};

// The kept part of a line: the segments between consecutive cut points; the
// one holding the pick goes. No piece when the pick is off every segment.
std::optional<Piece> LinePiece(std::vector<Cut>& cuts, const rxyzcoord_record& pick)
{
    // After sorting, neighbours in the list are neighbours on the line. With keys 10, 6, 2, 0 a
    // pick at 4 gives the piece from 2 to 6. A pick exactly on 6 lies on two segments, and the
    // later one, again 2 to 6, wins.
    SortDescending(cuts);
    std::optional<Piece> piece;
    for (std::size_t i = 0; i + 1 < cuts.size(); ++i)
        if (OnSegment(cuts[i].p, cuts[i + 1].p, pick))
            piece = Piece{cuts[i + 1].key, cuts[i].key, cuts[i + 1].p, cuts[i].p};
    return piece;
}

double LineKey(const CTavLine& line, const rxyzcoord_record& p)
{
    // On a vertical line all x values agree within the tolerance and could not order the cuts, so
    // y takes over.
    const bool vertical = std::fabs(line.StartPoint().x - line.EndPoint().x) < GeomTol();
    return vertical ? p.y : p.x;
}

// New lines that keep what is left of the line when the piece goes; empty
// when the piece is the whole line.
std::vector<std::pair<rxyzcoord_record, rxyzcoord_record>> KeptLines(const CTavLine& line,
                                                                     const Piece& piece)
{
    // Every kept line starts at an original end and runs to the cut. For a line from 0 to 10, the
    // piece 4 to 6 leaves 0 to 4 and 10 to 6, and the piece 0 to 4 leaves 10 to 4.
    const rxyzcoord_record s = line.StartPoint(), e = line.EndPoint();
    const bool touchesStart = Same(piece.fromPoint, s) || Same(piece.toPoint, s);
    const bool touchesEnd = Same(piece.fromPoint, e) || Same(piece.toPoint, e);
    if (touchesStart && touchesEnd)
        return {};
    if (touchesStart)
        return {{e, Same(piece.fromPoint, s) ? piece.toPoint : piece.fromPoint}};
    if (touchesEnd)
        return {{s, Same(piece.fromPoint, e) ? piece.toPoint : piece.fromPoint}};
    // Keys grow with x or y, whichever way the line was drawn, so the lower key may lie nearer the
    // end point. For a line from 10 to 0 with the piece 4 to 6, the cut next to the start is 6.
    const bool fromNearer = Distance2D(s, piece.fromPoint) <= Distance2D(s, piece.toPoint);
    const rxyzcoord_record nearS = fromNearer ? piece.fromPoint : piece.toPoint;
    const rxyzcoord_record nearE = fromNearer ? piece.toPoint : piece.fromPoint;
    return {{s, nearS}, {e, nearE}};
}

// The piece of an arc (not a circle) strictly around the pick angle.
std::optional<Piece> ArcPiece(const arctype_record& arc, std::vector<Cut>& cuts,
                              const rxyzcoord_record& pick)
{
    // The arc's own ends close the outer pieces. They are added even where a cut already lies
    // there, since the strict test below passes over the empty gap between equal keys.
    AddCut(cuts, ArcStartAnglePoint(arc), arc.start_angle, false);
    AddCut(cuts, ArcEndAnglePoint(arc), ArcEndKey(arc), false);
    SortDescending(cuts);
    // Places the pick in the same run of angles as the cuts. On an arc from 300 to 60 the end key
    // is 420 and a cut at 20 degrees has key 380, so a pick at 350 finds the piece 300 to 380.
    const double a = ArcKey(arc, pick);
    for (std::size_t i = 0; i + 1 < cuts.size(); ++i)
        if (cuts[i + 1].key + GeomTol() < a && a < cuts[i].key - GeomTol())
            return Piece{cuts[i + 1].key, cuts[i].key, cuts[i + 1].p, cuts[i].p};
    return std::nullopt;
}

// The arcs that stay of an arc when the piece goes; each must have a sweep
// (an empty one would read as a full circle). Empty when nothing stays.
std::vector<arctype_record> KeptArcs(const arctype_record& arc, const Piece& piece)
{
    // An arc from 0 to 90 without the piece 30 to 60 leaves 0 to 30 and 60 to 90. With the arc 300
    // to 420 and the piece 300 to 380, only 380 to 420 stays, and its angles are stored above 360.
    const double start = arc.start_angle, end = ArcEndKey(arc);
    std::vector<arctype_record> kept;
    if (piece.from > start + GeomTol()) {
        arctype_record a = arc;
        a.end_angle = piece.from;
        kept.push_back(a);
    }
    if (piece.to < end - GeomTol()) {
        arctype_record b = arc;
        b.start_angle = piece.to;
        b.end_angle = end;
        kept.push_back(b);
    }
    return kept;
}

// The piece of a full circle around the pick angle: between the two cut
// angles that enclose it, or across the 0/360 direction.
std::optional<Piece> CirclePiece(std::vector<Cut>& cuts, const arctype_record& circle,
                                 const rxyzcoord_record& pick)
{
    // Cuts closer than the tolerance in angle count as one, and a circle needs two different ones
    // to bound a piece. Comparing with the last kept cut is enough because the list is sorted.
    std::vector<Cut> distinct;
    SortDescending(cuts);
    for (const Cut& c : cuts)
        if (distinct.empty() || distinct.back().key - c.key >= GeomTol())
            distinct.push_back(c);
    if (distinct.size() < 2)
        return std::nullopt;
    const double a = GetAngle(1, Centre(circle), pick);
    for (std::size_t i = 0; i + 1 < distinct.size(); ++i)
        if (distinct[i + 1].key < a && a < distinct[i].key)
            return Piece{distinct[i + 1].key, distinct[i].key, distinct[i + 1].p, distinct[i].p};
    // A pick above the highest or below the lowest cut lies in the piece that crosses the zero
    // direction. With cuts at 80 and 200 and a pick at 300, it runs from 200 to 440, a sweep of
    // 240 degrees.
    const Cut& high = distinct.front();
    const Cut& low = distinct.back();
    if ((a > high.key) || (a < low.key))
        return Piece{high.key, low.key + 360.0, high.p, low.p};
    return std::nullopt;
}

// The circle minus the piece: from the piece's end to its start.
arctype_record KeptOfCircle(const arctype_record& circle, const Piece& piece)
{
    // The piece 200 to 440 leaves the arc from 80 to 200. The piece 80 to 200 leaves start 200 and
    // end 80, an arc through the zero direction whose end angle is below its start.
    arctype_record kept = circle;
    kept.start_angle = piece.to >= 360.0 ? piece.to - 360.0 : piece.to;
    kept.end_angle = piece.from;
    return kept;
}

void CollectLineCuts(CEntityList& list, CTavLine& line, std::vector<Cut>& cuts)
{
    for (CTavEntity* boundary : std::vector<CTavEntity*>(list.GetPickList())) {
        if (boundary->GetId() == line.GetId() || boundary->IsDeleted())
            continue;
        CPointListArray scratch;
        rxyzcoord_record o1{}, o2{};
        const int n = boundary->IntersectAt(o1, o2, &line, 0, &scratch);
        // An arc can have both ends on the line while only one crossing is reported. If that
        // crossing is nearest to one end and the other end is on the line too, the other end is
        // added as a cut.
        if (n == 1 && IsArc(boundary)) {
            const auto& arc = static_cast<const CTavArc&>(*boundary).GetArcData();
            const rxyzcoord_record s = ArcStartAnglePoint(arc), e = ArcEndAnglePoint(arc);
            rxyzcoord_record nearer{};
            boundary->GetNearerEnd(nearer, o1);
            auto add = [&](const rxyzcoord_record& p) {
                auto rec = std::make_unique<CPointList>();
                rec->m_firstPoint = p;
                scratch.push_back(std::move(rec));
            };
            if (Same(nearer, s) && line.IsPointOn(e))
                add(e);
            else if (Same(nearer, e) && line.IsPointOn(s))
                add(s);
        }
        // Boundaries that meet the line at the same point give a single cut, so no segment of zero
        // length arises.
        for (const auto& rec : scratch)
            AddCut(cuts, rec->m_firstPoint, LineKey(line, rec->m_firstPoint), true);
    }
}

void CollectArcCuts(CEntityList& list, CTavArc& arc, std::vector<Cut>& cuts)
{
    const arctype_record& data = arc.GetArcData();
    // Decides the kind of key: a circle uses the plain angle that CirclePiece compares, an arc the
    // angle raised above its start that ArcPiece expects.
    const bool circle = arc.IsFullCircle() != 0;
    for (CTavEntity* boundary : std::vector<CTavEntity*>(list.GetPickList())) {
        if (boundary->GetId() == arc.GetId() || boundary->IsDeleted())
            continue;
        CPointListArray scratch;
        rxyzcoord_record o1{}, o2{};
        const int n = boundary->IntersectAt(o1, o2, &arc, 0, &scratch);
        // When no intersection is reported, a boundary can still count through an end that lies on
        // the arc.
        if (n <= 0 && scratch.empty()) {
            rxyzcoord_record s{}, e{};
            if (boundary->GetStartPoint(s) && arc.IsPointOn(s))
                AddCut(cuts, s, circle ? GetAngle(1, Centre(data), s) : ArcKey(data, s), true);
            if (boundary->GetEndPoint(e) && arc.IsPointOn(e))
                AddCut(cuts, e, circle ? GetAngle(1, Centre(data), e) : ArcKey(data, e), true);
        }
        for (const auto& rec : scratch) {
            const rxyzcoord_record& p = rec->m_firstPoint;
            AddCut(cuts, p, circle ? GetAngle(1, Centre(data), p) : ArcKey(data, p), true);
        }
    }
}

// Returns 1 when the line was replaced and 2 when it stays as it was, either because no boundary
// cuts it or because no part would be left.
int TrimLine(CEntityList& list, CTavLine& line, const rxyzcoord_record& pick, int commandId)
{
    std::vector<Cut> cuts;
    CollectLineCuts(list, line, cuts);
    // Has to be asked before the line's own ends join the cuts, as the list could not be empty
    // after that.
    if (cuts.empty())
        return 2;
    AddCut(cuts, line.StartPoint(), LineKey(line, line.StartPoint()), true);
    AddCut(cuts, line.EndPoint(), LineKey(line, line.EndPoint()), true);
    const auto piece = LinePiece(cuts, pick);
    if (!piece)
        return 2;
    const auto kept = KeptLines(line, *piece);
    if (kept.empty())
        return 2;
    std::vector<CTavEntity*> created;
    for (const auto& k : kept)
        created.push_back(list.AddLineLike(k.first, k.second, commandId, line, 0));
    // The highlight passes to the new lines, so a selected line leaves its remaining parts
    // selected.
    if (line.IsSelected()) {
        for (CTavEntity* e : created)
            list.AddToSelection(e, CEntityList::kHighlightColor, nullptr);
    } else {
        line.SetSelected(0);
    }
    FinishReplace(list, 20073, &line, created);
    return 1;
}

int TrimArc(CEntityList& list, CTavArc& arc, const rxyzcoord_record& pick, int commandId)
{
    std::vector<Cut> cuts;
    CollectArcCuts(list, arc, cuts);
    if (cuts.empty())
        return 2;
    const arctype_record data = arc.GetArcData();
    std::vector<arctype_record> kept;
    if (arc.IsFullCircle()) {
        const auto piece = CirclePiece(cuts, data, pick);
        // A piece of a whole turn would leave an arc without sweep, which would read as a full
        // circle.
        if (!piece || piece->to - piece->from >= 360.0 - GeomTol())
            return 2;
        kept.push_back(KeptOfCircle(data, *piece));
    } else {
        const auto piece = ArcPiece(data, cuts, pick);
        if (!piece)
            return 2;
        kept = KeptArcs(data, *piece);
        // The piece covers the whole arc, so it is left alone and not deleted.
        if (kept.empty())
            return 2;
    }
    const bool wasCircle = arc.IsFullCircle() != 0;
    std::vector<CTavEntity*> created;
    for (const auto& k : kept) {
        CTavArc* made = list.AddArcLike(k, commandId, arc, 0);
        if (made)
            made->SetOrientation(arc.GetOrientation());
        created.push_back(made);
    }
    if (arc.IsSelected()) {
        for (CTavEntity* e : created)
            list.AddToSelection(e, CEntityList::kHighlightColor, nullptr);
    } else {
        arc.SetSelected(0);
    }
    // What is left of a circle keeps the Z it was created with, while parts of an arc move to the
    // drawing's Z.
    FinishReplace(list, 20073, &arc, created, !wasCircle);
    return 1;
}

// The axis segments, 10 units beyond the drawing's extents.
void AxisLines(CEntityList& list, CTavLine& xAxis, CTavLine& yAxis)
{
    double maxX = 0, maxY = 0, minX = 0, minY = 0;
    // Without extents each axis runs from -10 to 10. With x from 5 to 80 the x axis runs from -5
    // to 90.
    if (!list.GetExtents(maxX, maxY, minX, minY, 0))
        maxX = maxY = minX = minY = 0.0;
    xAxis = CTavLine(rxyzcoord_record{minX - 10.0, 0.0, 0.0}, rxyzcoord_record{maxX + 10.0, 0.0, 0.0});
    yAxis = CTavLine(rxyzcoord_record{0.0, minY - 10.0, 0.0}, rxyzcoord_record{0.0, maxY + 10.0, 0.0});
}

// Returns 1 when the line was replaced and 4 when there is nothing to cut. In both cases the line
// ends up deselected.
int TrimLineToAxis(CEntityList& list, CTavLine& line, const rxyzcoord_record& pick,
                   int commandId)
{
    CTavLine xAxis, yAxis;
    AxisLines(list, xAxis, yAxis);
    std::vector<rxyzcoord_record> crossings;
    for (CTavLine* axis : {&xAxis, &yAxis}) {
        rxyzcoord_record o1{}, o2{};
        if (axis->IntersectAt(o1, o2, &line, 0, nullptr) == 1) {
            bool known = false;
            // A line through the origin meets both axes in one point, which must count as a single
            // crossing.
            for (const auto& c : crossings)
                known = known || Same(c, o1);
            if (!known)
                crossings.push_back(o1);
        }
    }
    const rxyzcoord_record s = line.StartPoint(), e = line.EndPoint();
    std::vector<std::pair<rxyzcoord_record, rxyzcoord_record>> kept;
    if (crossings.empty()) {
        line.SetSelected(0);
        return 4;
    }
    if (crossings.size() == 1) {
        const rxyzcoord_record c = crossings[0];
        if (Same(c, s) || Same(c, e)) {
            line.SetSelected(0);
            return 4;
        }
        // The half holding the pick goes. For a line from (-5, 3) to (10, 3) with a pick at x = 4,
        // the part from (-5, 3) to (0, 3) stays.
        kept.push_back(OnSegment(s, c, pick) ? std::make_pair(e, c) : std::make_pair(s, c));
    } else {
        const rxyzcoord_record xp = crossings[0], yp = crossings[1];
        // The line spans exactly from axis to axis, so there is no outer part to keep.
        if ((Same(s, xp) && Same(e, yp)) || (Same(s, yp) && Same(e, xp))) {
            line.SetSelected(0);
            return 4;
        }
        // A pick between the axes removes the middle. The line from (-2, 6) to (6, -2) crosses at
        // (4, 0) and (0, 4), and a pick at (2, 2) leaves (-2, 6) to (0, 4) and (6, -2) to (4, 0).
        if (OnSegment(xp, yp, pick)) {
            const bool xNearer = Distance2D(s, xp) <= Distance2D(s, yp);
            kept.push_back({s, xNearer ? xp : yp});
            kept.push_back({e, xNearer ? yp : xp});
        } else {
            const rxyzcoord_record c = Distance2D(pick, xp) <= Distance2D(pick, yp) ? xp : yp;
            rxyzcoord_record nearer{};
            line.GetNearerEnd(nearer, pick);
            const rxyzcoord_record far = Same(nearer, s) ? e : s;
            kept.push_back({c, far});
        }
    }
    // Checked before anything is created, so one empty part stops the whole edit with no new
    // entity added.
    for (const auto& k : kept)
        if (Same(k.first, k.second)) {
            line.SetSelected(0);
            return 4;
        }
    std::vector<CTavEntity*> created;
    for (const auto& k : kept)
        created.push_back(list.AddLineLike(k.first, k.second, commandId, line, 0));
    line.SetSelected(0);
    FinishReplace(list, 20269, &line, created);
    // Comes last because it can erase entities from the list, after which neither the old line nor
    // the new ones are touched here.
    SweepDegenerates(list);
    return 1;
}

int TrimArcToAxis(CEntityList& list, CTavArc& arc, const rxyzcoord_record& pick, int commandId)
{
    CTavLine xAxis, yAxis;
    AxisLines(list, xAxis, yAxis);
    const arctype_record data = arc.GetArcData();
    const bool circle = arc.IsFullCircle() != 0;
    std::vector<Cut> cuts;
    // The crossings are kept per axis beside the common cuts, for the test that each arc end lies
    // on a different axis.
    std::vector<rxyzcoord_record> perAxis[2];
    int index = 0;
    for (CTavLine* axis : {&xAxis, &yAxis}) {
        CPointListArray points;
        rxyzcoord_record o1{}, o2{};
        axis->IntersectAt(o1, o2, &arc, 0, &points);
        for (const auto& rec : points) {
            perAxis[index].push_back(rec->m_firstPoint);
            const rxyzcoord_record& p = rec->m_firstPoint;
            AddCut(cuts, p, circle ? GetAngle(1, Centre(data), p) : ArcKey(data, p), false);
        }
        ++index;
    }
    const rxyzcoord_record s = ArcStartAnglePoint(data), e = ArcEndAnglePoint(data);
    // A quarter arc about the origin from 0 to 90 degrees meets each axis once, at its ends, and
    // has nothing to trim.
    if (cuts.empty() ||
        (perAxis[0].size() == 1 && perAxis[1].size() == 1 &&
         ((Same(s, perAxis[0][0]) && Same(e, perAxis[1][0])) ||
          (Same(s, perAxis[1][0]) && Same(e, perAxis[0][0]))))) {
        arc.SetSelected(0);
        return 4;
    }
    std::vector<arctype_record> kept;
    if (circle) {
        // With cuts at 0, 90, 180 and 270 and a pick at 300, the piece is 270 to 360 and the arc
        // from 0 to 270 stays.
        const auto piece = CirclePiece(cuts, data, pick);
        if (piece && piece->to - piece->from < 360.0 - GeomTol())
            kept.push_back(KeptOfCircle(data, *piece));
    } else if (const auto piece = ArcPiece(data, cuts, pick)) {
        kept = KeptArcs(data, *piece);
    }
    if (kept.empty()) {
        arc.SetSelected(0);
        return 4;
    }
    std::vector<CTavEntity*> created;
    for (const auto& k : kept) {
        CTavArc* made = list.AddArcLike(k, commandId, arc, 0);
        if (made)
            made->SetOrientation(arc.GetOrientation());
        created.push_back(made);
    }
    arc.SetSelected(0);
    // Here the remains of a circle are also set to the drawing's Z, unlike in TrimArc.
    FinishReplace(list, 20269, &arc, created);
    SweepDegenerates(list);
    return 1;
}

}  // namespace detail_trimedit

// Returns 0 without boundaries and 6 when the entity or click is missing or the entity is neither
// line nor arc. Otherwise it passes on the 1 or 2 of TrimLine or TrimArc.
int CEntityList::Trim(CTavEntity* entity, const rxyzcoord_record* click, const int* commandId)
{
    using namespace detail_trimedit;
    if (m_pick.empty())
        return 0;
    if (entity == nullptr || click == nullptr)
        return 6;
    // One sweep before the work: the boundaries and the entity stay valid
    // through the whole operation.
    SweepDegenerates(*this, entity);
    if (m_pick.empty())
        return 0;
    const int command = commandId ? *commandId : 20073;
    rxyzcoord_record pick{};
    // Moves the click onto the entity, as LinePiece accepts only a point that lies on a segment.
    entity->GetNearestPoint(pick, *click);
    int result = 6;
    if (IsLine(entity))
        result = TrimLine(*this, *static_cast<CTavLine*>(entity), pick, command);
    else if (IsArc(entity))
        result = TrimArc(*this, *static_cast<CTavArc*>(entity), pick, command);
    // The trimmed entity is held back from this sweep too, so the caller's pointer stays valid
    // even though the entity may now be marked deleted.
    if (result != 6)
        SweepDegenerates(*this, entity);
    return result;
}

int CEntityList::TrimToAxis(const rxyzcoord_record* click, const int* commandId, const double*)
{
    using namespace detail_trimedit;
    if (m_pick.empty() || click == nullptr)
        return 6;
    // The first picked entity is the one to trim, and it has to be read before the list is
    // emptied. The list stays empty even when the type is not handled and 6 comes back.
    CTavEntity* entity = m_pick.front();
    m_pick.clear();
    const int command = commandId ? *commandId : 20269;
    rxyzcoord_record pick{};
    entity->GetNearestPoint(pick, *click);
    if (IsLine(entity))
        return TrimLineToAxis(*this, *static_cast<CTavLine*>(entity), pick, command);
    if (IsArc(entity))
        return TrimArcToAxis(*this, *static_cast<CTavArc*>(entity), pick, command);
    return 6;
}
