#include "commands/undercuts/ui/UndercutDimensionPicture.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <functional>

#include "commands/undercuts/ui/UndercutPictures.h"
#include "geometry/objects/undercuts/CTavUndercut.h"

namespace detail_UndercutDimensionPicture {

using Mark = UndercutDimensionMark;

constexpr int kD3 = 13;
constexpr double kPi = 3.14159265358979323846;
const QColor kDimension(0, 220, 255);

// D3 has no picture script: the single arc it cuts into the line, in the
// frame of D4's sketch.
constexpr const char* kD3Sketch =
    "D3 UNDERCUT_BEGIN LINE 223.185 74.256 142.724 74.256 ARC 114.44 84.256 30 199.47 340.53 "
    "LINE 5.695 74.256 86.156 74.256 UNDERCUT_END";

Mark Aligned(double x1, double y1, double x2, double y2, const char* label)
{
    return {Mark::Aligned, x1, y1, x2, y2, 0, label};
}
Mark Radius(int element, const char* label) { return {Mark::Radius, double(element), 0, 0, 0, 0, label}; }
Mark Angle(double x, double y, double from, double to, double r, const char* label)
{
    return {Mark::Angle, x, y, from, to, r, label};
}
Mark Leader(double lx, double ly, double tx, double ty, const char* label)
{
    return {Mark::Leader, lx, ly, tx, ty, 0, label};
}

// The dimensions of each type on its sketch, named as its fields.
std::vector<Mark> MarksOf(int type)
{
    switch (type) {
    case 0:  // S1: R1 between the face and the bottom, R2 at the flank's foot
        return {Aligned(60, 80, 178, 80, "L1"), Aligned(205, 68, 205, 40, "Depth D1"),
                Angle(178, 68, 180, 225, 18, "A1"), Radius(5, "R1"), Radius(3, "R2"),
                Leader(120, 20, 120, 40, "Diameter D2")};
    case 1:  // S2
        return {Aligned(60, 80, 178, 80, "L1"), Aligned(52.29, 30, 60, 30, "L2"),
                Aligned(205, 68, 205, 40, "Depth D1"), Angle(178, 68, 180, 225, 18, "A1"),
                Angle(60, 91.84, 257, 270, 24, "A2"), Radius(3, "R1"), Radius(5, "R2"),
                Leader(120, 20, 120, 40, "Diameter D2")};
    case 2:  // S3
        return {Aligned(160, 70, 160, 14.14, "Depth D1"), Angle(130, 70, 180, 243.5, 18, "A1"),
                Radius(3, "R1"), Leader(86, -2, 86, 14.14, "Diameter D2")};
    case 3:  // S4
        return {Aligned(69.94, 60, 80, 60, "L2"), Aligned(140, 20, 140, 9.94, "Depth D1"),
                Radius(2, "R1"), Leader(92, -8, 92, 9.94, "Diameter D2")};
    case 4:  // S5
        return {Aligned(60, 8, 130, 8, "L1"), Aligned(60, 95, 70, 95, "L2"), Aligned(45, 20, 45, 80, "L3"),
                Aligned(180, 30, 180, 20, "Depth D1"), Radius(2, "R1"), Radius(4, "R2"), Radius(6, "R3"),
                Leader(100, -4, 100, 20, "Diameter D2")};
    case 5:  // S6
        return {Aligned(70, 8, 160, 8, "L1"), Aligned(49.5, 95, 70, 95, "L2"),
                Aligned(190, 30, 190, 20, "Depth D1"), Radius(2, "R1"), Radius(4, "R2"),
                Leader(110, -4, 110, 20, "Diameter D2")};
    case 6:  // S7
        return {Aligned(70, 8, 150, 8, "L1"), Aligned(50, 95, 70, 95, "L2"),
                Aligned(180, 40, 180, 20, "Depth D1"), Angle(150, 40, 180, 233, 18, "A1"), Radius(3, "R1"),
                Radius(5, "R2"), Leader(100, -4, 100, 20, "Diameter D2")};
    case 7:  // S8
        return {Aligned(60, 8, 130, 8, "L1"), Aligned(180, 30, 180, 20, "Depth D1"), Radius(2, "R1"),
                Radius(4, "R2"), Leader(100, -4, 100, 20, "Diameter D2")};
    case 8:  // S9
        return {Aligned(45, 20, 45, 80, "H1"), Aligned(60, 95, 70, 95, "L2"), Radius(2, "R1"),
                Radius(4, "R2")};
    case 9:  // S10
        return {Aligned(90, 35, 65, 60, "H1"), Aligned(49.8, 95, 75, 95, "L2"),
                Aligned(150, 45, 150, 19.8, "Depth D1"), Angle(100, 45, 180, 225, 18, "A1"),
                Leader(67.5, -4, 67.5, 19.8, "Diameter D2")};
    case 10:  // S11
        return {Aligned(54.4, 95, 75, 95, "L2"), Aligned(150, 45, 150, 23.7, "Depth D1"),
                Angle(100, 45, 180, 214, 20, "A1"), Angle(75, 70, 236.8, 270, 20, "A2"), Radius(3, "R1"),
                Leader(66, 2, 66, 23.7, "Diameter D2")};
    case 11:  // D1
        return {Aligned(51.39, 86, 153.24, 86, "L1"), Aligned(30, 74.26, 30, 31.34, "Depth D1"),
                Angle(153.24, 74.26, 180, 252, 16, "A1"), Angle(61.6, 31.65, 0, 16, 30, "A2"),
                Radius(3, "R1"), Radius(5, "R2"), Leader(110, 15, 110, 45.1, "Diameter D2")};
    case 12:  // D2
        return {Aligned(53.24, 86, 153.2, 86, "L1"), Aligned(30, 74.26, 30, 49.25, "Depth D1"),
                Angle(153.2, 74.26, 180, 220, 18, "A1"), Radius(3, "R1"), Radius(5, "R2"),
                Leader(97, 28, 97, 49.25, "Diameter D2")};
    case kD3:
        return {Aligned(30, 74.26, 30, 54.26, "Depth D1"), Radius(2, "R1"),
                Leader(114.44, 34, 114.44, 54.26, "Diameter D2")};
    case 14:  // D4
        return {Aligned(53.24, 86, 153.23, 86, "L1"), Aligned(30, 74.26, 30, 54.26, "Depth D1"),
                Radius(2, "R1"), Leader(103, 34, 103, 54.26, "Diameter D2")};
    default: return {};
    }
}

rxyzcoord_record Pt(double x, double y) { return {x, y, 0.0}; }

double Rad(double degrees) { return degrees * kPi / 180.0; }

// The arc element's point halfway round and the way out from its centre.
bool ArcMiddle(const std::vector<UndercutPictureElement>& sketch, int element, double& x, double& y, double& angle)
{
    if (element < 1 || element > static_cast<int>(sketch.size()) || !sketch[element - 1].isArc)
        return false;
    const arctype_record& arc = sketch[element - 1].arc;
    double sweep = std::fmod(arc.end_angle - arc.start_angle + 720.0, 360.0);
    if (sweep < 1e-9)
        sweep = 360.0;
    angle = Rad(arc.start_angle + sweep / 2.0);
    x = arc.cx + arc.radius * std::cos(angle);
    y = arc.cy + arc.radius * std::sin(angle);
    return true;
}

constexpr double kRadiusLeader = 16.0;

// The points each mark needs inside the picture (its ends and its label).
std::vector<rxyzcoord_record> PointsOf(const std::vector<Mark>& marks, const std::vector<UndercutPictureElement>& sketch)
{
    std::vector<rxyzcoord_record> points;
    for (const Mark& m : marks) {
        switch (m.kind) {
        case Mark::Aligned:
        case Mark::Leader:
            points.push_back(Pt(m.a, m.b));
            points.push_back(Pt(m.c, m.d));
            break;
        case Mark::Angle:
            points.push_back(Pt(m.a + 1.6 * m.e * std::cos(Rad((m.c + m.d) / 2.0)),
                                m.b + 1.6 * m.e * std::sin(Rad((m.c + m.d) / 2.0))));
            break;
        case Mark::Radius: {
            double x = 0, y = 0, a = 0;
            if (ArcMiddle(sketch, static_cast<int>(m.a), x, y, a))
                points.push_back(Pt(x - kRadiusLeader * std::cos(a), y - kRadiusLeader * std::sin(a)));
            break;
        }
        }
    }
    return points;
}

void Arrow(QPainter& p, QPointF from, QPointF to)
{
    p.drawLine(from, to);
    const double a = std::atan2(to.y() - from.y(), to.x() - from.x());
    for (double turn : {2.7, -2.7})
        p.drawLine(to, to + QPointF(6.0 * std::cos(a + turn), 6.0 * std::sin(a + turn)));
}

void Text(QPainter& p, QPointF at, const std::string& label)
{
    const QString text = QString::fromStdString(label);
    const QRectF box(at.x() - 60, at.y() - 8, 120, 16);
    p.drawText(box, Qt::AlignCenter, text);
}

void DrawMark(QPainter& p, const Mark& m, const std::vector<UndercutPictureElement>& sketch,
              const std::function<QPointF(double, double)>& map)
{
    switch (m.kind) {
    case Mark::Aligned: {
        const QPointF a = map(m.a, m.b), b = map(m.c, m.d), mid = (a + b) / 2.0;
        Arrow(p, mid, a);
        Arrow(p, mid, b);
        // The name beside the dimension line, off its middle.
        const bool upright = std::fabs(b.x() - a.x()) < std::fabs(b.y() - a.y());
        // An upright one is named on the side away from the middle of the picture.
        const double side = mid.x() < p.device()->width() / 2.0 ? -1.0 : 1.0;
        Text(p, upright ? mid + QPointF(side * (6 + 3.2 * m.label.size()), 0) : mid + QPointF(0, -9), m.label);
        break;
    }
    case Mark::Leader: {
        const QPointF label = map(m.a, m.b);
        Arrow(p, label + QPointF(0, label.y() > map(m.c, m.d).y() ? -8 : 8), map(m.c, m.d));
        Text(p, label, m.label);
        break;
    }
    case Mark::Angle: {
        const QPointF centre = map(m.a, m.b);
        const double r = std::fabs(map(m.a + m.e, m.b).x() - centre.x());
        p.drawArc(QRectF(centre.x() - r, centre.y() - r, 2 * r, 2 * r), static_cast<int>(m.c * 16),
                  static_cast<int>((m.d - m.c) * 16));
        const double mid = Rad((m.c + m.d) / 2.0);
        Text(p, map(m.a + 1.6 * m.e * std::cos(mid), m.b + 1.6 * m.e * std::sin(mid)), m.label);
        break;
    }
    case Mark::Radius: {
        double x = 0, y = 0, a = 0;
        if (!ArcMiddle(sketch, static_cast<int>(m.a), x, y, a))
            break;
        const QPointF from = map(x - kRadiusLeader * std::cos(a), y - kRadiusLeader * std::sin(a));
        Arrow(p, from, map(x, y));
        Text(p, from + QPointF(0, -9), m.label);
        break;
    }
    }
}

}  // namespace detail_UndercutDimensionPicture

std::vector<UndercutPictureElement> UndercutTypeSketch(int typeIndex)
{
    if (typeIndex == detail_UndercutDimensionPicture::kD3)
        return ParsePictureScript(detail_UndercutDimensionPicture::kD3Sketch, 0);
    if (typeIndex < 0 || typeIndex > 14)
        return {};
    return LoadPictureScript(static_cast<unsigned>(GetUndercutTypeInfo(typeIndex).script), 0);
}

std::vector<UndercutDimensionMark> UndercutTypeDimensions(int typeIndex)
{
    return detail_UndercutDimensionPicture::MarksOf(typeIndex);
}

CUndercutParameterPicture::CUndercutParameterPicture(int typeIndex, QWidget* parent)
    : QWidget(parent), m_nTypeIndex(typeIndex)
{
    setMinimumSize(340, 210);
}

void CUndercutParameterPicture::paintEvent(QPaintEvent*)
{
    namespace d = detail_UndercutDimensionPicture;
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    const std::vector<UndercutPictureElement> sketch = UndercutTypeSketch(m_nTypeIndex);
    const std::vector<UndercutDimensionMark> marks = UndercutTypeDimensions(m_nTypeIndex);
    const auto map = PaintElements(painter, rect().adjusted(36, 12, -36, -12), sketch, d::PointsOf(marks, sketch));
    QFont font = painter.font();
    font.setPixelSize(11);
    painter.setFont(font);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(d::kDimension, 1));
    painter.setBrush(Qt::NoBrush);
    for (const UndercutDimensionMark& mark : marks)
        d::DrawMark(painter, mark, sketch, map);
}
