#include "tools/editor/ui/ToolDialogPictures.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <cstdio>

#include "platform/ui/Dialog.h"
#include "platform/ui/PictureControl.h"
#include "platform/ui/Sketch.h"
#include "tools/editor/HolderStyles.h"

namespace detail_ToolDialogPictures {

using platform::Sketch;
namespace tp = tooleditor_ui::toolpic;

constexpr double kPi = 3.14159265358979323846;
constexpr double kWidth = 130.0;  // the canvas: room for names left of the tool
constexpr double kAxis = 64.0;    // the tool's axis on the canvas
constexpr double kFace = 12.0;    // the holder face
constexpr double kRight = 30.0;   // first column of length dimensions, right of the axis
constexpr double kRight2 = 50.0;  // second column

struct Picture {
    Sketch& s;
    QPainter& p;
    const std::string& highlighted;
    bool H(const char* column) const { return highlighted == column; }
};

// Roughly how far a name reaches from its centre, in canvas units.
double HalfName(const std::string& name) { return 2.4 * static_cast<double>(name.size()) + 1.0; }

// A body of revolution from the side: half widths down the axis, from
// the holder face to the tip.
void Body(Picture& pic, const std::vector<QPointF>& halfWidths)
{
    std::vector<QPointF> outline;
    for (const QPointF& p : halfWidths) outline.push_back({kAxis + p.y(), p.x()});
    for (auto it = halfWidths.rbegin(); it != halfWidths.rend(); ++it) outline.push_back({kAxis - it->y(), it->x()});
    pic.s.Tool(outline);
}

void Holder(Picture& pic)
{
    pic.s.Area({{kAxis - 26.0, 2}, {kAxis + 26.0, 2}, {kAxis + 26.0, kFace}, {kAxis - 26.0, kFace}});
    pic.s.CentreLine({kAxis, 0}, {kAxis, 100});
}

// A length along the axis from y1 to y2, dimensioned right of the axis at
// column x from the axis (negative: left of it); its name on the dimension
// line.
void Along(Picture& pic, double y1, double y2, double from, double x, const std::string& name, const char* column)
{
    if (x >= 0)
        pic.s.Dimension({kAxis + from, y1}, {kAxis + from, y2}, x - from, name, pic.H(column));
    else
        pic.s.Dimension({kAxis - from, y1}, {kAxis - from, y2}, x + from, name, pic.H(column));
}

// A diameter across the axis at y, its line moved down by `down`; the
// name stands left of the line, clear of the tool.
void Across(Picture& pic, double y, double halfWidth, double down, const std::string& name, const char* column)
{
    pic.s.Dimension({kAxis - halfWidth, y}, {kAxis + halfWidth, y}, -down, "", pic.H(column));
    pic.s.Label({kAxis - halfWidth - 3.0 - HalfName(name), y + down}, name, pic.H(column));
}

// The angle between two edges meeting at the vertex, each given by a point
// on it; the name left of the vertex at the height given.
void Angle(Picture& pic, QPointF vertex, QPointF onFirst, QPointF onSecond, double radius, const std::string& name,
           const char* column, double nameLeftOf, double nameY)
{
    const auto screenDeg = [&](QPointF p) { return std::atan2(vertex.y() - p.y(), p.x() - vertex.x()) * 180.0 / kPi; };
    const double a = screenDeg(onFirst);
    double span = screenDeg(onSecond) - a;
    while (span > 180.0) span -= 360.0;
    while (span < -180.0) span += 360.0;
    pic.s.AngleDimension(vertex, radius, a, span, "", pic.H(column));
    pic.s.Label({nameLeftOf - 3.0 - HalfName(name), nameY}, name, pic.H(column));
}

// Flutes: slanted lines across a body of the half width.
void Flutes(Picture& pic, double y1, double y2, double halfWidth)
{
    for (double y = y1 + 6.0; y <= y2; y += 7.0) pic.s.Line({kAxis - halfWidth, y}, {kAxis + halfWidth, y - 5.0});
}

// A thread's teeth down one side of a body, as a zigzag half width in and out.
std::vector<QPointF> Teeth(double y1, double y2, double outer, double inner, double pitch)
{
    std::vector<QPointF> points;
    for (double y = y1; y + pitch <= y2 + 1e-9; y += pitch) {
        points.push_back({y, inner});
        points.push_back({y + pitch / 2.0, outer});
    }
    points.push_back({y2, inner});
    return points;
}

void Drill(Picture& pic)
{
    const double r = 8.0, shoulder = 76.0, tip = shoulder + r / std::tan(59.0 * kPi / 180.0);
    Body(pic, {{kFace, r}, {shoulder, r}, {tip, 0.0}});
    Flutes(pic, 40.0, shoulder, r);
    Across(pic, shoulder, r, tip - shoulder + 8.0, "Dia", "dDiameter");
    Along(pic, 40.0, tip, r, kRight, "Flute", "dFluteLength");
    Along(pic, kFace, tip, r, kRight2, "Holder", "dLengthFromHolderFace");
    Angle(pic, {kAxis, tip}, {kAxis - r, shoulder}, {kAxis + r, shoulder}, 10.0, "Angle", "dNoseAngle", kAxis - r,
          shoulder - 4.0);
}

void Reamer(Picture& pic)
{
    const double r = 7.0, end = 86.0;
    Body(pic, {{kFace, r - 1.5}, {44, r - 1.5}, {46, r}, {end - 2.0, r}, {end, r - 2.0}});
    Flutes(pic, 46.0, end - 2.0, r);
    Across(pic, end, r, 8.0, "Dia", "dDiameter");
    Along(pic, 46.0, end, r, kRight, "Flute", "dFluteLength");
    Along(pic, kFace, end, r, kRight2, "Holder", "dLengthFromHolderFace");
}

// A threaded tool (tap, thread mill) from the holder face: a plain shank,
// teeth of the given depth to the tip, with its diameter, thread length,
// holder length and pitch.
constexpr double kThreadStart = 50.0, kThreadEnd = 86.0, kThreadPitch = 6.0;

void ThreadedBody(Picture& pic, double r, double toothDepth, double tip)
{
    const double start = kThreadStart, end = kThreadEnd, pitch = kThreadPitch;
    std::vector<QPointF> profile = {{kFace, 6.0}, {start, 6.0}};
    for (const QPointF& t : Teeth(start, end, r, r - toothDepth, pitch)) profile.push_back(t);
    profile.push_back({end, tip});
    Body(pic, profile);
    Across(pic, end, r, 8.0, "Dia", "dDiameter");
    Along(pic, start, end, r, kRight, "Thread", "dThreadLength");
    Along(pic, kFace, end, r, kRight2, "Holder", "dLengthFromHolderFace");
    pic.s.Dimension({kAxis - r, start + pitch / 2.0}, {kAxis - r, start + 1.5 * pitch}, -4.0, "",
                    pic.H("dThreadPitch"));
    pic.s.Label({kAxis - r - 7.0 - HalfName("Pitch"), start + pitch}, "Pitch", pic.H("dThreadPitch"));
}

void Tap(Picture& pic) { ThreadedBody(pic, 8.0, 2.0, 3.0); }

void Bore(Picture& pic)
{
    const double end = 84.0, reach = 14.0;
    Body(pic, {{kFace, 5.0}, {46.0, 5.0}, {46.0, 7.0}, {end, 7.0}});
    pic.s.Tool({{kAxis + 7.0, end - 8.0}, {kAxis + reach, end - 2.0}, {kAxis + reach - 2.0, end}, {kAxis + 7.0, end}});
    pic.s.Tool({{kAxis - 7.0, end - 8.0}, {kAxis - reach, end - 2.0}, {kAxis - reach + 2.0, end}, {kAxis - 7.0, end}});
    Across(pic, end, reach, 8.0, "Dia", "dDiameter");
    Along(pic, 46.0, end, reach, kRight, "Length", "dLength");
    Along(pic, kFace, end, reach, kRight2, "Holder", "dLengthFromHolderFace");
}

void Countersink(Picture& pic)
{
    const double big = 15.0, small = 4.0, top = 48.0, edge = 58.0, tip = edge + (big - small);
    Body(pic, {{kFace, 5.0}, {top, 5.0}, {top, big}, {edge, big}, {tip, small}});
    Across(pic, top, big, -6.0, "Large", "dLargeDiameter");
    Across(pic, tip, small, 8.0, "Small", "dSmallDiameter");
    Along(pic, top, tip, big, kRight, "Length", "dLength");
    Along(pic, kFace, tip, big, kRight2, "Holder", "dLengthFromHolderFace");
    const QPointF apex(kAxis, tip + small);
    Angle(pic, apex, {kAxis - big, edge}, {kAxis + big, edge}, 12.0, "Angle", "dNoseAngle", kAxis - big + 2.0,
          edge + 6.0);
}

void BackSpotFace(Picture& pic)
{
    const double shank = 5.0, radius = 16.0, edge = 68.0, end = 86.0;
    Body(pic, {{kFace, shank}, {edge, shank}, {edge, radius}, {edge + 8.0, radius}, {edge + 8.0, shank},
               {end, shank}});
    Across(pic, 36.0, shank, 0.0, "Shank", "dShankDiameter");
    Across(pic, edge + 8.0, radius, end - edge, "Dia", "dDiameter");
    Along(pic, kFace, edge, radius, kRight, "Edge", "dLength");
    Along(pic, kFace, end, radius, kRight2, "Holder", "dLengthFromHolderFace");
}

void CenterDrill(Picture& pic, bool formB)
{
    const double shank = 10.0, tipR = 3.0, shoulder = 46.0;
    std::vector<QPointF> profile = {{kFace, shank}, {shoulder, shank}};
    double cone = shoulder;
    double coneR = shank;
    if (formB) {
        cone = shoulder + 2.0;
        coneR = shank - 3.5;
        profile.push_back({cone, coneR});
    }
    const double pilot = cone + (coneR - tipR) * std::tan(60.0 * kPi / 180.0);
    const double pilotEnd = pilot + 10.0, tip = pilotEnd + tipR / std::tan(59.0 * kPi / 180.0);
    profile.push_back({pilot, tipR});
    profile.push_back({pilotEnd, tipR});
    profile.push_back({tip, 0.0});
    Body(pic, profile);
    Across(pic, 28.0, shank, 0.0, "Shank", "dShankDiameter");
    Across(pic, pilotEnd, tipR, tip - pilotEnd + 7.0, "Tip dia", "dTipDiameter");
    Along(pic, pilot, pilotEnd, tipR, kRight, "Tip L", "dTipLength");
    Along(pic, kFace, tip, shank, kRight2, "Holder", "dLengthFromHolderFace");
    Angle(pic, {kAxis, tip}, {kAxis - tipR, pilotEnd}, {kAxis + tipR, pilotEnd}, 6.0, "Tip", "dTipAngle",
          kAxis - tipR - 4.0, pilotEnd);
    const double apex = pilot + tipR * (pilot - cone) / (coneR - tipR);
    Angle(pic, {kAxis, apex}, {kAxis + coneR, cone}, {kAxis - coneR, cone}, apex - cone - 2.0, "Chamfer",
          "dPriChamferAngle", kAxis - coneR - 2.0, (cone + pilot) / 2.0);
    if (formB)
        pic.s.Label({kAxis + shank + 3.0 + HalfName("2nd"), shoulder + 1.0}, "2nd", pic.H("dSecChamferAngle"));
}

void BackBoreTool(Picture& pic)
{
    const double bar = 6.0, end = 86.0, tipY = 74.0, reach = 20.0;
    Body(pic, {{kFace, bar}, {end, bar}});
    // The insert cuts back towards the holder: its point faces up.
    pic.s.Tool({{kAxis + bar, tipY + 8.0}, {kAxis + reach, tipY}, {kAxis + bar + 2.0, tipY + 3.0}, {kAxis + bar, tipY + 3.0}});
    Across(pic, 30.0, bar, 0.0, "Bar dia", "dBarDiameter");
    Along(pic, kFace, end, bar, kRight2, "Length", "dBarLength");
    pic.s.Dimension({kAxis, tipY}, {kAxis + reach, tipY}, 10.0, "", pic.H("dTipOffset"));
    pic.s.Label({kAxis - 3.0 - HalfName("Offset"), tipY - 10.0}, "Offset", pic.H("dTipOffset"));
    Along(pic, tipY, end, reach, kRight - 2.0, "Tip", "dTipDistanceFromEnd");
    pic.s.Label({kAxis + reach + 3.0, tipY + 14.0}, "Nose", pic.H("dToolNoseRadius") || pic.H("dToolNoseAngle"));
    pic.s.Label({kAxis - bar - 3.0 - HalfName("Approach"), tipY + 4.0}, "Approach", pic.H("dCutEdgeAngle"));
}

void Combination(Picture& pic)
{
    // Three of the five steps, the first (smallest) at the tip.
    const double r1 = 4.0, r2 = 7.0, r3 = 10.0;
    const double s3 = 40.0, s2 = s3 + (r3 - r2), e2 = 58.0, s1 = e2 + (r2 - r1), e1 = 78.0;
    const double tip = e1 + r1 / std::tan(59.0 * kPi / 180.0);
    Body(pic, {{kFace, r3}, {s3, r3}, {s2, r2}, {e2, r2}, {s1, r1}, {e1, r1}, {tip, 0.0}});
    Across(pic, e1, r1, tip - e1 + 6.0, "D1", "dStep1Diameter");
    Across(pic, 50.0, r2, 0.0, "D2", "dStep2Diameter");
    Across(pic, 28.0, r3, 0.0, "D3", "dStep3Diameter");
    Along(pic, s1, tip, r1, kRight - 12.0, "L1", "dStep1Length");
    Along(pic, s2, tip, r2, kRight, "L2", "dStep2Length");
    Angle(pic, {kAxis, e2 + r2}, {kAxis - r2, e2}, {kAxis + r2, e2}, 5.0, "A2", "dStep2Angle", kAxis - r2, e2 + 6.0);
    Along(pic, kFace, tip, r3, kRight2, "Holder", "dLengthFromHolderFace");
}

void EndMill(Picture& pic, int bitmapId)
{
    const double r = bitmapId == tp::kHoleMill ? 6.0 : 8.0, start = 48.0, end = 86.0;
    std::vector<QPointF> profile = {{kFace, r}, {start, r}};
    if (bitmapId == tp::kBallNoseEndMill) {
        for (int i = 0; i <= 8; ++i) {
            const double a = i * kPi / 16.0;
            profile.push_back({end - r + r * std::sin(a), r * std::cos(a)});
        }
    } else if (bitmapId == tp::kRoundedEndMill) {
        const double c = 3.0;
        for (int i = 0; i <= 4; ++i) {
            const double a = i * kPi / 8.0;
            profile.push_back({end - c + c * std::sin(a), r - c + c * std::cos(a)});
        }
        profile.push_back({end, 0.0});
    } else {
        profile.push_back({end, r});
        profile.push_back({end, 0.0});
    }
    Body(pic, profile);
    const bool ball = bitmapId == tp::kBallNoseEndMill;
    Flutes(pic, start, ball ? end - r : end - 2.0, r);
    Across(pic, ball ? end - r : end, r, ball ? r + 8.0 : 8.0, "Dia", "dDiameter");
    Along(pic, start, end, r, kRight, "Flute", "dFluteLength");
    Along(pic, kFace, end, r, kRight2, "Holder", "dLengthFromHolderFace");
    if (bitmapId == tp::kRoundedEndMill) {
        pic.s.RadiusDimension({kAxis - r + 3.0, end - 3.0}, 3.0, 225.0, "", pic.H("dCornerRadius"));
        pic.s.Label({kAxis - r - 4.0 - HalfName("R"), end + 2.0}, "R", pic.H("dCornerRadius"));
    }
}

void TrepanningCutter(Picture& pic)
{
    const double outer = 15.0, inner = 10.0, top = 40.0, end = 86.0;
    Body(pic, {{kFace, 6.0}, {top - 6.0, 6.0}, {top - 6.0, outer}, {end, outer}, {end, 0.0}});
    // The hollow the cutter leaves standing.
    pic.s.Area({{kAxis - inner, top}, {kAxis + inner, top}, {kAxis + inner, end}, {kAxis - inner, end}});
    Across(pic, end, outer, 8.0, "Outer", "dOuterDiameter");
    Across(pic, end - 10.0, inner, 0.0, "Inner", "dInnerDiameter");
    Along(pic, top, end, outer, kRight, "Length", "dLength");
    Along(pic, kFace, end, outer, kRight2, "Holder", "dLengthFromHolderFace");
}

void FaceMill(Picture& pic)
{
    const double shank = 6.0, outer = 22.0, inner = 16.0, top = 34.0, edge = 58.0, end = 64.0;
    Body(pic, {{kFace, shank}, {top, shank}, {top, outer}, {edge, outer}, {end, inner}, {end, 0.0}});
    Across(pic, 22.0, shank, 0.0, "Shank", "dShankDiameter");
    Across(pic, edge, outer, end - edge + 20.0, "Outside", "dOutsideDiameter");
    Across(pic, end, inner, 9.0, "Inside", "dInsideDiameter");
    Along(pic, top, end, outer, -(outer + 8.0), "Body", "dBodyHeight");
    Along(pic, edge, end, outer, kRight, "Cut", "dMaxCuttingLength");
    Along(pic, kFace, end, outer, kRight2, "Holder", "dLengthFromHolderFace");
    Angle(pic, {kAxis + inner, end}, {kAxis + outer, edge}, {kAxis + inner + 12.0, end}, 8.0, "", "dApproachAngle", 0.0,
          0.0);
    pic.s.Label({kAxis + outer + 4.0 + HalfName("Angle"), end + 6.0}, "Angle", pic.H("dApproachAngle"));
}

void DiscMill(Picture& pic, bool sideAndFace)
{
    const double shank = 5.0, radius = 20.0, top = sideAndFace ? 52.0 : 70.0, width = 10.0;
    const double bottom = top + width, end = sideAndFace ? bottom + 8.0 : bottom;
    std::vector<QPointF> profile = {{kFace, shank}, {top, shank}, {top, radius}, {bottom, radius}};
    if (sideAndFace) {
        profile.push_back({bottom, 8.0});
        profile.push_back({end, 8.0});
    }
    profile.push_back({end, 0.0});
    Body(pic, profile);
    Across(pic, 30.0, shank, 0.0, "Shank", "dShankDiameter");
    Across(pic, bottom, radius, end - bottom + 8.0, "Dia", "dDiameter");
    Along(pic, top, bottom, radius, kRight, "Width", "dWidth");
    if (sideAndFace) {
        Along(pic, bottom, end, 8.0, -(radius + 2.0), "", "dHeightOfNut");
        pic.s.Label({kAxis - radius - 5.0 - HalfName("Nut"), end - 2.0}, "Nut", pic.H("dHeightOfNut"));
    }
    Along(pic, kFace, end, radius, kRight2, "Holder", "dLengthFromHolderFace");
}

void ThreadMill(Picture& pic)
{
    const double r = 9.0, start = kThreadStart, pitch = kThreadPitch;
    ThreadedBody(pic, r, 3.0, 0.0);
    Angle(pic, {kAxis - r, start + 3.5 * pitch}, {kAxis - r + 3.0, start + 3.0 * pitch},
          {kAxis - r + 3.0, start + 4.0 * pitch}, 6.0, "Angle", "dThreadAngle", kAxis - r - 4.0, start + 3.5 * pitch);
}

void ChamferMill(Picture& pic)
{
    const double shank = 7.0, body = 14.0, top = 52.0, edge = 58.0, small = 3.0, tip = edge + (body - small);
    Body(pic, {{kFace, shank}, {top, shank}, {top, body}, {edge, body}, {tip, small}, {tip, 0.0}});
    Across(pic, 34.0, shank, 0.0, "Shank", "dShankDiameter");
    Across(pic, tip, small, 8.0, "Small", "dDiameter");
    Along(pic, edge, tip, body, kRight, "Height", "dHeight");
    Along(pic, kFace, tip, body, kRight2, "Holder", "dLengthFromHolderFace");
    Angle(pic, {kAxis, tip + small}, {kAxis - body, edge}, {kAxis + body, edge}, 10.0, "Angle", "dChamferAngle",
          kAxis - body, edge + 4.0);
}

void DovetailMill(Picture& pic)
{
    const double shank = 6.0, radius = 18.0, top = 64.0, end = 80.0;
    Body(pic, {{kFace, shank}, {top, shank}, {end, radius}, {end, 0.0}});
    Across(pic, end, radius, 8.0, "Dia", "dDiameter");
    Along(pic, top, end, radius, kRight, "Height", "dHeight");
    Along(pic, kFace, end, radius, kRight2, "Holder", "dLengthFromHolderFace");
    Angle(pic, {kAxis - radius, end}, {kAxis - shank, top}, {kAxis - shank, end}, 9.0, "Angle", "dAngle",
          kAxis - radius, end - 8.0);
}

// ---- the lathe tools, seen from above on the machine: the part below or
// beside the tool, the holder's shank or bar running away from the cut.

// A length between two canvas points, its dimension line offset to the
// left of a->b as seen on the screen (negative: to the right), named on
// the line.
void Span(Picture& pic, QPointF a, QPointF b, double offset, const std::string& name, const char* column)
{
    pic.s.Dimension(a, b, offset, name, pic.H(column));
}

// The same with its name set apart, where the line is too short for it.
void SpanNamedAt(Picture& pic, QPointF a, QPointF b, double offset, QPointF nameAt, const std::string& name,
                 const char* column)
{
    pic.s.Dimension(a, b, offset, "", pic.H(column));
    pic.s.Label(nameAt, name, pic.H(column));
}

void Radius(Picture& pic, QPointF centre, double radius, double angle, QPointF nameAt, const char* column)
{
    pic.s.RadiusDimension(centre, radius, angle, "", pic.H(column));
    pic.s.Label(nameAt, "R", pic.H(column));
}

// V notches of a thread along a straight surface at y, their points at
// depth (up when depth is negative), centred at the x values.
std::vector<QPointF> Notches(const std::vector<double>& centres, double y, double depth, double half)
{
    std::vector<QPointF> points;
    for (double c : centres) {
        points.push_back({c - half, y});
        points.push_back({c, y + depth});
        points.push_back({c + half, y});
    }
    return points;
}

// External grooving tool: the blade cuts its groove into the part below.
void ExternalGroove(Picture& pic)
{
    pic.s.Area({{6, 74}, {56, 74}, {56, 86}, {66, 86}, {66, 74}, {124, 74}, {124, 96}, {6, 96}});
    pic.s.Tool({{56, 6}, {80, 6}, {80, 52}, {66, 60}, {66, 86}, {56, 86}});
    Span(pic, {56, 6}, {80, 6}, 4.0, "Width", "dShankWidth");
    Span(pic, {80, 6}, {80, 86}, 24.0, "Length", "dShankLength");
    Span(pic, {56, 60}, {56, 86}, -14.0, "Depth", "dEffectiveCutLength");
    SpanNamedAt(pic, {56, 86}, {66, 86}, -6.0, {80, 92}, "Tip", "dToolTipWidth");
    Radius(pic, {58, 84}, 2.0, 225.0, {44, 91}, "dToolNoseRadius");
}

// External threading tool: its point in a thread groove of the part below.
void ExternalThread(Picture& pic)
{
    std::vector<QPointF> part = {{6, 74}};
    for (const QPointF& p : Notches({30, 62, 94}, 74, 12, 8)) part.push_back(p);
    for (const QPointF& p : std::vector<QPointF>{{124, 74}, {124, 96}, {6, 96}}) part.push_back(p);
    pic.s.Area(part);
    pic.s.Tool({{56, 6}, {80, 6}, {80, 56}, {70, 72}, {62, 86}, {54, 72}, {56, 56}});
    Span(pic, {56, 6}, {80, 6}, 4.0, "Width", "dShankWidth");
    Span(pic, {80, 6}, {80, 86}, 24.0, "Length", "dShankLength");
    SpanNamedAt(pic, {30, 74}, {30, 86}, -14.0, {16, 66}, "Depth", "dEffectiveCutDepth");
    Angle(pic, {62, 86}, {54, 72}, {70, 72}, 9.0, "Angle", "dThreadAngle", 52.0, 62.0);
    SpanNamedAt(pic, {62, 80}, {62, 86}, -12.0, {86, 68}, "Min", "@dMinDepthOfCut");
}

// Face grooving tool: it comes along the axis and cuts a ring groove into
// the face on its left; the axis runs along the bottom.
void FaceGroove(Picture& pic)
{
    pic.s.Area({{6, 6}, {40, 6}, {40, 40}, {26, 40}, {26, 50}, {40, 50}, {40, 94}, {6, 94}});
    pic.s.CentreLine({2, 94}, {128, 94});
    pic.s.Tool({{124, 30}, {124, 54}, {70, 54}, {62, 50}, {26, 50}, {26, 40}, {62, 40}, {70, 30}});
    Span(pic, {124, 30}, {124, 54}, -4.0, "", "dShankWidth");
    pic.s.Label({114, 62}, "Width", pic.H("dShankWidth"));
    Span(pic, {26, 54}, {124, 54}, -14.0, "Length", "dShankLength");
    Span(pic, {26, 40}, {62, 40}, 10.0, "Depth", "dEffectiveCutLength");
    SpanNamedAt(pic, {26, 40}, {26, 50}, -8.0, {16, 38}, "Tip", "dToolTipWidth");
    Radius(pic, {28, 48}, 2.0, 225.0, {12, 56}, "dToolNoseRadius");
    SpanNamedAt(pic, {40, 40}, {40, 94}, -24.0, {16, 80}, "Max", "dMaxGrooveDiaRange");
    SpanNamedAt(pic, {40, 50}, {40, 94}, -12.0, {30, 70}, "Min", "dMinGrooveDiaRange");
}

// The bar of an internal tool along the axis, in the bore above it, with
// its diameter, its length and the tip's offset from the axis.
constexpr double kBarAxis = 60.0;

void Bar(Picture& pic, double left, double tipX, double tipY)
{
    pic.s.CentreLine({2, kBarAxis}, {128, kBarAxis});
    Span(pic, {108, 50}, {108, 70}, 0.0, "Dia", "dBarDiameter");
    Span(pic, {left, 70}, {124, 70}, -10.0, "Length", "dBarLength");
    SpanNamedAt(pic, {tipX, kBarAxis}, {tipX, tipY}, tipX - 18.0, {18, 52}, "Offset", "dTipOffset");
}

// Internal grooving tool: the blade rises from the bar into a groove of the
// bore's wall.
void InternalGroove(Picture& pic)
{
    pic.s.Area({{6, 6}, {124, 6}, {124, 36}, {50, 36}, {50, 28}, {40, 28}, {40, 36}, {6, 36}});
    pic.s.Tool({{40, 28}, {50, 28}, {50, 50}, {124, 50}, {124, 70}, {40, 70}});
    Bar(pic, 40.0, 45.0, 28.0);
    SpanNamedAt(pic, {50, 50}, {50, 28}, -16.0, {78, 42}, "Depth", "dMaxCutDepth");
    SpanNamedAt(pic, {40, 28}, {50, 28}, 6.0, {45, 14}, "Tip", "dToolTipWidth");
    Radius(pic, {48, 30}, 2.0, 45.0, {60, 20}, "dToolNoseRadius");
}

// Internal threading tool: its point in a thread groove of the bore's wall.
void InternalThread(Picture& pic)
{
    std::vector<QPointF> part = {{6, 6}, {124, 6}, {124, 36}};
    for (const QPointF& p : Notches({109, 77, 45}, 36, -8, 8)) part.push_back(p);
    part.push_back({6, 36});
    pic.s.Area(part);
    pic.s.Tool({{36, 70}, {36, 46}, {45, 28}, {54, 46}, {54, 50}, {124, 50}, {124, 70}});
    Bar(pic, 36.0, 45.0, 28.0);
    SpanNamedAt(pic, {77, 36}, {77, 28}, -12.0, {89, 20}, "Depth", "dMaxCutDepth");
    Angle(pic, {45, 28}, {36, 46}, {54, 46}, 8.0, "", "dThreadAngle", 0.0, 0.0);
    pic.s.Label({66, 42}, "Angle", pic.H("dThreadAngle"));
    SpanNamedAt(pic, {109, 32}, {109, 28}, -8.0, {117, 16}, "Min", "@dMinDepthOfCut");
}

// Boring bar: the insert on the bar's end bores the wall above; the feed
// runs to the left.
void BoreTool(Picture& pic)
{
    const QPointF tip(34, 30), edgeEnd(42, 46), back(58, 48), trail(52, 32);
    pic.s.Area({{6, 6}, {124, 6}, {124, 30}, {34, 30}, {30, 34}, {6, 34}});
    pic.s.Tool({{40, 50}, {124, 50}, {124, 70}, {40, 70}});
    pic.s.Tool({tip, edgeEnd, back, trail});
    Bar(pic, 40.0, 34.0, 30.0);
    // The approach angle from the feed (to the left) to the main edge.
    Angle(pic, tip, {24, 30}, edgeEnd, 7.0, "", "dCutEdgeAngle", 0.0, 0.0);
    pic.s.Label({14, 24}, "Approach", pic.H("dCutEdgeAngle"));
    Angle(pic, tip, edgeEnd, trail, 11.0, "", "dToolNoseAngle", 0.0, 0.0);
    pic.s.Label({78, 38}, "Nose", pic.H("dToolNoseAngle"));
    SpanNamedAt(pic, tip, edgeEnd, 4.0, {18, 44}, "Edge", "dCutEdgeLength");
    pic.s.Circle({47, 40}, 5.0, pic.H("dInscribedCircleDiameter"));
    pic.s.Label({100, 40}, "IC", pic.H("dInscribedCircleDiameter"));
    Radius(pic, {35.5, 31.5}, 1.5, 135.0, {30, 20}, "dToolNoseRadius");
}

// The chart of holder styles: each style a holder seen from above with its
// insert at the approach angle, its letter and angle under it. The style's
// button stands in the free band at the top of its cell; the non-standard
// style has no cell (its button is beside the entry field).
constexpr double kCellW = 40.0, kCellH = 50.0;
// The band at the top of a cell kept for the style's button.
constexpr double kButtonBand = 8.0;

int StylesPerRow(tooleditor::HolderKind kind) { return kind == tooleditor::HolderKind::External ? 5 : 3; }

int StyleRows(tooleditor::HolderKind kind)
{
    const int perRow = StylesPerRow(kind);
    return (tooleditor::StandardStyleCount(kind) + perRow - 1) / perRow;
}

void StyleChart(QPainter& painter, const QRect& area, tooleditor::HolderKind kind, int chosen)
{
    const int count = tooleditor::StandardStyleCount(kind);
    const int perRow = StylesPerRow(kind);
    const double cellW = kCellW, cellH = kCellH;
    Sketch s(painter, area, cellW * perRow, cellH * StyleRows(kind));
    s.Fill();
    for (int i = 0; i < count; ++i) {
        const double x0 = (i % perRow) * cellW, y0 = (i / perRow) * cellH + kButtonBand;
        const auto style = tooleditor::ChooseHolderStyle(kind, i);
        const bool isChosen = i == chosen;
        // The shank comes from the right; the insert's point at the left.
        const QPointF point(x0 + 10.0, y0 + 22.0);
        s.Area({{x0 + 18.0, y0 + 12.0}, {x0 + 36.0, y0 + 12.0}, {x0 + 36.0, y0 + 24.0}, {x0 + 18.0, y0 + 24.0}},
               isChosen);
        // The main cutting edge leaves the point at the approach angle to
        // the feed along the axis (to the left).
        const double a = (180.0 - style.approachAngle) * kPi / 180.0;
        const QPointF edge = point + QPointF(std::cos(a), -std::sin(a)) * 10.0;
        s.Tool({point, edge, {x0 + 18.0, y0 + 12.0}, {x0 + 18.0, y0 + 24.0}});
        s.Line(point, edge, isChosen);
        char name[32];
        std::snprintf(name, sizeof name, "%s %g", style.letter.c_str(), style.approachAngle);
        // Each name keeps to its own cell, however narrow the chart.
        s.Label({x0 + cellW / 2.0, y0 + 35.0}, name, isChosen, cellW - 4.0);
        s.CentreLine({x0 + 2.0, y0 + 22.0}, {x0 + 38.0, y0 + 22.0});
    }
}

}  // namespace detail_ToolDialogPictures

namespace tooleditor_ui {

QRectF HolderStyleCell(const QRect& area, tooleditor::HolderKind kind, int index)
{
    namespace d = detail_ToolDialogPictures;
    QImage scratch(1, 1, QImage::Format_RGB32);
    QPainter painter(&scratch);
    const int perRow = d::StylesPerRow(kind);
    const platform::Sketch s(painter, area, d::kCellW * perRow, d::kCellH * d::StyleRows(kind));
    const double x0 = (index % perRow) * d::kCellW, y0 = (index / perRow) * d::kCellH;
    return QRectF(s.Map({x0, y0}), s.Map({x0 + d::kCellW, y0 + d::kCellH}));
}

int ToolDialogPictureOf(int toolClass)
{
    switch (toolClass) {
    case 1: return toolpic::kCenterDrillA;
    case 2: return toolpic::kDrill;
    case 3: return toolpic::kReamer;
    case 4: return toolpic::kTap;
    case 5: return toolpic::kHoleMill;
    case 6: return toolpic::kTrepanningCutter;
    case 7: return toolpic::kBore;
    case 8: return toolpic::kCountersink;
    case 9: return toolpic::kBackSpotFace;
    case 10: return toolpic::kCombination;
    case 11: return toolpic::kFaceMill;
    case 12: return toolpic::kSideAndFaceMill;
    case 13: return toolpic::kEndMill;
    case 14: return toolpic::kBallNoseEndMill;
    case 15: return toolpic::kRoundedEndMill;
    case 16: return toolpic::kTSlotMill;
    case 17: return toolpic::kThreadMill;
    case 18: return toolpic::kChamferMill;
    case 19: return toolpic::kDovetailMill;
    case 21: return toolpic::kBoreTool;
    case 22: return toolpic::kBackBoreTool;
    case 23: return toolpic::kFaceGroove;
    case 24: return toolpic::kExternalGroove;
    case 25: return toolpic::kInternalGroove;
    case 26: return toolpic::kExternalThread;
    case 27: return toolpic::kInternalThread;
    default: return 0;
    }
}

bool PaintToolDialogPicture(QPainter& painter, const QRect& area, int bitmapId, const std::string& highlighted,
                            int chosen)
{
    namespace d = detail_ToolDialogPictures;
    if (area.isEmpty()) return false;
    if (bitmapId == toolpic::kHolderStyles || bitmapId == toolpic::kBarStyles) {
        painter.save();
        painter.setClipRect(area);
        d::StyleChart(painter, area,
                      bitmapId == toolpic::kBarStyles ? tooleditor::HolderKind::Bar : tooleditor::HolderKind::External,
                      chosen);
        painter.restore();
        return true;
    }
    using Draw = void (*)(d::Picture&, int);
    Draw draw = nullptr;
    switch (bitmapId) {
    case toolpic::kDrill: draw = [](d::Picture& p, int) { d::Drill(p); }; break;
    case toolpic::kReamer: draw = [](d::Picture& p, int) { d::Reamer(p); }; break;
    case toolpic::kTap: draw = [](d::Picture& p, int) { d::Tap(p); }; break;
    case toolpic::kBore: draw = [](d::Picture& p, int) { d::Bore(p); }; break;
    case toolpic::kCountersink: draw = [](d::Picture& p, int) { d::Countersink(p); }; break;
    case toolpic::kBackSpotFace: draw = [](d::Picture& p, int) { d::BackSpotFace(p); }; break;
    case toolpic::kCenterDrillA:
    case toolpic::kCenterDrillB: draw = [](d::Picture& p, int id) { d::CenterDrill(p, id == toolpic::kCenterDrillB); }; break;
    case toolpic::kBackBoreTool: draw = [](d::Picture& p, int) { d::BackBoreTool(p); }; break;
    case toolpic::kCombination: draw = [](d::Picture& p, int) { d::Combination(p); }; break;
    case toolpic::kHoleMill:
    case toolpic::kEndMill:
    case toolpic::kBallNoseEndMill:
    case toolpic::kRoundedEndMill: draw = [](d::Picture& p, int id) { d::EndMill(p, id); }; break;
    case toolpic::kTrepanningCutter: draw = [](d::Picture& p, int) { d::TrepanningCutter(p); }; break;
    case toolpic::kFaceMill: draw = [](d::Picture& p, int) { d::FaceMill(p); }; break;
    case toolpic::kSideAndFaceMill:
    case toolpic::kTSlotMill: draw = [](d::Picture& p, int id) { d::DiscMill(p, id == toolpic::kSideAndFaceMill); }; break;
    case toolpic::kThreadMill: draw = [](d::Picture& p, int) { d::ThreadMill(p); }; break;
    case toolpic::kChamferMill: draw = [](d::Picture& p, int) { d::ChamferMill(p); }; break;
    case toolpic::kDovetailMill: draw = [](d::Picture& p, int) { d::DovetailMill(p); }; break;
    case toolpic::kBoreTool: draw = [](d::Picture& p, int) { d::BoreTool(p); }; break;
    case toolpic::kFaceGroove: draw = [](d::Picture& p, int) { d::FaceGroove(p); }; break;
    case toolpic::kExternalGroove: draw = [](d::Picture& p, int) { d::ExternalGroove(p); }; break;
    case toolpic::kInternalGroove: draw = [](d::Picture& p, int) { d::InternalGroove(p); }; break;
    case toolpic::kExternalThread: draw = [](d::Picture& p, int) { d::ExternalThread(p); }; break;
    case toolpic::kInternalThread: draw = [](d::Picture& p, int) { d::InternalThread(p); }; break;
    default: return false;
    }
    // The lathe tools stand on the machine, not hanging from a holder face.
    const bool lathe = bitmapId == toolpic::kBoreTool || bitmapId == toolpic::kFaceGroove ||
                       bitmapId == toolpic::kExternalGroove || bitmapId == toolpic::kInternalGroove ||
                       bitmapId == toolpic::kExternalThread || bitmapId == toolpic::kInternalThread;
    painter.save();
    painter.setClipRect(area);
    platform::Sketch sketch(painter, area, d::kWidth, 100.0);
    sketch.Fill();
    d::Picture pic{sketch, painter, highlighted};
    if (!lathe)
        d::Holder(pic);
    draw(pic, bitmapId);
    painter.restore();
    return true;
}

platform::PictureControl* AddToolDialogPicture(platform::Dialog& dialog, int bitmapId,
                                               std::vector<std::pair<int, std::string>> fields, QSize size)
{
    platform::Dialog* owner = &dialog;
    auto* control = new platform::PictureControl(
        [owner, fields = std::move(fields)](QPainter& painter, const QRect& area, int id) {
            std::string highlighted;
            const int focused = owner->GetFocusedControl();
            for (const auto& [edit, column] : fields)
                if (edit == focused) highlighted = column;
            PaintToolDialogPicture(painter, area, id, highlighted);
        },
        size);
    dialog.AddControl(IDC_TOOL_PICTURE, control);
    control->SetBitmap(bitmapId);
    // The dimension of the edit being typed into follows the focus.
    if (qApp != nullptr)
        QObject::connect(qApp, &QApplication::focusChanged, control, [control] { control->update(); });
    return control;
}

void SetToolDialogPicture(platform::Dialog& dialog, int bitmapId)
{
    if (auto* control = dynamic_cast<platform::PictureControl*>(dialog.GetDlgItem(IDC_TOOL_PICTURE)))
        control->SetBitmap(bitmapId);
}

int ToolDialogPictureShown(const platform::Dialog& dialog)
{
    const auto* control = dynamic_cast<const platform::PictureControl*>(dialog.GetDlgItem(IDC_TOOL_PICTURE));
    return control != nullptr ? control->GetBitmap() : 0;
}

}  // namespace tooleditor_ui
