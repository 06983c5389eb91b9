#include "tools/selection/ui/ToolPictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QSizePolicy>

#include <cmath>

#include "platform/base/Folders.h"
#include "platform/base/StringTable.h"
#include "platform/ui/ClipControl.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Sketch.h"

namespace detail_ToolPictures {

using platform::Sketch;

enum class Turning { Cw, Ccw, Stop };

// Half of an ellipse round a rotating body, on the side towards the viewer,
// with the arrow head where the surface goes: the turn made visible.
void TurnArrow(QPainter& p, const Sketch& s, const QRectF& ellipse, double startDeg, double spanDeg)
{
    const QRectF pixels(s.Map(ellipse.topLeft()), s.Map(ellipse.bottomRight()));
    QPainterPath path;
    path.arcMoveTo(pixels, startDeg);
    path.arcTo(pixels, startDeg, spanDeg);
    p.setPen(QPen(Sketch::kHighlight, 2.0));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    // The head: along the arc's last piece.
    const QPointF end = path.pointAtPercent(1.0);
    const QPointF before = path.pointAtPercent(0.9);
    QPointF u = end - before;
    const double length = std::hypot(u.x(), u.y());
    if (length < 1e-9) return;
    u /= length;
    const QPointF n(-u.y(), u.x());
    const double head = 6.0;
    p.setPen(QPen(Sketch::kHighlight, 1.0));
    p.setBrush(Sketch::kHighlight);
    p.drawPolygon(QPolygonF({end + u * 2.0, end - u * head + n * head * 0.45, end - u * head - n * head * 0.45}));
}

// The lathe's spindle from the front: headstock, chuck and work, the axis
// along the screen. Turning clockwise as seen from the headstock (M03), the
// side of the work towards the viewer goes down.
void DrawLatheSpindle(QPainter& p, Sketch& s, Turning turning)
{
    s.Area({{4, 18}, {24, 18}, {24, 82}, {4, 82}});
    s.Tool({{24, 26}, {34, 26}, {34, 74}, {24, 74}});
    s.Area({{34, 38}, {88, 38}, {88, 62}, {34, 62}});
    s.CentreLine({2, 50}, {98, 50});
    const QRectF round(56, 28, 16, 44);  // the turn drawn round the work
    if (turning == Turning::Cw)
        TurnArrow(p, s, round, 80, -160);
    else if (turning == Turning::Ccw)
        TurnArrow(p, s, round, -80, 160);
    const char* label = turning == Turning::Cw ? "CW" : turning == Turning::Ccw ? "CCW" : "Stop";
    if (turning == Turning::Stop) {
        // The stop sign: a square on the work.
        p.setPen(QPen(Sketch::kHighlight, 1.0));
        p.setBrush(Sketch::kHighlight);
        p.drawRect(QRectF(s.Map({56, 42}), s.Map({68, 58})));
    }
    s.Label({70, 90}, label, true);
}

// A vertical milling spindle from the front, the cutter pointing down to the
// work. Turning clockwise as seen from the spindle (M03), the cutter's side
// towards the viewer goes to the left.
void DrawMillingSpindle(QPainter& p, Sketch& s, Turning turning)
{
    s.Area({{30, 2}, {70, 2}, {70, 20}, {30, 20}});
    s.Tool({{43, 20}, {57, 20}, {57, 76}, {43, 76}});
    for (double y = 34; y < 74; y += 10) s.Line({43, y + 6}, {57, y});
    s.Area({{6, 82}, {94, 82}, {94, 98}, {6, 98}});
    s.CentreLine({50, 0}, {50, 82});
    const QRectF round(32, 40, 36, 12);
    if (turning == Turning::Cw)
        TurnArrow(p, s, round, -10, -160);
    else
        TurnArrow(p, s, round, -170, 160);
    s.Label({82, 40}, turning == Turning::Cw ? "CW" : "CCW", true);
}

}  // namespace detail_ToolPictures

namespace toolselection_ui {

namespace dtp = detail_ToolPictures;

bool PaintToolPicture(QPainter& painter, const QRect& area, int bitmapId)
{
    if (area.isEmpty()) return false;
    const bool lathe = bitmapId == 25526 || bitmapId == 25535 || bitmapId == 25527;
    const bool milling = bitmapId == 25530 || bitmapId == 25531;
    if (!lathe && !milling) return false;
    painter.save();
    painter.setClipRect(area);
    platform::Sketch s(painter, area);
    s.Fill();
    // The lathe's clip names are those of the turn as the chuck's face shows
    // it: direction CW plays "_T_CCW"; the still shows the direction chosen.
    switch (bitmapId) {
    case 25526: dtp::DrawLatheSpindle(painter, s, dtp::Turning::Cw); break;
    case 25535: dtp::DrawLatheSpindle(painter, s, dtp::Turning::Ccw); break;
    case 25527: dtp::DrawLatheSpindle(painter, s, dtp::Turning::Stop); break;
    case 25530: dtp::DrawMillingSpindle(painter, s, dtp::Turning::Cw); break;
    default: dtp::DrawMillingSpindle(painter, s, dtp::Turning::Ccw); break;
    }
    painter.restore();
    return true;
}

platform::ClipControl* AddSpindleClip(platform::Dialog& dialog, int controlId)
{
    auto* control = new platform::ClipControl(
        [](QPainter& painter, const QRect& area, int bitmapId) { PaintToolPicture(painter, area, bitmapId); },
        QSize(80, 60));
    // A small sign beside the buttons, not stretched with its group.
    control->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    dialog.AddControl(controlId, control);
    return control;
}

std::string ShowSpindleClip(platform::Dialog& dialog, int controlId, unsigned clipStringId)
{
    auto* control = dynamic_cast<platform::ClipControl*>(dialog.GetDlgItem(controlId));
    const std::string name = clipStringId != 0 ? platform::LoadString(clipStringId) : std::string();
    if (name.empty()) {
        if (control != nullptr) control->Close();
        return std::string();
    }
    std::string folder;
    platform::GetAppDirectory(folder);
    const std::string file = platform::ClipFile(folder, name);
    if (control != nullptr) control->Show(file, static_cast<int>(clipStringId));
    return file;
}

}  // namespace toolselection_ui
