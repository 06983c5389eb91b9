// External turning tool outlines: the neutral holder and the styles A to D.
#include "tools/model/turning/OutlineExternal.h"

namespace detail_outlineExtAD {

using Pts = std::vector<rxyzcoord_record>;

// Centre (radius, radius) makes the circle touch both axes, so the origin is the corner where the
// two tangents meet and not a point on the insert itself.
arctype_record InsertCircle(double radius)
{
    arctype_record circle;
    circle.cx = radius;
    circle.cy = radius;
    circle.radius = radius;
    circle.unit = GL_ARC_UNIT_DEGREES;
    circle.start_angle = 0.0;
    circle.end_angle = 360.0;
    return circle;
}

// The round insert of styles A and D: U1, U2 on the verticals at 0.4 and
// 1.6 times the radius; the cutting edge length stands for the radius.
void StyleADRound(const CExtOutlineValues& v, CTurningOutline& o)
{
    // All proportions here come from the nose radius; v.LE is not read.
    const double NR = v.NR;
    const arctype_record circle = InsertCircle(NR);
    rxyzcoord_record U1, U2, X;
    // Each probe is a vertical segment starting on the X axis, which cuts the circle twice; the
    // upper crossing is wanted because the holder sits above the insert. With NR = 5 the results
    // are U1 = (2, 9) and U2 = (8, 9). The segment is 2 HL long, so it must reach at least 1.8 NR
    // to find them.
    if (!o.Probe(circle, o.Pt(0.4 * NR, 0.0), o.Pt(0.4 * NR, 2.0 * v.HL),
                 CTurningOutline::Crossing::LargerY, &U1) ||
        !o.Probe(circle, o.Pt(1.6 * NR, 0.0), o.Pt(1.6 * NR, 2.0 * v.HL),
                 CTurningOutline::Crossing::LargerY, &U2))
        return;
    const rxyzcoord_record Q = o.Pt(U2.x, U2.y + 2.0 * NR);
    // U1 lies at x = 0.4 NR, so s comes out as 0 apart from rounding: the shank's left side is in
    // line with the insert's left tangent.
    const double s = U1.x - 0.4 * NR;
    // With NR = 5 and HW = 25, Q is (8, 19) and the 30 degree line meets the shank side at about
    // (25, 28.8). Nothing is drawn until this and both probes have succeeded.
    if (!o.Meet(o.Side(s + v.HW), o.Line(Q, 30.0), &X))
        return;
    o.SetReference(0.0, 0.0);
    o.DrawCircle(circle);
    o.OrderChain();
    o.DrawPolyline(Pts{U1, o.Pt(U1.x, U1.y + 2.0 * NR), o.Pt(s, U1.y + 2.4 * NR), o.Pt(s, v.HL),
                       o.Pt(s + v.HW, v.HL), X, Q, U2});
}

}  // namespace detail_outlineExtAD

// Places the insert with its nose angle halved by the Y axis, so that Prime can supply the
// right-hand points by reflection. With LE = 10 and NA = 80, L is (-6.43, 7.66), R is (6.43, 7.66)
// and U is (0, 15.32).
void ExtNeutralRhombic(const CExtOutlineValues& v, CTurningOutline& o)
{
    const double LE = v.LE, NA = v.NA, HW = v.HW;
    const rxyzcoord_record O = o.Pt(0.0, 0.0);
    const rxyzcoord_record L = o.Polar(O, LE, 90.0 + NA / 2.0);
    const rxyzcoord_record R = o.Prime(L);
    const rxyzcoord_record U = o.Polar(L, LE, 90.0 - NA / 2.0);
    const rxyzcoord_record H1 = o.Polar(L, 0.1 * LE, 90.0 - NA / 2.0);
    rxyzcoord_record X;
    // The line from H1 runs parallel to the edge from O to L. With the values above and HW = 25,
    // H1 is (-5.79, 8.43) and X is about (-12.5, 16.4).
    if (!o.Meet(o.Side(-HW / 2.0), o.Line(H1, 90.0 + NA / 2.0), &X))
        return;
    const int RO = o.Edge(R, O), LO = o.Edge(L, O), LU = o.Edge(L, U), RU = o.Edge(R, U);
    // Only the two corners on the axis, O and U, are rounded; L and R keep their sharp points.
    const int atO = o.Round(RO, LO);
    const int atU = o.Round(LU, RU);
    o.DrawEdge(RO);
    o.DrawNoseArc(atO, CTurningOutline::kBottom);
    o.DrawEdge(LO);
    o.DrawEdge(LU);
    o.DrawArc(atU);
    o.DrawEdge(RU);
    o.OrderChain();
    // X has its mirror image at the same height, so the right side needs no second crossing.
    const rxyzcoord_record farSide = o.Pt(HW / 2.0, X.y);
    o.DrawPolyline({X, o.Pt(-HW / 2.0, v.HL), o.Pt(HW / 2.0, v.HL), farSide});
    o.DrawPolyline({X, H1});
    o.DrawPolyline({farSide, o.Prime(H1)});
}

void ExtNeutralSquare(const CExtOutlineValues& v, CTurningOutline& o)
{
    const double LE = v.LE, NA = v.NA, HW = v.HW;
    const rxyzcoord_record O = o.Pt(0.0, 0.0);
    const rxyzcoord_record L = o.Polar(O, LE, 90.0 + NA / 2.0);
    const rxyzcoord_record R = o.Prime(L);
    const rxyzcoord_record U = o.Polar(L, LE, 90.0 - NA / 2.0);
    const rxyzcoord_record H1 = o.Polar(L, 0.1 * LE, 90.0 - NA / 2.0);
    rxyzcoord_record X;
    // The direction is a fixed 135 degrees, which equals 90 + NA / 2 only for a nose angle of 90.
    if (!o.Meet(o.Side(-HW / 2.0), o.Line(H1, 135.0), &X))
        return;
    o.Polygon({O, R, U, L});  // edges O->R, R->U, U->L, L->O
    // The indices follow the polygon's edge order, so a change to the corner order above means
    // changing all four pairs. Edge 3 closes the polygon, which is why corner O joins 3 and 0.
    const int atR = o.Round(0, 1);
    const int atU = o.Round(1, 2);
    const int atL = o.Round(2, 3);
    const int atO = o.Round(3, 0);
    o.DrawArcs({atR, atU, atL, atO}, atO, CTurningOutline::kBottom);
    o.DrawEdges();
    o.OrderChain();
    const rxyzcoord_record farSide = o.Pt(HW / 2.0, X.y);
    o.DrawPolyline({X, o.Pt(-HW / 2.0, v.HL), o.Pt(HW / 2.0, v.HL), farSide});
    o.DrawPolyline({H1, X});
    o.DrawPolyline({o.Prime(H1), farSide});
}

void ExtNeutralRound(const CExtOutlineValues& v, CTurningOutline& o)
{
    // LE is a local name for the nose radius here, so the 0.6 and 2.5 factors scale with the
    // insert's radius and not with v.LE.
    const double NR = v.NR, LE = v.NR, HW = v.HW;
    const arctype_record circle = detail_outlineExtAD::InsertCircle(NR);
    rxyzcoord_record U1, U2, X;
    if (!o.Probe(circle, o.Pt(NR - 0.6 * LE, 0.0), o.Pt(NR - 0.6 * LE, 2.0 * v.HL),
                 CTurningOutline::Crossing::LargerY, &U1) ||
        !o.Probe(circle, o.Pt(NR + 0.6 * LE, 0.0), o.Pt(NR + 0.6 * LE, 2.0 * v.HL),
                 CTurningOutline::Crossing::LargerY, &U2))
        return;
    const rxyzcoord_record Q = o.Pt(U1.x, U1.y + 2.5 * LE);
    // The holder is centred on x = NR, under which the circle's centre lies, so its right-hand
    // points are written out and not taken from Prime, which reflects in x = 0. With NR = 5 and HW
    // = 25, Q is (2, 21.5) and X is (-7.5, 31).
    if (!o.Meet(o.Side(NR - HW / 2.0), o.Line(Q, 135.0), &X))
        return;
    // The insert touches the X axis below its centre on either turret; the
    // turret mirror carries the point along with the drawing.
    o.SetReference(NR, 0.0);
    o.DrawCircle(circle);
    o.OrderChain();
    o.DrawPolyline({U1, Q, X, o.Pt(NR - HW / 2.0, v.HL), o.Pt(NR + HW / 2.0, v.HL),
                    o.Pt(NR + HW / 2.0, X.y), o.Pt(U2.x, Q.y), U2});
}

void ExtNeutralTrigon(const CExtOutlineValues& v, CTurningOutline& o)
{
    const double LE = v.LE, NA = v.NA, HW = v.HW;
    const rxyzcoord_record O = o.Pt(0.0, 0.0);
    const rxyzcoord_record L = o.Polar(O, LE, 90.0 + NA / 2.0);
    const rxyzcoord_record R = o.Polar(O, LE, 90.0 - NA / 2.0);
    // Each side of the trigon is bent in the middle. With NA = 80 the edge leaves O at 130 degrees
    // and goes on from L at 110, a bend of 20 degrees.
    const rxyzcoord_record M = o.Polar(L, LE, (180.0 - NA) / 2.0 + 60.0);
    const rxyzcoord_record N = o.Polar(M, LE, 100.0 - NA);
    const rxyzcoord_record H1 = o.Polar(L, 0.1 * LE, (180.0 - NA) / 2.0 + 60.0);
    rxyzcoord_record X;
    if (!o.Meet(o.Side(-HW / 2.0), o.Line(H1, 135.0), &X))
        return;
    // Edges O->R, R->M', M'->N, N->M, M->L, L->O.
    o.Polygon({O, R, o.Prime(M), N, M, L});
    // Of the six corners only O, M and its mirror image are rounded; L, R and N remain sharp.
    const int atO = o.Round(5, 0);
    const int atM = o.Round(3, 4);
    const int atMp = o.Round(1, 2);
    o.DrawArcs({atO, atM, atMp}, atO, CTurningOutline::kCorner);
    o.DrawEdges();
    o.OrderChain();
    o.DrawPolyline({X, o.Pt(-HW / 2.0, v.HL), o.Pt(HW / 2.0, v.HL), o.Prime(X)});
    o.DrawPolyline({X, H1});
    o.DrawPolyline({o.Prime(X), o.Prime(H1)});
}

void ExtNeutralTriangle(const CExtOutlineValues& v, CTurningOutline& o)
{
    const double LE = v.LE, NA = v.NA, HW = v.HW;
    const rxyzcoord_record O = o.Pt(0.0, 0.0);
    const rxyzcoord_record L = o.Polar(O, LE, 90.0 + NA / 2.0);
    const rxyzcoord_record R = o.Polar(O, LE, 90.0 - NA / 2.0);
    // The holder starts this far in from the corner along the level top edge: a tenth of the edge,
    // or 1.1 NR once the radius is larger than that. With LE = 10, a radius of 0.8 gives 1 and a
    // radius of 1.2 gives 1.32.
    const double d = o.Pick(0.1 * LE >= v.NR, 0.1 * LE, 1.1 * v.NR);
    const rxyzcoord_record H1 = o.Pt(L.x + d, L.y);
    const rxyzcoord_record H2 = o.Pt(R.x - d, R.y);
    rxyzcoord_record X;
    if (!o.Meet(o.Side(-HW / 2.0), o.Line(H1, 90.0 + NA / 2.0), &X))
        return;
    o.Polygon({O, R, L});  // edges O->R, R->L, L->O
    const int atR = o.Round(1, 0);
    const int atO = o.Round(0, 2);
    const int atL = o.Round(1, 2);
    o.DrawArcs({atO, atR, atL}, atO, CTurningOutline::kBottom);
    o.DrawEdges();
    o.OrderChain();
    o.DrawPolyline({X, o.Pt(-HW / 2.0, v.HL), o.Pt(HW / 2.0, v.HL), o.Prime(X)});
    o.DrawPolyline({X, H1});
    o.DrawPolyline({o.Prime(X), H2});
}

// The approach angle sets the edge from O to A, and the nose angle opens from there towards B.
// With LE = 10, AA = 90 and NA = 80, A is (0, 10), B is (9.85, 1.74) and E is (9.85, 11.74).
void ExtStyleARhombic(const CExtOutlineValues& v, CTurningOutline& o)
{
    using namespace ExtInsert;
    const double LE = v.LE, AA = v.AA, NA = v.NA, HW = v.HW;
    const rxyzcoord_record O = o.Pt(0.0, 0.0);
    const rxyzcoord_record A = o.Polar(O, LE, 180.0 - AA);
    const rxyzcoord_record B = o.Polar(O, LE, 180.0 - AA - NA);
    const rxyzcoord_record E = o.Polar(A, LE, 180.0 - AA - NA);
    const rxyzcoord_record H1 = o.Polar(A, 0.1 * LE, 180.0 - AA - NA);
    const rxyzcoord_record H2 = o.Polar(B, 0.1 * LE, 180.0 - AA);
    // The shank's left side is set 0.1 LE to the left of where the holder leaves the insert. For
    // AA = 90, NA = 80 and LE = 10, H1.x is 0.98 and s is about -0.02.
    const double s = H1.x - 0.1 * LE;
    rxyzcoord_record X;
    if (!o.Meet(o.Side(s + HW), o.Line(H2, 180.0 - AA - NA), &X))
        return;
    o.Polygon({O, B, E, A});
    // O and E are opposite corners with the same angle NA; A and B, where the holder attaches,
    // stay sharp.
    const int atO = o.Round(OB, AO);
    const int atE = o.Round(BE, EA);
    o.DrawArcs({atO, atE}, atO, CTurningOutline::kCorner);
    o.DrawEdges();
    o.OrderChain();
    // The step sits at a height of 1.15 HW, so HL has to be larger than that for the shank to go
    // on upwards from it.
    o.DrawPolyline({H1, o.Pt(H1.x, 1.15 * HW), o.Pt(s, 1.15 * HW), o.Pt(s, v.HL),
                    o.Pt(s + HW, v.HL), X, H2});
}

void ExtStyleARound(const CExtOutlineValues& v, CTurningOutline& o)
{
    // Styles A and D share one round outline, so a change to the helper alters both.
    detail_outlineExtAD::StyleADRound(v, o);
}

void ExtStyleATriangle(const CExtOutlineValues& v, CTurningOutline& o)
{
    const double LE = v.LE, AA = v.AA, NA = v.NA, HW = v.HW;
    const rxyzcoord_record O = o.Pt(0.0, 0.0);
    const rxyzcoord_record A = o.Polar(O, LE, 180.0 - AA);
    const rxyzcoord_record B = o.Polar(O, LE, 180.0 - AA - NA);
    const double d = o.Pick(v.NR <= 0.2 * LE, 0.2 * LE, 1.2 * v.NR);
    // This direction lies along the edge from A to B when NA is 60. With AA = 90, LE = 10 and d =
    // 2, H1 is (1.73, 9) and H2, on the edge from O to B, is (1.73, 1).
    const rxyzcoord_record H1 = o.Polar(A, d, 360.0 - AA + NA);
    const rxyzcoord_record H2 = o.Polar(O, d, 180.0 - AA - NA);
    const double s = H1.x - 0.1 * LE;
    rxyzcoord_record X;
    // The lower side of the head rises at a fixed 15 degrees, independent of AA. With those points
    // and HW = 25, s is 0.73 and X is about (25.73, 7.43).
    if (!o.Meet(o.Side(s + HW), o.Line(H2, 15.0), &X))
        return;
    o.Polygon({O, B, A});
    const ExtInsert::TriangleCorners c = ExtInsert::RoundTriangle(o);
    o.DrawArcs({c.o, c.b, c.a}, c.o, CTurningOutline::kBottom);
    o.DrawEdges();
    o.OrderChain();
    o.DrawPolyline({H1, o.Pt(H1.x, 1.1 * HW), o.Pt(s, 1.1 * HW), o.Pt(s, v.HL),
                    o.Pt(s + HW, v.HL), X, H2});
}

// Same insert and head points as the style A rhombus, but without the step: the shank's left side
// goes straight up from H1. With LE = 10, AA = 75, NA = 80 and HW = 25, H1.x is -1.68 and the
// shank reaches to x = 23.32.
void ExtStyleBRhombic(const CExtOutlineValues& v, CTurningOutline& o)
{
    using namespace ExtInsert;
    const double LE = v.LE, AA = v.AA, NA = v.NA, HW = v.HW;
    const rxyzcoord_record O = o.Pt(0.0, 0.0);
    const rxyzcoord_record A = o.Polar(O, LE, 180.0 - AA);
    const rxyzcoord_record B = o.Polar(O, LE, 180.0 - AA - NA);
    const rxyzcoord_record E = o.Polar(A, LE, 180.0 - AA - NA);
    const rxyzcoord_record H1 = o.Polar(A, 0.1 * LE, 180.0 - AA - NA);
    const rxyzcoord_record H2 = o.Polar(B, 0.1 * LE, 180.0 - AA);
    rxyzcoord_record X;
    if (!o.Meet(o.Side(H1.x + HW), o.Line(H2, 180.0 - AA - NA), &X))
        return;
    o.Polygon({O, B, E, A});
    const int atO = o.Round(AO, OB);
    const int atE = o.Round(EA, BE);
    o.DrawArcs({atO, atE}, atO, CTurningOutline::kCorner);
    o.DrawEdges();
    o.OrderChain();
    o.DrawPolyline({H1, o.Pt(H1.x, v.HL), o.Pt(H1.x + HW, v.HL), X, H2});
}

void ExtStyleBSquare(const CExtOutlineValues& v, CTurningOutline& o)
{
    const double LE = v.LE, AA = v.AA, NA = v.NA, HW = v.HW;
    const rxyzcoord_record O = o.Pt(0.0, 0.0);
    const rxyzcoord_record A = o.Polar(O, LE, 180.0 - AA);
    const rxyzcoord_record B = o.Polar(O, LE, 180.0 - AA - NA);
    const rxyzcoord_record E = o.Polar(A, LE, 180.0 - AA - NA);
    // At a 90 degree corner the rounding takes NR off each edge, so d must be larger than NR for
    // the holder to start on the straight part. The test is strict: with LE = 10 and NR = 2 it
    // picks 1.1 NR = 2.2, not 2.
    const double d = o.Pick(v.NR < 0.2 * LE, 0.2 * LE, 1.1 * v.NR);
    const rxyzcoord_record H1 = o.Polar(A, d, 180.0 - AA - NA);
    const rxyzcoord_record H2 = o.Polar(B, d, 180.0 - AA);
    rxyzcoord_record X;
    if (!o.Meet(o.Side(H1.x + HW), o.Line(H2, 180.0 - AA - NA), &X))
        return;
    o.Polygon({O, B, E, A});
    const ExtInsert::SquareCorners c = ExtInsert::RoundSquare(o);
    o.DrawArcs({c.b, c.o, c.a, c.e}, c.o, CTurningOutline::kBottom);
    o.DrawEdges();
    o.OrderChain();
    o.DrawPolyline({H1, o.Pt(H1.x, v.HL), o.Pt(H1.x + HW, v.HL), X, H2});
}

void ExtStyleBTriangle(const CExtOutlineValues& v, CTurningOutline& o)
{
    using namespace ExtInsert;
    const double LE = v.LE, AA = v.AA, NA = v.NA, HW = v.HW;
    const rxyzcoord_record O = o.Pt(0.0, 0.0);
    const rxyzcoord_record A = o.Polar(O, LE, 180.0 - AA);
    const rxyzcoord_record B = o.Polar(O, LE, 180.0 - AA - NA);
    // The limit is 0.15 LE here. With LE = 10, a radius of 1.5 still gives d = 1.5, while 1.6
    // gives 1.76.
    const double d = o.Pick(0.15 * LE >= v.NR, 0.15 * LE, 1.1 * v.NR);
    const rxyzcoord_record H1 = o.Polar(A, d, 360.0 - AA + NA);
    const rxyzcoord_record H2 = o.Polar(O, d, 180.0 - AA - NA);
    rxyzcoord_record X;
    if (!o.Meet(o.Side(H1.x + HW), o.Line(H2, 30.0), &X))
        return;
    o.Polygon({O, B, A});
    const int atO = o.Round(TAO, TOB);
    const int atB = o.Round(TOB, TBA);
    const int atA = o.Round(TBA, TAO);
    // The arc at O appears in the list to be drawn and again as the nose arc that the kBottom rule
    // goes with.
    o.DrawArcs({atO, atA, atB}, atO, CTurningOutline::kBottom);
    o.DrawEdges();
    o.OrderChain();
    o.DrawPolyline({H1, o.Pt(H1.x, v.HL), o.Pt(H1.x + HW, v.HL), X, H2});
}

void ExtStyleC(const CExtOutlineValues& v, CTurningOutline& o)
{
    const double LE = v.LE, AA = v.AA, NA = v.NA, HW = v.HW;
    const rxyzcoord_record O = o.Pt(0.0, 0.0);
    // The insert is a triangle with one edge on the X axis, and AA turns only the edge from O to
    // G. With AA = 90 and NA = 60, phi is 60 and, for LE = 10, G is (5, 8.66).
    const double phi = NA + AA - 90.0;
    const rxyzcoord_record F = o.Pt(LE, 0.0);
    const rxyzcoord_record G = o.Polar(O, LE, phi);
    const double d = o.Pick(v.NR < 0.2 * LE, 0.2 * LE, 1.2 * v.NR);
    const rxyzcoord_record H1 = o.Polar(O, d, phi);
    // For NA = 60 this direction runs along the edge from F to G. With AA = 90, LE = 10 and d = 2,
    // H1 is (1, 1.73) and H2 is (9, 1.73), at equal heights on the two upright edges.
    const rxyzcoord_record H2 = o.Polar(F, d, 2.0 * NA + AA - 90.0);
    rxyzcoord_record X;
    if (!o.Meet(o.Side(H1.x + HW), o.Line(H2, 45.0), &X))
        return;
    o.Polygon({O, F, G});  // edges O->F, F->G, G->O
    const int atF = o.Round(0, 1);
    const int atG = o.Round(2, 1);
    const int atO = o.Round(2, 0);
    o.DrawArcs({atF, atG, atO}, atO, CTurningOutline::kCorner);
    o.DrawEdges();
    o.OrderChain();
    o.DrawPolyline({H1, o.Pt(H1.x, v.HL), o.Pt(H1.x + HW, v.HL), X, H2});
}

void ExtStyleDTriangle(const CExtOutlineValues& v, CTurningOutline& o)
{
    const double LE = v.LE, AA = v.AA, NA = v.NA, HW = v.HW;
    const rxyzcoord_record O = o.Pt(0.0, 0.0);
    const rxyzcoord_record A = o.Polar(O, LE, 180.0 - AA);
    const rxyzcoord_record B = o.Polar(O, LE, 180.0 - AA - NA);
    const double d = o.Pick(v.NR <= 0.2 * LE, 0.2 * LE, 1.1 * v.NR);
    const rxyzcoord_record H1 = o.Polar(A, d, 360.0 - AA + NA);
    const rxyzcoord_record H2 = o.Polar(O, d, 180.0 - AA - NA);
    // The shank shifts to the right of H1 here, where the style A triangle shifts it to the left.
    // With LE = 10, AA = 45, NA = 60 and d = 2, H1.x is -5.14 and s is -3.14.
    const double s = H1.x + 0.2 * LE;
    rxyzcoord_record X;
    if (!o.Meet(o.Side(s + HW), o.Line(H2, AA), &X))
        return;
    o.Polygon({O, B, A});
    const ExtInsert::TriangleCorners c = ExtInsert::RoundTriangle(o);
    o.DrawArcs({c.o, c.b, c.a}, c.o, CTurningOutline::kBottom);
    o.DrawEdges();
    o.OrderChain();
    // The shift of 0.2 LE sideways is matched by 0.2 LE upwards, so the transition is a 45 degree
    // slope. With HW = 25 and LE = 10 it runs from a height of 31.25 to 33.25.
    o.DrawPolyline({H1, o.Pt(H1.x, 1.25 * HW), o.Pt(s, 1.25 * HW + 0.2 * LE), o.Pt(s, v.HL),
                    o.Pt(s + HW, v.HL), X, H2});
}

void ExtStyleDRound(const CExtOutlineValues& v, CTurningOutline& o)
{
    detail_outlineExtAD::StyleADRound(v, o);
}

void ExtStyleDSquare(const CExtOutlineValues& v, CTurningOutline& o)
{
    const double LE = v.LE, AA = v.AA, NA = v.NA, HW = v.HW;
    const rxyzcoord_record O = o.Pt(0.0, 0.0);
    const rxyzcoord_record A = o.Polar(O, LE, 180.0 - AA);
    const rxyzcoord_record B = o.Polar(O, LE, 180.0 - AA - NA);
    const rxyzcoord_record E = o.Polar(A, LE, 180.0 - AA - NA);
    const double d = o.Pick(v.NR <= 0.2 * LE, 0.2 * LE, 1.2 * v.NR);
    const rxyzcoord_record H1 = o.Polar(A, d, 180.0 - AA - NA);
    const rxyzcoord_record H2 = o.Polar(B, d, 180.0 - AA);
    rxyzcoord_record X1, X2;
    // The shank is centred on x = 0 whatever AA is, while the insert turns with AA, so each side
    // needs its own crossing instead of a reflected one. With LE = 10, AA = 45, NA = 90, d = 2 and
    // HW = 25, H1 is (-5.66, 8.49) and X1 is (-12.5, 15.33).
    if (!o.Meet(o.Side(-HW / 2.0), o.Line(H1, 180.0 - AA), &X1) ||
        !o.Meet(o.Side(HW / 2.0), o.Line(H2, 180.0 - AA - NA), &X2))
        return;
    o.Polygon({O, B, E, A});
    const ExtInsert::SquareCorners c = ExtInsert::RoundSquare(o);
    o.DrawArcs({c.b, c.e, c.a, c.o}, c.o, CTurningOutline::kBottom);
    o.DrawEdges();
    o.OrderChain();
    o.DrawPolyline({H1, X1, o.Pt(-HW / 2.0, v.HL), o.Pt(HW / 2.0, v.HL), X2, H2});
}
