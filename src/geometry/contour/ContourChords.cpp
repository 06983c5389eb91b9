#include "geometry/contour/ContourChords.h"

#include <algorithm>
#include <cmath>

#include "geometry/contour/Contour.h"
#include "geometry/entities/CTavArc.h"

std::vector<ContourChord> ChordsOfContour(const CContour& contour, double sagitta)
{
    // The angles of the turning checks' arcs, with which their stored
    // traces were made.
    constexpr double kPi = 3.141592653;
    constexpr double kDegreesToRadians = 0.017453292516666667;
    std::vector<ContourChord> out;
    for (const auto& member : contour.GetMemberList().Entities()) {
        if (!member || member->IsDeleted())
            continue;
        if (member->GetType() == ENTITY_LINE) {
            rxyzcoord_record a{}, b{};
            member->GetStartPoint(a);
            member->GetEndPoint(b);
            out.emplace_back(a, b);
        } else if (member->GetType() == ENTITY_ARC) {
            const arctype_record& arc = static_cast<const CTavArc&>(*member).GetArcData();
            const double unit = arc.unit == GL_ARC_UNIT_DEGREES ? kDegreesToRadians : 1.0;
            const double a0 = arc.start_angle * unit;
            double a1 = arc.end_angle * unit;
            while (a1 < a0)
                a1 += 2.0 * kPi;
            const double step = arc.radius > sagitta ? 2.0 * std::acos(1.0 - sagitta / arc.radius) : 1.0;
            const int n = std::clamp(static_cast<int>(std::ceil((a1 - a0) / step)), 1, 4096);
            rxyzcoord_record prev{arc.cx + arc.radius * std::cos(a0), arc.cy + arc.radius * std::sin(a0), 0.0};
            for (int i = 1; i <= n; ++i) {
                const double a = a0 + (a1 - a0) * i / n;
                const rxyzcoord_record next{arc.cx + arc.radius * std::cos(a), arc.cy + arc.radius * std::sin(a),
                                            0.0};
                out.emplace_back(prev, next);
                prev = next;
            }
        }
    }
    return out;
}
