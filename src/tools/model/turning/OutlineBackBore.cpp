// Back boring tool outlines: the insert at the bar's front end, the pocket,
// the bar and its chamfered front.
#include "tools/model/turning/OutlineInternal.h"

namespace detail_outlineBackBore {

// What sets the head apart from one insert family to the next.
struct Head {
    rxyzcoord_record S0;  // start next to the insert
    rxyzcoord_record S1;  // end next to the insert
    rxyzcoord_record V1;  // the vertex that may lower the pocket
    double k;
    double m;
    double down;   // direction of the pocket line from S0 when AA > 90
    double front;  // direction of the front line from S1
    bool lowerPocket;
};

struct HeadPoints {
    rxyzcoord_record A, B, C, D, G, H, J;
};

double UpperEdge(const CBackBoreOutlineValues& v)
{
    return 0.5 * v.HD - v.TO;
}

// Meets the pocket, the front and the chamfer; false (the kit failed) when
// one of them cannot be met.
bool MeetHead(const CBackBoreOutlineValues& v, const Head& h, CTurningOutline& o, HeadPoints* p)
{
    const double LE = v.LE, YT = UpperEdge(v), YB = YT - v.HD;
    const rxyzcoord_record Q = o.Pt(h.S0.x + h.m * LE - 0.6 * LE, YT - h.k * LE);
    p->C = o.Pt(h.S0.x + h.m * LE, YT - h.k * LE);
    p->D = o.Pt(p->C.x + h.k * LE, YT);
    p->G = o.Pt(-0.3333333333333333 * v.TD, YB);
    if (v.AA > 90.0) {
        if (!o.Meet(o.Line(h.S0, h.down), o.Line(Q, 90.0), &p->A))
            return false;
        p->B = Q;
        if (h.lowerPocket && p->A.y < Q.y) {
            p->A = o.Pt(h.S0.x, h.V1.y - 0.2 * LE);
            p->B = o.Pt(h.V1.x + 0.2 * LE, h.V1.y - 0.2 * LE);
        }
    } else {
        if (!o.Meet(o.Line(h.S0, 270.0), o.Line(p->C, 180.0), &p->A))
            return false;
        p->B = p->A;
    }
    const CTurningOutline::Ray front = o.Line(o.Pt(-v.TD, YB), 90.0);
    if (!o.Meet(o.Line(h.S1, h.front), front, &p->J))
        return false;
    return o.Meet(o.Line(p->J, 270.0), o.Line(p->G, 160.0), &p->H);
}

void DrawHead(const CBackBoreOutlineValues& v, const Head& h, const HeadPoints& p,
              CTurningOutline& o)
{
    const double YT = UpperEdge(v), YB = YT - v.HD;
    o.DrawPolyline({h.S0, p.A, p.B, p.C, p.D, o.Pt(v.HL, YT), o.Pt(v.HL, YB), p.G, p.H, p.J, h.S1});
}

double E1(const CBackBoreOutlineValues& v)
{
    return 360.0 - v.AA;
}

double E2(const CBackBoreOutlineValues& v)
{
    return 360.0 - v.AA - v.NA;
}

void Rhombic(const CBackBoreOutlineValues& v, double front, CTurningOutline& o)
{
    const double LE = v.LE;
    const rxyzcoord_record O = o.Pt(0.0, 0.0);
    const rxyzcoord_record V1 = o.Polar(O, LE, E1(v));
    const rxyzcoord_record V3 = o.Polar(O, LE, E2(v));
    const rxyzcoord_record V2 = o.Polar(V3, LE, E1(v));
    const Head h{o.Polar(V1, 0.1 * LE, E2(v)), o.Polar(V3, 0.1 * LE, E1(v)), V1, 0.2, 0.5, E1(v),
                 front, true};
    HeadPoints p;
    if (!MeetHead(v, h, o, &p))
        return;
    o.Polygon({V2, V1, O, V3});  // L1 V2->V1, L2 V1->O, L3 O->V3, L4 V3->V2
    const int atV2 = o.Round(0, 3);
    const int atO = o.Round(1, 2);
    o.DrawArcs({atV2, atO}, atO, CTurningOutline::kBackCorner);
    o.DrawEdges();
    o.OrderChain();
    DrawHead(v, h, p, o);
}

}  // namespace detail_outlineBackBore

void BackBoreRhombicC(const CBackBoreOutlineValues& v, CTurningOutline& o)
{
    using namespace detail_outlineBackBore;
    Rhombic(v, v.AA <= 90.0 ? E2(v) : 210.0, o);
}

void BackBoreRhombicDV(const CBackBoreOutlineValues& v, CTurningOutline& o)
{
    detail_outlineBackBore::Rhombic(v, 210.0, o);
}

void BackBoreSquare(const CBackBoreOutlineValues& v, CTurningOutline& o)
{
    using namespace detail_outlineBackBore;
    const double LE = v.LE;
    const rxyzcoord_record O = o.Pt(0.0, 0.0);
    const rxyzcoord_record V1 = o.Polar(O, LE, E1(v));
    const rxyzcoord_record V3 = o.Polar(O, LE, E2(v));
    const rxyzcoord_record V2 = o.Polar(V3, LE, E1(v));
    const Head h{o.Polar(V1, 0.1 * LE, E2(v)), o.Polar(V3, 0.1 * LE, E1(v)), V1, 0.2, 0.5, E1(v),
                 210.0, false};
    HeadPoints p;
    if (!MeetHead(v, h, o, &p))
        return;
    o.Polygon({V3, V2, V1, O});  // L1 V3->V2, L2 V2->V1, L3 V1->O, L4 O->V3
    const int atV2 = o.Round(0, 1);
    const int atV1 = o.Round(1, 2);
    const int atO = o.Round(2, 3);
    const int atV3 = o.Round(3, 0);
    o.DrawArcs({atV2, atV1, atO, atV3}, atO, CTurningOutline::kBackCorner);
    o.DrawEdges();
    o.OrderChain();
    DrawHead(v, h, p, o);
}

void BackBoreTriangle(const CBackBoreOutlineValues& v, CTurningOutline& o)
{
    using namespace detail_outlineBackBore;
    const double LE = v.LE;
    const rxyzcoord_record O = o.Pt(0.0, 0.0);
    const rxyzcoord_record V1 = o.Polar(O, LE, E1(v));
    const rxyzcoord_record V2 = o.Polar(O, LE, E2(v));
    const double along = 540.0 - v.AA - 2.0 * v.NA;
    const Head h{o.Polar(V2, 0.9 * LE, along), o.Polar(V2, 0.1 * LE, along), V1, 0.2, 0.5, 260.0,
                 210.0, false};
    HeadPoints p;
    if (!MeetHead(v, h, o, &p))
        return;
    o.Polygon({V1, O, V2});  // L1 V1->O, L2 O->V2, L3 V2->V1
    const int atV1 = o.Round(0, 2);
    const int atO = o.Round(0, 1);
    const int atV2 = o.Round(2, 1);
    o.DrawArcs({atV1, atV2, atO}, atO, CTurningOutline::kBackCorner);
    o.DrawEdges();
    o.OrderChain();
    DrawHead(v, h, p, o);
}

void BackBoreTrigon(const CBackBoreOutlineValues& v, CTurningOutline& o)
{
    using namespace detail_outlineBackBore;
    const double LE = v.LE;
    const rxyzcoord_record O = o.Pt(0.0, 0.0);
    const rxyzcoord_record V1 = o.Polar(O, LE, E1(v));
    const rxyzcoord_record V2 = o.Polar(O, LE, E2(v));
    const rxyzcoord_record V4 = o.Polar(V2, LE, E2(v) + 20.0);
    const rxyzcoord_record V5 = o.Polar(V1, LE, E1(v) - 20.0);
    const rxyzcoord_record V6 = o.Polar(V4, LE, 540.0 - v.AA - 2.0 * v.NA + 20.0);
    const Head h{o.Polar(V1, 0.1 * LE, E1(v) - 20.0), o.Polar(V2, 0.1 * LE, E2(v) + 20.0), V1, 0.2,
                 0.5, E1(v), 185.0, false};
    HeadPoints p;
    if (!MeetHead(v, h, o, &p))
        return;
    // L1 V5->V1, L2 V1->O, L3 O->V2, L4 V2->V4, L5 V4->V6, L6 V6->V5.
    o.Polygon({V5, V1, O, V2, V4, V6});
    const int atV5 = o.Round(5, 0);
    const int atV4 = o.Round(3, 4);
    const int atO = o.Round(1, 2);
    o.DrawArcs({atO, atV5, atV4}, atO, CTurningOutline::kBackCorner);
    o.DrawEdges();
    o.OrderChain();
    DrawHead(v, h, p, o);
}

void BackBoreRound(const CBackBoreOutlineValues& v, CTurningOutline& o)
{
    using namespace detail_outlineBackBore;
    const double LE = v.LE;
    arctype_record circle;
    circle.cx = -LE;
    circle.cy = -LE;
    circle.radius = LE;
    circle.unit = GL_ARC_UNIT_DEGREES;
    circle.end_angle = 360.0;
    Head h{};
    if (!o.Probe(circle, o.Pt(-0.2 * LE, 0.0), o.Pt(-0.2 * LE, -0.5 * v.HL),
                 CTurningOutline::Crossing::SmallerY, &h.S0) ||
        !o.Probe(circle, o.Pt(-1.7 * LE, 0.0), o.Pt(-1.7 * LE, -0.5 * v.HL),
                 CTurningOutline::Crossing::LargerX, &h.S1))
        return;
    h.V1 = h.S0;
    h.k = 0.4;
    h.m = 0.4;
    h.down = E1(v);
    h.front = 210.0;
    h.lowerPocket = false;
    HeadPoints p;
    if (!MeetHead(v, h, o, &p))
        return;
    o.DrawCircle(circle);
    // The back corner rule applied to the insert circle: its upper right.
    o.SetReference(circle.cx + circle.radius, circle.cy + circle.radius);
    o.OrderChain();
    DrawHead(v, h, p, o);
}
