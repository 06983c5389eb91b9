#include "machining/turning/ui/TurningPictures.h"

#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>

#include <algorithm>
#include <cmath>

#include "platform/base/StringTable.h"
#include "platform/ui/AnimationControl.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ClipControl.h"
#include "platform/ui/PictureControl.h"
#include "platform/ui/Sketch.h"

namespace detail_TurningPictures {

enum class Scene { Method, Start, GroovePosition, PartingType, PartingPosition, TurningPosition, Surface };
// External pictures are drawn as they are; the others are the external one
// turned (internal: upside down; face grooves: the cut runs along Z).
enum class Side { External, Internal, FaceLeft, FaceRight };

struct Picture {
    int id;
    Scene scene;
    Side side;
    int variant;
};

using S = Scene;
using D = Side;
const Picture kPictures[] = {
    // Cutting methods: plunge, deep groove, one way, two way.
    {1290, S::Method, D::External, 0}, {1300, S::Method, D::External, 1},
    {1291, S::Method, D::External, 2}, {1292, S::Method, D::External, 3},
    {1255, S::Method, D::Internal, 0}, {1251, S::Method, D::Internal, 1},
    {1253, S::Method, D::Internal, 2}, {1252, S::Method, D::Internal, 3},
    {1246, S::Method, D::FaceLeft, 0}, {1250, S::Method, D::FaceLeft, 1},
    {1248, S::Method, D::FaceLeft, 2}, {1249, S::Method, D::FaceLeft, 3},
    {1299, S::Method, D::FaceRight, 0}, {1296, S::Method, D::FaceRight, 1},
    {1298, S::Method, D::FaceRight, 2}, {1297, S::Method, D::FaceRight, 3},
    // Start locations: left (larger diameter), right (smaller diameter).
    {1288, S::Start, D::External, 0}, {1139, S::Start, D::External, 1},
    {1258, S::Start, D::Internal, 0}, {1289, S::Start, D::Internal, 1},
    {1256, S::Start, D::FaceLeft, 0}, {1254, S::Start, D::FaceLeft, 1},
    {1295, S::Start, D::FaceRight, 0}, {1294, S::Start, D::FaceRight, 1},
    // Grooving tool after the operation: at the safe position, at the clearance.
    {1293, S::GroovePosition, D::External, 0}, {1302, S::GroovePosition, D::External, 1},
    {1140, S::GroovePosition, D::Internal, 0}, {1301, S::GroovePosition, D::Internal, 1},
    {1330, S::GroovePosition, D::FaceLeft, 0}, {1331, S::GroovePosition, D::FaceLeft, 1},
    {1332, S::GroovePosition, D::FaceRight, 0}, {1333, S::GroovePosition, D::FaceRight, 1},
    // Parting: straight, corner radius, corner chamfer; and the parting tool's position.
    {393, S::PartingType, D::External, 0}, {473, S::PartingType, D::External, 1},
    {474, S::PartingType, D::External, 2},
    {1261, S::PartingPosition, D::External, 0}, {1260, S::PartingPosition, D::External, 1},
    // Turning tool after the operation: position + 2 x rotation (none, +90, -90).
    {1319, S::TurningPosition, D::External, 0}, {1321, S::TurningPosition, D::External, 1},
    {1336, S::TurningPosition, D::External, 2}, {1337, S::TurningPosition, D::External, 3},
    {1340, S::TurningPosition, D::External, 4}, {1341, S::TurningPosition, D::External, 5},
    {1244, S::TurningPosition, D::Internal, 0}, {1242, S::TurningPosition, D::Internal, 1},
    // Surface symbols from the widest to the narrowest finish.
    {1143, S::Surface, D::External, 1}, {1144, S::Surface, D::External, 2},
    {1145, S::Surface, D::External, 3},
};

// The drawings use a 100 x 100 canvas, y downwards; the part's surface lies at
// y 55 and the tool comes from above.
constexpr double kSurface = 55.0;
const QColor kPart(185, 185, 185);
const QColor kOutline(60, 60, 60);
const QColor kTool(60, 100, 200);
const QColor kPath(210, 0, 0);

void Arrow(QPainter& p, QPointF a, QPointF b, bool rapid = false)
{
    QPen pen(kPath, 1.5, rapid ? Qt::DashLine : Qt::SolidLine);
    p.setPen(pen);
    p.drawLine(a, b);
    const double angle = std::atan2(b.y() - a.y(), b.x() - a.x());
    const double head = 4.0;
    const QPointF left(b.x() - head * std::cos(angle - 0.45), b.y() - head * std::sin(angle - 0.45));
    const QPointF right(b.x() - head * std::cos(angle + 0.45), b.y() - head * std::sin(angle + 0.45));
    p.setPen(QPen(kPath, 1.5));
    p.setBrush(kPath);
    p.drawPolygon(QPolygonF({b, left, right}));
}

void Path(QPainter& p, const std::vector<QPointF>& points, bool rapid = false)
{
    for (std::size_t i = 1; i < points.size(); ++i) Arrow(p, points[i - 1], points[i], rapid);
}

void Shape(QPainter& p, const QPainterPath& path, const QColor& fill)
{
    p.setPen(QPen(kOutline, 1.0));
    p.setBrush(fill);
    p.drawPath(path);
}

void Polygon(QPainter& p, const std::vector<QPointF>& points, const QColor& fill)
{
    QPainterPath path;
    path.addPolygon(QPolygonF(QVector<QPointF>(points.begin(), points.end())));
    path.closeSubpath();
    Shape(p, path, fill);
}

void GroovedPart(QPainter& p)
{
    Polygon(p, {{0, kSurface}, {35, kSurface}, {35, 80}, {65, 80}, {65, kSurface}, {100, kSurface},
                {100, 100}, {0, 100}},
            kPart);
}

// A grooving tool of width 14 with its cutting edge at (x, tip).
void GroovingTool(QPainter& p, double x, double tip)
{
    Polygon(p, {{x - 7, tip - 22}, {x + 7, tip - 22}, {x + 7, tip}, {x - 7, tip}}, kTool);
}

void Level(QPainter& p, double y, Qt::PenStyle style)
{
    p.setPen(QPen(kOutline, 1.0, style));
    p.drawLine(QPointF(0, y), QPointF(100, y));
}

void DrawMethod(QPainter& p, int method)
{
    GroovedPart(p);
    GroovingTool(p, 42, 30);
    switch (method) {
    case 0:  // a plunge at each width of cut
        for (double x : {42.0, 50.0, 58.0}) Arrow(p, {x, 34}, {x, 78});
        break;
    case 1:  // pecking plunges
        for (double x : {42.0, 58.0}) Path(p, {{x, 34}, {x, 62}, {x, 57}, {x, 70}, {x, 65}, {x, 78}});
        break;
    case 2:  // each depth cut in the same direction
        Path(p, {{42, 34}, {42, 66}, {58, 66}});
        Path(p, {{58, 66}, {58, 60}, {42, 60}}, true);
        Path(p, {{42, 60}, {42, 78}, {58, 78}});
        break;
    default:  // depths cut to and fro
        Path(p, {{42, 34}, {42, 66}, {58, 66}, {58, 78}, {42, 78}});
        break;
    }
}

void DrawStart(QPainter& p, int right)
{
    GroovedPart(p);
    const double x = right != 0 ? 58.0 : 42.0;
    GroovingTool(p, x, 40);
    Arrow(p, {x, 44}, {x, 78});
}

// The tool rests at the safe distance above the surface, or at the
// clearance level (dashed).
double RestLevel(QPainter& p, int clearance)
{
    if (clearance != 0) {
        Level(p, 26, Qt::DashLine);
        return 26;
    }
    Level(p, 46, Qt::DotLine);
    return 46;
}

void DrawGroovePosition(QPainter& p, int clearance)
{
    GroovedPart(p);
    const double tip = RestLevel(p, clearance);
    GroovingTool(p, 50, tip);
    Arrow(p, {50, 78}, {50, tip + 2}, true);
}

void PartingBar(QPainter& p, int corner)
{
    const double top = 30, slot = 50, width = 10, bottom = 75;
    QPainterPath left;
    left.moveTo(0, top);
    if (corner == 1) {
        left.lineTo(slot - 10, top);
        left.arcTo(QRectF(slot - 20, top, 20, 20), 90, -90);
    } else if (corner == 2) {
        left.lineTo(slot - 10, top);
        left.lineTo(slot, top + 10);
    } else {
        left.lineTo(slot, top);
    }
    left.lineTo(slot, 100);
    left.lineTo(0, 100);
    left.closeSubpath();
    Shape(p, left, kPart);
    Polygon(p, {{slot + width, top}, {100, top}, {100, 100}, {slot + width, 100}}, kPart);
    Polygon(p, {{slot, 0}, {slot + width, 0}, {slot + width, bottom}, {slot, bottom}}, kTool);
    Arrow(p, {slot + width + 6, 40}, {slot + width + 6, 95});
}

void DrawPartingPosition(QPainter& p, int clearance)
{
    Polygon(p, {{0, kSurface}, {45, kSurface}, {45, 100}, {0, 100}}, kPart);
    Polygon(p, {{55, kSurface}, {100, kSurface}, {100, 100}, {55, 100}}, kPart);
    const double tip = RestLevel(p, clearance);
    Polygon(p, {{45, tip - 22}, {55, tip - 22}, {55, tip}, {45, tip}}, kTool);
    Arrow(p, {50, 98}, {50, tip + 2}, true);
}

void DrawTurningPosition(QPainter& p, int variant)
{
    Polygon(p, {{0, kSurface}, {50, kSurface}, {50, 70}, {100, 70}, {100, 100}, {0, 100}}, kPart);
    const double tip = RestLevel(p, variant % 2);
    const int rotation = variant / 2;
    p.save();
    p.translate(55, tip);
    p.rotate(rotation == 1 ? -90.0 : rotation == 2 ? 90.0 : 0.0);
    Polygon(p, {{0, 0}, {22, -6}, {8, -20}}, kTool);
    p.restore();
    Arrow(p, {100, 68}, {57, tip + 1}, true);
}

void DrawSurface(QPainter& p, int triangles)
{
    const double width = 20, start = 50 - width * triangles / 2.0;
    p.setPen(QPen(kOutline, 2.0));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(start - 5, 35), QPointF(start + width * triangles + 5, 35));
    for (int i = 0; i < triangles; ++i) {
        const double x = start + width * i;
        p.drawPolygon(QPolygonF({QPointF(x, 35), QPointF(x + width, 35), QPointF(x + width / 2, 65)}));
    }
}

const Picture* Find(int id)
{
    const auto* it = std::find_if(std::begin(kPictures), std::end(kPictures),
                                  [id](const Picture& pic) { return pic.id == id; });
    return it != std::end(kPictures) ? it : nullptr;
}

}  // namespace detail_TurningPictures

// ---- pictures drawn on the shared sketch canvas ---------------------------------
// The canvas is 100 x 100, y downwards; the spindle axis lies along the
// bottom, so an external picture has the part below and the tool above, and
// Z grows to the right (the tailstock side).
namespace detail_TurningPictures {

using platform::Sketch;

constexpr double kAxis = 96.0;

void Dashed(QPainter& p, const Sketch& s, QPointF a, QPointF b, const QColor& colour)
{
    p.setPen(QPen(colour, 1.0, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawLine(s.Map(a), s.Map(b));
}

// The material a cut removes: hatched in the tool motions' colour.
void Removed(QPainter& p, const Sketch& s, const std::vector<QPointF>& outline)
{
    QPolygonF polygon;
    for (const QPointF& point : outline) polygon << s.Map(point);
    p.setPen(QPen(Sketch::kPath, 1.0));
    p.setBrush(QBrush(Sketch::kPath, Qt::BDiagPattern));
    p.drawPolygon(polygon);
}

void Blank(QPainter& p, const Sketch& s, double left, double top, double right)
{
    const QColor grey(120, 120, 120);
    Dashed(p, s, {left, top}, {right, top}, grey);
    Dashed(p, s, {right, top}, {right, kAxis}, grey);
    Dashed(p, s, {left, top}, {left, kAxis}, grey);
}

// Shape of the machined area: 0 step (the diameters fall towards the
// tailstock, every cut runs out in the air), 1 pocket (a recess with a wall
// on each side), 2 both.
void DrawAreaShape(QPainter& p, Sketch& s, int shape)
{
    std::vector<QPointF> part;
    std::vector<QPointF> removed;
    double top = 20;
    switch (shape) {
    case 0:
        part = {{5, kAxis}, {5, 36}, {48, 36}, {48, 60}, {92, 60}, {92, kAxis}};
        removed = {{5, top}, {5, 36}, {48, 36}, {48, 60}, {92, 60}, {92, top}};
        break;
    case 1:
        top = 30;
        part = {{5, kAxis}, {5, 30}, {30, 30}, {36, 64}, {64, 64}, {70, 30}, {92, 30}, {92, kAxis}};
        removed = {{30, 30}, {36, 64}, {64, 64}, {70, 30}};
        break;
    default:
        part = {{5, kAxis}, {5, 30}, {22, 30}, {28, 62}, {48, 62}, {54, 30}, {70, 30},
                {70, 58}, {92, 58}, {92, kAxis}};
        removed = {{5, top}, {5, 30}, {22, 30}, {28, 62}, {48, 62}, {54, 30}, {70, 30},
                   {70, 58}, {92, 58}, {92, top}};
        break;
    }
    s.Area(part);
    Removed(p, s, removed);
    Blank(p, s, 5, top, 92);
    s.CentreLine({0, kAxis}, {100, kAxis});
}

// The join of one end of the picked section to the blank: the section runs
// from S (tailstock side) to E, and the end's line to the blank is drawn
// highlighted, horizontally (along Z) or vertically (along X).
void DrawJoin(QPainter& p, Sketch& s, bool atStart, bool vertical)
{
    const QPointF start(64, 44), end(34, 40);
    const double top = 12, left = 4, right = 96;
    Blank(p, s, left, top, right);
    s.Area({start, {57, 64}, {42, 64}, end, {end.x(), kAxis}, {start.x(), kAxis}});
    s.CentreLine({0, kAxis}, {100, kAxis});
    const QPointF at = atStart ? start : end;
    const QPointF to = vertical ? QPointF(at.x(), top) : QPointF(atStart ? right : left, at.y());
    s.Line(at, to, true);
    s.Circle(at, 2.0);
    s.Label({at.x() + (atStart ? 14 : -14), at.y() + 22}, atStart ? "S" : "E");
}

// A turning insert with its tip at the point, cutting towards the chuck.
void TurningInsert(Sketch& s, QPointF tip)
{
    s.Tool({tip, {tip.x() + 14, tip.y() - 5}, {tip.x() + 5, tip.y() - 14}});
}

// A threading insert: a 60 degree point towards the part.
void ThreadingInsert(Sketch& s, QPointF tip, double towards)
{
    const double d = towards;  // +1: the point faces down (external), -1 up
    s.Tool({tip, {tip.x() + 5, tip.y() - 8.7 * d}, {tip.x() + 5, tip.y() - 22 * d},
            {tip.x() - 5, tip.y() - 22 * d}, {tip.x() - 5, tip.y() - 8.7 * d}});
}

// A thread's flanks along the line y between x0 and x1, pointing by depth.
void ThreadTeeth(std::vector<QPointF>& outline, double x0, double x1, double y, double depth)
{
    for (double x = x0; x + 6 <= x1 + 1e-9; x += 6) {
        outline.push_back({x, y});
        outline.push_back({x + 3, y + depth});
    }
    outline.push_back({x1, y});
}

// Where the tool goes after the operation with a threading tool: at the safe
// position (a safe distance off the thread) or at the clearance diameter.
// The internal picture is the external one seen in the bore: upside down
// about the material, the axis still below.
void DrawThreadPosition(QPainter& p, Sketch& s, bool internal, bool clearance)
{
    auto at = [internal](double x, double y) { return QPointF(x, internal ? 100 - y : y); };
    std::vector<QPointF> part = {at(4, kAxis), at(4, 55)};
    std::vector<QPointF> teeth;
    ThreadTeeth(teeth, 16, 70, 55, 5);
    for (const QPointF& t : teeth) part.push_back(at(t.x(), t.y()));
    part.push_back(at(88, 55));
    part.push_back(at(88, kAxis));
    s.Area(part);
    s.CentreLine({0, kAxis}, {100, kAxis});
    const double rest = clearance ? 22 : 44;
    Dashed(p, s, at(0, rest), at(100, rest), clearance ? Sketch::kOutline : Sketch::kPath);
    ThreadingInsert(s, at(56, rest), internal ? -1 : 1);
    s.Move({at(14, 59), at(14, rest), at(50, rest)}, true);
}

// The approach to the operation: from the tool change position (with a tool
// change before it) or from where the last operation left the tool, straight
// to the start of machining or by the clearance levels.
struct Approach {
    bool internal;
    bool threading;
    int route;        // external: 0 direct, 1 via clearance; internal 0 to 3
    bool toolChange;  // the turret symbol at the start
    bool groove = false;  // a grooving blade over a groove instead of the turned step
};

// The groove of the grooving approaches: a notch of the surface at y,
// cut towards +depth (down for external, up for internal), and the blade
// standing in it from the tip away from the material.
constexpr double kGrooveLeft = 30, kGrooveRight = 40;

void GroovingBlade(Sketch& s, QPointF tip, double away)
{
    s.Tool({{tip.x() - 2.5, tip.y()}, {tip.x() + 2.5, tip.y()}, {tip.x() + 2.5, tip.y() + 16 * away},
            {tip.x() - 2.5, tip.y() + 16 * away}});
}

void TurretMark(Sketch& s, QPointF at)
{
    s.Line({at.x() - 4, at.y() - 4}, {at.x() + 4, at.y() - 4});
    s.Line({at.x() + 4, at.y() - 4}, {at.x() + 4, at.y() + 4});
    s.Line({at.x() + 4, at.y() + 4}, {at.x() - 4, at.y() + 4});
    s.Line({at.x() - 4, at.y() + 4}, {at.x() - 4, at.y() - 4});
}

void DrawApproach(QPainter& p, Sketch& s, const Approach& a)
{
    s.CentreLine({0, kAxis}, {100, kAxis});
    const QPointF start = a.toolChange ? QPointF(92, 8) : QPointF(86, 34);
    QPointF machining;
    std::vector<QPointF> route;
    if (!a.internal) {
        std::vector<QPointF> part = {{4, kAxis}, {4, 48}};
        if (a.threading) {
            ThreadTeeth(part, 16, 58, 48, 5);
        } else if (a.groove) {
            for (QPointF corner : {QPointF(kGrooveLeft, 48), QPointF(kGrooveLeft, 60), QPointF(kGrooveRight, 60),
                                   QPointF(kGrooveRight, 48)})
                part.push_back(corner);
        } else {
            part.push_back({36, 48});
            part.push_back({36, 60});
        }
        part.push_back({62, a.threading || a.groove ? 48.0 : 60.0});
        part.push_back({62, kAxis});
        s.Area(part);
        machining = a.groove ? QPointF((kGrooveLeft + kGrooveRight) / 2, 44) : QPointF(68, a.threading ? 44 : 56);
        const double clearanceOd = 22;
        Dashed(p, s, {0, clearanceOd}, {100, clearanceOd}, Sketch::kOutline);
        route.push_back(start);
        if (a.route == 1) {
            route.push_back({start.x(), clearanceOd});
            route.push_back({machining.x(), clearanceOd});
        }
        route.push_back(machining);
    } else {
        // A tube: the bore below the material, the axis below the bore.
        std::vector<QPointF> part = {{4, 18}, {62, 18}, {62, 56}};
        if (a.threading) {
            std::vector<QPointF> teeth;
            ThreadTeeth(teeth, 14, 56, 56, -5);
            part.insert(part.end(), teeth.rbegin(), teeth.rend());
        } else if (a.groove) {
            for (QPointF corner : {QPointF(kGrooveRight, 56), QPointF(kGrooveRight, 44), QPointF(kGrooveLeft, 44),
                                   QPointF(kGrooveLeft, 56)})
                part.push_back(corner);
        }
        part.push_back({4, 56});
        s.Area(part);
        machining = a.groove ? QPointF((kGrooveLeft + kGrooveRight) / 2, 60) : QPointF(68, 62);
        const double clearanceOd = 10, clearanceId = 76, clearanceZ = 78;
        Dashed(p, s, {0, clearanceOd}, {100, clearanceOd}, Sketch::kOutline);
        Dashed(p, s, {0, clearanceId}, {100, clearanceId}, Sketch::kOutline);
        if (a.route >= 2) Dashed(p, s, {clearanceZ, 0}, {clearanceZ, kAxis}, Sketch::kOutline);
        route.push_back(start);
        switch (a.route) {
        case 1:
            route.push_back({start.x(), clearanceId});
            route.push_back({machining.x(), clearanceId});
            break;
        case 2:
            route.push_back({start.x(), clearanceOd});
            route.push_back({clearanceZ, clearanceOd});
            route.push_back({clearanceZ, machining.y()});
            break;
        case 3:
            route.push_back({start.x(), clearanceOd});
            route.push_back({clearanceZ, clearanceOd});
            route.push_back({clearanceZ, clearanceId});
            route.push_back({machining.x(), clearanceId});
            break;
        default:
            // Into a bore the tool comes in along the bore, never through the wall.
            if (a.groove) route.push_back({start.x(), machining.y()});
            break;
        }
        route.push_back(machining);
    }
    s.Move(route, true);
    if (a.groove)
        GroovingBlade(s, machining, a.internal ? 1 : -1);
    else if (a.threading)
        ThreadingInsert(s, machining, a.internal ? -1 : 1);
    else if (a.internal)
        s.Tool({machining, {machining.x() + 14, machining.y() + 5}, {machining.x() + 5, machining.y() + 14}});
    else
        TurningInsert(s, machining);
    if (a.toolChange)
        TurretMark(s, start);
    else
        s.Circle(start, 2.5);
}

// How a sketched picture is drawn: its scene and the scene's choice.
enum class Sketched { AreaShape, Join, ThreadPosition, Approach };
// The face approaches are the external ones turned a quarter (the cut runs
// along X); right-hand faces mirrored.
enum class Turn { None, LeftFace, RightFace };

struct SketchedPicture {
    int id;
    Sketched scene;
    int variant;
    Approach approach;
    Turn turn;
};

// Approach stills carry the string id of their clip.
const SketchedPicture kSketched[] = {
    {1135, Sketched::AreaShape, 0, {}, Turn::None},
    {1136, Sketched::AreaShape, 1, {}, Turn::None},
    {1137, Sketched::AreaShape, 2, {}, Turn::None},
    // Joins: start horizontally/vertically, end horizontally/vertically.
    {1104, Sketched::Join, 0, {}, Turn::None},
    {1106, Sketched::Join, 1, {}, Turn::None},
    {1105, Sketched::Join, 2, {}, Turn::None},
    {1103, Sketched::Join, 3, {}, Turn::None},
    // Threading tool after the operation: external safe/clearance, internal.
    {1224, Sketched::ThreadPosition, 0, {}, Turn::None},
    {1225, Sketched::ThreadPosition, 1, {}, Turn::None},
    {1351, Sketched::ThreadPosition, 2, {}, Turn::None},
    {1350, Sketched::ThreadPosition, 3, {}, Turn::None},
    // External turning and threading: direct, via clearance; a / b.
    {25670, Sketched::Approach, 0, {false, false, 0, true}, Turn::None},
    {25671, Sketched::Approach, 0, {false, false, 0, false}, Turn::None},
    {25672, Sketched::Approach, 0, {false, false, 1, true}, Turn::None},
    {25673, Sketched::Approach, 0, {false, false, 1, false}, Turn::None},
    {25674, Sketched::Approach, 0, {false, false, 0, true}, Turn::LeftFace},
    {25675, Sketched::Approach, 0, {false, false, 0, false}, Turn::LeftFace},
    {25676, Sketched::Approach, 0, {false, false, 0, true}, Turn::RightFace},
    {25677, Sketched::Approach, 0, {false, false, 0, false}, Turn::RightFace},
    {25678, Sketched::Approach, 0, {false, false, 1, true}, Turn::LeftFace},
    {25679, Sketched::Approach, 0, {false, false, 1, false}, Turn::LeftFace},
    {25680, Sketched::Approach, 0, {false, false, 1, true}, Turn::RightFace},
    {25864, Sketched::Approach, 0, {false, false, 1, false}, Turn::RightFace},
    {25865, Sketched::Approach, 0, {false, true, 0, true}, Turn::None},
    {25539, Sketched::Approach, 0, {false, true, 0, false}, Turn::None},
    {25540, Sketched::Approach, 0, {false, true, 1, true}, Turn::None},
    {25536, Sketched::Approach, 0, {false, true, 1, false}, Turn::None},
    // Internal turning and threading: routes 0 to 3 (only the direct one
    // has its two variants).
    {25568, Sketched::Approach, 0, {true, false, 0, true}, Turn::None},
    {25569, Sketched::Approach, 0, {true, false, 0, false}, Turn::None},
    {25570, Sketched::Approach, 0, {true, false, 1, false}, Turn::None},
    {25573, Sketched::Approach, 0, {true, false, 2, false}, Turn::None},
    {25575, Sketched::Approach, 0, {true, false, 3, false}, Turn::None},
    {25566, Sketched::Approach, 0, {true, true, 0, true}, Turn::None},
    {25567, Sketched::Approach, 0, {true, true, 0, false}, Turn::None},
    {25571, Sketched::Approach, 0, {true, true, 1, false}, Turn::None},
    {25572, Sketched::Approach, 0, {true, true, 2, false}, Turn::None},
    {25574, Sketched::Approach, 0, {true, true, 3, false}, Turn::None},
    // Grooving: external direct and via clearance (a after a tool change),
    // internal routes 0 to 3 (routes 2 and 3 serve every groove), face
    // grooves the external ones turned.
    {25549, Sketched::Approach, 0, {false, false, 0, true, true}, Turn::None},
    {25550, Sketched::Approach, 0, {false, false, 0, false, true}, Turn::None},
    {25551, Sketched::Approach, 0, {false, false, 1, true, true}, Turn::None},
    {25552, Sketched::Approach, 0, {false, false, 1, false, true}, Turn::None},
    {25553, Sketched::Approach, 0, {true, false, 0, false, true}, Turn::None},
    {25555, Sketched::Approach, 0, {true, false, 1, false, true}, Turn::None},
    {25556, Sketched::Approach, 0, {true, false, 2, false, true}, Turn::None},
    {25557, Sketched::Approach, 0, {true, false, 3, false, true}, Turn::None},
    {25541, Sketched::Approach, 0, {false, false, 0, true, true}, Turn::LeftFace},
    {25542, Sketched::Approach, 0, {false, false, 0, false, true}, Turn::LeftFace},
    {25543, Sketched::Approach, 0, {false, false, 1, true, true}, Turn::LeftFace},
    {25544, Sketched::Approach, 0, {false, false, 1, false, true}, Turn::LeftFace},
    {25545, Sketched::Approach, 0, {false, false, 0, true, true}, Turn::RightFace},
    {25546, Sketched::Approach, 0, {false, false, 0, false, true}, Turn::RightFace},
    {25547, Sketched::Approach, 0, {false, false, 1, true, true}, Turn::RightFace},
    {25548, Sketched::Approach, 0, {false, false, 1, false, true}, Turn::RightFace},
};

const SketchedPicture* FindSketched(int id)
{
    const auto* it = std::find_if(std::begin(kSketched), std::end(kSketched),
                                  [id](const SketchedPicture& pic) { return pic.id == id; });
    return it != std::end(kSketched) ? it : nullptr;
}

void PaintSketched(QPainter& painter, const QRect& area, const SketchedPicture& picture)
{
    painter.save();
    painter.setClipRect(area);
    {
        Sketch background(painter, area);
        background.Fill();
    }
    if (picture.turn != Turn::None) {
        // The canvas is square, so a quarter turn about the control's
        // centre keeps it inside the control.
        const QPointF centre = QRectF(area).center();
        painter.translate(centre);
        painter.rotate(90);
        if (picture.turn == Turn::RightFace) painter.scale(1, -1);
        painter.translate(-centre);
    }
    Sketch s(painter, area);
    switch (picture.scene) {
    case Sketched::AreaShape: DrawAreaShape(painter, s, picture.variant); break;
    case Sketched::Join: DrawJoin(painter, s, picture.variant < 2, picture.variant % 2 == 1); break;
    case Sketched::ThreadPosition:
        DrawThreadPosition(painter, s, picture.variant >= 2, picture.variant % 2 == 1);
        break;
    case Sketched::Approach: DrawApproach(painter, s, picture.approach); break;
    }
    painter.restore();
}

}  // namespace detail_TurningPictures

namespace turning_ui {

namespace dtp = detail_TurningPictures;

bool PaintPicture(QPainter& painter, const QRect& area, int bitmapId)
{
    if (area.isEmpty()) return false;
    if (const dtp::SketchedPicture* sketched = dtp::FindSketched(bitmapId)) {
        dtp::PaintSketched(painter, area, *sketched);
        return true;
    }
    const dtp::Picture* picture = dtp::Find(bitmapId);
    if (picture == nullptr || area.isEmpty()) return false;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipRect(area);
    painter.translate(QRectF(area).center());
    const double scale = std::min(area.width(), area.height()) / 100.0;
    painter.scale(scale, scale);
    switch (picture->side) {
    case dtp::Side::Internal: painter.scale(1, -1); break;
    case dtp::Side::FaceLeft: painter.rotate(90); break;
    case dtp::Side::FaceRight:
        painter.rotate(90);
        painter.scale(-1, 1);
        break;
    case dtp::Side::External: break;
    }
    painter.translate(-50, -50);
    switch (picture->scene) {
    case dtp::Scene::Method: dtp::DrawMethod(painter, picture->variant); break;
    case dtp::Scene::Start: dtp::DrawStart(painter, picture->variant); break;
    case dtp::Scene::GroovePosition: dtp::DrawGroovePosition(painter, picture->variant); break;
    case dtp::Scene::PartingType: dtp::PartingBar(painter, picture->variant); break;
    case dtp::Scene::PartingPosition: dtp::DrawPartingPosition(painter, picture->variant); break;
    case dtp::Scene::TurningPosition: dtp::DrawTurningPosition(painter, picture->variant); break;
    case dtp::Scene::Surface: dtp::DrawSurface(painter, picture->variant); break;
    }
    painter.restore();
    return true;
}

platform::PictureControl* AddPicture(platform::Dialog& dialog, int controlId)
{
    auto* control = new platform::PictureControl(
        [](QPainter& painter, const QRect& area, int bitmapId) { PaintPicture(painter, area, bitmapId); });
    dialog.AddControl(controlId, control);
    return control;
}

void SetPicture(platform::Dialog& dialog, int controlId, int bitmapId)
{
    if (auto* control = dynamic_cast<platform::PictureControl*>(dialog.GetDlgItem(controlId)))
        control->SetBitmap(bitmapId);
}

QIcon PictureIcon(int bitmapId)
{
    QPixmap pixmap(32, 24);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    PaintPicture(painter, pixmap.rect(), bitmapId);
    painter.end();
    return QIcon(pixmap);
}

void AddSurfaceFinishButton(platform::Dialog& dialog, int controlId)
{
    QPushButton* button = dialog.AddButton(controlId, "");
    button->setIcon(PictureIcon(1143));
    button->setIconSize(QSize(32, 24));
    button->setToolTip("Surface finish");
}

std::string ClipPath(const std::string& programFolder, unsigned stringId)
{
    return platform::ClipFile(programFolder, platform::LoadString(stringId));
}

platform::ClipControl* AddClip(platform::Dialog& dialog, int controlId)
{
    auto* control = new platform::ClipControl(
        [](QPainter& painter, const QRect& area, int bitmapId) { PaintPicture(painter, area, bitmapId); },
        QSize(128, 96));
    dialog.AddControl(controlId, control);
    return control;
}

platform::PictureControl* AddChoicePicture(platform::Dialog& dialog, int controlId, int bitmapId,
                                           std::function<bool()> chosen, QSize size)
{
    auto* control = new platform::PictureControl(
        [chosen = std::move(chosen)](QPainter& painter, const QRect& area, int id) {
            if (!PaintPicture(painter, area, id)) return;
            platform::Sketch frame(painter, area);
            frame.Frame(chosen && chosen());
        },
        size);
    control->SetBitmap(bitmapId);
    dialog.AddControl(controlId, control);
    return control;
}

void ShowClip(platform::Dialog& dialog, int controlId, const std::string& programFolder,
              unsigned stringId)
{
    if (auto* clip = dynamic_cast<platform::ClipControl*>(dialog.GetDlgItem(controlId))) {
        // Without the clip file the still of the same approach stands in.
        if (stringId == 0)
            clip->Close();
        else
            clip->Show(programFolder.empty() ? std::string() : ClipPath(programFolder, stringId),
                       static_cast<int>(stringId));
        return;
    }
    auto* control = dynamic_cast<platform::AnimationControl*>(dialog.GetDlgItem(controlId));
    if (control == nullptr) return;
    control->Close();
    if (stringId != 0 && !programFolder.empty())
        control->Open(ClipPath(programFolder, stringId));
}

std::string ShownClip(const platform::Dialog& dialog, int controlId)
{
    if (const auto* clip = dynamic_cast<const platform::ClipControl*>(dialog.GetDlgItem(controlId)))
        return clip->GetClipFile();
    const auto* control = dynamic_cast<const platform::AnimationControl*>(dialog.GetDlgItem(controlId));
    return control != nullptr ? control->GetFileName() : std::string();
}

}  // namespace turning_ui
