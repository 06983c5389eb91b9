// Orientation codes: the rigid transformation that brings a turning profile
// into the one situation the turning operations generate cuts for, the
// profile classification along the machining direction the code implies,
// and quarter and half turns of all members.
#include <cmath>
#include <iterator>

#include "geometry/contour/Contour.h"
#include "geometry/contour/ContourOffsetDetail.h"
#include "geometry/drawing/OrientTransforms.h"
#include "geometry/entities/CTavArc.h"
#include "geometry/entities/CTavLine.h"
#include "geometry/math/GeoMath.h"

namespace detail_contourOrientation {

using detail_contourAlgo::TravelEnd;
using detail_contourAlgo::TravelStart;

// Height differences below this value count as level, both in the walk over the profile and in the
// look at its continuation. It is fixed and independent of the geometry tolerance t.
constexpr double kLevel = 0.001;
using Cut = CContour::TurningCut;

// None stands for an angle that fits no class; ExternalCode turns it into 0, which leaves the
// stored code as it was.
enum class AngleClass { Zero, Negative, Positive, None };

bool IsTurning(Cut cut)
{
    return cut == Cut::Turn || cut == Cut::TurnAlong || cut == Cut::FinishTurn;
}

bool IsFacing(Cut cut)
{
    return cut == Cut::Face || cut == Cut::FaceAlong || cut == Cut::FinishFace;
}

// Turn ignores the angle and Face goes by its exact sign, while the other cuts treat a band of
// width t around zero as zero.
AngleClass ClassifyAngle(Cut command, double a, double t)
{
    if (command == Cut::Turn)
        return AngleClass::Zero;
    if (command == Cut::Face)
        return a == 0.0 ? AngleClass::Zero : (a < 0.0 ? AngleClass::Negative : AngleClass::Positive);
    if (std::fabs(a) < t)
        return AngleClass::Zero;
    if (a <= -t)
        return AngleClass::Negative;
    const bool along = command == Cut::TurnAlong || command == Cut::FinishTurn;
    // The cuts along a turning profile need an angle strictly above t, the facing ones accept t
    // itself. With t = 0.01 and a = 0.01, TurnAlong gives None but FaceAlong gives Positive.
    if (along ? a > t : a >= t)
        return AngleClass::Positive;
    return AngleClass::None;
}

// The neutral hand decides by the direction of the profile: the first code
// when the difference exceeds the tolerance, the second when it stays below
// it (or at most reaches it, when atMost is set); 0 leaves the code alone.
int Neutral(double difference, double t, int above, int below, bool atMost)
{
    if (difference > t)
        return above;
    // Without atMost a difference of exactly t matches neither branch and yields 0; with it one of
    // the two codes is returned for every ordinary number.
    if (atMost ? difference <= t : difference < t)
        return below;
    return 0;
}

// Hand 0 takes the left code, 1 the right code and any other the neutral one, which depends on dx
// for the angle class Zero and on dy for the other two. Example: facing at angle zero with the
// neutral hand and dx = 5 gives 105, with dx = -5 it gives 108.
int ExternalCode(Cut command, AngleClass angle, int hand, double dx, double dy, double t)
{
    const bool facing = IsFacing(command);
    int left = 0, right = 0, neutral = 0;
    switch (angle) {
    case AngleClass::Zero:
        left = facing ? 105 : 101;
        right = facing ? 108 : 103;
        neutral = facing ? Neutral(dx, t, 105, 108, false) : Neutral(dx, t, 101, 103, false);
        break;
    case AngleClass::Negative:
        left = 106;
        right = 105;
        neutral = Neutral(dy, t, 105, 106, !facing);
        break;
    case AngleClass::Positive:
        left = 108;
        right = 107;
        neutral = Neutral(dy, t, 108, 107, !facing);
        break;
    case AngleClass::None:
        return 0;
    }
    return hand == 0 ? left : (hand == 1 ? right : neutral);
}

// For these codes ApplyOrientation reverses the chain before it transforms the members.
bool IsMirrorCode(int code)
{
    return code == 102 || code == 103 || code == 105 || code == 107;
}

// This group and the next two, Counting and FallingNormal, share out the codes 101 to 108 without
// overlap, so ProfileWalk uses one visiting rule per code.
bool RisingNormal(int code)
{
    return code == 101 || code == 102 || code == 105 || code == 106;
}

bool Counting(int code)
{
    return code == 103 || code == 108;
}

bool FallingNormal(int code)
{
    return code == 104 || code == 107;
}

// Codes whose profile is measured against the lowest point of an arc.
bool UsesLowest(int code)
{
    return code == 101 || code == 103 || code == 105 || code == 108;
}

int ClassifySingleArc(const CTavArc& arc, int code, double t)
{
    const rxyzcoord_record s = arc.StartPoint();
    const rxyzcoord_record e = arc.EndPoint();
    rxyzcoord_record lo, hi;
    arc.GetLowestPoint(lo);
    arc.GetHighestPoint(hi);
    if (code == 101 || code == 105) {
        // A start above the lowest point means the arc first descends. If it then climbs again the
        // result is 1, if it ends at the lowest point 0. With s.y = 5, lo.y = 2 and e.y = 4 the
        // result is 1.
        if (s.y - lo.y > t)
            return e.y - lo.y > t ? 1 : 0;
        return s.y - e.y >= t ? 1 : 0;
    }
    if (code == 103 || code == 108) {
        if (s.y - lo.y > t)
            return e.y - lo.y > t ? 1 : 0;
        // Here the arc starts at its lowest point, so an end that is not lower gives 1: these
        // codes expect a descent.
        return s.y - e.y < t ? 1 : 0;
    }
    if (code == 102 || code == 106) {
        // Measured against the highest point: an arc that ends below it by more than t has passed
        // its top and gives 1, one that ends at the top gives 0. With hi.y = 10 and e.y = 8 the
        // result is 1.
        if (s.y - hi.y < t)
            return hi.y - e.y > t ? 1 : 0;
        return s.y - e.y >= t ? 1 : 0;
    }
    if (code == 104 || code == 107) {
        if (s.y - hi.y < t)
            return e.y - hi.y < t ? 1 : 0;
        return s.y - e.y < t ? 1 : 0;
    }
    return -1;
}

// The walk over the profile's members (step 3 of the classification).
struct ProfileWalk {
    int code;
    double t;
    // -1 means no member has decided anything yet and 0 that the profile has followed the expected
    // course so far; 1 and 2 are the classes returned to the caller.
    int result = -1;
    // Stays true until a member that is not level has been visited, since the level branch of
    // Visit returns before clearing it.
    bool first = true;
    int rising = 0;
    int falling = 0;

    // Returns true when the walk stops.
    bool Visit(const CTavEntity& member, const rxyzcoord_record& begin, double h)
    {
        const rxyzcoord_record end = TravelEnd(member);
        double y = end.y;
        const bool arc = member.GetType() == ENTITY_ARC;
        if (arc) {
            rxyzcoord_record extreme;
            if (UsesLowest(code))
                member.GetLowestPoint(extreme);
            else
                member.GetHighestPoint(extreme);
            // An arc is judged by its extreme point rather than its end, except where the extreme
            // is the start itself; there the height would seem unchanged, so the end is used.
            if (!IsSamePoint(extreme, begin, t))
                y = extreme.y;
        }
        if (std::fabs(y - h) < kLevel) {
            // A level member at the beginning sets 1, which a later member may replace. For the
            // counting codes a level stretch after both a fall and a rise ends the walk with 2.
            if (result == -1)
                result = 1;
            else if (Counting(code) && rising > 0 && falling > 0)
                return Stop(2);
            return false;
        }
        // True for an arc that rises above its own end and comes back down. It concerns the codes
        // measured against the highest point, as a lowest point does not lie above the end.
        const bool archesBack = arc && y - end.y > t;
        bool stop = false;
        if (RisingNormal(code))
            stop = VisitRisingNormal(y - h, archesBack);
        else if (Counting(code))
            stop = VisitCounting(y - h, archesBack);
        else if (FallingNormal(code))
            stop = VisitFallingNormal(y - h, archesBack);
        first = false;
        return stop;
    }

    bool Stop(int r)
    {
        result = r;
        return true;
    }

    bool VisitRisingNormal(double dy, bool archesBack)
    {
        // A member that does not climb by at least t stops the walk, with 1 if it is the first
        // sloping one and 2 later on. Heights 0, 3, 1 under code 101 give 0 for the first member,
        // then 2.
        if (dy < t || archesBack)
            return Stop(first ? 1 : 2);
        result = 0;
        return false;
    }

    bool VisitCounting(double dy, bool archesBack)
    {
        if (dy > t) {
            ++rising;
            // A rise before any fall ends the walk with 1, a rise after a fall is allowed. Heights
            // 5, 2, 4, 3 pass the fall and the rise and stop with 2 at the second fall.
            return falling == 0 ? Stop(1) : false;
        }
        ++falling;
        if (archesBack)
            return Stop(first ? 1 : 2);
        if (rising > 0)
            return Stop(2);
        result = 0;
        return false;
    }

    bool VisitFallingNormal(double dy, bool archesBack)
    {
        // A rise gives 1 as the first slope or after a single fall, and 2 after several falls.
        // Heights 5, 3, 4 give 1, heights 5, 3, 2, 4 give 2.
        if (dy > t)
            return Stop(first ? 1 : (falling == 1 ? 1 : 2));
        ++falling;
        if (archesBack)
            return Stop(first ? 1 : 2);
        result = 0;
        return false;
    }
};

// True when the point lies at the end of the machining direction within the
// whole contour's extents (the test of the continuation check). A point of
// the contour is never beyond its corners, so "at the upper corner" is
// upper - q < t, as "at the lower corner" is q - lower < t; the other way
// round the test would hold for every point and the continuation would
// never be looked at.
bool AtExtreme(int code, const rxyzcoord_record& q, const rxyzcoord_record& lower,
               const rxyzcoord_record& upper, double t)
{
    // The direction decides the side tested: upper y for 101 and 105, lower x for 103 and 108,
    // upper x for 102 and 106, lower y for the rest.
    if (code == 101 || code == 105)
        return upper.y - q.y < t;
    if (code == 103 || code == 108)
        return q.x - lower.x < t;
    if (code == 102 || code == 106)
        return upper.x - q.x < t;
    return q.y - lower.y < t;
}

}  // namespace detail_contourOrientation

int CContour::ComputeOrientationCode(TurningCut cut, int toolPosition,
                                     const rxyzcoord_record& start, const rxyzcoord_record& end,
                                     double rotationAngle, int hand, bool backBoringBar)
{
    using namespace detail_contourOrientation;
    const bool turning = IsTurning(cut);
    // Unsupported cuts, tool positions or hands leave the stored code untouched and return it, so
    // the result may stem from an earlier call.
    if ((!turning && !IsFacing(cut)) || (toolPosition != 1 && toolPosition != 2) ||
        hand < 0 || hand > 2)
        return m_nOrientationCode;
    // For tool position 2 the kind of cut and the back boring flag settle the code; angle, hand
    // and end points play no part.
    if (toolPosition == 2) {
        const bool backBoring = backBoringBar;
        if (turning)
            m_nOrientationCode = backBoring ? 104 : 102;
        else
            m_nOrientationCode = backBoring ? 107 : 106;
        return m_nOrientationCode;
    }
    const double t = GetGeometryTolerance();
    const AngleClass angle = ClassifyAngle(cut, rotationAngle, t);
    const int code =
        ExternalCode(cut, angle, hand, start.x - end.x, start.y - end.y, t);
    if (code != 0)
        m_nOrientationCode = code;
    return m_nOrientationCode;
}

int CContour::ApplyOrientation(int mode)
{
    using namespace detail_contourOrientation;
    const int code = m_nOrientationCode;
    // Code 101 needs no transformation, and values outside 101 to 108 are ignored with the same
    // result of 1.
    if (code == 101 || code < 101 || code > 108)
        return 1;
    if (IsMirrorCode(code))
        m_members.ReverseChain();
    // The stored code is not reset here, so a second call would transform the members again.
    // Members other than lines and arcs are not moved.
    for (auto& member : m_members.Entities()) {
        if (member->GetType() == ENTITY_LINE)
            OrientLineEntity(code, mode, member.get());
        else if (member->GetType() == ENTITY_ARC)
            OrientArcEntity(code, mode, member.get());
    }
    return 1;
}

int CContour::ClassifyProfile(CContour& whole, double rotationAngle)
{
    using namespace detail_contourOrientation;
    if (rotationAngle != 0.0)
        return 1;
    const int code = m_nOrientationCode;
    const double t = GetGeometryTolerance();
    const auto& list = m_members.Entities();
    // A lone arc is judged by its own shape and does not go on to the continuation check.
    if (list.size() == 1 && list.front()->GetType() == ENTITY_ARC)
        return ClassifySingleArc(static_cast<const CTavArc&>(*list.front()), code, t);
    rxyzcoord_record begin;
    if (!GetStartPoint(begin))
        return -1;
    ProfileWalk walk{code, t};
    double h = begin.y;
    for (const auto& member : list) {
        if (walk.Visit(*member, begin, h))
            break;
        // The end of this member becomes the start and reference height of the next, so heights
        // are compared member by member and not with the start of the profile.
        begin = TravelEnd(*member);
        h = begin.y;
    }
    // A 0 says the profile alone shows no obstacle to its expected course, so what follows it in
    // the whole contour decides.
    if (walk.result != 0)
        return walk.result;
    return ContinuationClass(whole, TravelEnd(*list.back()));
}

int CContour::ContinuationClass(CContour& whole, const rxyzcoord_record& q)
{
    using namespace detail_contourOrientation;
    const int code = m_nOrientationCode;
    const double t = GetGeometryTolerance();
    // The extents must be refreshed before the corners are copied, otherwise the comparison could
    // use values from before a change of the members.
    whole.UpdateExtents();
    const rxyzcoord_record lower = whole.m_minCorner;
    const rxyzcoord_record upper = whole.m_maxCorner;
    auto& members = whole.m_members.Entities();
    auto at = members.begin();
    // Finds the first member in list order with an end at q. Without one there is nothing to
    // follow and the result is 0.
    while (at != members.end() && (*at)->IsEndPoint(q, t) == 0)
        ++at;
    if (at == members.end() || AtExtreme(code, q, lower, upper, t))
        return 0;
    // The walk begins behind the member found and leaves out the last member of the contour. Level
    // members are passed over, and the first sloping one decides.
    for (auto it = std::next(at); it != members.end() && std::next(it) != members.end(); ++it) {
        const rxyzcoord_record p = TravelStart(**it);
        const rxyzcoord_record e = TravelEnd(**it);
        if (std::fabs(e.y - p.y) >= kLevel) {
            // A climb gives 1 and a descent 0: from y 4 to 6 the result is 1 in both forms. The
            // forms differ for small steps: a descent of 0.0015 with t = 0.01 passes the first but
            // not the second.
            const bool rises = RisingNormal(code) ? p.y - e.y < t : e.y - p.y > t;
            return rises ? 1 : 0;
        }
        if (AtExtreme(code, e, lower, upper, t))
            return 0;
    }
    return 0;
}

void CContour::UpdateExtents()
{
    // The corner values received here are dropped; ContinuationClass reads the extents from the
    // contour's own corner members afterwards.
    rxyzcoord_record corner;
    GetMaxCorner(corner);
    GetMinCorner(corner);
}

void CContour::RotateQuarterTurns(int direction, int turn)
{
    // Lines turn by their two end points, arcs by their angles and centre. Other member types stay
    // where they are.
    for (auto& member : m_members.Entities()) {
        if (member->GetType() == ENTITY_LINE) {
            auto& line = static_cast<CTavLine&>(*member);
            rxyzcoord_record s = line.StartPoint();
            rxyzcoord_record e = line.EndPoint();
            RotateVectorQuarterTurns(direction, turn, s);
            RotateVectorQuarterTurns(direction, turn, e);
            line.SetLineData(s.x, s.y, s.z, e.x, e.y, e.z);
        } else if (member->GetType() == ENTITY_ARC) {
            auto& arc = static_cast<CTavArc&>(*member);
            arctype_record data = arc.GetArcData();
            // The angles and the centre have to be turned together, or the arc would keep its
            // place but face the wrong way. Radius and cz are not assigned here after the turn of
            // the centre.
            RotateArcAnglesQuarterTurns(direction, turn, data);
            rxyzcoord_record centre{data.cx, data.cy, data.cz};
            RotateVectorQuarterTurns(direction, turn, centre);
            data.cx = centre.x;
            data.cy = centre.y;
            arc.SetArcData(data);
        }
    }
}
