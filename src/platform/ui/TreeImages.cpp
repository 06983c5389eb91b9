/*
 * Paints the small pictures of a tree from image numbers, and finds the number that belongs to a
 * tool class or a command. A number is first checked by IsImage, then Draw maps a repeated hole
 * operation to its shared number, LookOf sorts it into a shape, and the shape is painted in a
 * colour computed from the number. The two lookups return plain numbers meant for TreeImageIcon,
 * with -1 for no picture. The number tables are constant and are built on first use.
 */
#include "platform/ui/TreeImages.h"

#include <QPainter>
#include <QPixmap>
#include <QPolygon>

#include <map>

namespace detail_TreeImages {

// The kinds of drawing, far fewer than the images: many numbers share a shape and differ only in
// colour or letter. A new kind needs a case in Draw, whose switch has no default, and a way to be
// chosen in LookOf.
enum class Shape {
    HoleOperation, MillOperation, TurnOperation, Rapid, Feed, ArcCw, ArcCcw, Letter, Start, End,
    PointedTool, FlatTool, TurningTool, Geometry, Parameters, WorkSetUp, EndOfProgram
};

struct Look {
    Shape shape;
    // Read only for Shape::Letter. It points to a string literal, so a Look can be copied freely.
    const char* letter = "";
};

// The tool class each tool image stands for.
const std::map<int, int>& ToolOfImage()
{
    // Keyed by image number, with the tool class as value. Image 63 and class 9 do not occur, so
    // IsImage refuses 63 and ToolClassTreeImage returns -1 for 9.
    static const std::map<int, int> table = {
        {57, 1},  {58, 2},  {64, 3},  {65, 4},  {62, 5},  {66, 6},  {59, 7},  {61, 8},  {60, 10}, {67, 11},
        {69, 12}, {68, 13}, {73, 14}, {72, 15}, {74, 16}, {71, 17}, {70, 18}, {75, 19}, {76, 20}, {77, 21},
        {78, 22}, {81, 23}, {79, 24}, {80, 25}, {82, 26}, {83, 27}, {84, 28}};
    return table;
}

// The operation tree's hole operations look as the same operations in the
// shared part of the strip.
int SameHoleOperation(int image)
{
    // Covers 90 to 97. Since 0 is a real result (for 90), callers must test for >= 0, not for
    // non-zero.
    static const std::map<int, int> table = {{90, 0}, {91, 1}, {92, 2}, {93, 8},
                                             {94, 9}, {95, 10}, {96, 6}, {97, 5}};
    const auto it = table.find(image);
    return it == table.end() ? -1 : it->second;
}

// Guards LookOf, which throws on a number it cannot place. An image added to the tables above
// kLastTreeImage stays refused until that constant is raised.
bool IsImage(int image)
{
    if (image < 0 || image > platform::kLastTreeImage) return false;
    // From 85 up, only 85 to 88 and the repeated hole operations 90 to 97 count; 89 is refused.
    if (image >= 85) return image <= 88 || SameHoleOperation(image) >= 0;
    return image <= 56 || ToolOfImage().count(image) != 0;
}

// Expects a number that passed IsImage and is not one of 90 to 97, which Draw has already
// replaced.
Look LookOf(int image)
{
    switch (image) {
    case 85: return {Shape::Geometry};
    case 86: return {Shape::Parameters};
    case 87: return {Shape::WorkSetUp};
    case 88: return {Shape::EndOfProgram};
    default: break;
    }
    // 18 is a hole operation lying among the milling numbers, so it must be caught before the
    // range test below.
    if (image <= 10 || image == 18) return {Shape::HoleOperation};
    if (image <= 21) return {Shape::MillOperation};
    if (image <= 33) return {Shape::TurnOperation};
    switch (image) {
    case 34: return {Shape::Rapid};
    case 35: return {Shape::Feed};
    case 36: case 38: case 40: return {Shape::ArcCw};
    case 37: case 39: case 41: return {Shape::ArcCcw};
    case 42: return {Shape::Letter, "S"};
    case 43: return {Shape::Letter, "F"};
    case 44: return {Shape::Letter, "G"};
    case 45: return {Shape::Letter, "C"};
    case 46: return {Shape::Letter, "T"};
    case 47: case 48: return {Shape::Letter, "B"};
    case 49: return {Shape::Letter, "W"};
    case 50: return {Shape::Letter, "P"};
    case 51: return {Shape::Letter, "N"};
    case 52: return {Shape::Letter, ";"};
    case 53: return {Shape::Letter, "M"};
    case 54: return {Shape::Letter, "O"};
    case 55: return {Shape::Start};
    case 56: return {Shape::End};
    default: break;
    }
    // What is left must be a tool image; at() throws std::out_of_range for any other number. For
    // example, 59 gives class 7 and a pointed tool, 66 gives class 6 and a flat one, 78 gives
    // class 22 and a turning tool.
    const int toolClass = ToolOfImage().at(image);
    if (toolClass >= 20) return {Shape::TurningTool};
    if (toolClass <= 4 || toolClass == 7 || toolClass == 8 || toolClass == 10) return {Shape::PointedTool};
    return {Shape::FlatTool};
}

void Draw(QPainter& p, int image)
{
    // Replaced before the colour is computed, so the repeated image matches the shared one in hue
    // as well as shape: 97 becomes 5 and gets hue 185.
    if (const int same = SameHoleOperation(image); same >= 0)
        image = same;
    // Each image its own colour, so neighbours in a tree tell apart.
    const QColor colour = QColor::fromHsv((image * 37) % 360, 200, 190);
    const QColor ink = colour.darker(170);
    const QColor metal(150, 150, 150);
    const Look look = LookOf(image);
    p.setPen(ink);
    p.setBrush(colour);
    switch (look.shape) {
    case Shape::HoleOperation:
        // A block with a hole, the drill above it.
        p.setBrush(metal);
        p.drawRect(1, 8, 14, 7);
        p.setBrush(Qt::white);
        p.drawRect(6, 8, 4, 5);
        p.setBrush(colour);
        p.drawPolygon(QPolygon({QPoint(6, 0), QPoint(10, 0), QPoint(10, 5), QPoint(8, 7), QPoint(6, 5)}));
        break;
    case Shape::MillOperation:
        // A block with a step, the end mill at it.
        p.setBrush(metal);
        p.drawPolygon(QPolygon({QPoint(1, 15), QPoint(15, 15), QPoint(15, 11), QPoint(9, 11), QPoint(9, 8), QPoint(1, 8)}));
        p.setBrush(colour);
        p.drawRect(10, 1, 5, 9);
        break;
    case Shape::TurnOperation:
        // The bar along the axis, the insert on it.
        p.setBrush(metal);
        p.drawRect(0, 9, 16, 6);
        p.setBrush(colour);
        p.drawPolygon(QPolygon({QPoint(6, 8), QPoint(14, 1), QPoint(16, 3), QPoint(10, 8)}));
        break;
    case Shape::Rapid:
        // The line stops at (12, 4), inside the head painted over it. The pen is then reset so
        // that the head's outline is not dashed.
        p.setPen(QPen(ink, 1.5, Qt::DashLine));
        p.drawLine(2, 14, 12, 4);
        p.setPen(ink);
        p.drawPolygon(QPolygon({QPoint(15, 1), QPoint(9, 3), QPoint(13, 7)}));
        break;
    case Shape::Feed:
        p.setPen(QPen(ink, 1.5));
        p.drawLine(2, 14, 12, 4);
        p.setPen(ink);
        p.drawPolygon(QPolygon({QPoint(15, 1), QPoint(9, 3), QPoint(13, 7)}));
        break;
    case Shape::ArcCw:
    case Shape::ArcCcw: {
        const bool cw = look.shape == Shape::ArcCw;
        p.setPen(QPen(ink, 1.5));
        p.setBrush(Qt::NoBrush);
        // Qt counts arcs in sixteenths of a degree, positive counter-clockwise. Both cases trace
        // the same upper half circle; only the end that gets the arrow head differs, right for
        // clockwise and left for counter-clockwise.
        p.drawArc(QRect(2, 3, 12, 12), cw ? 180 * 16 : 0, cw ? -180 * 16 : 180 * 16);
        p.setBrush(colour);
        p.setPen(ink);
        if (cw)
            p.drawPolygon(QPolygon({QPoint(14, 11), QPoint(11, 7), QPoint(16, 7)}));
        else
            p.drawPolygon(QPolygon({QPoint(2, 11), QPoint(0, 7), QPoint(5, 7)}));
        break;
    }
    case Shape::Letter: {
        p.drawRoundedRect(QRect(0, 0, 16, 15), 3, 3);
        QFont font = p.font();
        // A size in pixels keeps the letter fitted to its box whatever the screen's resolution.
        font.setPixelSize(12);
        font.setBold(true);
        p.setFont(font);
        p.setPen(Qt::white);
        p.drawText(QRect(0, 0, 16, 15), Qt::AlignCenter, QString::fromLatin1(look.letter));
        break;
    }
    case Shape::Start:
        p.drawPolygon(QPolygon({QPoint(3, 1), QPoint(14, 8), QPoint(3, 15)}));
        break;
    case Shape::End:
        p.drawRect(3, 3, 10, 10);
        break;
    case Shape::PointedTool:
        // A drill-like tool pointing down.
        p.drawPolygon(QPolygon({QPoint(5, 0), QPoint(11, 0), QPoint(11, 11), QPoint(8, 15), QPoint(5, 11)}));
        p.drawLine(5, 5, 11, 3);
        p.drawLine(5, 9, 11, 7);
        break;
    case Shape::FlatTool:
        // A cutter with its body and shank.
        p.drawRect(6, 0, 4, 7);
        p.drawRect(2, 7, 12, 7);
        break;
    case Shape::TurningTool:
        // A shank from the right, the insert at its tip.
        p.drawRect(6, 5, 10, 6);
        p.setBrush(ink);
        p.drawPolygon(QPolygon({QPoint(0, 12), QPoint(6, 4), QPoint(9, 8), QPoint(5, 12)}));
        break;
    case Shape::Geometry:
        // The outline of a turned part: steps along its axis.
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(ink, 1.5));
        p.drawPolyline(QPolygon({QPoint(1, 14), QPoint(1, 8), QPoint(6, 8), QPoint(6, 4), QPoint(11, 4),
                                 QPoint(11, 2), QPoint(15, 2), QPoint(15, 14)}));
        p.setPen(QPen(ink, 1, Qt::DashDotLine));
        p.drawLine(0, 14, 16, 14);
        break;
    case Shape::Parameters:
        // A sheet of values.
        p.setBrush(Qt::white);
        p.drawRect(2, 0, 12, 15);
        // Four rows, at y = 3, 6, 9 and 12, each a long stroke and a short one.
        for (int y = 3; y <= 12; y += 3) {
            p.drawLine(4, y, 8, y);
            p.drawLine(10, y, 12, y);
        }
        break;
    case Shape::WorkSetUp:
        // The chuck with its jaws and the blank held in it.
        p.setBrush(metal);
        p.drawRect(0, 1, 5, 14);
        p.setBrush(colour);
        p.drawRect(5, 2, 3, 4);
        p.drawRect(5, 10, 3, 4);
        p.setBrush(metal.lighter(120));
        p.drawRect(8, 5, 8, 6);
        break;
    case Shape::EndOfProgram:
        // A stop sign.
        p.setBrush(QColor(200, 0, 0));
        p.setPen(QColor(120, 0, 0));
        p.drawPolygon(QPolygon({QPoint(5, 0), QPoint(11, 0), QPoint(16, 5), QPoint(16, 11), QPoint(11, 16),
                                QPoint(5, 16), QPoint(0, 11), QPoint(0, 5)}));
        p.setPen(Qt::white);
        p.drawLine(4, 8, 12, 8);
        break;
    }
}

}  // namespace detail_TreeImages

namespace platform {

// Paints afresh on each call, and needs a running QGuiApplication because it uses QPixmap.
QIcon TreeImageIcon(int image)
{
    if (!detail_TreeImages::IsImage(image))
        return QIcon();
    // 17 wide because a one pixel outline adds a column: a rectangle of width 16 from x = 0 covers
    // columns 0 to 16.
    QPixmap picture(17, 16);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing, false);
    detail_TreeImages::Draw(painter, image);
    // Painting must be finished before the pixmap is handed to the icon.
    painter.end();
    return QIcon(picture);
}

int ToolClassTreeImage(int toolClass)
{
    // Searches the table backwards, from value to key. Each class occurs once, so the first match
    // is the only one.
    for (const auto& [image, cls] : detail_TreeImages::ToolOfImage())
        if (cls == toolClass) return image;
    return -1;
}

int CommandTreeImage(int commandId)
{
    // Several commands may share an image, such as 20068 and 20436 for image 5, so an image cannot
    // be turned back into a single command.
    static const std::map<int, int> table = {
        {20082, 0},  {20083, 1},  {20084, 2},  {20087, 3},  {20107, 4},  {20068, 5},  {20436, 5},
        {20106, 6},  {20437, 6},  {20067, 7},  {20086, 8},  {20085, 9},  {20065, 10}, {20094, 11},
        {20095, 12}, {20093, 13}, {20105, 14}, {20114, 15}, {20103, 16}, {20104, 17}, {20066, 18},
        {20092, 19}, {20115, 20}, {20171, 22}, {20172, 23}, {20208, 24}, {20209, 25}, {20207, 26},
        {20173, 27}, {20174, 28}, {20175, 29}, {20176, 30}, {20177, 31}, {20233, 32}, {20178, 33},
        {20359, 33},
        // Single motions and subprograms.
        {20185, 34}, {20186, 35}, {20187, 36}, {20188, 38}, {20189, 40}, {20211, 37}, {20212, 39},
        {20213, 41}, {20274, 42}, {20214, 43}, {20192, 44}, {20191, 46}, {20332, 47}, {20333, 48},
        {20334, 49}, {20335, 50}, {20193, 51}, {20195, 52}, {20194, 53}, {20234, 53}, {20216, 55},
        {20218, 56}, {20196, 50}, {20228, 50}, {20197, 50}, {20198, 50}};
    const auto it = table.find(commandId);
    // TreeImageIcon answers -1 with a null icon, so the result can be passed on unchecked.
    return it == table.end() ? -1 : it->second;
}

}  // namespace platform
