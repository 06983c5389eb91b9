// Internal turning tool (boring bar) outlines.
#include "tools/model/turning/OutlineInternal.h"

namespace detail_outlineInternal {

double UpperEdge(const CIntOutlineValues& v)
{
    return 0.5 * v.HD - v.TO;
}

double LowerEdge(const CIntOutlineValues& v)
{
    return -0.5 * v.HD - v.TO;
}

// The head from the insert's upper side H1 (over X1 to the bar's upper
// edge), along the bar, back along the lower edge to B1, up the chamfer to
// X2 and to the insert's lower side H2.
void DrawHead(const CIntOutlineValues& v, const rxyzcoord_record& H1, const rxyzcoord_record& X1,
              const rxyzcoord_record& B1, const rxyzcoord_record& X2, const rxyzcoord_record& H2,
              CTurningOutline& o)
{
    o.DrawPolyline({H1, X1, o.Pt(v.HL, UpperEdge(v)), o.Pt(v.HL, LowerEdge(v)), B1, X2, H2});
}

// The rhombic insert: edges leave O at e3 (O -> V3) and e1 (O -> V1); H1
// lies 0.05 LE from V1 towards V2, H2 0.1 LE from V3 towards V2. The head
// meets the upper edge at 45 degrees, or at steep when H1 lies above it.
struct RhombicHead {
    double e1;        // direction O -> V1
    double e3;        // direction O -> V3
    double steep;     // top direction when H1 lies above the bar
    double lower;     // direction of the lower head line through H2
    double b1Offset;  // B1 = (H1.x + b1Offset, YB)
};

void Rhombic(const CIntOutlineValues& v, const RhombicHead& h, CTurningOutline& o)
{
    const double LE = v.LE, YT = UpperEdge(v);
    const rxyzcoord_record O = o.Pt(0.0, 0.0);
    const rxyzcoord_record V1 = o.Polar(O, LE, h.e1);
    const rxyzcoord_record H1 = o.Polar(V1, 0.05 * LE, h.e3);
    rxyzcoord_record X1, X2;
    if (!o.Meet(o.Line(H1, H1.y <= YT ? 45.0 : h.steep), o.Level(YT), &X1))
        return;
    const rxyzcoord_record V3 = o.Polar(O, LE, h.e3);
    const rxyzcoord_record H2 = o.Polar(V3, 0.1 * LE, h.e1);
    const rxyzcoord_record V2 = o.Polar(V3, LE, h.e1);
    const rxyzcoord_record B1 = o.Pt(H1.x + h.b1Offset, LowerEdge(v));
    if (!o.Meet(o.Line(H2, h.lower), o.Line(B1, 160.0), &X2))
        return;
    o.Polygon({V2, V1, O, V3});  // e1 V2->V1, e2 V1->O, e3 O->V3, e4 V3->V2
    const int atV2 = o.Round(0, 3);
    const int atO = o.Round(1, 2);
    o.DrawArcs({atV2, atO}, atO, CTurningOutline::kInnerCorner);
    o.DrawEdges();
    o.OrderChain();
    DrawHead(v, H1, X1, B1, X2, H2, o);
}

RhombicHead Standard(const CIntOutlineValues& v, double lower, double b1Offset)
{
    return RhombicHead{v.AA + v.NA + 180.0, v.AA + 180.0, 315.0, lower, b1Offset};
}

// The triangle; lower is the direction of the lower head line through H3,
// b1AtX1 puts B1 under X1 instead of under H2.
void Triangle(const CIntOutlineValues& v, bool lower270, bool b1AtX1, CTurningOutline& o)
{
    const double LE = v.LE, AA = v.AA, NA = v.NA;
    const rxyzcoord_record O = o.Pt(0.0, 0.0);
    const double d = o.Pick(0.15 * LE >= v.NR, 0.15 * LE, 1.1 * v.NR);
    const rxyzcoord_record V1 = o.Polar(O, LE, AA + NA + 180.0);
    const rxyzcoord_record H1 = o.Polar(O, d, AA + NA + 180.0);
    const rxyzcoord_record H2 = o.Polar(H1, 0.8 * LE, 0.0);
    const rxyzcoord_record V2 = o.Polar(O, LE, AA + 180.0);
    const rxyzcoord_record H3 = o.Polar(V2, d, AA - NA);
    rxyzcoord_record X1, X2;
    if (!o.Meet(o.Line(H2, 315.0), o.Level(UpperEdge(v)), &X1))
        return;
    const rxyzcoord_record B1 = o.Pt(b1AtX1 ? X1.x : H2.x, LowerEdge(v));
    if (!o.Meet(o.Line(H3, lower270 ? 270.0 : AA + 180.0), o.Line(B1, 160.0), &X2))
        return;
    o.Polygon({V2, V1, O});  // e1 V2->V1, e2 V1->O, e3 O->V2
    const int atV1 = o.Round(0, 1);
    const int atO = o.Round(1, 2);
    const int atV2 = o.Round(2, 0);
    o.DrawArcs({atV1, atV2, atO}, atO, CTurningOutline::kInnerCorner);
    o.DrawEdges();
    o.OrderChain();
    o.DrawPolyline({H1, H2, X1, o.Pt(v.HL, UpperEdge(v)), o.Pt(v.HL, LowerEdge(v)), B1, X2, H3});
}

}  // namespace detail_outlineInternal

void IntRhombicLowerAA(const CIntOutlineValues& v, CTurningOutline& o)
{
    using namespace detail_outlineInternal;
    Rhombic(v, Standard(v, v.AA + 180.0, v.LE), o);
}

void IntRhombicLowerAA06(const CIntOutlineValues& v, CTurningOutline& o)
{
    using namespace detail_outlineInternal;
    Rhombic(v, Standard(v, v.AA + 180.0, 0.6 * v.LE), o);
}

void IntRhombicLower270(const CIntOutlineValues& v, CTurningOutline& o)
{
    using namespace detail_outlineInternal;
    Rhombic(v, Standard(v, 270.0, 0.6 * v.LE), o);
}

void IntRhombicJ(const CIntOutlineValues& v, CTurningOutline& o)
{
    using namespace detail_outlineInternal;
    const double e1 = 450.0 - v.AA;
    const double e3 = 450.0 - v.AA - v.NA;
    const double b1 = v.shape == 5 ? 0.1 * v.HL : 2.5 * v.LE;
    Rhombic(v, RhombicHead{e1, e3, 330.0, e3, b1}, o);
}

void IntTriangle(const CIntOutlineValues& v, CTurningOutline& o)
{
    detail_outlineInternal::Triangle(v, false, false, o);
}

void IntTriangleK(const CIntOutlineValues& v, CTurningOutline& o)
{
    detail_outlineInternal::Triangle(v, true, false, o);
}

void IntTriangleU(const CIntOutlineValues& v, CTurningOutline& o)
{
    detail_outlineInternal::Triangle(v, false, true, o);
}

void IntSquare(const CIntOutlineValues& v, CTurningOutline& o)
{
    using namespace detail_outlineInternal;
    const double LE = v.LE, AA = v.AA, NA = v.NA, YT = UpperEdge(v);
    const rxyzcoord_record O = o.Pt(0.0, 0.0);
    const double d = o.Pick(0.1 * LE >= v.NR, 0.1 * LE, 1.1 * v.NR);
    const rxyzcoord_record V1 = o.Polar(O, LE, AA + NA + 180.0);
    const rxyzcoord_record H1 = o.Polar(V1, d, AA + 180.0);
    rxyzcoord_record X1, X2;
    if (!o.Meet(o.Line(H1, H1.y <= YT ? 45.0 : 315.0), o.Level(YT), &X1))
        return;
    const rxyzcoord_record V3 = o.Polar(O, LE, AA + 180.0);
    const rxyzcoord_record H2 = o.Polar(V3, d, AA + NA + 180.0);
    const rxyzcoord_record V2 = o.Polar(V3, LE, AA + NA + 180.0);
    const rxyzcoord_record B1 = o.Pt(H1.x + LE, LowerEdge(v));
    if (!o.Meet(o.Line(H2, 270.0), o.Line(B1, 160.0), &X2))
        return;
    o.Polygon({V3, V2, V1, O});  // e1 V3->V2, e2 V2->V1, e3 V1->O, e4 O->V3
    const int atV2 = o.Round(0, 1);
    const int atV1 = o.Round(1, 2);
    const int atO = o.Round(2, 3);
    const int atV3 = o.Round(3, 0);
    o.DrawArcs({atV2, atV1, atO, atV3}, atO, CTurningOutline::kInnerCorner);
    o.DrawEdges();
    o.OrderChain();
    DrawHead(v, H1, X1, B1, X2, H2, o);
}

void IntTrigon(const CIntOutlineValues& v, CTurningOutline& o)
{
    using namespace detail_outlineInternal;
    const double LE = v.LE, AA = v.AA, NA = v.NA, YT = UpperEdge(v);
    const rxyzcoord_record O = o.Pt(0.0, 0.0);
    const rxyzcoord_record V1 = o.Polar(O, LE, AA + NA + 180.0);
    const rxyzcoord_record H1 = o.Polar(V1, 0.1 * LE, AA + NA + 160.0);
    rxyzcoord_record X1, X2;
    if (!o.Meet(o.Line(H1, H1.y <= YT ? 45.0 : AA + NA + 170.0), o.Level(YT), &X1))
        return;
    const rxyzcoord_record V3 = o.Polar(O, LE, AA + 180.0);
    const rxyzcoord_record H2 = o.Polar(V3, 0.1 * LE, AA + 200.0);
    const rxyzcoord_record V4 = o.Polar(V3, LE, AA + 200.0);
    const rxyzcoord_record V5 = o.Polar(V4, LE, AA - NA + 20.0);
    const rxyzcoord_record V6 = o.Polar(V5, LE, AA - NA + 40.0);
    const rxyzcoord_record B1 = o.Pt(H1.x + LE, LowerEdge(v));
    if (!o.Meet(o.Line(H2, AA + 180.0), o.Line(B1, 160.0), &X2))
        return;
    // e1 V4->V5, e2 V5->V6, e3 V6->V1, e4 V1->O, e5 O->V3, e6 V3->V4.
    o.Polygon({V4, V5, V6, V1, O, V3});
    const int atV4 = o.Round(5, 0);
    const int atV6 = o.Round(1, 2);
    const int atO = o.Round(3, 4);
    o.DrawArcs({atO, atV4, atV6}, atO, CTurningOutline::kInnerCorner);
    o.DrawEdges();
    o.OrderChain();
    DrawHead(v, H1, X1, B1, X2, H2, o);
}

void IntRound(const CIntOutlineValues& v, CTurningOutline& o)
{
    using namespace detail_outlineInternal;
    const double LE = v.LE, YT = UpperEdge(v);
    arctype_record circle;
    circle.cx = LE;
    circle.cy = -LE;
    circle.radius = LE;
    circle.unit = GL_ARC_UNIT_DEGREES;
    circle.end_angle = 360.0;
    rxyzcoord_record Q1, Q2, X1, X2;
    if (!o.Probe(circle, o.Pt(0.2 * LE, 0.0), o.Pt(0.2 * LE, -0.5 * v.HL),
                 CTurningOutline::Crossing::SmallerY, &Q1) ||
        !o.Probe(circle, o.Pt(1.7 * LE, 0.0), o.Pt(1.7 * LE, -0.5 * v.HL),
                 CTurningOutline::Crossing::LargerX, &Q2))
        return;
    const rxyzcoord_record B1 = o.Pt(Q2.x + LE, LowerEdge(v));
    if (!o.Meet(o.Line(Q1, 270.0), o.Line(B1, 160.0), &X1) ||
        !o.Meet(o.Line(Q2, Q2.y <= YT ? 45.0 : 315.0), o.Level(YT), &X2))
        return;
    o.DrawCircle(circle);
    // The inner-corner rule applied to the insert circle: the point where
    // the insert meets both axes' tangents, on the insert's upper left.
    o.SetReference(circle.cx - circle.radius, circle.cy + circle.radius);
    o.OrderChain();
    o.DrawPolyline({Q1, X1, B1, o.Pt(v.HL, LowerEdge(v)), o.Pt(v.HL, YT), X2, Q2});
}
