#include "machining/turning/ContourTurningEdit.h"

#include <cmath>

#include "geometry/contour/Contour.h"
#include "machining/turning/TurningGeometry.h"

namespace detail_ContourTurningEdit {

constexpr double kSlack = 1e-05;

bool StepIsMonotonic(const rxyzcoord_record& from, const rxyzcoord_record& to)
{
    return to.x <= from.x + kSlack && to.y >= from.y - kSlack;
}

}  // namespace detail_ContourTurningEdit

int TranslateContourEntities(CContour& contour, double dx, double dy)
{
    using namespace turning_geometry;
    if ((dx == 0.0 && dy == 0.0) || contour.GetMemberCount() == 0)
        return 0;
    auto& list = contour.GetMemberList().Entities();
    CTavEntity* last = list.back().get();
    for (auto& owned : list) {
        CTavEntity& e = *owned;
        if (IsArc(e)) {
            auto& arc = static_cast<CTavArc&>(e);
            arctype_record data = arc.GetArcData();
            data.cx += dx;
            data.cy += dy;
            arc.SetArcData(data);
        } else if (IsLine(e)) {
            auto& line = static_cast<CTavLine&>(e);
            rxyzcoord_record s = line.StartPoint();
            rxyzcoord_record t = line.EndPoint();
            const bool parallel = IsEqual(s.y, t.y);
            s.x += dx;
            s.y += dy;
            t.y += dy;
            if (&e != last || !parallel)
                t.x += dx;
            line.SetStartPoint(s.x, s.y, s.z);
            line.SetEndPoint(t.x, t.y, t.z);
        }
    }
    return 1;
}

int OffsetContourEntities(CContour& contour, double distance, int side)
{
    if (contour.GetMemberCount() == 0 || distance == 0.0)
        return 0;
    if (distance < 0.00001)
        return 1;
    contour.Offset(distance, side, 0, 0, 255, 0);
    if (contour.FindSelfIntersections())
        contour.RemoveLoops();
    contour.TrimOffsetEnds(distance, CContour::CMD_CONTOUR_TURN);
    return 1;
}

int IsMonotonicProfile(const CContour& contour)
{
    using namespace turning_geometry;
    namespace d = detail_ContourTurningEdit;
    for (const auto& owned : contour.GetMemberList().Entities()) {
        const CTavEntity& e = *owned;
        const rxyzcoord_record s = StartOf(e);
        const rxyzcoord_record t = EndOf(e);
        if (!d::StepIsMonotonic(s, t))
            return 0;
        if (IsArc(e)) {
            // An arc that bulges beyond its ends turns back somewhere.
            rxyzcoord_record lower, upper;
            e.GetMinCorner(lower);
            e.GetMaxCorner(upper);
            if (upper.x > s.x + d::kSlack || lower.x < t.x - d::kSlack ||
                lower.y < s.y - d::kSlack || upper.y > t.y + d::kSlack)
                return 0;
        }
    }
    return 1;
}
