// The rapids of the contour and along-part generations kept clear of the
// stock: an area that ends inside the stock may have stock standing prouder
// beside it than the blank section its positions are taken from.
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "geometry/drawing/OrientTransforms.h"
#include "geometry/math/MathCore.h"
#include "machining/framework/cl/CCLRecord.h"
#include "machining/framework/cl/CCLRecordList.h"
#include "machining/turning/CMachContourZeza.h"
#include "machining/turning/InsertIntrusion.h"
#include "machining/turning/TurningOperationSupport.h"

struct CMachContourZeza::RapidGuard {
    std::vector<rxyzcoord_record> insert;  // drawing frame, about the reference point
    CContour before;
    CContour after;
    double clearance = 0.0;
    bool cutting = false;
    int ownFeeds = 0;  // the feeds this guard added in and out of the stock
    // Where in the list the guard's first feed before the operation's tool
    // change went; the tool change goes there once it is made.
    CCLRecordList* heldIn = nullptr;
    std::size_t heldFrom = 0;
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
double ClearLevel(const std::vector<rxyzcoord_record>& insert, const CContour& stock, int code,
                  const rxyzcoord_record& a, const rxyzcoord_record& b, double clearance)
{
    double minX = 1e300, maxX = -1e300, minY = 1e300;
    for (rxyzcoord_record k : insert) {
        OrientPoint(code, 1, k);
        minX = std::min(minX, k.x);
        maxX = std::max(maxX, k.x);
        minY = std::min(minY, k.y);
    }
    const double reach = ReachBetween(stock, code, std::min(a.x, b.x) + minX, std::max(a.x, b.x) + maxX);
    if (reach == std::numeric_limits<double>::lowest())
        return reach;
    return reach - minY + clearance;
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
    if (guard->insert.size() < 3)
        guard.reset();
    m_pRapidGuard = guard;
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
    RapidGuard* g = m_pRapidGuard.get();
    if (g == nullptr) {
        CMachiningData::AddRapidXZ(z, x);
        return;
    }
    // The feeds round the stock cut nothing of the area.
    if (!g->cutting)
        g->cutting = d::CuttingMotions(GetCurrentList()) > g->ownFeeds;
    const CContour& stock = g->cutting ? g->after : g->before;
    const int code = m_nOrientationCode;
    const double tolerance = std::max(GetGeometryTolerance(), 5e-4);
    auto meets = [&](const rxyzcoord_record& p, const rxyzcoord_record& q) {
        return InsertDepthAlong(g->insert, {p, q}, stock, code) > tolerance;
    };
    const rxyzcoord_record a = GetCurrentPosition();
    const rxyzcoord_record b{z, x, 0.0};
    if (!meets(a, b)) {
        CMachiningData::AddRapidXZ(z, x);
        return;
    }
    rxyzcoord_record fa = a, fb = b;
    OrientPoint(code, 1, fa);
    OrientPoint(code, 1, fb);
    const double level = d::ClearLevel(g->insert, stock, code, fa, fb, g->clearance);
    if (level == std::numeric_limits<double>::lowest()) {
        CMachiningData::AddRapidXZ(z, x);
        return;
    }
    auto drawing = [&](rxyzcoord_record p) {
        OrientPoint(code, 2, p);
        return p;
    };
    CCLRecordList& list = GetCurrentList() != nullptr ? *GetCurrentList() : GetMainList();
    auto moveTo = [&](const rxyzcoord_record& framePoint) {
        const rxyzcoord_record from = GetCurrentPosition();
        const rxyzcoord_record to = drawing(framePoint);
        if (meets(from, to)) {
            // The approach makes the tool change at its end, after this
            // way round: the feeds from here on wait for it.
            if (g->heldIn == nullptr && !d::HasToolChange(list)) {
                g->heldIn = &list;
                g->heldFrom = list.GetCount();
            }
            AddLinearXZ(to.x, to.y);
            ++g->ownFeeds;
        } else
            CMachiningData::AddRapidXZ(to.x, to.y);
    };
    if (fa.y < level)
        moveTo({fa.x, level, 0.0});
    const rxyzcoord_record across = drawing({fb.x, std::max(fb.y, level), 0.0});
    CMachiningData::AddRapidXZ(across.x, across.y);
    if (fb.y < level)
        moveTo(fb);
}

void CMachContourZeza::AddToolChange(double feed, double secondValue, int outputToolNumber,
                                     int spindleDirection, int coolant)
{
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
