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

// What cuts at a tool's tip.
enum class Tip { Insert, Blade, ThreadPoint };

// The tool in its own frame: the tip at the origin, the shank running up
// (negative y), the cutting corner to the left for a right hand, to the
// right for a left hand, in the middle for a neutral one. A boring bar is
// slimmer than a shank.
void DrawToolFromAbove(QPainter& p, int hand, Tip tip = Tip::Insert, bool bar = false)
{
    const double side = hand == 0 ? 1.0 : hand == 1 ? -1.0 : 0.0;
    const double half = bar ? 6.0 : 9.0;
    p.setPen(QPen(kOutline, 1.2));
    p.setBrush(kSteel);
    // Shank and head: the head leans toward the cutting corner.
    QPolygonF holder;
    holder << QPointF(-half, -60) << QPointF(half, -60) << QPointF(half, -16) << QPointF(side * 9.0 + 4.0, -6)
           << QPointF(side * 9.0 - 4.0, -6) << QPointF(-half, -16);
    p.drawPolygon(holder);
    p.setBrush(kInsert);
    QPolygonF cutter;
    const QPointF at(side * 10.0, 0);
    switch (tip) {
    case Tip::Insert:
        cutter << at << QPointF(at.x() + 8, at.y() - 9) << QPointF(at.x(), at.y() - 18) << QPointF(at.x() - 8, at.y() - 9);
        break;
    case Tip::Blade:
        cutter << QPointF(at.x() - 4, at.y()) << QPointF(at.x() + 4, at.y()) << QPointF(at.x() + 4, at.y() - 14)
               << QPointF(at.x() - 4, at.y() - 14);
        break;
    case Tip::ThreadPoint:
        cutter << at << QPointF(at.x() + 6, at.y() - 11) << QPointF(at.x() + 6, at.y() - 16)
               << QPointF(at.x() - 6, at.y() - 16) << QPointF(at.x() - 6, at.y() - 11);
        break;
    }
    p.drawPolygon(cutter);
}

// The hand pictures of the lathe tools: the bitmap, the hand it shows and
// the tool's tip.
struct HandPicture {
    int bitmapId;
    int hand;
    Tip tip;
    bool bar;
};

const HandPicture kHandPictures[] = {
    {1116, 0, Tip::Insert, false},      {1118, 1, Tip::Insert, false},      {1117, 2, Tip::Insert, false},
    {1120, 0, Tip::Insert, true},       {1121, 1, Tip::Insert, true},       // bore tool
    {1132, 0, Tip::Blade, false},       {1133, 1, Tip::Blade, false},       // face groove
    {1128, 0, Tip::Blade, false},       {1129, 1, Tip::Blade, false},       // external groove
    {1130, 0, Tip::Blade, true},        {1131, 1, Tip::Blade, true},        // internal groove
    {1124, 0, Tip::ThreadPoint, false}, {1125, 1, Tip::ThreadPoint, false}, // external thread
    {1126, 0, Tip::ThreadPoint, true},  {1127, 1, Tip::ThreadPoint, true},  // internal thread
};

const HandPicture* FindHandPicture(int bitmapId)
{
    for (const HandPicture& h : kHandPictures)
        if (h.bitmapId == bitmapId)
            return &h;
    return nullptr;
}

// Hand pictures on 100 x 100.
void DrawHand(QPainter& p, const HandPicture& picture)
{
    p.translate(50, 88);
    p.scale(1.15, 1.15);
    DrawToolFromAbove(p, picture.hand, picture.tip, picture.bar);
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

// On a 236 x 150 canvas: the holder from above with the shank up, the
// insert at its lower left, the tip on the part's line (dashed, the feed
// runs to the left). The main cutting edge stands at the approach angle to
// the feed, the second edge closes the nose angle.
void DrawExternalTurnTool(QPainter& p)
{
    const QPointF tip(80, 118);
    const double approach = 95.0, nose = 80.0, edge = 34.0;
    const double mainDirection = 180.0 - approach;    // from +x, counter-clockwise
    const double secondDirection = mainDirection - nose;
    auto along = [](double degrees, double length) {
        return QPointF(length * std::cos(Rad(degrees)), -length * std::sin(Rad(degrees)));
    };
    const QPointF mainEnd = tip + along(mainDirection, edge);
    const QPointF secondEnd = tip + along(secondDirection, edge);
    const QPointF back = mainEnd + secondEnd - tip;
    p.setPen(QPen(kOutline, 1.2));
    p.setBrush(kSteel);
    p.drawPolygon(QPolygonF({QPointF(120, 8), QPointF(160, 8), QPointF(160, 112), QPointF(secondEnd.x() + 4, secondEnd.y() + 4),
                             tip + QPointF(2, -2), QPointF(mainEnd.x() - 3, mainEnd.y() - 6), QPointF(120, 60)}));
    p.setBrush(kInsert);
    p.drawPolygon(QPolygonF({tip, secondEnd, back, mainEnd}));
    p.setPen(QPen(kPart, 1.0, Qt::DashLine));
    p.drawLine(QPointF(8, tip.y()), QPointF(212, tip.y()));

    QFont font;
    font.setPixelSize(8);
    p.setFont(font);
    p.setPen(QPen(kDimension, 0.8));
    p.setBrush(Qt::NoBrush);
    // Holder width across the shank; holder length from its back to the tip.
    p.drawLine(QPointF(120, 8), QPointF(120, 1));
    p.drawLine(QPointF(160, 8), QPointF(160, 1));
    Dimension(p, QPointF(120, 4), QPointF(160, 4));
    Label(p, QPointF(192, 4), "Holder width");
    p.drawLine(QPointF(160, 8), QPointF(178, 8));
    p.drawLine(QPointF(tip.x() + 4, tip.y()), QPointF(178, tip.y()));
    Dimension(p, QPointF(174, 8), QPointF(174, tip.y()));
    Label(p, QPointF(196, 60), "Holder length");
    // The cutting edge length beside the main edge, off its outer side.
    const QPointF off = along(mainDirection + 90.0, 8.0);
    Dimension(p, tip + off, mainEnd + off);
    Label(p, (tip + mainEnd) / 2.0 + off * 1.6 + QPointF(-30, 0), "Cutting edge length");
    // The approach angle from the feed to the main edge, the nose angle
    // between the edges, the nose radius at the tip.
    const QRectF wide(tip.x() - 22, tip.y() - 22, 44, 44);
    p.drawArc(wide, static_cast<int>(mainDirection * 16), static_cast<int>(approach * 16));
    Arrow(p, tip + QPointF(-44, 14), tip + QPointF(-21, 2));
    Label(p, tip + QPointF(-48, 20), "Approach angle");
    const QRectF narrow(tip.x() - 13, tip.y() - 13, 26, 26);
    p.drawArc(narrow, static_cast<int>(secondDirection * 16), static_cast<int>(nose * 16));
    Arrow(p, tip + QPointF(44, 14), tip + QPointF(11, -5));
    Label(p, tip + QPointF(50, 20), "Nose angle");
    Arrow(p, tip + QPointF(6, 22), tip + QPointF(1, 2));
    Label(p, tip + QPointF(6, 28), "Nose radius");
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
    const d::HandPicture* handPicture = d::FindHandPicture(bitmapId);
    if (bitmapId != kExternalTurnTool && insert < 0 && !position && handPicture == nullptr)
        return false;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.fillRect(area, d::kPaper);
    if (bitmapId == kExternalTurnTool) {
        d::FitCanvas(painter, area, 236.0, 150.0);
        d::DrawExternalTurnTool(painter);
    } else {
        d::FitCanvas(painter, area, 100.0, 100.0);
        if (insert >= 0)
            d::DrawInsert(painter, insert);
        else if (position)
            d::DrawPosition(painter, rotation, hand);
        else
            d::DrawHand(painter, *handPicture);
    }
    painter.restore();
    return true;
}

int ChoicePictureOf(int toolClass, const char* column, int index)
{
    static const int kInserts[7] = {1080, 1152, 1153, 1154, 1155, 1156, 1157};
    static const int kHands[3] = {1116, 1118, 1117};
    // Every tool that holds an insert pictures its shapes, the back boring bar too.
    const bool insertTool = toolClass == toolclass::kExternalTurning || toolClass == toolclass::kInternalTurning ||
                            toolClass == toolclass::kBackBore;
    if (insertTool && std::strcmp(column, "nInsertShape") == 0 && index >= 0 && index < 7)
        return kInserts[index];
    if (toolClass == toolclass::kExternalTurning && std::strcmp(column, "iToolHand") == 0 && index >= 0 && index < 3)
        return kHands[index];
    // The other lathe tools have a left and a right hand.
    struct ClassHands {
        int toolClass;
        int left;
        int right;
    };
    static const ClassHands kClassHands[] = {
        {toolclass::kInternalTurning, 1120, 1121}, {toolclass::kFaceGroove, 1132, 1133},
        {toolclass::kExternalGroove, 1128, 1129},  {toolclass::kInternalGroove, 1130, 1131},
        {toolclass::kExternalThread, 1124, 1125},  {toolclass::kInternalThread, 1126, 1127},
    };
    if (std::strcmp(column, "iToolHand") == 0 && (index == 0 || index == 1))
        for (const ClassHands& c : kClassHands)
            if (c.toolClass == toolClass)
                return index == 0 ? c.left : c.right;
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
