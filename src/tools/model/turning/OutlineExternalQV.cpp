// External turning tool outlines: the styles Q to V and the default set
// that every other holder style letter takes.
#include "tools/model/turning/OutlineExternal.h"

namespace detail_outlineExtQV {

// Builds the outlines of further external holder styles and of the fallback shapes, from insert
// corners set around O at the origin. A style function places the corners, offsets holder points
// from them and intersects the slanting lines with the shank's sides, returning before any drawing
// if a pair does not meet. Shared helpers then round, draw and chain the insert, and the holder
// polyline follows. Most styles use the stepped shank, while a few list their own points because
// their flank leans or their shank is plain. Nothing is kept between calls except what the outline
// object holds.
struct Quad {
    rxyzcoord_record A;
    rxyzcoord_record B;
    // The corner opposite O in rhombic and square inserts. The triangles get it from Standard as
    // well but do not use it.
    rxyzcoord_record E;
};

Quad Standard(const CExtOutlineValues& v, CTurningOutline& o)
{
    const rxyzcoord_record O = o.Pt(0.0, 0.0);
    Quad q;
    q.A = o.Polar(O, v.LE, 180.0 - v.AA);
    q.B = o.Polar(O, v.LE, 180.0 - v.AA - v.NA);
    // A plus the step from O to B, which closes the rhombus: with AA 95 and NA 80, A stands at 85
    // degrees from O, and E lies LE from A at 5 degrees.
    q.E = o.Polar(q.A, v.LE, 180.0 - v.AA - v.NA);
    return q;
}

void Rhombus(const Quad& q, bool forward, CTurningOutline& o)
{
    using namespace ExtInsert;
    o.Polygon({o.Pt(0.0, 0.0), q.B, q.E, q.A});
    // A single flag turns the line order at both corners, so O and E always match.
    const int atO = forward ? o.Round(OB, AO) : o.Round(AO, OB);
    const int atE = forward ? o.Round(BE, EA) : o.Round(EA, BE);
    o.DrawArcs({atO, atE}, atO, CTurningOutline::kCorner);
    o.DrawEdges();
    o.OrderChain();
}

void Square(const Quad& q, CTurningOutline::RefRule rule, CTurningOutline& o)
{
    o.Polygon({o.Pt(0.0, 0.0), q.B, q.E, q.A});
    const ExtInsert::SquareCorners c = ExtInsert::RoundSquare(o);
    // The order of the arcs is independent of the reference, which is O's arc although it comes
    // second.
    o.DrawArcs({c.b, c.o, c.a, c.e}, c.o, rule);
    o.DrawEdges();
    o.OrderChain();
}

void Triangle(const Quad& q, CTurningOutline& o)
{
    // E is left out, so the third edge runs straight from B to A.
    o.Polygon({o.Pt(0.0, 0.0), q.B, q.A});
    const ExtInsert::TriangleCorners c = ExtInsert::RoundTriangle(o);
    o.DrawArcs({c.o, c.a, c.b}, c.o, CTurningOutline::kBottom);
    o.DrawEdges();
    o.OrderChain();
}

// H1 up to h, a step to s at h + rise, the shank, X; tail appended after.
std::vector<rxyzcoord_record> Shank(const rxyzcoord_record& H1, double h, double s, double rise,
                                    const CExtOutlineValues& v, const rxyzcoord_record& X,
                                    std::initializer_list<rxyzcoord_record> tail,
                                    CTurningOutline& o)
{
    // The height h is counted from y = 0, not from H1. Callers pass either 1.25 HW, tied to the
    // shank, or H1.y + LE, tied to the insert. The rise they pass equals s - H1.x, which makes the
    // step 45 degrees, and HL must lie above h + rise.
    std::vector<rxyzcoord_record> points{H1,           o.Pt(H1.x, h),        o.Pt(s, h + rise),
                                         o.Pt(s, v.HL), o.Pt(s + v.HW, v.HL), X};
    points.insert(points.end(), tail);
    return points;
}

// The round insert of the default set and of style S; only the default
// orders the (single-entity) chain.
void Round(const CExtOutlineValues& v, bool orderChain, CTurningOutline& o)
{
    // LE stands for the radius here, so the offsets below follow the circle and v.LE plays no
    // part.
    const double NR = v.NR, LE = v.NR;
    arctype_record circle;
    circle.cx = NR;
    circle.cy = NR;
    circle.radius = NR;
    circle.unit = GL_ARC_UNIT_DEGREES;
    circle.end_angle = 360.0;
    rxyzcoord_record H1, H2, X;
    // The lines cross the circle at two points, and the far one is taken. At x = 0.4 NR these are
    // y = 0.2 NR and 1.8 NR, so NR 5 gives H1 (2, 9).
    if (!o.Probe(circle, o.Pt(0.4 * LE, 0.0), o.Pt(0.4 * LE, 2.0 * v.HL),
                 CTurningOutline::Crossing::LargerY, &H1) ||
        !o.Probe(circle, o.Pt(0.0, 0.6 * LE), o.Pt(2.0 * v.HL, 0.6 * LE),
                 CTurningOutline::Crossing::LargerX, &H2))
        return;
    const double s = H1.x + 0.4 * LE;
    if (!o.Meet(o.Side(s + v.HW), o.Line(H2, 45.0), &X))
        return;
    // There is no rounded corner to name as the reference, so it is set by hand at the origin.
    o.SetReference(0.0, 0.0);
    o.DrawCircle(circle);
    if (orderChain)
        o.OrderChain();
    o.DrawPolyline(Shank(H1, 1.25 * v.HW, s, 0.4 * LE, v, X, {H2}, o));
}

}  // namespace detail_outlineExtQV

void ExtStyleQRhombic(const CExtOutlineValues& v, CTurningOutline& o)
{
    using namespace detail_outlineExtQV;
    const double LE = v.LE;
    const Quad q = Standard(v, o);
    const rxyzcoord_record H1 = o.Polar(q.A, 0.1 * LE, 180.0 - v.AA - v.NA);
    const rxyzcoord_record H2 = o.Polar(q.B, 0.1 * LE, 180.0 - v.AA);
    // K takes its x from E and its y from H2, so the tail runs level until it is 0.2 LE past E.
    // With LE 10, AA 107 and NA 55, K is about (14.4, 4.0).
    const rxyzcoord_record K = o.Pt(q.E.x + 0.2 * LE, H2.y);
    const double s = H1.x + 0.2 * LE;
    rxyzcoord_record X;
    if (!o.Meet(o.Side(s + v.HW), o.Line(K, 45.0), &X))
        return;
    Rhombus(q, false, o);
    o.DrawPolyline(Shank(H1, 1.25 * v.HW, s, 0.2 * LE, v, X, {K, H2}, o));
}

void ExtStyleRRhombic(const CExtOutlineValues& v, CTurningOutline& o)
{
    using namespace detail_outlineExtQV;
    const double LE = v.LE;
    const Quad q = Standard(v, o);
    const rxyzcoord_record H1 = o.Polar(q.A, 0.1 * LE, 180.0 - v.AA - v.NA);
    const rxyzcoord_record H2 = o.Polar(q.B, 0.1 * LE, 180.0 - v.AA);
    // Runs parallel to the edge from O to B, so unlike style Q's level tail this one turns with
    // the insert before climbing at 45 degrees.
    const rxyzcoord_record C = o.Polar(H2, 0.2 * LE, 180.0 - v.AA - v.NA);
    const double s = H1.x + 0.2 * LE;
    rxyzcoord_record X;
    if (!o.Meet(o.Side(s + v.HW), o.Line(C, 45.0), &X))
        return;
    Rhombus(q, true, o);
    o.DrawPolyline(Shank(H1, 1.25 * v.HW, s, 0.2 * LE, v, X, {C, H2}, o));
}

void ExtStyleRSquare(const CExtOutlineValues& v, CTurningOutline& o)
{
    using namespace detail_outlineExtQV;
    const double LE = v.LE;
    const Quad q = Standard(v, o);
    // A large NR pushes the holder points out beyond the rounded corners: with LE 10, NR 1 gives 2
    // and NR 3 gives 3.6.
    const double d = o.Pick(v.NR <= 0.2 * LE, 0.2 * LE, 1.2 * v.NR);
    const rxyzcoord_record H1 = o.Polar(q.A, d, 180.0 - v.AA - v.NA);
    const rxyzcoord_record H2 = o.Polar(q.B, d, 180.0 - v.AA);
    const rxyzcoord_record C = o.Polar(H2, 0.3 * LE, 180.0 - v.AA - v.NA);
    const double s = H1.x + 0.2 * LE;
    rxyzcoord_record X;
    if (!o.Meet(o.Side(s + v.HW), o.Line(C, 45.0), &X))
        return;
    Square(q, CTurningOutline::kBottom, o);
    // The step is placed LE above H1, not at a multiple of HW, so it moves with the insert.
    o.DrawPolyline(Shank(H1, H1.y + LE, s, 0.2 * LE, v, X, {C, H2}, o));
}

void ExtStyleRTriangle(const CExtOutlineValues& v, CTurningOutline& o)
{
    using namespace detail_outlineExtQV;
    const double LE = v.LE, AA = v.AA, NA = v.NA;
    const Quad q = Standard(v, o);
    const double d = o.Pick(0.15 * LE >= v.NR, 0.15 * LE, 1.1 * v.NR);
    // This is NA - AA brought into the range from 0 to 360. AA 75 and NA 60 give 345, which for an
    // insert of 60 degrees is the direction from A to B, so H1 lies on that edge.
    const double toward = AA <= NA ? NA - AA : 360.0 - (AA - NA);
    const rxyzcoord_record H1 = o.Polar(q.A, d, toward);
    const rxyzcoord_record H2 = o.Polar(o.Pt(0.0, 0.0), d, 180.0 - AA - NA);
    const double s = H1.x + 0.2 * LE;
    rxyzcoord_record X;
    if (!o.Meet(o.Side(s + v.HW), o.Line(H2, 30.0), &X))
        return;
    Triangle(q, o);
    o.DrawPolyline(Shank(H1, 1.25 * v.HW, s, 0.2 * LE, v, X, {H2}, o));
}

void ExtStyleSRound(const CExtOutlineValues& v, CTurningOutline& o)
{
    // Same shape as the default round insert, but the chain is left unordered.
    detail_outlineExtQV::Round(v, false, o);
}

void ExtStyleTSquare(const CExtOutlineValues& v, CTurningOutline& o)
{
    using namespace detail_outlineExtQV;
    const double LE = v.LE;
    const Quad q = Standard(v, o);
    const double d = o.Pick(v.NR <= 0.2 * LE, 0.2 * LE, 1.2 * v.NR);
    const rxyzcoord_record H1 = o.Polar(q.A, d, 180.0 - v.AA - v.NA);
    // Measured from O along the edge to B, not from B as in style R, so the holder covers most of
    // that edge.
    const rxyzcoord_record H2 = o.Polar(o.Pt(0.0, 0.0), d, 180.0 - v.AA - v.NA);
    // Level with H2 and 0.2 LE past B. With LE 10, AA 60, NA 90 and d 2, H2 is about (1.73, 1) and
    // K about (10.66, 1).
    const rxyzcoord_record K = o.Pt(q.B.x + 0.2 * LE, H2.y);
    const double s = H1.x + 0.2 * LE;
    rxyzcoord_record X;
    if (!o.Meet(o.Side(s + v.HW), o.Line(K, 45.0), &X))
        return;
    Square(q, CTurningOutline::kBottom, o);
    o.DrawPolyline(Shank(H1, H1.y + LE, s, 0.2 * LE, v, X, {K, H2}, o));
}

void ExtStyleTTriangle(const CExtOutlineValues& v, CTurningOutline& o)
{
    using namespace detail_outlineExtQV;
    const double LE = v.LE;
    const Quad q = Standard(v, o);
    const double d = o.Pick(v.NR <= 0.2 * LE, 0.2 * LE, 1.2 * v.NR);
    // Straight to the right of A, which at AA 60 and NA 60 follows the edge from A to B.
    const rxyzcoord_record H1 = o.Polar(q.A, d, 0.0);
    const rxyzcoord_record H2 = o.Polar(o.Pt(0.0, 0.0), d, 180.0 - v.AA - v.NA);
    const rxyzcoord_record K = o.Pt(q.B.x + 0.2 * LE, H2.y);
    const double s = H1.x + 0.2 * LE;
    rxyzcoord_record X;
    if (!o.Meet(o.Side(s + v.HW), o.Line(K, 45.0), &X))
        return;
    Triangle(q, o);
    o.DrawPolyline(Shank(H1, H1.y + LE, s, 0.2 * LE, v, X, {K, H2}, o));
}

void ExtStyleURhombic(const CExtOutlineValues& v, CTurningOutline& o)
{
    using namespace detail_outlineExtQV;
    const double LE = v.LE, AA = v.AA, NA = v.NA;
    const rxyzcoord_record O = o.Pt(0.0, 0.0);
    Quad q;
    // The angles start from another base than in Standard, so the corners are set here: AA 93 and
    // NA 55 put A at 58 degrees and B at 3.
    q.A = o.Polar(O, LE, NA + AA - 90.0);
    q.B = o.Polar(O, LE, AA - 90.0);
    q.E = o.Polar(q.A, LE, AA - 90.0);
    const rxyzcoord_record H1 = o.Polar(q.A, 0.1 * LE, AA - 90.0);
    const rxyzcoord_record H2 = o.Polar(q.B, 0.1 * LE, NA + AA - 90.0);
    const rxyzcoord_record C = o.Polar(H2, 0.4 * LE, AA - 90.0);
    rxyzcoord_record X;
    if (!o.Meet(o.Side(H1.x + v.HW), o.Line(C, 45.0), &X))
        return;
    Rhombus(q, true, o);
    // A plain shank without a step. The last stretch goes from H2 back down the insert's edge to
    // B, which the rhombus leaves sharp.
    o.DrawPolyline({H1, o.Pt(H1.x, v.HL), o.Pt(H1.x + v.HW, v.HL), X, C, H2, q.B});
}

// A symmetric tool centred on x = 0: the left half is computed, and the right half is its mirror
// image. Only one intersection is therefore needed.
void ExtStyleVRhombic(const CExtOutlineValues& v, CTurningOutline& o)
{
    const double LE = v.LE, AA = v.AA, NA = v.NA, HW = v.HW;
    const rxyzcoord_record O = o.Pt(0.0, 0.0);
    const rxyzcoord_record A = o.Polar(O, LE, 180.0 - AA);
    const rxyzcoord_record H1 = o.Polar(A, 0.1 * LE, 180.0 - AA - NA);
    rxyzcoord_record X;
    if (!o.Meet(o.Side(-0.5 * HW), o.Line(H1, 180.0 - AA), &X))
        return;
    // E falls on the centre line when 2 AA + NA is 180: AA 72.5, NA 35 and LE 10 put A at about
    // (-3.01, 9.54) and E at (0, 19.07).
    const rxyzcoord_record E = o.Polar(A, LE, 180.0 - AA - NA);
    o.Polygon({O, o.Prime(A), E, A});  // edges O->A', A'->E, E->A, A->O
    // Each pair must name two edges that share a corner: 3 and 0 meet at O, 2 and 1 at E.
    const int atO = o.Round(3, 0);
    const int atE = o.Round(2, 1);
    o.DrawArcs({atO, atE}, atO, CTurningOutline::kBottom);
    o.DrawEdges();
    o.OrderChain();
    // X is mirrored by writing 0.5 HW with the same y, so both flanks end at one height.
    o.DrawPolyline({H1, X, o.Pt(-0.5 * HW, v.HL), o.Pt(0.5 * HW, v.HL), o.Pt(0.5 * HW, X.y),
                    o.Prime(H1)});
}

void ExtDefaultRhombic(const CExtOutlineValues& v, CTurningOutline& o)
{
    using namespace detail_outlineExtQV;
    const double LE = v.LE, AA = v.AA, NA = v.NA, HW = v.HW;
    const rxyzcoord_record O = o.Pt(0.0, 0.0);
    Quad q;
    q.A = o.Polar(O, LE, 180.0 - AA);
    q.B = o.Polar(O, LE, 180.0 - AA - NA);
    q.E = o.Polar(q.B, LE, 180.0 - AA);
    const rxyzcoord_record H1 = o.Polar(q.A, 0.1 * LE, 180.0 - AA - NA);
    const rxyzcoord_record H2 = o.Polar(q.B, 0.1 * LE, 180.0 - AA);
    // The upper end of the step is fixed first, and its lower end X1 is found by going back from Q
    // at 225 degrees to the flank. With AA 90, NA 80, LE 10 and HW 20, Q is about (2.98, 25) and
    // X1 about (0.98, 23).
    const rxyzcoord_record Q = o.Pt(H1.x + 0.2 * LE, 1.25 * HW);
    const rxyzcoord_record C = o.Polar(H2, 0.5 * LE, 180.0 - AA - NA);
    rxyzcoord_record X1, X2;
    // Both points are required; if either pair of lines fails to meet, neither insert nor holder
    // is drawn.
    if (!o.Meet(o.Line(Q, 225.0), o.Line(H1, 180.0 - AA), &X1) ||
        !o.Meet(o.Side(Q.x + HW), o.Line(C, 45.0), &X2))
        return;
    Rhombus(q, true, o);
    o.DrawPolyline({H1, X1, Q, o.Pt(Q.x, v.HL), o.Pt(Q.x + HW, v.HL), X2, C, H2});
}

void ExtDefaultRound(const CExtOutlineValues& v, CTurningOutline& o)
{
    // Passes true, so the circle's chain is ordered, unlike in style S.
    detail_outlineExtQV::Round(v, true, o);
}

void ExtDefaultSquare(const CExtOutlineValues& v, CTurningOutline& o)
{
    using namespace detail_outlineExtQV;
    const double LE = v.LE;
    const Quad q = Standard(v, o);
    const double d = o.Pick(0.15 * LE >= v.NR, 0.15 * LE, 1.1 * v.NR);
    const rxyzcoord_record H1 = o.Polar(q.A, d, 180.0 - v.AA - v.NA);
    const rxyzcoord_record H2 = o.Polar(q.B, d, 180.0 - v.AA);
    const double s = H1.x + 0.2 * LE;
    rxyzcoord_record X;
    // The line from H2 keeps the direction of the edge from O to B, so the tail needs no point
    // between X and H2.
    if (!o.Meet(o.Side(s + v.HW), o.Line(H2, 180.0 - v.AA - v.NA), &X))
        return;
    Square(q, CTurningOutline::kCorner, o);
    o.DrawPolyline(Shank(H1, 1.25 * v.HW, s, 0.2 * LE, v, X, {H2}, o));
}

void ExtDefaultTriangle(const CExtOutlineValues& v, CTurningOutline& o)
{
    using namespace detail_outlineExtQV;
    const double LE = v.LE;
    const Quad q = Standard(v, o);
    const double d = o.Pick(0.15 * LE >= v.NR, 0.15 * LE, 1.1 * v.NR);
    const rxyzcoord_record H1 = o.Polar(q.A, d, v.NA + v.AA - 90.0);
    // On the edge from O to B, at distance d from O.
    const rxyzcoord_record H2 = o.Polar(o.Pt(0.0, 0.0), d, 180.0 - v.AA - v.NA);
    const double s = H1.x + 0.2 * LE;
    rxyzcoord_record X;
    if (!o.Meet(o.Side(s + v.HW), o.Line(H2, 45.0), &X))
        return;
    Triangle(q, o);
    o.DrawPolyline(Shank(H1, 1.25 * v.HW, s, 0.2 * LE, v, X, {H2}, o));
}

void ExtDefaultTrigon(const CExtOutlineValues& v, CTurningOutline& o)
{
    const double LE = v.LE, AA = v.AA, NA = v.NA, HW = v.HW;
    const rxyzcoord_record O = o.Pt(0.0, 0.0);
    const rxyzcoord_record A = o.Polar(O, LE, 180.0 - AA);
    const rxyzcoord_record B = o.Polar(O, LE, 180.0 - AA - NA);
    // The constants 160, 200 and 220 suit an NA of 80: the six sides are then all LE long, with
    // corners of 80 degrees at O, G1 and G3 and of 160 at A, B and G2. Another NA would change the
    // side from G1 to G2.
    const rxyzcoord_record G1 = o.Polar(A, LE, 160.0 - AA);
    const rxyzcoord_record G3 = o.Polar(B, LE, 200.0 - AA - NA);
    const rxyzcoord_record G2 = o.Polar(G3, LE, 220.0 - AA);
    const rxyzcoord_record H1 = o.Polar(A, 0.1 * LE, 160.0 - AA);
    const rxyzcoord_record Q = o.Pt(H1.x + 0.3 * LE, 1.25 * HW);
    // Goes straight on past B in the direction from O, while the insert's own edge turns away by
    // 20 degrees towards G3.
    const rxyzcoord_record H2 = o.Polar(B, 0.2 * LE, 180.0 - AA - NA);
    const rxyzcoord_record C = o.Polar(H2, 0.65 * LE, 180.0 - AA - NA);
    rxyzcoord_record X1, X2;
    if (!o.Meet(o.Line(Q, 225.0), o.Line(H1, 180.0 - AA), &X1) ||
        !o.Meet(o.Side(Q.x + HW), o.Line(C, 45.0), &X2))
        return;
    // Edges O->A, A->G1, G1->G2, G2->G3, G3->B, B->O.
    o.Polygon({O, A, G1, G2, G3, B});
    // Only the three sharper corners are rounded. The polygon goes round by way of A first,
    // opposite to the other shapes, so these index pairs hold for this order alone.
    const int atO = o.Round(5, 0);
    const int atG1 = o.Round(1, 2);
    const int atG3 = o.Round(3, 4);
    o.DrawArcs({atO, atG1, atG3}, atO, CTurningOutline::kCorner);
    o.DrawEdges();
    o.OrderChain();
    o.DrawPolyline({H1, X1, Q, o.Pt(Q.x, v.HL), o.Pt(Q.x + HW, v.HL), X2, C, H2});
}
