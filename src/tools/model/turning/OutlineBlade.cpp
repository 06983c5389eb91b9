// Threading and grooving tool outlines.
#include "tools/model/turning/OutlineBlade.h"

#include <cmath>

#include "geometry/math/GeoMath.h"

namespace detail_outlineBlade {

// The blade's tip: L1, L2 (the cutting edge), L3, both corners rounded with
// the kit's radius, then the arcs, the three lines and the closing line.
void Tip(const rxyzcoord_record& p0, const rxyzcoord_record& p1, const rxyzcoord_record& p2,
         const rxyzcoord_record& p3, CTurningOutline& o)
{
    // These three edges leave the side from p3 back to p0 open, and each caller draws that line
    // itself. L2 takes part in both roundings, so p1 and p2 become arcs while p0 and p3 stay
    // sharp.
    const int L1 = o.Edge(p0, p1);
    const int L2 = o.Edge(p1, p2);
    const int L3 = o.Edge(p2, p3);
    const int first = o.Round(L2, L1);
    const int second = o.Round(L2, L3);
    o.DrawArc(first);
    o.DrawArc(second);
    o.DrawEdges();
}

}  // namespace detail_outlineBlade

void ExtThreadOutline(const CThreadOutlineValues& v, CTurningOutline& o)
{
    const double HW = v.HW;
    const rxyzcoord_record O = o.Pt(0.0, 0.0);
    // Length of a flank whose height is MD. With TA = 60 and MD = 3, d is 3 / cos 30 = 3.46 and
    // the flanks end at (-1.73, 3) and (1.73, 3).
    const double d = v.MD / std::cos(0.5 * DegToRad(v.TA));
    const rxyzcoord_record FL = o.Polar(O, d, 0.5 * v.TA + 90.0);
    const rxyzcoord_record FR = o.Polar(O, d, 90.0 - 0.5 * v.TA);
    const bool right = v.hand == 1;
    const rxyzcoord_record nearEnd = right ? FL : FR;
    const rxyzcoord_record farEnd = right ? FR : FL;
    // The shank lies between x = 0 and x = w, on the negative side for hand 1 and on the positive
    // side for any other value; nearEnd is the flank end on that same side.
    const double w = right ? -HW : HW;
    o.SetReference(0.0, 0.0);
    o.DrawPolyline({O, nearEnd, o.Pt(0.5 * w, nearEnd.y), o.Pt(w, nearEnd.y + 0.5 * HW),
                    o.Pt(w, v.HL), o.Pt(0.0, v.HL), o.Pt(0.0, farEnd.y + 0.7 * HW),
                    o.Pt(farEnd.x, farEnd.y + 0.6 * HW), farEnd, O});
}

void IntThreadOutline(const CThreadOutlineValues& v, CTurningOutline& o)
{
    // Half the width of the form at depth MD, 1.73 for TA = 60 and MD = 3. The literal factor
    // turns degrees into radians.
    const double t = std::tan(0.5 * v.TA * 0.017453292516666667) * v.MD;
    // The tip stays at y = 0 and the bar is shifted instead, its axis at -TO. With HW = 20 and TO
    // = 14 the bar runs from YB = -24 to YT = -4.
    const double YT = 0.5 * v.HW - v.TO;
    const double YB = YT - v.HW;
    const rxyzcoord_record O = o.Pt(0.0, 0.0);
    o.DrawPolyline({O, o.Pt(t, -v.MD), o.Pt(t, YT), o.Pt(v.HL - t, YT), o.Pt(v.HL - t, YB),
                    o.Pt(-t, YB), o.Pt(-t, -v.MD), O});
    o.SetReference(0.0, 0.0);
}

void ExtGrooveLeftHand(const CGrooveOutlineValues& v, CTurningOutline& o)
{
    const double W = v.W, HW = v.HW;
    const double e1 = 0.1 * W, e2 = 0.8 * W + 0.1 * W;
    // The blade behind the tip is 0.8 W wide, set in 0.1 W on each side. With W = 3, HW = 20 and D
    // = 15, Q is (12.3, 15), and the 45 degree line from it reaches the shank side at X = (20.3,
    // 23).
    const rxyzcoord_record Q = o.Pt((0.6 * HW - 0.8 * W) + e2, v.D);
    const rxyzcoord_record S = o.Pt(0.1 * W + HW, v.HL);
    rxyzcoord_record X;
    // Met before the first drawing call, so a failed crossing returns without a half drawn tool.
    if (!o.Meet(o.Line(Q, 45.0), o.Line(S, 270.0), &X))
        return;
    detail_outlineBlade::Tip(o.Pt(0.0, 1.2 * W), o.Pt(0.0, 0.0), o.Pt(W, 0.0), o.Pt(W, 1.2 * W), o);
    o.DrawPolyline({o.Pt(W, 1.2 * W), o.Pt(0.0, 1.2 * W)});
    o.OrderChain();
    o.DrawPolyline({o.Pt(e1, 1.2 * W), o.Pt(e1, v.HL), o.Pt(S.x, v.HL), X, Q, o.Pt(e2, v.D),
                    o.Pt(e2, 1.2 * W), o.Pt(W, 1.2 * W)});
    o.SetReference(v.K == 0 ? 0.0 : W, 0.0);
}

// Left hand outline reflected in x = 0: the tip runs from 0 to -W and the line from Q rises at 135
// degrees instead of 45.
void ExtGrooveRightHand(const CGrooveOutlineValues& v, CTurningOutline& o)
{
    const double W = v.W, HW = v.HW;
    const double e1 = 0.1 * W, e2 = 0.8 * W + 0.1 * W;
    const rxyzcoord_record Q = o.Pt((-e1 - 0.8 * W) - (0.6 * HW - 0.8 * W), v.D);
    const rxyzcoord_record S = o.Pt(-0.1 * W - HW, v.HL);
    rxyzcoord_record X;
    if (!o.Meet(o.Line(Q, 135.0), o.Line(S, 270.0), &X))
        return;
    detail_outlineBlade::Tip(o.Pt(0.0, 1.2 * W), o.Pt(0.0, 0.0), o.Pt(-W, 0.0), o.Pt(-W, 1.2 * W),
                             o);
    o.DrawPolyline({o.Pt(-W, 1.2 * W), o.Pt(0.0, 1.2 * W)});
    o.OrderChain();
    o.DrawPolyline({o.Pt(-e1, 1.2 * W), o.Pt(-e1, v.HL), o.Pt(S.x, v.HL), X, Q, o.Pt(-e2, v.D),
                    o.Pt(-e2, 1.2 * W), o.Pt(-W, 1.2 * W)});
    // K = 0 selects the corner with the smaller x, as for the left hand tool; here that is -W, not
    // 0.
    o.SetReference(v.K == 0 ? -W : 0.0, 0.0);
}

void IntGrooveOutline(const CGrooveOutlineValues& v, CTurningOutline& o)
{
    const double W = v.W, HD = v.HW, TO = v.TO;
    detail_outlineBlade::Tip(o.Pt(W, -1.2 * W), o.Pt(W, 0.0), o.Pt(0.0, 0.0), o.Pt(0.0, -1.2 * W),
                             o);
    o.SetReference(v.K == 0 ? 0.0 : W, 0.0);
    o.DrawPolyline({o.Pt(0.0, -1.2 * W), o.Pt(W, -1.2 * W)});
    o.OrderChain();
    // The two heights differ by HD and lie evenly about the bar axis at -TO. With HD = 20 and TO =
    // 14 they are -4 and -24.
    const double upper = -(TO - 0.5 * HD), lower = -(0.5 * HD + TO);
    o.DrawPolyline({o.Pt(W - 0.1 * W, -1.2 * W), o.Pt(W - 0.1 * W, upper), o.Pt(v.HL, upper),
                    o.Pt(v.HL, lower), o.Pt(0.1 * W, lower), o.Pt(0.1 * W, -1.2 * W)});
}

namespace detail_outlineBlade {

// The face tool's reference corner: the larger y when the turret and the
// reference corner agree (front with corner 1, rear with corner 0).
bool FaceRefAgrees(const CGrooveOutlineValues& v)
{
    // A K other than 1 counts as corner 0, and a nonzero turret counts as rear.
    return (v.turret == 0) == (v.K == 1);
}

}  // namespace detail_outlineBlade

void FaceGrooveRightFace(const CGrooveOutlineValues& v, CTurningOutline& o)
{
    const double W = v.W, HW = v.HW;
    // The external groove layout turned on its side: the depth runs along x and the width along
    // -y. With W = 3, HW = 20 and D = 15, Q is (15, -12.3) and X is (23, -20.3).
    const rxyzcoord_record Q = o.Pt(v.D, (0.1 * W - W) - (0.6 * HW - 0.8 * W));
    const rxyzcoord_record S = o.Pt(v.HL, -0.1 * W - HW);
    rxyzcoord_record X;
    if (!o.Meet(o.Line(S, 180.0), o.Line(Q, 315.0), &X))
        return;
    detail_outlineBlade::Tip(o.Pt(1.2 * W, 0.0), o.Pt(0.0, 0.0), o.Pt(0.0, -W), o.Pt(1.2 * W, -W),
                             o);
    o.DrawPolyline({o.Pt(1.2 * W, 0.0), o.Pt(1.2 * W, -W)});
    o.DrawPolyline({o.Pt(1.2 * W, 0.1 * W - W), o.Pt(v.D, 0.1 * W - W), Q, X, S,
                    o.Pt(v.HL, -0.1 * W), o.Pt(1.2 * W, -0.1 * W), o.Pt(1.2 * W, 0.0)});
    const bool s = detail_outlineBlade::FaceRefAgrees(v);
    // True when s equals (hand != 0). Turret 0, K = 1 and hand = 1 give s true and the reference
    // (0, -W); hand = 0 moves it to (0, 0).
    const bool low = (s && v.hand != 0) || (!s && v.hand == 0);
    o.SetReference(0.0, low ? -W : 0.0);
}

void FaceGrooveLeftFace(const CGrooveOutlineValues& v, CTurningOutline& o)
{
    const double W = v.W, HW = v.HW;
    const rxyzcoord_record Q = o.Pt(-v.D, -0.9 * W - (0.6 * HW - 0.8 * W));
    const rxyzcoord_record S = o.Pt(-v.HL, -0.1 * W - HW);
    rxyzcoord_record X;
    if (!o.Meet(o.Line(S, 0.0), o.Line(Q, 225.0), &X))
        return;
    detail_outlineBlade::Tip(o.Pt(-1.2 * W, 0.0), o.Pt(0.0, 0.0), o.Pt(0.0, -W),
                             o.Pt(-1.2 * W, -W), o);
    o.DrawPolyline({o.Pt(-1.2 * W, 0.0), o.Pt(-1.2 * W, -W)});
    o.DrawPolyline({o.Pt(-1.2 * W, -0.9 * W), o.Pt(-v.D, -0.9 * W), Q, X, S,
                    o.Pt(-v.HL, -0.1 * W), o.Pt(-1.2 * W, -0.1 * W), o.Pt(-1.2 * W, 0.0)});
    const bool s = detail_outlineBlade::FaceRefAgrees(v);
    // The hand test is reversed against the right face tool, so the same turret, K and hand select
    // the opposite corner here.
    const bool low = (s && v.hand == 0) || (!s && v.hand != 0);
    o.SetReference(0.0, low ? -W : 0.0);
}
