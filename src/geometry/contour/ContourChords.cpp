#include "geometry/contour/ContourChords.h"

#include <algorithm>
#include <cmath>

#include "geometry/contour/Contour.h"
#include "geometry/drawing/CMemberListHolder.h"
#include "geometry/entities/CTavArc.h"

namespace detail_ContourChords {

// The angles of the turning checks' arcs, with which their stored traces
// were made.
constexpr double kPi = 3.141592653;
constexpr double kDegreesToRadians = 0.017453292516666667;

void AppendChords(const CEntityList& members, double sagitta, std::vector<ContourChord>& out)
{
    for (const auto& member : members.Entities()) {
        if (!member || member->IsDeleted())
            continue;
        const int type = member->GetType();
        if (type == ENTITY_LINE) {
            rxyzcoord_record a{}, b{};
            member->GetStartPoint(a);
            member->GetEndPoint(b);
            out.emplace_back(a, b);
        } else if (type == ENTITY_ARC) {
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
        } else if (type == ENTITY_UNDERCUT || type == ENTITY_SHAPE) {
            // An undercut or a shape drawn into the profile is a stretch of
            // it made of members of its own. Passed over, the profile had a
            // gap there, and a point under the gap was taken for one inside
            // or outside the part by the chords on either side of it.
            if (auto* holder = dynamic_cast<CMemberListHolder*>(const_cast<CTavEntity*>(member.get())))
                AppendChords(holder->GetMemberList(), sagitta, out);
        }
    }
}

}  // namespace detail_ContourChords

std::vector<ContourChord> ChordsOfContour(const CContour& contour, double sagitta)
{
    std::vector<ContourChord> out;
    detail_ContourChords::AppendChords(contour.GetMemberList(), sagitta, out);
    return out;
}
