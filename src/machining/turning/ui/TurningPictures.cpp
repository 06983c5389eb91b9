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
#include "platform/ui/PictureControl.h"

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

namespace turning_ui {

namespace dtp = detail_TurningPictures;

bool PaintPicture(QPainter& painter, const QRect& area, int bitmapId)
{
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
    std::string name = platform::LoadString(stringId);
    std::replace(name.begin(), name.end(), '\\', '/');
    return programFolder + name;
}

void ShowClip(platform::Dialog& dialog, int controlId, const std::string& programFolder,
              unsigned stringId)
{
    auto* control = dynamic_cast<platform::AnimationControl*>(dialog.GetDlgItem(controlId));
    if (control == nullptr) return;
    control->Close();
    if (stringId != 0 && !programFolder.empty())
        control->Open(ClipPath(programFolder, stringId));
}

std::string ShownClip(const platform::Dialog& dialog, int controlId)
{
    const auto* control = dynamic_cast<const platform::AnimationControl*>(dialog.GetDlgItem(controlId));
    return control != nullptr ? control->GetFileName() : std::string();
}

}  // namespace turning_ui
