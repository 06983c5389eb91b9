#include "machining/motions/ContourShift.h"

#include "geometry/contour/Contour.h"
#include "geometry/entities/CTavArc.h"
#include "geometry/entities/CTavLine.h"
#include "geometry/math/MathCore.h"

int TranslateContourEntities(CContour& contour, double dx, double dy) {
    if ((dx == 0.0 && dy == 0.0) || contour.GetMemberCount() == 0) return 0;
    auto& members = contour.GetMemberList().Entities();
    std::size_t index = 0;
    const std::size_t last = members.size() - 1;
    for (auto& member : members) {
        const bool isLast = index++ == last;
        if (auto* arc = dynamic_cast<CTavArc*>(member.get())) {
            arctype_record data = arc->GetArcData();
            data.cx += dx;
            data.cy += dy;
            arc->SetArcData(data);
        } else if (auto* line = dynamic_cast<CTavLine*>(member.get())) {
            double x1, y1, z1, x2, y2, z2;
            line->GetLineData(x1, y1, z1, x2, y2, z2);
            // A closing line along the first axis keeps its end there: the
            // face it ends on does not move along the axis.
            const bool keepEndX = isLast && IsEqual(y1, y2);
            line->SetLineData(x1 + dx, y1 + dy, z1, keepEndX ? x2 : x2 + dx, y2 + dy, z2);
        }
    }
    return 1;
}

int OffsetContourEntities(CContour& contour, double distance, int side) {
    if (contour.GetMemberCount() == 0 || distance == 0.0) return 0;
    if (distance < 0.00001) return 1;
    contour.Offset(distance, side, 0, 0, 255, 0);
    if (contour.FindSelfIntersections() != 0) contour.RemoveLoops();
    contour.TrimOffsetEnds(distance, CContour::TurningCut::Turn);
    return 1;
}
