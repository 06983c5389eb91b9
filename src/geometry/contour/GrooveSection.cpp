/*
 * Checks whether a stretch of contour forms one recess, and swaps such a stretch for a groove
 * object and back. The check works on a clone: it counts the senses of travel on each axis to
 * learn which way the recess opens, turns the clone to match, then walks its depth and refuses a
 * second descent. Insertion and deletion do not call the check. Both finish their searches and
 * return -1 before changing anything, then put their changes in one undo record, with ids from the
 * contour's own counter. Members to be erased are passed to that record and not taken out of the
 * list here.
 */
#include "geometry/contour/GrooveSection.h"

#include <cmath>
#include <iterator>

#include "geometry/contour/Contour.h"
#include "geometry/drawing/CEntityList.h"
#include "geometry/drawing/CLayer.h"
#include "geometry/drawing/CMemberListHolder.h"
#include "geometry/drawing/CUndoRecord.h"
#include "geometry/entities/CTavArc.h"
#include "geometry/math/MathCore.h"

namespace detail_GrooveSection {

constexpr int kDeleteGroove = 20339;

// The same moves serve both axes: for y, LEFT stands for down and RIGHT for up. The ARC_ moves are
// single arcs that go out and come back, so their two ends are level on that axis.
enum Move { LEFT, RIGHT, ARC_LEFT_RIGHT, ARC_RIGHT_LEFT };

// One axis of the analysis: counts and first flags of its two senses.
struct AxisCounts {
    int first = 0, second = 0;       // left/right (down/up)
    // At most one of these is ever set, because each is set only while the other is clear. It
    // remembers which sense came first.
    int firstFirst = 0, secondFirst = 0;
    // false: improper.
    bool Apply(Move m)
    {
        switch (m) {
        case LEFT:
            if (!secondFirst)
                firstFirst = 1;
            // A run of moves in one sense counts once, so left, left, right gives 1 and 1. Left,
            // right, left fails here, since it turns back a second time.
            if (first == 0)
                first = 1;
            else if (second != 0 && firstFirst)
                return false;
            return true;
        case RIGHT:
            if (!firstFirst)
                secondFirst = 1;
            if (second == 0)
                second = 1;
            else if (first != 0 && secondFirst)
                return false;
            return true;
        case ARC_LEFT_RIGHT:
            if (!secondFirst)
                firstFirst = 1;
            if (first == 0) {
                first = 1;
                // Added to, not set to 1: after an earlier right move this makes 2, and the
                // caller's test for exactly 1 then refuses the section.
                ++second;
            } else if (second != 0 && firstFirst) {
                return false;
            } else {
                ++second;
            }
            return true;
        case ARC_RIGHT_LEFT:
            if (!firstFirst)
                secondFirst = 1;
            if (second == 0)
                second = 1;
            else if (first != 0 && secondFirst)
                return false;
            // The mirror case: a right move and then this arc gives 1 and 1, but a left move
            // before it brings the count to 2.
            ++first;
            return true;
        }
        return true;
    }
    bool OneWay() const { return (first == 1 && second == 0) || (second == 1 && first == 0); }
};

// Brings both angles into 0 to 360 by at most one turn each. An end angle of about 0 becomes 360,
// so an arc from 270 to 0 reads as 270 to 360 and its sweep comes out as 90 instead of -270.
void NormaliseArc(CTavArc& arc, double t)
{
    if (arc.GetStartAngle() < -t)
        arc.SetStartAngle(arc.GetStartAngle() + 360.0);
    if (arc.GetEndAngle() < -t)
        arc.SetEndAngle(arc.GetEndAngle() + 360.0);
    if (arc.GetStartAngle() > 360.0 + t)
        arc.SetStartAngle(arc.GetStartAngle() - 360.0);
    if (arc.GetEndAngle() > 360.0 + t)
        arc.SetEndAngle(arc.GetEndAngle() - 360.0);
    if (std::fabs(arc.GetEndAngle()) <= t)
        arc.SetEndAngle(360.0);
}

// The arc tests of the depth walk; false: improper.
bool ArcFitsValley(const CTavArc& arc, double t)
{
    const arctype_record& r = arc.GetArcData();
    double sweep = r.end_angle - r.start_angle;
    // An arc across the zero direction has a negative difference: 300 to 60 gives -240, which
    // becomes 120.
    while (sweep < 0.0)
        sweep += 360.0;
    if (sweep > 180.0 + t)
        return false;
    const rxyzcoord_record s = arc.StartPoint(), e = arc.EndPoint();
    const double sx = s.x - r.cx, ex = e.x - r.cx, sy = s.y - r.cy, ey = e.y - r.cy;
    // Ends on one side of the centre but at opposite heights mean that the arc bulges sideways, so
    // its x would turn back on the way.
    const bool sameSide = (sx <= t && ex <= t) || (sx >= t && ex >= t);
    if (sameSide && ((sy > t && ey < -t) || (sy < -t && ey > t)))
        return false;
    // An arc that spans the centre passes only when neither end lies above the centre by more than
    // the tolerance.
    const bool bothSides = (sx < -t && ex > t) || (sx > t && ex < -t);
    return !(bothSides && (sy > t || ey > t));
}

// Expects travel towards lower x and a profile that goes down and then up. Heights of 10, 2, 2, 10
// leave rise at 1 and pass; 10, 2, 6, 3, 10 bring it to 2 and fail.
bool DepthWalk(CEntityList& members, double t)
{
    bool started = false;
    rxyzcoord_record p{};
    int rise = 0;
    for (auto& m : members.Entities()) {
        if (m->IsDeleted())
            continue;
        rxyzcoord_record s{}, e{};
        m->GetStartPoint(s);
        m->GetEndPoint(e);
        if (!started) {
            p = s;
            started = true;
        }
        const bool isArc = m->GetType() == ENTITY_ARC;
        if (isArc) {
            rxyzcoord_record low{};
            m->GetLowestPoint(low);
            // An arc that dips below its end is split at its lowest point. With heights 5, 2, 5
            // the ends alone show no change, and the climb out would be missed.
            if (std::fabs(e.y - low.y) >= t && !IsSamePoint(low, s, t)) {
                if (low.x - p.x >= t)
                    return false;
                p = low;
            }
            if (!ArcFitsValley(static_cast<CTavArc&>(*m), t))
                return false;
        }
        if (rise == 0) {
            if (e.x - p.x > t)
                return false;
            if (e.y - p.y > t)
                rise = 1;
        } else {
            // A drop after the climb has begun means a second recess. It is only counted here and
            // refused at the return.
            if (e.y - p.y < -t)
                ++rise;
            if (e.x - p.x > t)
                return false;
        }
        p = e;
    }
    return rise <= 1;
}

}  // namespace detail_GrooveSection

int AnalyseGrooveSection(CContour& section, int& kind, int messageMode,
                         const GeometryPromptHandler& tell)
{
    namespace d = detail_GrooveSection;
    // Set first, so that each return other than 1 leaves the kind at -1.
    kind = -1;
    // The steps below change arc angles, turn the chain and may reverse it, so they need a copy of
    // their own.
    std::unique_ptr<CTavEntity> copy = section.Clone();
    auto& work = static_cast<CContour&>(*copy);
    const double t = GetTolerance();
    d::AxisCounts x, y;
    for (auto& m : work.GetMemberList().Entities()) {
        if (m->IsDeleted())
            continue;
        const int type = m->GetType();
        if (type == ENTITY_SHAPE || type == ENTITY_UNDERCUT) {
            if (messageMode == 1)
                Tell(tell, type == ENTITY_SHAPE ? kGrooveExists : kUndercutExists);
            return 2;
        }
        if (type == ENTITY_ARC)
            d::NormaliseArc(static_cast<CTavArc&>(*m), t);
        rxyzcoord_record s{}, e{};
        m->GetStartPoint(s);
        m->GetEndPoint(e);
        const double dx = e.x - s.x, dy = e.y - s.y;
        bool ok = true;
        // Level ends make dx say nothing about an arc that goes out and back, so its angles
        // decide. An arc from 120 to 240 passes 180, its leftmost point, and counts as left and
        // then right.
        if (type == ENTITY_ARC && std::fabs(dx) <= t) {
            const auto& a = static_cast<CTavArc&>(*m);
            // An arc across zero, such as 300 to 60, has a negative difference and is not caught
            // here; the depth walk measures its sweep with the turn added.
            if (a.GetEndAngle() - a.GetStartAngle() > 180.0 + t)
                return -1;
            if (a.GetStartAngle() < 180.0 && a.GetEndAngle() > 180.0)
                ok = x.Apply(d::ARC_LEFT_RIGHT);
            else if (a.GetStartAngle() > 270.0 && a.GetEndAngle() < 90.0)
                ok = x.Apply(d::ARC_RIGHT_LEFT);
        } else if (dx < -t) {
            ok = x.Apply(d::LEFT);
        } else if (dx > t) {
            ok = x.Apply(d::RIGHT);
        }
        if (!ok)
            return -1;
        // y: down is the first sense, up the second.
        if (type == ENTITY_ARC && std::fabs(dy) <= t) {
            const auto& a = static_cast<CTavArc&>(*m);
            if (a.GetEndAngle() - a.GetStartAngle() > 180.0 + t)
                return -1;
            // 270 is the lowest point of the circle and 90 the highest, so 225 to 315 goes down
            // and then up.
            if (a.GetStartAngle() < 270.0 && a.GetEndAngle() > 270.0)
                ok = y.Apply(d::ARC_LEFT_RIGHT);
            else if (a.GetStartAngle() < 90.0 && a.GetEndAngle() > 90.0)
                ok = y.Apply(d::ARC_RIGHT_LEFT);
        } else if (dy < -t) {
            ok = y.Apply(d::LEFT);
        } else if (dy > t) {
            ok = y.Apply(d::RIGHT);
        }
        if (!ok)
            return -1;
    }
    int found;
    // A proper section goes one way on one axis and out and back, once each, on the other. The
    // sense that comes first on the second axis gives the side it opens to.
    if (x.OneWay()) {
        if (y.first != 1 || y.second != 1)
            return -1;
        if (y.secondFirst)
            found = 1;
        else if (y.firstFirst)
            found = 0;
        else
            return -1;
    } else {
        if (!y.OneWay() || x.first != 1 || x.second != 1)
            return -1;
        if (x.secondFirst)
            found = 3;
        else if (x.firstFirst)
            found = 2;
        else
            return -1;
    }
    work.RotateQuarterTurns(1, found);
    work.ReplaceTinyArcs();
    rxyzcoord_record s{}, e{};
    // The depth walk refuses any move towards higher x, so a chain that runs that way is reversed
    // first.
    if (found == 0 && work.GetStartPoint(s) && work.GetEndPoint(e) && e.x > s.x)
        work.GetMemberList().ReverseChain();
    if (!d::DepthWalk(work.GetMemberList(), t))
        return -1;
    kind = found;
    return 1;
}

int InsertGrooveIntoContour(CEntityList& drawing, CContour& contour, platform::DeviceContext* dc,
                            const rxyzcoord_record& p1, const rxyzcoord_record& p2,
                            std::unique_ptr<CTavEntity> groove, int erase, int commandId)
{
    namespace d = detail_GrooveSection;
    CEntityList& members = contour.GetMemberList();
    const double t = GetChainingTolerance();
    auto& list = members.Entities();
    // On this and the other refusals the groove, taken by value, is destroyed with the call.
    if (list.empty() || groove == nullptr)
        return -1;
    // The stretch runs from the first member, in chain order, that starts at
    // either point (as the copy of the stretch does).
    auto from = list.begin();
    rxyzcoord_record stop = p2;
    for (; from != list.end(); ++from) {
        rxyzcoord_record s{};
        if ((*from)->IsDeleted() || !(*from)->GetStartPoint(s))
            continue;
        if (IsSamePoint(s, p1, t))
            break;
        // The two points may come in either order: if the chain meets p2 first, p1 becomes the
        // stop.
        if (IsSamePoint(s, p2, t)) {
            stop = p1;
            break;
        }
    }
    if (from == list.end())
        return -1;
    // The stop point must be reached before anything changes.
    auto last = list.end();
    // The search includes the first member itself, so a stretch of one member is found too.
    for (auto it = from; it != list.end(); ++it) {
        rxyzcoord_record e{};
        if (!(*it)->IsDeleted() && (*it)->GetEndPoint(e) && IsSamePoint(e, stop, t)) {
            last = it;
            break;
        }
    }
    if (last == list.end())
        return -1;
    CUndoRecord* record = drawing.BeginUndo(commandId);
    record->CreateIdRecord(contour.GetId());
    groove->SetId(static_cast<int>(members.GetNextId()));
    members.SetNextId(members.GetNextId() + 1);
    // from and last are used again after this insertion, so the list must keep its iterators valid
    // when it grows. The new groove sits before from and stays outside the erase loop.
    CTavEntity* inserted = list.insert(from, std::move(groove))->get();
    record->AddId2(inserted, 0);
    if (erase == 1) {
        for (auto it = from; it != std::next(last); ++it) {
            if ((*it)->IsDeleted())
                continue;
            if (dc != nullptr) {
                // Drawing again in XOR mode takes a member that was drawn that way off the screen;
                // the previous mode is put back afterwards.
                const int rop = dc->SetROP2(platform::R2_XORPEN);
                (*it)->DrawDC(dc);
                dc->SetROP2(rop);
            }
            record->AddId(it->get(), 1);
        }
    }
    drawing.SetModified(1);
    return 1;
}

int DeleteGroove(CEntityList& drawing, CContour& contour, CTavEntity* groove)
{
    namespace d = detail_GrooveSection;
    CEntityList& members = contour.GetMemberList();
    auto& list = members.Entities();
    auto at = list.begin();
    while (at != list.end() && at->get() != groove)
        ++at;
    // A null pointer gives a null holder as well, so it is refused together with entities that
    // have no member list.
    auto* holder = dynamic_cast<CMemberListHolder*>(groove);
    if (at == list.end() || holder == nullptr)
        return -1;
    CLayer* layer = drawing.GetLayer(contour.GetLayerId());
    const platform::COLORREF colour = layer != nullptr ? layer->GetColor2() : contour.GetColor();
    CUndoRecord* record = drawing.BeginUndo(d::kDeleteGroove);
    record->CreateIdRecord(contour.GetId());
    record->AddId(groove, 1);
    for (auto& m : holder->GetMemberList().Entities()) {
        if (m->IsDeleted())
            continue;
        std::unique_ptr<CTavEntity> clone = m->Clone();
        clone->SetColor(colour);
        clone->SetDeleted(0);
        clone->SetId(static_cast<int>(members.GetNextId()));
        members.SetNextId(members.GetNextId() + 1);
        // Each copy goes in just before the groove, which keeps the members in their order: A, B,
        // C, then the groove.
        record->AddId2(list.insert(at, std::move(clone))->get(), 0);
    }
    drawing.SetModified(1);
    return 1;
}
