/*
 * Draws the wizard's pictures from lines and shapes instead of stored bitmaps, and tells which
 * picture belongs to which page or control. The link between the two halves is the bitmap number:
 * the lookup functions at the end return numbers, and PaintWizardPicture and WizardIcon find the
 * drawing function for a number in one table. The drawings share a few building blocks, such as
 * the shaft, the sheet and the book, and are scaled to the target area by Sketch. A number without
 * an entry paints nothing and gives a null icon.
 */
#include "shell/WizardPictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <cmath>
#include <functional>
#include <map>

#include "platform/ui/Sketch.h"
#include "shell/model/WizardFlow.h"

namespace detail_WizardPictures {

using platform::Sketch;
using P = QPointF;

constexpr double kPi = 3.14159265358979323846;

// Every picture is drawn on a 100 x 100 canvas.
using Draw = std::function<void(Sketch&, QPainter&)>;

// A turned part from the side: the outline of a stepped shaft.
std::vector<P> Shaft() { return {{10, 70}, {10, 40}, {40, 40}, {40, 30}, {75, 30}, {85, 40}, {90, 40}, {90, 70}}; }

// The shaft's outline closes along y = 70, where the centre line runs, so only the half on one
// side of the axis is shown. The line goes 8 units past the shaft at both ends.
void Part(Sketch& s) { s.Area(Shaft()); s.CentreLine({2, 70}, {98, 70}); }

// The outline is built from the tip, so a tip on the part's contour makes the tool touch it there.
// A tip at (40, 30) gives the further corners (54, 12), (64, 18) and (48, 32).
void Insert(Sketch& s, P tip) { s.Tool({tip, tip + P(14, -18), tip + P(24, -12), tip + P(8, 2)}); }

void Sheet(Sketch& s, QPainter& p, const char* first)
{
    // Shapes drawn on the painter itself need their pen and brush set here and their points passed
    // through Map; the Sketch calls take canvas units directly.
    p.setPen(QPen(Sketch::kOutline, 1.5));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(s.Map({22, 8}), s.Map({78, 92})));
    s.Label({50, 24}, first, true);
    // Four lines, at 40, 52, 64 and 76.
    for (double y = 40; y <= 80; y += 12) s.Line({30, y}, {70, y});
}

// The rim is a closed path of 16 points, 22.5 degrees apart, lying in turn on the full radius and
// on 0.78 of it, which makes 8 pointed teeth. For r = 36 the points lie at 36 and about 28, and
// the hub's circle has a radius of 10.8.
void Gear(Sketch& s, QPainter& p, P c, double r)
{
    QPainterPath path;
    for (int i = 0; i < 16; ++i) {
        const double a = i * kPi / 8.0;
        const double rr = i % 2 == 0 ? r : r * 0.78;
        // The point is worked out in canvas units and mapped last, so the gear keeps its shape at
        // other sizes.
        const QPointF q = s.Map(c + P(rr * std::cos(a), rr * std::sin(a)));
        if (i == 0) path.moveTo(q); else path.lineTo(q);
    }
    path.closeSubpath();
    p.setPen(QPen(Sketch::kOutline, 1.5));
    p.setBrush(Sketch::kPart);
    p.drawPath(path);
    s.Circle(c, r * 0.3);
}

void Arrow(Sketch& s, std::vector<P> points) { s.Move(points); }

// An open book: two pages with lines, the left one headed by the text.
void Book(Sketch& s, QPainter& p, const char* title)
{
    // The cover goes first and the white pages over it, so that only a rim 4 units wide stays
    // visible at the sides and along y = 84 to 88. The pages meet at x = 50.
    p.setPen(QPen(Sketch::kOutline, 1.5));
    p.setBrush(QColor(40, 90, 160));
    p.drawRect(QRectF(s.Map({6, 16}), s.Map({94, 88})));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(s.Map({10, 12}), s.Map({50, 84})));
    p.drawRect(QRectF(s.Map({50, 12}), s.Map({90, 84})));
    s.Label({30, 28}, title, true);
    for (double y = 44; y <= 74; y += 10) {
        s.Line({16, y}, {44, y});
        s.Line({56, y}, {84, y});
    }
}

// The folder of the open-a-part picture.
void Folder(Sketch& s, QPainter& p)
{
    p.setPen(QPen(Sketch::kOutline, 1.5));
    p.setBrush(QColor(240, 200, 90));
    // The step from y = 30 to 38 between x = 36 and 42 forms the tab. What a picture puts in the
    // folder must be drawn after it.
    p.drawPolygon(QPolygonF({s.Map({8, 30}), s.Map({36, 30}), s.Map({42, 38}), s.Map({92, 38}),
                             s.Map({92, 86}), s.Map({8, 86})}));
}

void Magnifier(Sketch& s, QPainter& p)
{
    s.Circle({42, 42}, 24);
    // The handle starts about 25.5 units from the centre of the lens, just outside its radius of
    // 24. Its pen width is in painter units and does not shrink with the picture.
    p.setPen(QPen(Sketch::kOutline, 5.0));
    p.drawLine(s.Map({60, 60}), s.Map({88, 88}));
}

// The table is built on the first call and lives to the end of the program, so references and
// iterators into it stay valid. Keys must be unique, the named constants included, since a map
// keeps only one entry per number. Within an entry the order of the calls matters: later shapes
// cover earlier ones.
const std::map<int, Draw>& Pictures()
{
    static const std::map<int, Draw> table = {
        // Start page.
        {1236, [](Sketch& s, QPainter& p) {  // open a part: the folder with the part
             Folder(s, p);
             s.Area({{24, 74}, {24, 56}, {50, 56}, {50, 50}, {76, 50}, {76, 74}});
         }},
        // The 'Start up' dialog's choices besides those of the start page.
        {wizardpic::kStartupProgrammingGuide, [](Sketch& s, QPainter& p) { Book(s, p, "NC"); }},
        {wizardpic::kStartupUserGuide, [](Sketch& s, QPainter& p) {  // the guide to the program: a part on its page
             Book(s, p, "?");
             // The part stays within the right page, x from 50 to 90, and is drawn after the book
             // so that it lies over the page's lines.
             s.Area({{56, 78}, {56, 62}, {70, 62}, {70, 56}, {86, 56}, {86, 78}});
         }},
        {wizardpic::kStartupLastPart, [](Sketch& s, QPainter& p) {  // the last part: the folder and a clock
             Folder(s, p);
             s.Area({{16, 76}, {16, 60}, {36, 60}, {36, 54}, {52, 54}, {52, 76}});
             p.setPen(QPen(Sketch::kOutline, 1.5));
             p.setBrush(Qt::white);
             // The ellipse is drawn on the painter directly; Map converts its centre, but the
             // radii have to be scaled by hand.
             p.drawEllipse(s.Map({72, 64}), 18 * s.Scale(), 18 * s.Scale());
             s.Line({72, 64}, {72, 52}, true);
             s.Line({72, 64}, {82, 68}, true);
         }},
        {1237, [](Sketch& s, QPainter& p) {  // a new part: an empty sheet and a star
             p.setPen(QPen(Sketch::kOutline, 1.5));
             p.setBrush(Qt::white);
             p.drawRect(QRectF(s.Map({20, 12}), s.Map({72, 90})));
             // The three strokes cross at (84, 20), beside the sheet's upper right corner.
             s.Line({74, 10}, {94, 30}, true);
             s.Line({94, 10}, {74, 30}, true);
             s.Line({84, 6}, {84, 34}, true);
         }},
        {1238, [](Sketch& s, QPainter& p) { Gear(s, p, {50, 50}, 36); }},
        {1239, [](Sketch& s, QPainter& p) {  // exit: the door and the way out
             p.setPen(QPen(Sketch::kOutline, 1.5));
             p.setBrush(QColor(170, 120, 80));
             p.drawRect(QRectF(s.Map({14, 10}), s.Map({54, 90})));
             // The arrow starts inside the door, which ends at x = 54, and so seems to come out of
             // it.
             Arrow(s, {{50, 50}, {94, 50}});
         }},
        {1240, [](Sketch& s, QPainter&) {  // the banner: a part being turned
             Part(s);
             // The tip sits on the shaft's corner at (75, 30), and the stroke below ends close to
             // it.
             Insert(s, {75, 30});
             s.Move({{96, 14}, {80, 28}}, true);
         }},
        {1241, [](Sketch& s, QPainter& p) { Sheet(s, p, "O0001"); }},
        // Main page: the steps and what follows them.
        {272, [](Sketch& s, QPainter&) {  // draw the part
             Part(s);
             s.Line({60, 10}, {86, 26}, true);
             s.Line({86, 26}, {80, 30}, true);
         }},
        {273, [](Sketch& s, QPainter& p) {  // draw the blank round the part
             // The blank is drawn before the part, so the part covers it. It stands 4 units off
             // both ends of the shaft and 6 off its largest diameter, and shares the edge at y =
             // 70 with the axis.
             p.setPen(QPen(Sketch::kHighlight, 2.0, Qt::DashLine));
             p.setBrush(Qt::NoBrush);
             p.drawRect(QRectF(s.Map({6, 24}), s.Map({94, 70})));
             Part(s);
         }},
        {274, [](Sketch& s, QPainter&) {  // machine the part
             Part(s);
             // The tip is at (40, 30), the corner where the shaft steps up to its larger diameter.
             Insert(s, {40, 30});
         }},
        {275, [](Sketch& s, QPainter&) {  // the toolpath
             Part(s);
             // Two passes in opposite directions, one with the flag off and one with it on, both
             // clear of the shaft, whose contour reaches y = 30.
             s.Move({{94, 20}, {8, 20}}, false);
             s.Move({{8, 24}, {94, 24}}, true);
         }},
        {276, [](Sketch& s, QPainter& p) { Sheet(s, p, "G01"); }},
        {277, [](Sketch& s, QPainter&) {  // cycle time: a clock
             s.Circle({50, 50}, 40);
             s.Line({50, 50}, {50, 20}, true);
             s.Line({50, 50}, {72, 58}, true);
         }},
        {278, [](Sketch& s, QPainter&) {  // the tool list
             // Five rows, from 16 to 84. The steps are whole numbers, which a double holds
             // exactly, so the last row is not lost to rounding.
             for (double y = 16; y <= 84; y += 17) {
                 s.Tool({{10, y - 5}, {22, y - 5}, {22, y + 5}, {10, y + 5}});
                 s.Line({30, y}, {90, y});
             }
         }},
        {279, [](Sketch& s, QPainter& p) {  // DNC: the program on its way to the machine
             Sheet(s, p, "NC");
             Arrow(s, {{60, 60}, {98, 60}});
         }},
        {280, [](Sketch& s, QPainter& p) {
             // The centres are about 48 units apart and the radii add up to 50, so the gears
             // overlap slightly and look meshed; the smaller one is drawn on top.
             Gear(s, p, {40, 40}, 30);
             Gear(s, p, {74, 74}, 20);
         }},
        // Configuration page.
        {281, [](Sketch& s, QPainter& p) {  // post-processor builder
             Sheet(s, p, "POST");
             s.Line({60, 90}, {94, 56}, true);
         }},
        {282, [](Sketch& s, QPainter&) {  // the machines: a lathe
             s.Area({{4, 80}, {96, 80}, {96, 92}, {4, 92}});
             s.Area({{6, 30}, {30, 30}, {30, 80}, {6, 80}});
             s.Area({{30, 46}, {80, 46}, {80, 62}, {30, 62}});
             s.Tool({{60, 20}, {78, 20}, {78, 44}, {60, 44}});
         }},
        {283, [](Sketch& s, QPainter& p) {  // install a post-processor
             p.setPen(QPen(Sketch::kOutline, 1.5));
             p.setBrush(Sketch::kPart);
             p.drawRect(QRectF(s.Map({10, 56}), s.Map({90, 92})));
             // The arrow runs on to y = 70, past the box's edge at 56, so that it points into the
             // box and must be drawn after it.
             Arrow(s, {{50, 6}, {50, 70}});
         }},
        {284, [](Sketch& s, QPainter&) {  // the tool database: tools in a rack
             s.Area({{4, 76}, {96, 76}, {96, 90}, {4, 90}});
             // Four tools, at x = 14, 38, 62 and 86, with their points ending 2 units short of the
             // rack.
             for (double x = 14; x <= 86; x += 24) {
                 s.Tool({{x - 6, 20}, {x + 6, 20}, {x + 6, 64}, {x, 74}, {x - 6, 64}});
             }
         }},
        // Part and blank definition pages.
        {287, [](Sketch& s, QPainter& p) {
             Part(s);
             p.setPen(QPen(Sketch::kHighlight, 3.0));
             p.setBrush(Qt::NoBrush);
             QPolygonF line;
             for (const P& q : Shaft()) line << s.Map(q);
             // An open polyline leaves out the edge along the axis, so just the contour is
             // highlighted. It has to follow Part, whose fill would otherwise hide half of the
             // stroke.
             p.drawPolyline(line);
         }},
        // Editing.
        {288, [](Sketch& s, QPainter&) { s.Arc({50, 56}, 30, 0, 180, true); Arrow(s, {{24, 50}, {20, 64}}); }},
        {289, [](Sketch& s, QPainter&) { s.Arc({50, 56}, 30, 0, 180, true); Arrow(s, {{76, 50}, {80, 64}}); }},
        {290, [](Sketch& s, QPainter&) {  // erase
             s.Line({10, 50}, {90, 50});
             s.Line({30, 30}, {70, 70}, true);
             s.Line({70, 30}, {30, 70}, true);
         }},
        {291, [](Sketch& s, QPainter&) {  // break
             s.Line({8, 50}, {42, 50});
             s.Line({58, 50}, {92, 50});
             s.Line({50, 30}, {50, 70}, true);
         }},
        {292, [](Sketch& s, QPainter& p) {  // trim: the end beyond the edge goes
             s.Line({50, 8}, {50, 92});
             // The line is drawn in two pieces that meet at the edge: the solid one stays, the
             // dotted one is the end cut off.
             s.Line({8, 50}, {50, 50});
             p.setPen(QPen(Sketch::kHighlight, 2.0, Qt::DotLine));
             p.drawLine(s.Map({50, 50}), s.Map({92, 50}));
         }},
        {293, [](Sketch& s, QPainter&) {  // extend: the line reaches the edge
             s.Line({80, 8}, {80, 92});
             s.Line({8, 50}, {40, 50});
             // The arrow takes up where the line ends and stops exactly on the edge at x = 80.
             Arrow(s, {{40, 50}, {80, 50}});
         }},
        {294, [](Sketch& s, QPainter&) {  // move
             Arrow(s, {{50, 50}, {50, 8}});
             // All four arrows start from the centre, one for each direction.
             Arrow(s, {{50, 50}, {50, 92}});
             Arrow(s, {{50, 50}, {8, 50}});
             Arrow(s, {{50, 50}, {92, 50}});
         }},
        {295, [](Sketch& s, QPainter&) {  // rotate
             s.Arc({50, 50}, 34, 30, 270, true);
             Arrow(s, {{80, 34}, {82, 36}});
             s.Line({50, 50}, {80, 50});
         }},
        {296, [](Sketch& s, QPainter&) {  // copy
             s.Area({{10, 10}, {56, 10}, {56, 56}, {10, 56}});
             s.Area({{44, 44}, {90, 44}, {90, 90}, {44, 90}}, true);
         }},
        {297, [](Sketch& s, QPainter&) {  // mirror
             s.CentreLine({50, 4}, {50, 96});
             s.Area({{10, 80}, {40, 80}, {40, 20}});
             // The second triangle is the first reflected about x = 50: 10 becomes 90 and 40
             // becomes 60.
             s.Area({{90, 80}, {60, 80}, {60, 20}}, true);
         }},
        {298, [](Sketch& s, QPainter&) {  // modify an object
             s.Line({8, 80}, {70, 80});
             s.Tool({{60, 70}, {90, 40}, {96, 46}, {66, 76}});
         }},
        {312, [](Sketch& s, QPainter&) {  // scale
             s.Area({{8, 60}, {40, 60}, {40, 92}, {8, 92}});
             s.Area({{30, 8}, {92, 8}, {92, 70}, {30, 70}}, true);
         }},
        // Display.
        {305, [](Sketch& s, QPainter&) { s.Arc({50, 50}, 34, 60, 300, true); Arrow(s, {{62, 20}, {70, 22}}); }},
        {306, [](Sketch& s, QPainter& p) { Magnifier(s, p); s.Line({30, 42}, {54, 42}, true); s.Line({42, 30}, {42, 54}, true); }},
        {307, [](Sketch& s, QPainter& p) {
             Magnifier(s, p);
             s.Area({{30, 32}, {54, 32}, {54, 52}, {30, 52}});
         }},
        {308, [](Sketch& s, QPainter& p) {
             p.setPen(QPen(Sketch::kOutline, 1.5, Qt::DashLine));
             p.setBrush(Qt::NoBrush);
             p.drawRect(QRectF(s.Map({20, 20}), s.Map({80, 80})));
             Arrow(s, {{30, 30}, {6, 6}});
             Arrow(s, {{70, 70}, {94, 94}});
         }},
        {309, [](Sketch& s, QPainter&) {  // pan
             Arrow(s, {{20, 80}, {80, 20}});
             s.Area({{8, 60}, {40, 60}, {40, 92}, {8, 92}});
         }},
        {310, [](Sketch& s, QPainter& p) { Magnifier(s, p); Arrow(s, {{56, 42}, {28, 42}}); }},
        {311, [](Sketch& s, QPainter&) {
             for (double y = 16; y <= 84; y += 17) {
                 s.Label({14, y}, "-");
                 s.Line({28, y}, {92, y});
             }
         }},
        // Simulation.
        {313, [](Sketch& s, QPainter& p) {
             p.setPen(QPen(Sketch::kOutline, 1.5));
             p.setBrush(Sketch::kPath);
             p.drawPolygon(QPolygonF({s.Map({24, 10}), s.Map({86, 50}), s.Map({24, 90})}));
         }},
        {314, [](Sketch& s, QPainter& p) {
             p.setPen(QPen(Sketch::kOutline, 1.5));
             p.setBrush(Sketch::kHighlight);
             p.drawRect(QRectF(s.Map({18, 18}), s.Map({82, 82})));
         }},
        {327, [](Sketch& s, QPainter&) {  // select operations: a checked list
             // Three rows, at 18, 50 and 82. The tick is drawn after its box and runs 2 units
             // beyond it, ending before the line that begins at x = 34.
             for (double y = 18; y <= 82; y += 32) {
                 s.Area({{8, y - 8}, {24, y - 8}, {24, y + 8}, {8, y + 8}});
                 s.Line({10, y}, {16, y + 6}, true);
                 s.Line({16, y + 6}, {26, y - 10}, true);
                 s.Line({34, y}, {92, y});
             }
         }},
        {14600, [](Sketch& s, QPainter& p) {  // line mode: the outline of the part
             p.setPen(QPen(Sketch::kOutline, 1.5));
             p.setBrush(Qt::NoBrush);
             QPolygonF line;
             for (const P& q : Shaft()) line << s.Map(q);
             // Here the polygon closes the outline along the axis too, unlike the open contour of
             // picture 287, and without a brush it stays unfilled.
             p.drawPolygon(line);
         }},
        {14601, [](Sketch& s, QPainter&) { s.Area(Shaft(), true); }},
        {14606, [](Sketch& s, QPainter&) { Arrow(s, {{10, 50}, {60, 50}}); s.Line({70, 30}, {70, 70}); }},
        {14607, [](Sketch& s, QPainter&) { Insert(s, {20, 70}); Arrow(s, {{50, 70}, {92, 70}}); }},
        {14608, [](Sketch& s, QPainter&) { Arrow(s, {{6, 40}, {50, 40}}); Arrow(s, {{40, 60}, {94, 60}}); }},
        {14609, [](Sketch& s, QPainter&) { Arrow(s, {{6, 50}, {76, 50}}); s.Line({84, 20}, {84, 80}, true); }},
    };
    return table;
}

// Paints on a square white pixmap through the function given. The painter is ended before the icon
// is made, so that no painter is still active on the pixmap when it is copied.
QIcon IconOf(const std::function<void(QPainter&, const QRect&)>& paint, int size)
{
    QPixmap picture(size, size);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    paint(painter, picture.rect());
    painter.end();
    return QIcon(picture);
}

}  // namespace detail_WizardPictures

namespace wizardpic {

namespace d = detail_WizardPictures;

// Returns false, with the painter untouched, for a number without a picture or an empty area, so
// the caller can tell that nothing was drawn.
bool PaintWizardPicture(QPainter& painter, const QRect& area, int bitmapId)
{
    const auto it = d::Pictures().find(bitmapId);
    if (it == d::Pictures().end() || area.isEmpty()) return false;
    // The drawing functions change pen and brush freely and the clip is replaced here; save and
    // restore keep all this from the caller. The clip holds in strokes that would run over the
    // area's edge.
    painter.save();
    painter.setClipRect(area);
    platform::Sketch sketch(painter, area);
    sketch.Fill();
    it->second(sketch, painter);
    painter.restore();
    return true;
}

QIcon WizardIcon(int bitmapId, int size)
{
    // The number is checked first because IconOf would otherwise return a blank white square
    // instead of a null icon.
    if (d::Pictures().count(bitmapId) == 0) return QIcon();
    return d::IconOf([bitmapId](QPainter& p, const QRect& r) { PaintWizardPicture(p, r, bitmapId); }, size);
}

// The first button of the page with this control decides; 0 means that the page has no such
// button.
int ButtonBitmap(int page, int control)
{
    for (const wizard::PageButton& b : wizard::WizardFlow::Buttons(page))
        if (b.control == control)
            return b.bitmap;
    return 0;
}

// The numbers listed here need an entry in Pictures(), or their choice stays without a picture.
// Pages other than these two give an empty list.
std::vector<int> ChoiceBitmaps(int page)
{
    switch (page) {
    case wizard::kStart: return {1236, 1237, 1238, 1239};
    // Ending the part leaves it as the exit leaves the program.
    case wizard::kMain: return {272, 273, 274, 275, 276, 277, 278, 279, 280, 1239};
    default: return {};
    }
}

// The banner 1240 is common to both pages, and the start page adds the program sheet 1241. Other
// pages have none.
std::vector<int> PagePictures(int page)
{
    switch (page) {
    case wizard::kStart: return {1240, 1241};
    case wizard::kMain: return {1240};
    default: return {};
    }
}

// Page and control must both match, so the same control number on another page gives 0. The part
// and the blank controls named here share the highlighted contour, 287.
int SidePicture(int page, int control)
{
    if (page == wizard::kDefinePart && (control == 6794 || control == 6795 || control == 6796))
        return 287;
    if (page == wizard::kDefineBlank && control == 6797)
        return 287;
    return 0;
}

}  // namespace wizardpic
