#include "commands/patterns/ui/PatternPictures.h"

#include <QApplication>
#include <QPainter>

#include <cmath>
#include <string>
#include <vector>

#include "commands/patterns/ui/CPPArcEqualDlg.h"
#include "commands/patterns/ui/CPPArcUnEqualDlg.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/PictureControl.h"
#include "platform/ui/Sketch.h"

namespace detail_PatternPictures {

using platform::Sketch;

constexpr double kPi = 3.14159265358979323846;
constexpr double kHole = 4.0;

QPointF Dir(double degrees)
{
    const double r = degrees * kPi / 180.0;
    return {std::cos(r), -std::sin(r)};
}

// The centre with its axes, the arc of the holes and the holes at the angles.
void Holes(Sketch& s, QPointF c, double radius, const std::vector<double>& angles)
{
    s.CentreLine(c - QPointF(8, 0), c + QPointF(radius + 14, 0));
    s.CentreLine(c + QPointF(0, 8), c - QPointF(0, radius + 10));
    s.Arc(c, radius, angles.front() - 8, angles.back() - angles.front() + 16);
    for (double a : angles) {
        const QPointF p = c + Dir(a) * radius;
        s.Circle(p, kHole);
        s.CentreLine(p - Dir(a) * (kHole + 3), p + Dir(a) * (kHole + 3));
    }
}

// An angle turned from `start` by `span`, its letter outside the arc.
void Angle(Sketch& s, QPointF vertex, double radius, double start, double span,
           const std::string& text, bool highlighted = false)
{
    s.AngleDimension(vertex, radius, start, span, "", highlighted);
    s.RadiusDimension(vertex + Dir(start + span / 2.0) * (radius + 8.0), 0.0, 0.0, text, highlighted);
}

// Equally spaced: the first hole's angle from the X axis, the pitch between
// two neighbours, the last hole's angle and the number of holes.
void ArcEqual(Sketch& s, int field)
{
    const QPointF c(34, 88);
    const double radius = 72, first = 20, pitch = 22;
    const int count = 4;
    std::vector<double> angles;
    for (int k = 0; k < count; ++k) angles.push_back(first + pitch * k);
    Holes(s, c, radius, angles);
    s.RadiusDimension(c, radius, first + pitch * 2.5, "R", field == CPPArcEqualDlg::IDC_RADIUS);
    Angle(s, c, 30, 0, first, "A1", field == CPPArcEqualDlg::IDC_FIRST_ANGLE);
    Angle(s, c, 50, 0, angles.back(), "An", field == CPPArcEqualDlg::IDC_LAST_ANGLE);
    Angle(s, c, radius + 8, first, pitch, "P", field == CPPArcEqualDlg::IDC_PITCH);
    s.Label({136, 12}, "n = 4", field == CPPArcEqualDlg::IDC_NUMBER);
}

// Unequally spaced: the first hole's angle and the pitches P1, P2 ... from
// each hole to the next.
void ArcUnEqual(Sketch& s, int field)
{
    const QPointF c(34, 88);
    const double radius = 72;
    const std::vector<double> angles = {20, 44, 58, 86};
    Holes(s, c, radius, angles);
    s.RadiusDimension(c, radius, 70, "R", field == CPPArcUnEqualDlg::IDC_RADIUS);
    Angle(s, c, 36, 0, angles.front(), "A1", field == CPPArcUnEqualDlg::IDC_FIRST_ANGLE);
    for (std::size_t k = 1; k < angles.size(); ++k)
        Angle(s, c, radius + 8, angles[k - 1], angles[k] - angles[k - 1], "P" + std::to_string(k));
}

}  // namespace detail_PatternPictures

namespace patternui {

bool PaintPatternPicture(QPainter& painter, const QRect& area, int bitmapId, int field)
{
    if (area.isEmpty() || (bitmapId != kArcEqualPicture && bitmapId != kArcUnEqualPicture))
        return false;
    painter.save();
    painter.setClipRect(area);
    platform::Sketch sketch(painter, area, 160.0, 100.0);
    sketch.Fill();
    if (bitmapId == kArcEqualPicture)
        detail_PatternPictures::ArcEqual(sketch, field);
    else
        detail_PatternPictures::ArcUnEqual(sketch, field);
    painter.restore();
    return true;
}

platform::PictureControl* AddPatternPicture(platform::Dialog& dialog, int bitmapId, QSize size)
{
    platform::Dialog* owner = &dialog;
    auto* control = new platform::PictureControl(
        [owner](QPainter& painter, const QRect& area, int id) {
            PaintPatternPicture(painter, area, id, owner->GetHighlightedControl());
        },
        size);
    control->SetBitmap(bitmapId);
    dialog.AddControl(bitmapId, control);
    // The highlighted dimension follows the field the user is in.
    QObject::connect(qApp, &QApplication::focusChanged, control, [control] { control->update(); });
    return control;
}

}  // namespace patternui
