#include "tools/editor/ui/TurnToolPictures.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRect>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/ui/PictureControl.h"
#include "tools/model/ToolClasses.h"

namespace detail_TurnToolPictures {

const QColor kPaper(0, 0, 0);
const QColor kSteel(150, 160, 175);
const QColor kInsert(235, 200, 60);
const QColor kOutline(230, 230, 230);
const QColor kPart(120, 120, 120);
const QColor kDimension(0, 220, 255);
constexpr double kPi = 3.14159265358979323846;

double Rad(double degrees) { return degrees * kPi / 180.0; }

// Fits a canvas of the given size into the area, centred, one scale.
void FitCanvas(QPainter& p, const QRect& area, double width, double height)
{
    const double scale = std::min(area.width() / width, area.height() / height);
    p.translate(area.x() + (area.width() - width * scale) / 2.0, area.y() + (area.height() - height * scale) / 2.0);
    p.scale(scale, scale);
}

// ---- insert shapes (bitmaps 1080, 1152 to 1157) ------------------------------------------------

// A rhombus with the nose angle at its left and right corners.
QPolygonF Rhombus(double noseAngle, double length)
{
    const double half = length / 2.0;
    const double height = half * std::tan(Rad(noseAngle / 2.0));
    return QPolygonF({QPointF(-half, 0), QPointF(0, -height), QPointF(half, 0), QPointF(0, height)});
}

QPolygonF Regular(int corners, double radius, double startDegrees)
{
    QPolygonF polygon;
    for (int i = 0; i < corners; ++i) {
        const double a = Rad(startDegrees + 360.0 * i / corners);
        polygon << QPointF(radius * std::cos(a), -radius * std::sin(a));
    }
    return polygon;
}

// The trigon: three 80 degree corners joined by bent sides.
QPolygonF Trigon()
{
    QPolygonF polygon;
    for (int i = 0; i < 6; ++i) {
        const double radius = i % 2 == 0 ? 40.0 : 30.0;
        const double a = Rad(90.0 + 60.0 * i);
        polygon << QPointF(radius * std::cos(a), -radius * std::sin(a));
    }
    return polygon;
}

// Shape index C 0, D 1, R 2, S 3, T 4, V 5, W 6 on a 100 x 100 canvas.
void DrawInsert(QPainter& p, int shape)
{
    p.translate(50, 50);
    p.setPen(QPen(kOutline, 1.5));
    p.setBrush(kInsert);
    switch (shape) {
    case 0: p.drawPolygon(Rhombus(80.0, 84.0)); break;
    case 1: p.drawPolygon(Rhombus(55.0, 90.0)); break;
    case 2: p.drawEllipse(QPointF(0, 0), 36.0, 36.0); break;
    case 3: p.drawPolygon(Regular(4, 44.0, 45.0)); break;
    case 4: p.drawPolygon(Regular(3, 46.0, 90.0)); break;
    case 5: p.drawPolygon(Rhombus(35.0, 94.0)); break;
    default: p.drawPolygon(Trigon()); break;
    }
    p.setBrush(kPaper);
    p.drawEllipse(QPointF(0, 0), 7.0, 7.0);  // the clamping hole
}

// ---- the tool seen from above: hands and positions -----------------------------------------

// The tool in its own frame: the tip at the origin, the shank running up
// (negative y), the cutting corner to the left for a right hand, to the
// right for a left hand, in the middle for a neutral one.
void DrawToolFromAbove(QPainter& p, int hand)
{
    const double side = hand == 0 ? 1.0 : hand == 1 ? -1.0 : 0.0;
    p.setPen(QPen(kOutline, 1.2));
    p.setBrush(kSteel);
    // Shank and head: the head leans toward the cutting corner.
    QPolygonF holder;
    holder << QPointF(-9, -60) << QPointF(9, -60) << QPointF(9, -16) << QPointF(side * 9.0 + 4.0, -6)
           << QPointF(side * 9.0 - 4.0, -6) << QPointF(-9, -16);
    p.drawPolygon(holder);
    p.setBrush(kInsert);
    QPolygonF insert;
    const QPointF tip(side * 10.0, 0);
    insert << tip << QPointF(tip.x() + 8, tip.y() - 9) << QPointF(tip.x(), tip.y() - 18) << QPointF(tip.x() - 8, tip.y() - 9);
    p.drawPolygon(insert);
}

// Hand pictures 1116 (Left), 1118 (Right), 1117 (Neutral) on 100 x 100.
void DrawHand(QPainter& p, int hand)
{
    p.translate(50, 88);
    p.scale(1.15, 1.15);
    DrawToolFromAbove(p, hand);
}

// Position pictures by rotation (0, +90, -90) and hand, on 100 x 100: the
// bar turned at the bottom, the tool on it.
void DrawPosition(QPainter& p, int rotation, int hand)
{
    p.setPen(QPen(kOutline, 1.0));
    p.setBrush(kPart);
    p.drawRect(QRectF(6, 64, 88, 30));
    p.setPen(QPen(kOutline, 0.6, Qt::DashDotLine));
    p.drawLine(QPointF(2, 94), QPointF(98, 94));
    p.translate(50, 64);
    p.rotate(rotation == 1 ? 90.0 : rotation == 2 ? -90.0 : 0.0);
    p.scale(0.85, 0.85);
    DrawToolFromAbove(p, hand);
}

// ---- the external turning tool with its dimensions (bitmap 1000) -------------------------------

void Arrow(QPainter& p, QPointF from, QPointF to)
{
    p.drawLine(from, to);
    const double a = std::atan2(to.y() - from.y(), to.x() - from.x());
    for (double turn : {2.7, -2.7})
        p.drawLine(to, to + QPointF(4.0 * std::cos(a + turn), 4.0 * std::sin(a + turn)));
}

void Dimension(QPainter& p, QPointF a, QPointF b)
{
    const QPointF mid = (a + b) / 2.0;
    Arrow(p, mid, a);
    Arrow(p, mid, b);
}

void Label(QPainter& p, QPointF at, const char* text)
{
    p.drawText(QRectF(at.x() - 40, at.y() - 6, 80, 12), Qt::AlignCenter, QString::fromLatin1(text));
}

// On a 220 x 150 canvas: the holder from above with the shank up, the
// insert at the lower left; its cutting edge falls away at the approach
// angle from the feed direction.
void DrawExternalTurnTool(QPainter& p)
{
    const QPointF tip(70, 120);
    const double approach = 95.0;
    const double nose = 80.0;
    const double edge = 34.0;
    // The main cutting edge runs from the tip up and right at the approach
    // angle measured from the feed (toward -x); the second edge closes the nose.
    const QPointF mainEnd = tip + QPointF(-edge * std::cos(Rad(180.0 - approach + 180.0)),
                                          -edge * std::sin(Rad(approach)));
    const double second = 180.0 - approach - nose;
    const QPointF secondEnd = tip + QPointF(edge * 0.8 * std::cos(Rad(second)), -edge * 0.8 * std::sin(Rad(second)));
    p.setPen(QPen(kOutline, 1.2));
    p.setBrush(kSteel);
    QPolygonF holder;
    holder << QPointF(110, 10) << QPointF(150, 10) << QPointF(150, 120) << QPointF(108, 120) << QPointF(90, 100)
           << QPointF(90, 82) << QPointF(110, 70);
    p.drawPolygon(holder);
    p.setBrush(kInsert);
    p.drawPolygon(QPolygonF({tip, secondEnd, QPointF(112, 92), mainEnd}));
    // The part's face and the feed direction.
    p.setPen(QPen(kPart, 1.0, Qt::DashLine));
    p.drawLine(QPointF(10, 120), QPointF(200, 120));

    QFont font;
    font.setPixelSize(8);
    p.setFont(font);
    p.setPen(QPen(kDimension, 0.8));
    p.setBrush(Qt::NoBrush);
    // Holder width across the shank, holder length from the back to the tip.
    p.drawLine(QPointF(110, 10), QPointF(110, 2));
    p.drawLine(QPointF(150, 10), QPointF(150, 2));
    Dimension(p, QPointF(110, 5), QPointF(150, 5));
    Label(p, QPointF(185, 5), "Holder width");
    p.drawLine(QPointF(150, 10), QPointF(172, 10));
    p.drawLine(tip, QPointF(172, 120));
    Dimension(p, QPointF(168, 10), QPointF(168, 120));
    Label(p, QPointF(185, 60), "Holder length");
    // Cutting edge length along the main edge.
    const QPointF normal(-std::sin(Rad(approach)) * 8.0, -std::cos(Rad(approach)) * 8.0);
    Dimension(p, tip + normal, mainEnd + normal);
    Label(p, (tip + mainEnd) / 2.0 + normal * 2.2 + QPointF(-22, 0), "Cutting edge length");
    // Approach angle from the feed direction to the main edge; nose angle
    // between the two edges; the nose radius at the tip.
    p.drawLine(tip, tip + QPointF(-40, 0));
    p.drawArc(QRectF(tip.x() - 26, tip.y() - 26, 52, 52), 180 * 16, -static_cast<int>((180.0 - approach) * 16));
    Label(p, tip + QPointF(-46, -8), "Approach angle");
    p.drawArc(QRectF(tip.x() - 14, tip.y() - 14, 28, 28), static_cast<int>(second * 16), static_cast<int>(nose * 16));
    Label(p, tip + QPointF(30, -30), "Nose angle");
    Arrow(p, tip + QPointF(14, 18), tip + QPointF(1, 1));
    Label(p, tip + QPointF(30, 22), "Nose radius");
}

int PositionIndex(int bitmapId, int& rotation, int& hand)
{
    static const int kPositions[3][3] = {{1283, 1263, 1303}, {1306, 1264, 1304}, {1360, 1265, 1305}};
    for (rotation = 0; rotation < 3; ++rotation)
        for (hand = 0; hand < 3; ++hand)
            if (kPositions[rotation][hand] == bitmapId)
                return 1;
    return 0;
}

int InsertIndex(int bitmapId)
{
    static const int kInserts[7] = {1080, 1152, 1153, 1154, 1155, 1156, 1157};
    for (int i = 0; i < 7; ++i)
        if (kInserts[i] == bitmapId)
            return i;
    return -1;
}

}  // namespace detail_TurnToolPictures

namespace tooleditor_ui {

bool PaintTurnToolPicture(QPainter& painter, const QRect& area, int bitmapId)
{
    namespace d = detail_TurnToolPictures;
    int rotation = 0, hand = 0;
    const int insert = d::InsertIndex(bitmapId);
    const bool position = d::PositionIndex(bitmapId, rotation, hand) != 0;
    const bool handPicture = bitmapId == 1116 || bitmapId == 1117 || bitmapId == 1118;
    if (bitmapId != kExternalTurnTool && insert < 0 && !position && !handPicture)
        return false;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.fillRect(area, d::kPaper);
    if (bitmapId == kExternalTurnTool) {
        d::FitCanvas(painter, area, 220.0, 150.0);
        d::DrawExternalTurnTool(painter);
    } else {
        d::FitCanvas(painter, area, 100.0, 100.0);
        if (insert >= 0)
            d::DrawInsert(painter, insert);
        else if (position)
            d::DrawPosition(painter, rotation, hand);
        else
            d::DrawHand(painter, bitmapId == 1116 ? 0 : bitmapId == 1118 ? 1 : 2);
    }
    painter.restore();
    return true;
}

int ChoicePictureOf(int toolClass, const char* column, int index)
{
    static const int kInserts[7] = {1080, 1152, 1153, 1154, 1155, 1156, 1157};
    static const int kHands[3] = {1116, 1118, 1117};
    const bool insertTool = toolClass == toolclass::kExternalTurning || toolClass == toolclass::kInternalTurning;
    if (insertTool && std::strcmp(column, "nInsertShape") == 0 && index >= 0 && index < 7)
        return kInserts[index];
    if (toolClass == toolclass::kExternalTurning && std::strcmp(column, "iToolHand") == 0 && index >= 0 && index < 3)
        return kHands[index];
    return 0;
}

platform::PictureControl* NewTurnToolPicture(int bitmapId, int width, int height)
{
    auto* control = new platform::PictureControl(
        [](QPainter& painter, const QRect& area, int id) { PaintTurnToolPicture(painter, area, id); },
        QSize(width, height));
    control->SetBitmap(bitmapId);
    return control;
}

}  // namespace tooleditor_ui
