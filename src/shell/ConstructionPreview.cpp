/*
 * Asks the arc, circle and Modify object rules in turn, stopping at the first that makes an arc,
 * then strokes that arc as straight segments converted to the view's logical points.
 */
#include <algorithm>
#include <cmath>

#include "commands/ArcCommands.h"
#include "commands/CircleCommands.h"
#include "commands/ModifyObject.h"
#include "shell/ConstructionCommands.h"

namespace constructioncommands {

void DrawArcPreview(CTAVOView& view, platform::DeviceContext* dc, const rxyzcoord_record& to)
{
    if (dc == nullptr)
        return;
    ViewCommandHost& host = view.CommandHost();
    const int command = view.m_nCurrentCommand;
    arctype_record arc;
    int made = arccommands::ArcRule(host, view.m_ptAnchor, to, arc);
    if (made == 0)
        made = circlecommands::CircleRule(host, to, arc);
    // Modify object: the arc as the reshape would make it.
    if (made == 0)
        made = modifyobject::PreviewArc(host, to, arc);
    CPoint a, b;
    if (command != circlecommands::kCircle2Points && command != circlecommands::kCircle3Points) {
        view.UCtoLP(view.m_ptAnchor, &a);
        view.UCtoLP(to, &b);
        dc->MoveTo(a);
        dc->LineTo(b);
    }
    // The anchor line is already drawn by now, so it shows even without an arc. The negated
    // comparison also turns away a NaN radius.
    if (made == 0 || !(arc.radius > 0.0) || !std::isfinite(arc.radius))
        return;
    double start = arc.start_angle, end = arc.end_angle;
    // The sweep runs upward from start: 350 to 10 becomes 350 to 370, and equal angles give a full
    // circle.
    while (end <= start)
        end += 360.0;
    const int segments = std::max(view.GetArcResolution(), 4);
    for (int i = 0; i <= segments; ++i) {
        const double t = (start + (end - start) * i / segments) * 3.141592653 / 180.0;
        view.UCtoLP(arc.cx + arc.radius * std::cos(t), arc.cy + arc.radius * std::sin(t), arc.cz, &b);
        if (i == 0)
            dc->MoveTo(b);
        else
            dc->LineTo(b);
    }
}

}  // namespace constructioncommands
