// External turning tool outlines: the styles E to N.
#include "tools/model/turning/OutlineExternal.h"

#include <cmath>
#include <vector>

namespace detail_outlineExtEN {

// Draws 2D outlines of external turning tools, one function per holder style and insert shape. An
// Ext function sets the insert's corner O at the origin, places the other corners by polar steps,
// and derives the holder points from them as fractions of LE and HW. The intersections the holder
// needs are found before the first drawing call, so lines that do not meet leave nothing drawn
// rather than half a tool. After that the insert's arcs and edges are drawn and chained, and the
// holder polyline comes last.
struct Corners {
    // The edges leaving O end at A and B, both LE long and NA degrees apart. O is not stored,
    // being the origin in all three builders.
    rxyzcoord_record A;
    rxyzcoord_record B;
};

// A and B of the styles E, G, H, J, M and N.
Corners Standard(const CExtOutlineValues& v, CTurningOutline& o)
{
    const rxyzcoord_record O = o.Pt(0.0, 0.0);
    // With AA 95 and NA 80, A stands at 85 degrees and B at 5.
    return Corners{o.Polar(O, v.LE, 180.0 - v.AA), o.Polar(O, v.LE, 180.0 - v.AA - v.NA)};
}

// A and B of style F.
Corners StyleF(const CExtOutlineValues& v, CTurningOutline& o)
{
    const rxyzcoord_record O = o.Pt(0.0, 0.0);
    // AA is counted from another base here: AA 90 and NA 80 give 440 for A, which is 80 degrees,
    // and 360 for B, which is level.
    return Corners{o.Polar(O, v.LE, v.AA + v.NA + 270.0), o.Polar(O, v.LE, v.AA + 270.0)};
}

// A and B of style K.
Corners StyleK(const CExtOutlineValues& v, CTurningOutline& o)
{
    const rxyzcoord_record O = o.Pt(0.0, 0.0);
    // A's angle is one full turn below style F's, so the direction is the same: AA 75 and NA 80
    // put A at 65 degrees and B at 345.
    return Corners{o.Polar(O, v.LE, v.AA + v.NA - 90.0), o.Polar(O, v.LE, v.AA + 270.0)};
}

// The near flank of a K holder: from H1 along the insert's first edge up to
// the shank's near side, which stands 0.2 LE beyond H1. An edge standing
// upright (a square insert at 90 degrees) never meets that side: the flank
// is then the near side itself, rising from H1, so that the tool still has
// an outline to be drawn and measured by. Empty when the lines do not meet.
std::vector<rxyzcoord_record> StyleKFlank(const CExtOutlineValues& v, CTurningOutline& o,
                                          const rxyzcoord_record& H1, double* s)
{
    const CTurningOutline::Ray edge = o.Line(H1, v.AA + v.NA - 90.0);
    // The holder corner's own test for lines too near parallel to meet.
    if (std::fabs(edge.p2.x - edge.p1.x) <= 0.001 * std::fabs(v.HL)) {
        *s = H1.x;
        // One point, not an empty list, because the callers take empty as failure. They append (s,
        // HL) next, and with s at H1.x that makes the flank upright.
        return {H1};
    }
    *s = H1.x + 0.2 * v.LE;
    rxyzcoord_record X1;
    if (!o.Meet(o.Side(*s), edge, &X1))
        return {};
    // With LE 10 and an edge at 65 degrees, X1 lies 2 to the right of H1 and about 4.29 above it.
    return {H1, X1};
}

// A triangle O -> B -> A with its three corners rounded; arcs in the order
// given by which: 0 = O, B, A; 1 = O, A, B.
void Triangle(const Corners& c, int arcOrder, CTurningOutline::RefRule rule, CTurningOutline& o)
{
    o.Polygon({o.Pt(0.0, 0.0), c.B, c.A});
    const ExtInsert::TriangleCorners r = ExtInsert::RoundTriangle(o);
    // Any value but 0 gives the second order. The reference arc is the one at O in both cases.
    if (arcOrder == 0)
        o.DrawArcs({r.o, r.b, r.a}, r.o, rule);
    else
        o.DrawArcs({r.o, r.a, r.b}, r.o, rule);
    o.DrawEdges();
    o.OrderChain();
}

// A rhombus O -> B -> E -> A rounded at O and E; the flags say whether each
// rounding takes its lines in polygon order (O: O->B first; E: B->E first).
void Rhombus(const Corners& c, const rxyzcoord_record& E, bool oForward, bool eForward,
             CTurningOutline::RefRule rule, CTurningOutline& o)
{
    using namespace ExtInsert;
    // The corners must keep this order, since OB, BE, EA and AO name the edges it produces.
    o.Polygon({o.Pt(0.0, 0.0), c.B, E, c.A});
    const int atO = oForward ? o.Round(OB, AO) : o.Round(AO, OB);
    const int atE = eForward ? o.Round(BE, EA) : o.Round(EA, BE);
    // Only the corners at O and E get arcs; A and B stay sharp.
    o.DrawArcs({atO, atE}, atO, rule);
    o.DrawEdges();
    o.OrderChain();
}

// The near side with a step: H1 up to height h, over to s at h + rise, up to
// HL, across the shank and down the far side to X; then the tail points.
std::vector<rxyzcoord_record> SteppedShank(const rxyzcoord_record& H1, double h, double s,
                                           double rise, const CExtOutlineValues& v,
                                           const rxyzcoord_record& X, CTurningOutline& o)
{
    // The callers pass a rise equal to s - H1.x, so the step slopes at 45 degrees. H1 (2, 9), h
    // 25, s 3.5 and rise 1.5 give (2, 25) and then (3.5, 26.5). HL has to lie above h + rise, or
    // the near side folds back on itself.
    return {H1, o.Pt(H1.x, h), o.Pt(s, h + rise), o.Pt(s, v.HL), o.Pt(s + v.HW, v.HL), X};
}

}  // namespace detail_outlineExtEN

// The shank rises straight from H1 with no step, and its lower side runs from H2 at 30 degrees to
// the far side.
void ExtStyleE(const CExtOutlineValues& v, CTurningOutline& o)
{
    using namespace detail_outlineExtEN;
    const Corners c = Standard(v, o);
    const rxyzcoord_record O = o.Pt(0.0, 0.0);
    // The holder's distance from the corners grows with NR so that it stays beyond the rounding:
    // with LE 10, NR 1 gives 2 and NR 3 gives 3.6.
    const double d = o.Pick(v.NR <= 0.2 * v.LE, 0.2 * v.LE, 1.2 * v.NR);
    // Level to the right of A. With AA 60 and NA 60, A and B stand at 120 and 60 degrees, so this
    // runs along the edge from A to B.
    const rxyzcoord_record H1 = o.Polar(c.A, d, 0.0);
    const rxyzcoord_record H2 = o.Polar(O, d, 180.0 - v.AA - v.NA);
    rxyzcoord_record X;
    if (!o.Meet(o.Side(H1.x + v.HW), o.Line(H2, 30.0), &X))
        return;
    Triangle(c, 0, CTurningOutline::kBottom, o);
    o.DrawPolyline({H1, o.Pt(H1.x, v.HL), o.Pt(H1.x + v.HW, v.HL), X, H2});
}

// H1 lies on the edge from A to E and H2 on the one from B to E, each 0.1 LE from its start, so
// the holder leaves O and both its edges free.
void ExtStyleFRhombic(const CExtOutlineValues& v, CTurningOutline& o)
{
    using namespace detail_outlineExtEN;
    const double LE = v.LE;
    const Corners c = StyleF(v, o);
    const rxyzcoord_record E = o.Polar(c.B, LE, v.AA + v.NA + 270.0);
    const rxyzcoord_record H1 = o.Polar(c.A, 0.1 * LE, v.AA + 270.0);
    const rxyzcoord_record H2 = o.Polar(c.B, 0.1 * LE, v.AA + v.NA + 270.0);
    // The tail first runs parallel to the edge from O to B for 0.5 LE and only then climbs at 45
    // degrees to the far side.
    const rxyzcoord_record C = o.Polar(H2, 0.5 * LE, v.AA + 270.0);
    const double s = H1.x + 0.15 * LE;
    rxyzcoord_record X;
    if (!o.Meet(o.Side(s + v.HW), o.Line(C, 45.0), &X))
        return;
    Rhombus(c, E, true, true, CTurningOutline::kCorner, o);
    auto holder = SteppedShank(H1, 1.25 * v.HW, s, 0.15 * LE, v, X, o);
    holder.insert(holder.end(), {C, H2});
    o.DrawPolyline(holder);
}

void ExtStyleFTriangle(const CExtOutlineValues& v, CTurningOutline& o)
{
    using namespace detail_outlineExtEN;
    const double LE = v.LE;
    const Corners c = StyleF(v, o);
    const rxyzcoord_record O = o.Pt(0.0, 0.0);
    const double d = o.Pick(0.15 * LE > v.NR, 0.15 * LE, 1.1 * v.NR);
    // On the edge from O to A, measured from O and not from A as in the rhombic version.
    const rxyzcoord_record H1 = o.Polar(O, d, v.AA + v.NA + 270.0);
    // At AA 90 and NA 60 this is 120 degrees, the direction from B to A, so H2 lies on that edge.
    const rxyzcoord_record H2 = o.Polar(c.B, d, 270.0 - v.AA - v.NA);
    const rxyzcoord_record C = o.Polar(H2, 0.5 * LE, v.AA + 270.0);
    const double s = H1.x + 0.15 * LE;
    rxyzcoord_record X;
    if (!o.Meet(o.Side(s + v.HW), o.Line(C, 45.0), &X))
        return;
    Triangle(c, 0, CTurningOutline::kCorner, o);
    auto holder = SteppedShank(H1, 1.15 * v.HW, s, 0.15 * LE, v, X, o);
    holder.insert(holder.end(), {C, H2});
    o.DrawPolyline(holder);
}

// The near flank runs from H1 to Q parallel to the edge from O to A, so it leans with AA instead
// of rising upright.
void ExtStyleGRhombic(const CExtOutlineValues& v, CTurningOutline& o)
{
    using namespace detail_outlineExtEN;
    const double LE = v.LE, AA = v.AA, NA = v.NA;
    const Corners c = Standard(v, o);
    const rxyzcoord_record E = o.Polar(c.A, LE, 180.0 - AA - NA);
    const rxyzcoord_record H1 = o.Polar(c.A, 0.1 * LE, 180.0 - AA - NA);
    const rxyzcoord_record Q = o.Polar(H1, v.HW, 180.0 - AA);
    const rxyzcoord_record H2 = o.Polar(c.B, 0.1 * LE, 180.0 - AA);
    const rxyzcoord_record C = o.Polar(H2, 0.2 * LE, 180.0 - AA - NA);
    // Measured from Q because the lean has already moved the flank sideways: with AA 95, HW 20 and
    // LE 10, Q lies about 1.74 right of H1, and s 2 further on.
    const double s = Q.x + 0.2 * LE;
    rxyzcoord_record X;
    if (!o.Meet(o.Side(s + v.HW), o.Line(C, 45.0), &X))
        return;
    Rhombus(c, E, true, true, CTurningOutline::kCorner, o);
    o.DrawPolyline({H1, Q, o.Pt(s, Q.y + 0.2 * LE), o.Pt(s, v.HL), o.Pt(s + v.HW, v.HL), X, C,
                    H2});
}

void ExtStyleGRound(const CExtOutlineValues& v, CTurningOutline& o)
{
    // LE here is the radius, not v.LE, so the fractions below scale with the circle.
    const double NR = v.NR, LE = v.NR;
    arctype_record circle;
    // Centred at (NR, NR), the circle touches both axes, and the origin is the corner of the
    // square around it.
    circle.cx = NR;
    circle.cy = NR;
    circle.radius = NR;
    circle.unit = GL_ARC_UNIT_DEGREES;
    circle.end_angle = 360.0;
    rxyzcoord_record H1, H2, X;
    // Each probe line cuts the circle twice, and the crossing farther from the origin is wanted.
    // With NR 5, H1 is (2, 9) and H2 about (9.58, 3). The probes are 2 HL long and must reach past
    // those points.
    if (!o.Probe(circle, o.Pt(0.4 * LE, 0.0), o.Pt(0.4 * LE, 2.0 * v.HL),
                 CTurningOutline::Crossing::LargerY, &H1) ||
        !o.Probe(circle, o.Pt(0.0, 0.6 * LE), o.Pt(2.0 * v.HL, 0.6 * LE),
                 CTurningOutline::Crossing::LargerX, &H2))
        return;
    const rxyzcoord_record Q = o.Polar(H1, v.HW, 180.0 - v.AA);
    const double s = Q.x + 0.4 * LE;
    if (!o.Meet(o.Side(s + v.HW), o.Line(H2, 30.0), &X))
        return;
    // A full circle has no corner arc to take the reference from, so the origin is set directly.
    o.SetReference(0.0, 0.0);
    o.DrawCircle(circle);
    o.OrderChain();
    o.DrawPolyline({H1, Q, o.Pt(s, Q.y + 0.4 * LE), o.Pt(s, v.HL), o.Pt(s + v.HW, v.HL), X, H2});
}

void ExtStyleGTriangle(const CExtOutlineValues& v, CTurningOutline& o)
{
    using namespace detail_outlineExtEN;
    const double LE = v.LE, AA = v.AA, NA = v.NA;
    const Corners c = Standard(v, o);
    const double d = o.Pick(v.NR <= 0.15 * LE, 0.15 * LE, 1.1 * v.NR);
    // At AA 90 and NA 60 this is 330 degrees, the direction from A to B, while H2's 150 degrees
    // points back from B to A. Both points thus lie on the edge opposite O, one near each end.
    const rxyzcoord_record H1 = o.Polar(c.A, d, 540.0 - AA - 2.0 * NA);
    const rxyzcoord_record H2 = o.Polar(c.B, d, 180.0 - AA + NA);
    const double s = H1.x + 0.15 * LE;
    rxyzcoord_record X;
    if (!o.Meet(o.Side(s + v.HW), o.Line(H2, 180.0 - AA - NA), &X))
        return;
    Triangle(c, 0, CTurningOutline::kCorner, o);
    auto holder = SteppedShank(H1, 1.25 * v.HW, s, 0.15 * LE, v, X, o);
    holder.push_back(H2);
    o.DrawPolyline(holder);
}

// The line from H2 to the far side keeps the direction of the edge from O to B, so no extra tail
// point is needed.
void ExtStyleHRhombic(const CExtOutlineValues& v, CTurningOutline& o)
{
    using namespace detail_outlineExtEN;
    const double LE = v.LE, AA = v.AA, NA = v.NA;
    const Corners c = Standard(v, o);
    const rxyzcoord_record E = o.Polar(c.A, LE, 180.0 - AA - NA);
    const rxyzcoord_record H1 = o.Polar(c.A, 0.1 * LE, 180.0 - AA - NA);
    const rxyzcoord_record H2 = o.Polar(c.B, 0.1 * LE, 180.0 - AA);
    const double s = H1.x + 0.2 * LE;
    rxyzcoord_record X;
    if (!o.Meet(o.Side(s + v.HW), o.Line(H2, 180.0 - AA - NA), &X))
        return;
    Rhombus(c, E, false, false, CTurningOutline::kCorner, o);
    auto holder = SteppedShank(H1, 1.25 * v.HW, s, 0.2 * LE, v, X, o);
    holder.push_back(H2);
    o.DrawPolyline(holder);
}

void ExtStyleJRhombic(const CExtOutlineValues& v, CTurningOutline& o)
{
    using namespace detail_outlineExtEN;
    const double LE = v.LE, AA = v.AA, NA = v.NA;
    const Corners c = Standard(v, o);
    const rxyzcoord_record E = o.Polar(c.B, LE, 180.0 - AA);
    const rxyzcoord_record H1 = o.Polar(c.A, 0.1 * LE, 180.0 - AA - NA);
    const rxyzcoord_record H2 = o.Polar(c.B, 0.1 * LE, 180.0 - AA);
    // The leaning flank is sized by the insert, not by the shank as in style G: with LE 10 it is
    // 11.5 long, whatever HW is.
    const rxyzcoord_record Q = o.Polar(H1, 1.15 * LE, 180.0 - AA);
    const double s = Q.x + 0.15 * LE;
    rxyzcoord_record X;
    if (!o.Meet(o.Side(s + v.HW), o.Line(H2, 180.0 - AA - NA), &X))
        return;
    Rhombus(c, E, false, false, CTurningOutline::kCorner, o);
    o.DrawPolyline({H1, Q, o.Pt(s, Q.y + 0.15 * LE), o.Pt(s, v.HL), o.Pt(s + v.HW, v.HL), X,
                    H2});
}

void ExtStyleKRhombic(const CExtOutlineValues& v, CTurningOutline& o)
{
    using namespace detail_outlineExtEN;
    const double LE = v.LE, AA = v.AA, NA = v.NA;
    const Corners c = StyleK(v, o);
    const rxyzcoord_record E = o.Polar(c.A, LE, AA + 270.0);
    const rxyzcoord_record H1 = o.Polar(c.A, 0.1 * LE, AA + 270.0);
    const rxyzcoord_record H2 = o.Polar(c.B, 0.1 * LE, AA + NA - 90.0);
    // The tail leaves H2 level, whatever the angle of the insert.
    const rxyzcoord_record C = o.Pt(H2.x + 0.3 * LE, H2.y);
    double s = 0.0;
    std::vector<rxyzcoord_record> holder = StyleKFlank(v, o, H1, &s);
    rxyzcoord_record X2;
    // The flank must be built first, because it sets s, from which the far side is measured.
    if (holder.empty() || !o.Meet(o.Side(s + v.HW), o.Line(C, 45.0), &X2))
        return;
    Rhombus(c, E, true, true, CTurningOutline::kUpperCorner, o);
    holder.insert(holder.end(), {o.Pt(s, v.HL), o.Pt(s + v.HW, v.HL), X2, C, H2});
    o.DrawPolyline(holder);
}

void ExtStyleKSquare(const CExtOutlineValues& v, CTurningOutline& o)
{
    using namespace detail_outlineExtEN;
    const double LE = v.LE, AA = v.AA, NA = v.NA;
    const double d = o.Pick(v.NR <= 0.2 * LE, 0.2 * LE, 1.2 * v.NR);
    const Corners c = StyleK(v, o);
    const rxyzcoord_record H1 = o.Polar(c.A, d, AA + 270.0);
    const rxyzcoord_record H2 = o.Polar(c.B, d, AA + NA - 90.0);
    const rxyzcoord_record E = o.Polar(c.A, LE, AA + 270.0);
    const rxyzcoord_record C = o.Pt(H2.x + 0.3 * LE, H2.y);
    double s = 0.0;
    std::vector<rxyzcoord_record> holder = StyleKFlank(v, o, H1, &s);
    rxyzcoord_record X2;
    if (holder.empty() || !o.Meet(o.Side(s + v.HW), o.Line(C, 45.0), &X2))
        return;
    o.Polygon({o.Pt(0.0, 0.0), c.B, E, c.A});
    const ExtInsert::SquareCorners r = ExtInsert::RoundSquare(o);
    // O's arc is drawn last here but still serves as the reference.
    o.DrawArcs({r.b, r.e, r.a, r.o}, r.o, CTurningOutline::kUpperCorner);
    o.DrawEdges();
    o.OrderChain();
    holder.insert(holder.end(), {o.Pt(s, v.HL), o.Pt(s + v.HW, v.HL), X2, C, H2});
    o.DrawPolyline(holder);
}

void ExtStyleNRhombic(const CExtOutlineValues& v, CTurningOutline& o)
{
    using namespace detail_outlineExtEN;
    const double LE = v.LE, AA = v.AA, NA = v.NA, HW = v.HW;
    const Corners c = Standard(v, o);
    const rxyzcoord_record E = o.Polar(c.A, LE, 180.0 - AA - NA);
    const rxyzcoord_record H1 = o.Polar(c.A, 0.1 * LE, 180.0 - AA - NA);
    const rxyzcoord_record H2 = o.Polar(c.B, 0.1 * LE, 180.0 - AA);
    // The shank straddles O, with 0.32 of its width on the near side and 0.68 on the far side: HW
    // 25 puts the sides at -8 and 17.
    const double nearSide = -0.32 * HW;
    const double farSide = -0.32 * HW + HW;
    rxyzcoord_record X1, X2;
    // Both sides are fixed by HW alone, so the two flanks are extended from H1 and H2 until they
    // reach them; either one missing its side cancels the drawing.
    if (!o.Meet(o.Side(nearSide), o.Line(H1, 180.0 - AA), &X1) ||
        !o.Meet(o.Side(farSide), o.Line(H2, 180.0 - AA - NA), &X2))
        return;
    Rhombus(c, E, true, true, CTurningOutline::kBottom, o);
    o.DrawPolyline({H1, X1, o.Pt(nearSide, v.HL), o.Pt(farSide, v.HL), X2, H2});
}

void ExtStyleNTriangle(const CExtOutlineValues& v, CTurningOutline& o)
{
    using namespace detail_outlineExtEN;
    const double LE = v.LE;
    const Corners c = Standard(v, o);
    const double d = o.Pick(v.NR <= 0.2 * LE, 0.2 * LE, 1.2 * v.NR);
    const rxyzcoord_record H2 = o.Polar(o.Pt(0.0, 0.0), d, 180.0 - v.AA - v.NA);
    const rxyzcoord_record H1 = o.Polar(c.A, d, 0.0);
    const double s = H1.x + 0.1 * LE;
    rxyzcoord_record X;
    if (!o.Meet(o.Side(s + v.HW), o.Line(H2, 45.0), &X))
        return;
    // The one triangle in these styles whose arcs go O, A, B.
    Triangle(c, 1, CTurningOutline::kBottom, o);
    auto holder = SteppedShank(H1, 1.25 * v.HW, s, 0.1 * LE, v, X, o);
    holder.push_back(H2);
    o.DrawPolyline(holder);
}
