// The rapids of the contour and along-part generations kept clear of the
// stock: an area that ends inside the stock may have stock standing prouder
// beside it than the blank section its positions are taken from.
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "geometry/drawing/OrientTransforms.h"
#include "geometry/math/MathCore.h"
#include "machining/framework/cl/CCLCircular.h"
#include "machining/framework/cl/CCLRecord.h"
#include "machining/framework/cl/CCLRecordList.h"
#include "machining/turning/CMachContourZeza.h"
#include "machining/turning/InsertIntrusion.h"
#include "machining/turning/StockTop.h"
#include "machining/turning/TurningOperationSupport.h"

struct CMachContourZeza::RapidGuard {
    std::vector<rxyzcoord_record> insert;  // drawing frame, about the reference point
    std::vector<rxyzcoord_record> framedInsert;  // the same in the orientation frame
    CContour before;
    CContour after;
    // The stock as the feeds made so far have left it: before less what
    // the insert swept along the main list up to `swept` records (the last
    // of them `sweptTail`, the position after them `sweptTo`). A record
    // the guard takes back starts it again. After lies within it, but a
    // rapid back over levels still to come would run through these.
    std::unique_ptr<StockTop> stock;
    std::unique_ptr<StockTop> untouched;
    std::size_t swept = 0;
    const CCLRecord* sweptTail = nullptr;
    bool haveSweptTo = false;
    rxyzcoord_record sweptTo{0.0, 0.0, 0.0};
    double clearance = 0.0;
    bool cutting = false;
    int ownFeeds = 0;  // the feeds this guard added in and out of the stock
    // Where in the list the guard's first feed before the operation's tool
    // change went; the tool change goes there once it is made.
    CCLRecordList* heldIn = nullptr;
    std::size_t heldFrom = 0;
    // The guard's last motion while nothing has moved since: its feed down
    // into the stock at the end of a way round, or a rapid. A motion that
    // leaves from there straight back takes it back, so the tool never
    // goes down (or across) and straight back again.
    const CCLRecord* last = nullptr;
    CCLRecordList* lastIn = nullptr;
    rxyzcoord_record lastFrom{0.0, 0.0, 0.0};
    rxyzcoord_record lastTo{0.0, 0.0, 0.0};
    bool lastIsDescent = false;
    // The rapid before a descent, the last way again once the descent is
    // taken back.
    const CCLRecord* beforeDescent = nullptr;
    rxyzcoord_record beforeDescentFrom{0.0, 0.0, 0.0};
};

namespace detail_ContourTurningRapidGuard {

bool HasToolChange(const CCLRecordList& list)
{
    for (std::size_t i = 0; i < list.GetCount(); ++i)
        if (list.GetAt(i)->GetType() == CL_TOOL_CHANGE)
            return true;
    return false;
}

int CuttingMotions(const CCLRecordList* list)
{
    int n = 0;
    if (list == nullptr)
        return n;
    for (std::size_t i = 0; i < list->GetCount(); ++i) {
        const CCLRecord* r = list->GetAt(i);
        if (r != nullptr && (r->GetType() == CL_LINEAR || r->GetType() == CL_CIRCULAR))
            ++n;
    }
    return n;
}

// How high (frame y) the stock reaches where its frame x lies between lo
// and hi; lowest() when it does not lie there.
double ReachBetween(const CContour& stock, int code, double lo, double hi)
{
    double reach = std::numeric_limits<double>::lowest();
    for (turning_ops::Chord c : turning_ops::ContourChords(stock, 1e-3)) {
        OrientPoint(code, 1, c.first);
        OrientPoint(code, 1, c.second);
        const rxyzcoord_record& p = c.first;
        const rxyzcoord_record& q = c.second;
        if (std::max(p.x, q.x) < lo || std::min(p.x, q.x) > hi)
            continue;
        double t0 = 0.0, t1 = 1.0;
        if (std::fabs(q.x - p.x) > 1e-12) {
            const double ta = (lo - p.x) / (q.x - p.x), tb = (hi - p.x) / (q.x - p.x);
            t0 = std::max(0.0, std::min(ta, tb));
            t1 = std::min(1.0, std::max(ta, tb));
        }
        reach = std::max({reach, p.y + (q.y - p.y) * t0, p.y + (q.y - p.y) * t1});
    }
    return reach;
}

// The frame y at which the insert, its reference point going from a to b
// (frame), stands clear above every piece of the stock it passes over, the
// clearance beyond it; lowest() when it passes over none.
double ClearLevel(const std::vector<rxyzcoord_record>& insert, const CContour& stock, const StockTop& swept,
                  int code, const rxyzcoord_record& a, const rxyzcoord_record& b, double clearance)
{
    double minX = 1e300, maxX = -1e300, minY = 1e300;
    for (rxyzcoord_record k : insert) {
        OrientPoint(code, 1, k);
        minX = std::min(minX, k.x);
        maxX = std::max(maxX, k.x);
        minY = std::min(minY, k.y);
    }
    const double lo = std::min(a.x, b.x) + minX, hi = std::max(a.x, b.x) + maxX;
    double reach = ReachBetween(stock, code, lo, hi);
    double standing = 0.0;
    if (swept.HighestBetween(lo, hi, standing))
        reach = std::max(reach, standing);
    if (reach == std::numeric_limits<double>::lowest())
        return reach;
    return reach - minY + clearance;
}

bool SamePoint(const rxyzcoord_record& p, const rxyzcoord_record& q)
{
    return std::fabs(p.x - q.x) < 1e-9 && std::fabs(p.y - q.y) < 1e-9;
}

// 1 when the move from `at` (the end of the way from..to) to `target` runs
// straight back along that way and ends on it, short of its start or at it.
bool Returns(const rxyzcoord_record& from, const rxyzcoord_record& to, const rxyzcoord_record& at,
             const rxyzcoord_record& target)
{
    if (!SamePoint(to, at))
        return false;
    const double dx = to.x - from.x, dy = to.y - from.y, length2 = dx * dx + dy * dy;
    if (length2 < 1e-18)
        return false;
    const double t = ((target.x - from.x) * dx + (target.y - from.y) * dy) / length2;
    const double off = std::fabs((target.x - from.x) * dy - (target.y - from.y) * dx) / std::sqrt(length2);
    return t > -1e-9 && t < 1.0 - 1e-9 && off < 1e-6;
}

// Where the record stands in the list when nothing but feed rates and pass
// ends follow it; npos otherwise.
std::size_t LastMotionAt(const CCLRecordList& list, const CCLRecord* record)
{
    for (std::size_t i = list.GetCount(); i-- > 0;) {
        const CCLRecord* r = list.GetAt(i);
        if (r == record)
            return i;
        if (r != nullptr && r->GetType() != CL_FEED_RATE && r->GetType() != CL_END_OF_PASS)
            break;
    }
    return static_cast<std::size_t>(-1);
}

}  // namespace detail_ContourTurningRapidGuard

void CMachContourZeza::ArmRapidGuard(const CToolData& tool, const CContour& before,
                                     const CContour& after, double clearanceY)
{
    auto guard = std::make_shared<RapidGuard>();
    guard->insert = InsertOutlineInDrawing(tool, GetTurretPosition());
    guard->before.Copy(before);
    guard->after.Copy(after);
    guard->clearance = clearanceY;
    if (guard->insert.size() < 3) {
        m_pRapidGuard.reset();
        return;
    }
    for (rxyzcoord_record k : guard->insert) {
        OrientPoint(m_nOrientationCode, 1, k);
        guard->framedInsert.push_back(k);
    }
    guard->untouched = std::make_unique<StockTop>(before, m_nOrientationCode, guard->framedInsert);
    guard->stock = std::make_unique<StockTop>(*guard->untouched);
    m_pRapidGuard = guard;
}

bool CMachContourZeza::MeetsTheStockBefore(const rxyzcoord_record& a, const rxyzcoord_record& b) const
{
    const RapidGuard* g = m_pRapidGuard.get();
    if (g == nullptr)
        return false;
    const double tolerance = std::max(GetGeometryTolerance(), 5e-4);
    return InsertDepthAlong(g->insert, {a, b}, g->before, m_nOrientationCode) > tolerance;
}

void CMachContourZeza::SweepStockSoFar(RapidGuard& g)
{
    const CCLRecordList& list = GetMainList();
    if (g.swept > list.GetCount() || (g.swept > 0 && list.GetAt(g.swept - 1) != g.sweptTail)) {
        *g.stock = *g.untouched;
        g.swept = 0;
        g.haveSweptTo = false;
    }
    const int code = m_nOrientationCode;
    const double sign = GetTurretPosition() == 0 ? -1.0 : 1.0;
    auto framed = [&](rxyzcoord_record p) {
        p.y *= sign;
        OrientPoint(code, 1, p);
        return p;
    };
    for (; g.swept < list.GetCount(); ++g.swept) {
        CCLRecord* r = list.GetAt(g.swept);
        g.sweptTail = r;
        const int type = r == nullptr ? 0 : r->GetType();
        if (type != CL_RAPID && type != CL_LINEAR && type != CL_CIRCULAR)
            continue;
        const rxyzcoord_record from = g.sweptTo;
        const rxyzcoord_record to = r->ComputeEndPoint(from);
        const bool known = g.haveSweptTo;
        g.sweptTo = to;
        g.haveSweptTo = true;
        if (!known || type == CL_RAPID)
            continue;
        if (type == CL_LINEAR) {
            g.stock->Sweep(framed(from), framed(to));
            continue;
        }
        // An arc in chords of a few degrees: the insert is far larger.
        const auto& arc = static_cast<const CCLCircular&>(*r);
        const rxyzcoord_record c = arc.ComputeCentreUnrounded(from);
        const double radius = std::hypot(from.x - c.x, from.y - c.y);
        const double a0 = std::atan2(from.y - c.y, from.x - c.x);
        double a1 = std::atan2(to.y - c.y, to.x - c.x);
        const bool ccw = arc.GetDirection() == CCLCircular::COUNTER_CLOCKWISE;
        const double twoPi = 2.0 * 3.14159265358979323846;
        if (ccw)
            while (a1 <= a0)
                a1 += twoPi;
        else
            while (a1 >= a0)
                a1 -= twoPi;
        const int n = std::max(1, static_cast<int>(std::ceil(std::fabs(a1 - a0) / 0.05)));
        rxyzcoord_record p = from;
        for (int i = 1; i <= n; ++i) {
            const double t = a0 + (a1 - a0) * i / n;
            const rxyzcoord_record q = i == n ? to : rxyzcoord_record{c.x + radius * std::cos(t),
                                                                       c.y + radius * std::sin(t), from.z};
            g.stock->Sweep(framed(p), framed(q));
            p = q;
        }
    }
}


bool CMachContourZeza::StockLeftBy(const CContour& shape, CContour& stock)
{
    stock.Copy(GetContour());
    rxyzcoord_record s{}, e{};
    return shape.GetStartPoint(s) && shape.GetEndPoint(e) && stock.ReplaceSection(s, e, shape) != 0;
}

void CMachContourZeza::AddRapidXZ(double z, double x)
{
    namespace d = detail_ContourTurningRapidGuard;
    // The approach's rapids are one way, made once it is known whole.
    if (CollectApproachRapid(z, x))
        return;
    RapidGuard* g = m_pRapidGuard.get();
    if (g == nullptr) {
        CMachiningData::AddRapidXZ(z, x);
        return;
    }
    const rxyzcoord_record target{z, x, 0.0};
    // A descent of the guard is only a way to a point the tool now leaves
    // again by rapid; a rapid is taken back when this one returns along it.
    if (g->lastIsDescent || d::Returns(g->lastFrom, g->lastTo, GetCurrentPosition(), target))
        TakeBackLastWay(*g);
    if (d::SamePoint(GetCurrentPosition(), target))
        return;
    // The feeds round the stock cut nothing of the area.
    if (!g->cutting)
        g->cutting = d::CuttingMotions(GetCurrentList()) > g->ownFeeds;
    const CContour& stock = g->cutting ? g->after : g->before;
    const int code = m_nOrientationCode;
    const double tolerance = std::max(GetGeometryTolerance(), 5e-4);
    // The swept stock is sampled: it speaks only of stock that stands well
    // above the sampling's error (levels still to come), the exact stock
    // of everything else.
    SweepStockSoFar(*g);
    const StockTop& swept = *g->stock;
    auto meets = [&](const rxyzcoord_record& p, const rxyzcoord_record& q) {
        if (InsertDepthAlong(g->insert, {p, q}, stock, code) > tolerance)
            return true;
        rxyzcoord_record fp = p, fq = q;
        OrientPoint(code, 1, fp);
        OrientPoint(code, 1, fq);
        return swept.DepthAlong(fp, fq) > StockTop::kSampled;
    };
    CCLRecordList& list = GetCurrentList() != nullptr ? *GetCurrentList() : GetMainList();
    auto rapid = [&](const rxyzcoord_record& to) {
        if (g->last != nullptr && !g->lastIsDescent &&
            d::Returns(g->lastFrom, g->lastTo, GetCurrentPosition(), to))
            TakeBackLastWay(*g);
        if (d::SamePoint(GetCurrentPosition(), to))
            return;
        const rxyzcoord_record from = GetCurrentPosition();
        const std::size_t before = list.GetCount();
        CMachiningData::AddRapidXZ(to.x, to.y);
        if (list.GetCount() == before + 1)
            NoteLastWay(*g, list, from, false);
    };
    const rxyzcoord_record a = GetCurrentPosition();
    if (!meets(a, target)) {
        rapid(target);
        return;
    }
    rxyzcoord_record fa = a, fb = target;
    OrientPoint(code, 1, fa);
    OrientPoint(code, 1, fb);
    const double level = d::ClearLevel(g->insert, stock, swept, code, fa, fb, g->clearance);
    if (level == std::numeric_limits<double>::lowest()) {
        rapid(target);
        return;
    }
    auto drawing = [&](rxyzcoord_record p) {
        OrientPoint(code, 2, p);
        return p;
    };
    auto moveTo = [&](const rxyzcoord_record& framePoint, bool descent, bool feed) {
        const rxyzcoord_record from = GetCurrentPosition();
        const rxyzcoord_record to = drawing(framePoint);
        if (feed || meets(from, to)) {
            // The approach makes the tool change at its end, after this
            // way round: the feeds from here on wait for it.
            if (g->heldIn == nullptr && !d::HasToolChange(list)) {
                g->heldIn = &list;
                g->heldFrom = list.GetCount();
            }
            const std::size_t before = list.GetCount();
            CMachiningData::AddLinearXZ(to.x, to.y);
            ++g->ownFeeds;
            if (list.GetCount() == before + 1 && descent)
                NoteLastWay(*g, list, from, true);
            else
                g->last = nullptr;
        } else
            rapid(to);
    };
    // Facing, the part can stand over the tool's way up or down (a
    // diameter over a back taper, a collar before the section): straight
    // along the frame's y the insert would run through it. The tool leaves
    // along the level it stands on, the way its cut came, out past the
    // blank, and comes in along the level of its target.
    const double sideX = m_AreaBox[1] + m_dFrameClearanceX;
    const bool upThroughPart = fa.y < level && EntersThePart({fa, {fa.x, level, 0.0}});
    const bool downThroughPart = fb.y < level && EntersThePart({{fb.x, level, 0.0}, fb});
    // Under the part (a face looking away from the raw material) the way
    // up runs over the part however it clears it: the tool goes round.
    const bool round = upThroughPart || downThroughPart || (m_bAreaUnderThePart && (fa.y < level || fb.y < level));
    // Along the level itself, out past the blank (the tool's position after
    // the operation), the way is the level's own.
    if (round && std::fabs(fa.y - fb.y) < GetGeometryTolerance() &&
        fb.x > fa.x && !EntersThePart({fa, fb})) {
        moveTo(fb, false, false);
        return;
    }
    if (round && sideX > fb.x - GetGeometryTolerance() &&
        sideX > fa.x - GetGeometryTolerance() &&
        !EntersThePart({fa, {sideX, fa.y, 0.0}}) && !EntersThePart({{sideX, fb.y, 0.0}, fb})) {
        moveTo({sideX, fa.y, 0.0}, false, false);
        moveTo({sideX, fb.y, 0.0}, false, false);
        // Under the part the way back in is a descent: a retract the tool
        // leaves again straight out along its level needs none.
        moveTo(fb, m_bAreaUnderThePart, false);
        return;
    }
    if (fa.y < level) {
        // Straight up out of the stock: at feed only as far as stock stands
        // over the insert (the sliver its edge, leaning back from a wall,
        // leaves along it), the rest of the way at rapid.
        const rxyzcoord_record up{fa.x, level, 0.0};
        const double rise = swept.RiseToClear(fa);
        const rxyzcoord_record clear{fa.x, fa.y + rise + StockTop::kSampled, 0.0};
        if (rise > 0.0 && clear.y < level && !meets(drawing(clear), drawing(up)))
            moveTo(clear, false, true);
        moveTo(up, false, false);
    }
    rapid(drawing({fb.x, std::max(fb.y, level), 0.0}));
    if (fb.y < level)
        moveTo(fb, true, false);
}

void CMachContourZeza::AddLinearXZ(double z, double x)
{
    namespace d = detail_ContourTurningRapidGuard;
    ResolveApproach();
    RapidGuard* g = m_pRapidGuard.get();
    // A feed straight back up the way the guard came down ends where the
    // descent need not have gone.
    if (g != nullptr && g->lastIsDescent &&
        d::Returns(g->lastFrom, g->lastTo, GetCurrentPosition(), {z, x, 0.0}))
        TakeBackLastWay(*g);
    // A feed that ends where the tool stands moves nothing.
    const rxyzcoord_record c = GetCurrentPosition();
    const double tol = GetGeometryTolerance();
    if (g != nullptr && (std::fabs(c.x - z) >= tol || std::fabs(c.y - x) >= tol))
        g->last = nullptr;
    CMachiningData::AddLinearXZ(z, x);
}

void CMachContourZeza::NoteLastWay(RapidGuard& g, CCLRecordList& list, const rxyzcoord_record& from,
                                   bool descent)
{
    const bool afterRapid = g.last != nullptr && !g.lastIsDescent && g.lastIn == &list;
    g.beforeDescent = descent && afterRapid ? g.last : nullptr;
    g.beforeDescentFrom = g.lastFrom;
    g.last = list.GetTail();
    g.lastIn = &list;
    g.lastFrom = from;
    g.lastTo = GetCurrentPosition();
    g.lastIsDescent = descent;
}

void CMachContourZeza::TakeBackLastWay(RapidGuard& g)
{
    namespace d = detail_ContourTurningRapidGuard;
    const CCLRecord* last = g.last;
    const bool descent = g.lastIsDescent;
    g.last = nullptr;
    g.lastIsDescent = false;
    CCLRecordList& current = GetCurrentList() != nullptr ? *GetCurrentList() : GetMainList();
    if (last == nullptr || g.lastIn != &current || !d::SamePoint(g.lastTo, GetCurrentPosition()))
        return;
    const std::size_t at = d::LastMotionAt(current, last);
    if (at == static_cast<std::size_t>(-1))
        return;
    current.Records().erase(current.Records().begin() + static_cast<std::ptrdiff_t>(at));
    if (descent)
        --g.ownFeeds;
    if (g.heldIn == &current && g.heldFrom >= current.GetCount())
        g.heldIn = nullptr;
    SetCurrentPosition(g.lastFrom);
    if (descent && g.beforeDescent != nullptr) {
        g.lastTo = g.lastFrom;
        g.lastFrom = g.beforeDescentFrom;
        g.last = g.beforeDescent;
    }
    g.beforeDescent = nullptr;
}

void CMachContourZeza::AddToolChange(double feed, double secondValue, int outputToolNumber,
                                     int spindleDirection, int coolant)
{
    ResolveApproach();
    CMachiningData::AddToolChange(feed, secondValue, outputToolNumber, spindleDirection, coolant);
    RapidGuard* g = m_pRapidGuard.get();
    if (g == nullptr || g->heldIn == nullptr)
        return;
    auto& records = g->heldIn->Records();
    if (g->heldFrom < records.size() && records.back()->GetType() == CL_TOOL_CHANGE)
        std::rotate(records.begin() + static_cast<std::ptrdiff_t>(g->heldFrom), records.end() - 1,
                    records.end());
    g->heldIn = nullptr;
}
