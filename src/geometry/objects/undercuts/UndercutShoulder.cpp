// The shoulder types S1 to S11: the frame that brings the two picked lines
// into the normalised corner, the eleven constructions there, the failure
// pictures, and the shared construction routines of the undercut base.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "geometry/objects/undercuts/CTavUndercut.h"
#include "geometry/objects/undercuts/UndercutDialogs.h"
#include "geometry/objects/undercuts/UndercutGeometry.h"
#include "geometry/objects/undercuts/UndercutMessages.h"
#include "geometry/drawing/CUndercutLinks.h"
#include "geometry/drawing/OrientTransforms.h"
#include "geometry/entities/CTavArc.h"
#include "geometry/entities/CTavLine.h"
#include "platform/base/StringTable.h"

namespace detail_UndercutShoulder {

using namespace undercutgeom;

// One element of a contour. isArc says which of the two payloads counts: line when false, arc when
// true; the other stays default-initialised and must not be read.
struct Member {
    bool isArc = false;
    Seg line;
    arctype_record arc;
};

// What a successful builder hands back. The members are stored later in the order they are pushed,
// while face and horizontal are the two picked lines after trimming and are not members
// themselves.
struct Result {
    std::vector<Member> members;
    Seg face;
    Seg horizontal;
    void Line(const Seg& l) { members.push_back(Member{false, l, {}}); }
    void Arc(const arctype_record& a) { members.push_back(Member{true, {}, a}); }
};

// A failed construction: what the failure dialog shows.
struct Failure {
    std::string message;       // the text shown
    int required = 0;          // required picture script
    int generated = 0;         // generated picture script, 0: the picture list
    int code = 0;              // highlight code
    // The builders fill this only on failures that leave generated at 0; when generated names a
    // script the list stays empty.
    std::vector<Member> picture;
    void Line(const Seg& l) { picture.push_back(Member{false, l, {}}); }
    void Arc(const arctype_record& a) { picture.push_back(Member{true, {}, a}); }
};

// Returns false in every case so that a builder can report and leave in one statement. The picture
// is not touched, so its lines and arcs may be collected beforehand.
bool Fail(Failure& f, unsigned messageId, int required, int generated, int code)
{
    f.message = Message(messageId);
    f.required = required;
    f.generated = generated;
    f.code = code;
    return false;
}

// ---- the eleven constructions (parameters in the block's order) -------------------------------

bool BuildS1(const double* p, Seg F1, Seg H, Result& r, Failure& f)
{
    // S1 lowers a copy of the horizontal by D1 as the floor and closes it with a ramp at A1
    // degrees that surfaces at Q. With the corner at (0, 0), L1 = 2.5 and D1 = 0.3, Q is (2.5, 0)
    // and the floor lies at y = -0.3.
    const double L1 = p[0], R1 = p[1], R2 = p[2], A1 = p[3], D1 = p[4];
    const rxyzcoord_record P0 = LowEnd(F1);
    const rxyzcoord_record corner = SmallXEnd(H);
    const rxyzcoord_record Q = Pt(corner.x + L1, corner.y);
    // The floor ends 0.001 beyond Q, so the foot of a vertical ramp, which has the same x as Q,
    // falls inside the floor and not exactly on its end.
    Seg B = H;
    B.s.y -= D1;
    B.e.y -= D1;
    (B.s.x <= B.e.x ? B.e : B.s).x = Q.x + 0.001;
    // The negative distance steps backwards from Q, down and to the left for angles between 0 and
    // 90. The far point then lies 4 * D1 * sin(A1) below Q.
    const rxyzcoord_record far = AtAngle(A1, Q, -4.0 * D1);
    Seg K{far, Q};
    rxyzcoord_record I;
    if (!CrossLineSegment(K, B, I)) {
        f.Line(F1), f.Line(H), f.Line(K), f.Line(B);
        return Fail(f, 40599, 25651, 0, 345);
    }
    // K was built from far to Q, so normally its start is replaced and the ramp runs from the
    // floor up to Q. The first branch is taken only when far and Q coincide, as with a D1 of zero.
    if (Same(far, Q))
        K.e = I;
    else
        K.s = I;
    (B.e.x > B.s.x ? B.e : B.s) = I;
    // The face prolonged to floor depth serves as the leg for the corner fillet. F1 itself stays
    // as picked, because it becomes the face that is returned.
    Seg F2 = F1;
    (F2.s.y <= F2.e.y ? F2.s : F2.e).y -= D1;
    // Fillet trims the segments it is given, so the failure picture further down needs the shapes
    // from before the calls.
    const Seg F2before = F2, Kbefore = K;
    arctype_record arc1{}, arc2{};
    // A radius of 1e-05 or less counts as no arc, and the neighbouring lines then meet in a sharp
    // corner.
    const bool hasArc1 = R1 > 1e-05;
    if (hasArc1 && !Fillet(F2, B, R1, 0, arc1)) {
        f.Line(F2), f.Line(H), f.Line(K), f.Line(B), f.Line(F2);
        f.Arc(MakeArc(Pt(F2.s.x + R1, B.s.y + R1), R1, 180.0, 270.0));
        return Fail(f, 40601, 25651, 0, 5);
    }
    const bool hasArc2 = R2 > 1e-05;
    if (hasArc2 && !Fillet(K, B, R2, 0, arc2)) {
        const double a = A1 * 0.017453292516666667;
        // Floor length plus R1 plus the face position gives the x of the ramp's foot, since the
        // first fillet has already taken R1 off the floor. The bracket equals tan(A1 / 2), so R2
        // times it is the tangent length: for A1 = 90 and R2 = 0.4 the centre sits 0.4 left of the
        // foot.
        const double cx = std::fabs(B.s.x - B.e.x) + R1 + F2before.s.x -
                          R2 * ((std::cos(a) - 1.0) / std::tan(a) + std::sin(a));
        f.Line(F2before), f.Line(H), f.Line(Kbefore), f.Line(B);
        f.Arc(MakeArc(Pt(cx, B.s.y + R2), R2, 270.0, 270.0 + A1));
        return Fail(f, 40602, 25651, 0, 3);
    }
    (H.s.x <= H.e.x ? H.s : H.e).x = Q.x;
    Seg face = F1;
    bool hasE = false;
    Seg E;
    // The arc may start below or above the face's low end. With that end at y = 0 and D1 = 0.3, R1
    // = 0.2 starts the arc at -0.1 and E bridges the gap, while R1 = 0.4 starts it at 0.1 and the
    // face is shortened instead.
    if (hasArc1) {
        const rxyzcoord_record S = ArcStart(arc1);
        if (S.y < P0.y) {
            hasE = true;
            E = Seg{P0, S};
        } else {
            (face.s.y < face.e.y ? face.s : face.e) = S;
        }
    } else {
        // Without a corner arc the connecting line runs the full depth, from the face down to the
        // floor's inner end.
        hasE = true;
        E = Seg{P0, B.s.x <= B.e.x ? B.s : B.e};
    }
    if (hasE) r.Line(E);
    if (hasArc1) r.Arc(arc1);
    r.Line(B);
    if (hasArc2) r.Arc(arc2);
    r.Line(K);
    r.face = face;
    r.horizontal = H;
    return true;
}

// S2 cuts behind the face as well: the floor begins L2 beyond it, and a wall leaning A2 degrees
// from the vertical climbs back until it meets the face. The ramp side is built as in S1.
bool BuildS2(const double* p, Seg F1, Seg H, Result& r, Failure& f)
{
    const double L1 = p[0], L2 = p[1], R1 = p[2], R2 = p[3], A1 = p[4], A2 = p[5], D1 = p[6];
    const rxyzcoord_record C = SmallXEnd(H);
    const rxyzcoord_record Q = Pt(C.x + L1, C.y);
    Seg B = H;
    B.s.y -= D1;
    B.e.y -= D1;
    SmallXEnd(B).x -= L2;
    (B.s.x <= B.e.x ? B.e : B.s).x = Q.x + 0.001;
    const rxyzcoord_record far = AtAngle(A1, Q, -4.0 * D1);
    Seg K{far, Q};
    rxyzcoord_record I;
    if (!CrossLineSegment(K, B, I))
        return Fail(f, 40608, 25652, 40609, 2345);
    if (Same(far, Q, 2e-05))
        K.e = I;
    else
        K.s = I;
    (B.e.x > B.s.x ? B.e : B.s) = I;
    // The floor end away from the ramp is the inner one, whichever way the horizontal was drawn.
    const rxyzcoord_record Bs = Same(B.s, I) ? B.e : B.s;
    const double a2 = Rad(A2);
    // P2 is the point at 180 - A2 degrees on a circle of radius R2 that touches the floor and the
    // vertical through Bs. A wall leaving it at 90 - A2 degrees is tangent there. For R2 = 0.4 and
    // A2 = 8, P2 lies about 0.004 right of Bs and 0.456 above it.
    const rxyzcoord_record P2 =
        Pt(Bs.x + R2 - R2 * std::cos(a2), Bs.y + R2 + R2 * std::sin(a2));
    const rxyzcoord_record P3 = AtAngle(90.0 - A2, P2, 10.0 * D1);
    const Seg wall{P2, P3};
    rxyzcoord_record I2;
    // Wall and floor are crossed as sharp lines first. The floor end then moves to that crossing,
    // and the fillet rounds the corner later.
    if (!CrossLines(wall, B, I2)) {
        // The wall never meets the bottom: shown like a wall that misses the face.
        f.Line(K), f.Line(B), f.Line(F1), f.Line(H), f.Line(Seg{P3, P2});
        return Fail(f, 40608, 25652, 0, 567);
    }
    (Same(B.s, I) ? B.e : B.s) = I2;
    rxyzcoord_record I3;
    if (!CrossLineSegment(wall, F1, I3)) {
        // The message states the lean angles at which a wall from I2 would hit the two ends of the
        // face, the larger one first. A face end seen at 80 degrees from I2 gives a lean of 10.
        double v1 = 90.0 - AngleOf(I2, F1.s), v2 = 90.0 - AngleOf(I2, F1.e);
        if (v2 > v1)
            std::swap(v1, v2);
        f.Line(K), f.Line(B), f.Line(F1), f.Line(H), f.Line(Seg{P3, I2});
        f.message = MessageFormatted(40610, v1, v2);
        f.required = 25652;
        f.code = 567;
        return false;
    }
    // The low end of F1 is about to move up to the wall, but the failure pictures show the face as
    // it was.
    const Seg F1copy = F1;
    Seg W{I2, I3};
    LowEnd(F1) = I3;
    arctype_record arc1{}, arc2{};
    const bool hasArc1 = R1 > 1e-05;
    // Both fillets trim B, this one at the ramp end and the next at the wall end, so the second
    // works on a floor that is already shortened.
    if (hasArc1 && !Fillet(K, B, R1, 0, arc1)) {
        const double a = A1 * 0.017453292516666667;
        const double cx = std::fabs(B.s.x - B.e.x) + F1copy.s.x + R2 - L2 -
                          R1 * ((std::cos(a) - 1.0) / std::tan(a) + std::sin(a));
        f.Line(K), f.Line(B), f.Line(W), f.Line(F1copy), f.Line(H);
        f.Arc(MakeArc(Pt(cx, B.s.y + R1), R1, 270.0, 270.0 + A1));
        return Fail(f, 40611, 25652, 0, 3);
    }
    const bool hasArc2 = R2 > 1e-05;
    if (hasArc2 && !Fillet(W, B, R2, 0, arc2)) {
        f.Line(K), f.Line(B);
        if (hasArc1) f.Arc(arc1);
        f.Line(W), f.Line(F1copy), f.Line(H);
        f.Arc(MakeArc(Pt(F1copy.s.x - L2 + R2, B.s.y + R2), R2, 180.0 - A2, 270.0));
        return Fail(f, 40612, 25652, 0, 5);
    }
    (H.s.x <= H.e.x ? H.s : H.e) = Q;
    r.Line(W);
    if (hasArc2) r.Arc(arc2);
    r.Line(B);
    if (hasArc1) r.Arc(arc1);
    r.Line(K);
    r.face = F1;
    r.horizontal = H;
    return true;
}

// S3 has no floor line: a single arc leaves the face vertically and runs straight into the ramp,
// which is cut off at the horizontal.
bool BuildS3(const double* p, Seg F1, Seg H, Result& r, Failure& f)
{
    const double R1 = p[1], A1 = p[2], D1 = p[3];
    const rxyzcoord_record LE = LowEnd(F1);
    const double ylow = LE.y;
    // The centre lies R1 right of the face and R1 above the depth line, so the lowest point of the
    // arc is exactly D1 below the face's low end.
    const rxyzcoord_record M = Pt(LE.x + R1, ylow - D1 + R1);
    const bool hasArc = R1 != 0.0;
    // The arc ends at 270 + A1 because its tangent there has the direction A1, which is the
    // ramp's. For A1 = 15 it ends at 285 degrees and the ramp continues at 15 without a kink.
    arctype_record arc1{};
    if (hasArc)
        arc1 = MakeArc(M, R1, 180.0, 270.0 + A1);
    const rxyzcoord_record T = hasArc ? AtAngle(270.0 + A1, M, R1) : Pt(LE.x, ylow - D1);
    // The ramp is drawn over-long, rising 10 * D1 * sin(A1), and is then shortened to its crossing
    // with the horizontal. If there is no crossing the construction fails.
    const rxyzcoord_record P = AtAngle(A1, T, 10.0 * D1);
    rxyzcoord_record J;
    if (!CrossSegments(Seg{T, P}, H, J)) {
        if (A1 > 87.5)
            return Fail(f, 40613, 25653, 40614, 234);
        return Fail(f, 40615, 25653, 40616, 3);
    }
    const Seg K{T, J};
    (H.s.x < H.e.x ? H.s : H.e) = J;
    bool hasE = false;
    Seg E;
    if (hasArc) {
        // As in S1, an arc starting below the face gets a connecting line, and one starting higher
        // shortens the face.
        const rxyzcoord_record S = ArcStart(arc1);
        if (S.y < LE.y) {
            hasE = true;
            E = Seg{S, LE};
        } else {
            (F1.s.y < F1.e.y ? F1.s : F1.e) = S;
        }
    } else {
        hasE = true;
        E = Seg{T, LE};
    }
    if (hasE) r.Line(E);
    if (hasArc) r.Arc(arc1);
    r.Line(K);
    r.face = F1;
    r.horizontal = H;
    return true;
}

// S4 consists of one arc that cuts both picked lines. The shifted face V and the lowered floor B
// exist only to locate its centre through a fillet and are not part of the result.
bool BuildS4(const double* p, Seg F1, Seg H, Result& r, Failure& f)
{
    const double L2 = p[0], R1 = p[1], D1 = p[2];
    Seg V = F1;
    V.s.x -= L2;
    V.e.x -= L2;
    (V.s.y <= V.e.y ? V.s : V.e).y -= D1;
    Seg B = H;
    B.s.y -= D1;
    B.e.y -= D1;
    (B.s.x < B.e.x ? B.s : B.e).x -= L2;
    arctype_record fillet{};
    // The radius must be positive here, since the arc is the whole contour and there is no
    // sharp-cornered variant.
    if (R1 <= 0.0 || !Fillet(V, B, R1, 0, fillet))
        return Fail(f, 40617, 25654, 40618, 2);
    const rxyzcoord_record O = Pt(fillet.cx, fillet.cy);
    // The trial arc leaves out the quarter between 0 and 90 degrees, so crossings on the upper
    // right of the circle do not count.
    arctype_record arc1 = MakeArc(O, R1, 90.0, 360.0);
    arc1.end_angle = 360.0;
    // After the two reversals F1.s is the upper end of the face and H.s the outer end of the
    // horizontal. The distance checks below rely on that.
    if (F1.s.y < F1.e.y)
        Reverse(F1);
    if (H.s.x < H.e.x)
        Reverse(H);
    // If the far end of a line lies inside the circle, the arc would leave beyond that end and
    // nothing of the line would remain. The measured distance goes into the message; the
    // horizontal is checked the same way.
    const double dFace = Dist(F1.s, O);
    if (dFace < R1) {
        f.message = MessageFormatted(40619, dFace);
        f.required = 25654, f.generated = 40618, f.code = 2;
        return false;
    }
    const double dHorizontal = Dist(H.s, O);
    if (dHorizontal < R1) {
        f.message = MessageFormatted(40619, dHorizontal);
        f.required = 25654, f.generated = 40618, f.code = 2;
        return false;
    }
    rxyzcoord_record hits[2];
    int n = CrossSegmentArc(H, arc1, hits);
    if (n == 0)
        return Fail(f, 40617, 25654, 40618, 2);
    // Of two crossings the outer one is taken, so the horizontal starts where the arc finally
    // leaves it. For the face the upper crossing plays the same part.
    const rxyzcoord_record Hx = n == 2 && hits[1].x > hits[0].x ? hits[1] : hits[0];
    n = CrossSegmentArc(F1, arc1, hits);
    if (n == 0)
        return Fail(f, 40617, 25654, 40618, 2);
    const rxyzcoord_record Fy = n == 2 && hits[1].y > hits[0].y ? hits[1] : hits[0];
    (F1.e.y < F1.s.y ? F1.e : F1.s) = Fy;
    (H.e.x < H.s.x ? H.e : H.s) = Hx;
    r.Arc(ArcFromTo(O, Fy, Hx));
    r.face = F1;
    r.horizontal = H;
    return true;
}

// S5 recesses both lines: a floor D1 deep and a wall L2 behind the face, joined by a fillet of R2.
// Arcs of R1 and R3 lead out to Q on the horizontal and to R on the face.
bool BuildS5(const double* p, Seg F1, Seg H, Result& r, Failure& f)
{
    const double L1 = p[0], L2 = p[1], R1 = p[2], R2 = p[3], R3 = p[4], D1 = p[5], D3 = p[7];
    const rxyzcoord_record C = SmallXEnd(H);
    const rxyzcoord_record Q = Pt(C.x + L1, C.y);
    const rxyzcoord_record LE = LowEnd(F1);
    // D3 is measured from the floor, not from the corner. With D1 = 0.3 and D3 = 2.3, R lies 2.0
    // above the face's low end.
    const rxyzcoord_record R = Pt(LE.x, LE.y - D1 + D3);
    const Seg F1copy = F1, Hcopy = H;
    Seg B = H;
    B.s.y -= D1;
    B.e.y -= D1;
    (B.s.x < B.e.x ? B.s : B.e).x -= L2;
    (B.s.x <= B.e.x ? B.e : B.s).x = Q.x;
    Seg W = F1;
    W.s.x -= L2;
    W.e.x -= L2;
    // The direction is fixed before either end is moved, so the two edits below are sure to hit
    // opposite ends of the wall.
    const bool startLow = W.s.y <= W.e.y;
    (startLow ? W.s : W.e).y -= D1;
    (startLow ? W.e : W.s).y = R.y;
    arctype_record arc1{}, arc2{}, arc3{};
    const bool hasArc2 = R2 > 0.0;
    if (hasArc2 && !Fillet(W, B, R2, 0, arc2))
        return Fail(f, 40621, 25655, 40622, 4);
    const bool hasArc1 = R1 > 0.0;
    if (hasArc1) {
        // ArcThroughPoint moves the floor's end to the tangent point. The untouched copy is kept
        // so the check below can tell whether that point still lies on the original floor.
        const Seg B0 = B;
        if (!ArcThroughPoint(Q, B, R1, 1, arc1))
            return Fail(f, 40617, 25655, 40623, 2);
        // An end outside the old floor means the arc needs more room than there is, for example
        // after the R2 fillet has used up part of the floor. The old floor is then shown together
        // with the arc that does not fit.
        if (!OnSegment(B0, B.s) || !OnSegment(B0, B.e)) {
            f.Line(W), f.Line(B0);
            if (hasArc2) f.Arc(arc2);
            f.Line(F1copy), f.Line(Hcopy), f.Arc(arc1);
            return Fail(f, 40617, 25655, 0, 23);
        }
    }
    const bool hasArc3 = R3 > 0.0;
    if (hasArc3) {
        // The same test for the wall: R3 must find its tangent point on what the R2 fillet has
        // left of it.
        const Seg W0 = W;
        if (!ArcThroughPoint(R, W, R3, 3, arc3))
            return Fail(f, 40617, 25655, 40623, 2);
        if (!OnSegment(W0, W.s) || !OnSegment(W0, W.e)) {
            f.Line(B), f.Line(W0);
            if (hasArc2) f.Arc(arc2);
            if (hasArc1) f.Arc(arc1);
            f.Line(F1copy), f.Line(Hcopy), f.Arc(arc3);
            return Fail(f, 40624, 25655, 0, 56);
        }
    }
    r.face = Seg{R, HighEnd(F1)};
    r.horizontal = Seg{Q, H.s.x < H.e.x ? H.e : H.s};
    if (hasArc3) r.Arc(arc3);
    r.Line(B);
    if (hasArc2) r.Arc(arc2);
    r.Line(W);
    if (hasArc1) r.Arc(arc1);
    return true;
}

// S6 replaces wall and fillet by one arc of R2 that starts on the face and runs down tangentially
// into the floor. R2 must therefore be positive, whereas R1 may be zero and then leaves out the
// outlet arc.
bool BuildS6(const double* p, Seg F1, Seg H, Result& r, Failure& f)
{
    const double L1 = p[0], L2 = p[1], R1 = p[2], R2 = p[3], D1 = p[4];
    const double xs = H.s.x, ys = H.s.y, xe = H.e.x, ye = H.e.y;
    rxyzcoord_record Q;
    Seg B;
    // The horizontal may have been drawn either way. The floor takes over its direction, and Q is
    // measured from the end with the smaller x in both branches.
    if (xs < xe) {
        Q = Pt(xs + L1, ys);
        B = Seg{Pt(xs - L2, ys - D1), Pt(xs + L1, ye - D1)};
    } else {
        Q = Pt(xe + L1, ye);
        B = Seg{Pt(xe + L1, ys - D1), Pt(xe - L2, ye - D1)};
    }
    // This circle touches the floor and reaches L2 behind the face. For L2 = 0.2 and R2 = 0.8 its
    // centre is 0.6 in front of the face, so it crosses the face line about 0.53 above and below
    // the centre.
    const rxyzcoord_record C2 = Pt(F1.s.x - L2 + R2, H.s.y - D1 + R2);
    const arctype_record circle = MakeArc(C2, R2, 0.0, 270.0);
    rxyzcoord_record hits[2];
    const int n = R2 > 0.0 ? CrossSegmentArc(F1, circle, hits) : 0;
    if (n == 0)
        return Fail(f, 40628, 25656, 40629, 4);
    // The upper crossing is the wanted start, because the arc has to pass behind the face on its
    // way down.
    const rxyzcoord_record P = n == 2 && hits[1].y > hits[0].y ? hits[1] : hits[0];
    (B.s.x < B.e.x ? B.s : B.e).x = C2.x;
    // The arc ends at 270 degrees, directly below the centre. The floor has just been cut back to
    // that x, which makes the transition tangential.
    const arctype_record arc2 = MakeArc(C2, R2, AngleOf(C2, P), 270.0);
    arctype_record arc1{};
    const bool hasArc1 = R1 > 0.0;
    if (hasArc1) {
        const Seg B0 = B;
        if (!ArcThroughPoint(Q, B, R1, 1, arc1))
            return Fail(f, 40617, 25656, 40623, 2);
        if (!OnSegment(B0, B.s) || !OnSegment(B0, B.e)) {
            f.Line(B0), f.Arc(arc2), f.Line(F1), f.Line(H), f.Arc(arc1);
            return Fail(f, 40617, 25656, 0, 23);
        }
    }
    (xs < xe ? H.s : H.e) = Q;
    r.face = Seg{P, HighEnd(F1)};
    r.horizontal = H;
    r.Arc(arc2);
    r.Line(B);
    if (hasArc1) r.Arc(arc1);
    return true;
}

// S7 combines the face arc of S6 with a straight ramp at A1 like that of S1, and R1 rounds the
// corner between ramp and floor.
bool BuildS7(const double* p, Seg F1, Seg H, Result& r, Failure& f)
{
    const double L1 = p[0], L2 = p[1], R1 = p[2], R2 = p[3], A1 = p[4], D1 = p[5];
    const double xs = H.s.x, ys = H.s.y, xe = H.e.x, ye = H.e.y;
    rxyzcoord_record Q;
    Seg B;
    if (xs < xe) {
        Q = Pt(xs + L1, ys);
        B = Seg{Pt(xs - L2, ys - D1), Pt(Q.x + 0.001, ye - D1)};
    } else {
        Q = Pt(xe + L1, ye);
        B = Seg{Pt(Q.x + 0.001, ys - D1), Pt(xe - L2, ye - D1)};
    }
    // The ramp is drawn 10 * D1 long, so its lower end reaches floor depth only if sin(A1) is at
    // least 0.1, about 5.7 degrees.
    const rxyzcoord_record far = AtAngle(A1, Q, -10.0 * D1);
    Seg S{Q, far};
    rxyzcoord_record I;
    if (!CrossSegments(S, B, I))
        return Fail(f, 40630, 25657, 40616, 2345);
    S.e = I;
    (B.e.x > B.s.x ? B.e : B.s) = I;
    // Prolonging the face down to the floor allows the circle to be met below the face's low end
    // as well. K closes that gap later.
    Seg F2 = F1;
    (F2.s.y <= F2.e.y ? F2.s : F2.e).y -= D1;
    arctype_record arc1{};
    const bool hasArc1 = R1 > 1e-05;
    if (hasArc1 && !Fillet(S, B, R1, 0, arc1)) {
        const double a = A1 * 0.017453292516666667;
        const double cx = std::fabs(B.s.x - B.e.x) + F2.s.x - L2 -
                          R1 * ((std::cos(a) - 1.0) / std::tan(a) + std::sin(a));
        f.Line(S), f.Line(B), f.Line(F1), f.Line(H);
        f.Arc(MakeArc(Pt(cx, B.s.y + R1), R1, 270.0, 270.0 + A1));
        return Fail(f, 40611, 25657, 0, 3);
    }
    const rxyzcoord_record C2 = Pt(F2.s.x - L2 + R2, B.s.y + R2);
    const arctype_record circle = MakeArc(C2, R2, 0.0, 270.0);
    rxyzcoord_record hits[2];
    const int n = R2 > 0.0 ? CrossSegmentArc(F2, circle, hits) : 0;
    // The floor must still extend to the point below the circle's centre. If the ramp fillet has
    // trimmed it further back, the two arcs would overlap, and this is reported like a circle that
    // misses the face.
    const double bLargeX = std::max(B.s.x, B.e.x);
    if (n == 0 || bLargeX < C2.x) {
        f.Line(S), f.Line(B);
        if (hasArc1) f.Arc(arc1);
        f.Line(B), f.Line(F1), f.Line(H), f.Arc(circle);
        return Fail(f, 40631, 25657, 0, 5);
    }
    const rxyzcoord_record P = n == 2 && hits[1].y > hits[0].y ? hits[1] : hits[0];
    (B.s.x < B.e.x ? B.s : B.e).x = C2.x;
    (xs < xe ? H.s : H.e) = Q;
    const arctype_record arc2 = MakeArc(C2, R2, AngleOf(C2, P), 270.0);
    Seg face = F1;
    const rxyzcoord_record low = LowEnd(face);
    bool hasK = false;
    Seg K;
    // A start below the face's low end needs a connecting line; otherwise the face is cut back to
    // the start of the arc.
    if (P.y < low.y) {
        hasK = true;
        K = Seg{low, P};
    } else {
        (face.s.y < face.e.y ? face.s : face.e) = P;
    }
    if (hasK) r.Line(K);
    r.Arc(arc2);
    r.Line(B);
    if (hasArc1) r.Arc(arc1);
    r.Line(S);
    r.face = face;
    r.horizontal = H;
    return true;
}

// S8 recesses only the horizontal: the prolonged face meets the floor in a fillet of R2, and an
// arc of R1 tangent to the floor leads out through Q.
bool BuildS8(const double* p, Seg F1, Seg H, Result& r, Failure& f)
{
    const double L1 = p[0], R1 = p[1], R2 = p[2], D1 = p[3];
    const Seg faceRecord = F1;
    const double xs = H.s.x, ys = H.s.y, xe = H.e.x, ye = H.e.y;
    Seg B = H;
    B.s.y -= D1;
    B.e.y -= D1;
    (B.s.x <= B.e.x ? B.e : B.s).x = faceRecord.s.x + L1;
    const rxyzcoord_record Q = xs < xe ? Pt(xs + L1, ys) : Pt(xe + L1, ye);
    Seg F2 = faceRecord;
    (F2.s.y < F2.e.y ? F2.s : F2.e).y -= D1;
    arctype_record arcR2{}, arcR1{};
    const bool hasArcR2 = R2 > 0.0;
    if (hasArcR2 && !Fillet(F2, B, R2, 0, arcR2)) {
        f.Line(B), f.Line(F2), f.Line(H);
        f.Arc(MakeArc(Pt(F2.s.x + R2, B.s.y + R2), R2, 180.0, 270.0));
        return Fail(f, 40612, 25658, 0, 4);
    }
    const bool hasArcR1 = R1 > 1e-05;
    if (hasArcR1) {
        const Seg B0 = B;
        if (!ArcThroughPoint(Q, B, R1, 1, arcR1))
            return Fail(f, 40617, 25658, 40623, 2);
        // As in S5, both ends must still lie on the floor as it was before the outlet arc was
        // fitted, otherwise R1 does not fit beside R2.
        if (!OnSegment(B0, B.s) || !OnSegment(B0, B.e)) {
            f.Line(B0);
            if (hasArcR2) f.Arc(arcR2);
            f.Line(F2), f.Line(H), f.Arc(arcR1);
            return Fail(f, 40617, 25658, 0, 23);
        }
    }
    r.horizontal = Seg{Q, xs < xe ? H.e : H.s};
    Seg face = faceRecord;
    const rxyzcoord_record C = LowEnd(face);
    bool hasK = false;
    Seg K;
    // With an arc the rule of S1 applies. Without one the line K runs from the floor's inner end
    // up to the face.
    if (hasArcR2) {
        const rxyzcoord_record S = ArcStart(arcR2);
        if (S.y < C.y) {
            hasK = true;
            K = Seg{S, C};
        } else {
            (face.s.y < face.e.y ? face.s : face.e) = S;
        }
    } else {
        hasK = true;
        K = Seg{B.s.x < B.e.x ? B.s : B.e, C};
    }
    if (hasK) r.Line(K);
    if (hasArcR2) r.Arc(arcR2);
    r.Line(B);
    if (hasArcR1) r.Arc(arcR1);
    r.face = face;
    return true;
}

// S9 recesses only the face: a wall L2 behind it, H1 high, stands on the horizontal's own level.
// R1 rounds the foot, and R2 leads back out to the face at PH.
bool BuildS9(const double* p, Seg F1, Seg H, Result& r, Failure& f)
{
    const double L2 = p[0], R1 = p[1], R2 = p[2], H1 = p[3];
    const Seg Hc = H;
    const double ys = Hc.s.y;
    const double fys = F1.s.y, fye = F1.e.y;
    const rxyzcoord_record corner = Hc.s.x < Hc.e.x ? Hc.s : Hc.e;
    Seg W = F1;
    W.s.x -= L2;
    W.e.x -= L2;
    (fys <= fye ? W.e : W.s).y = ys + H1;
    Seg Hx = Hc;
    (Hx.s.x < Hx.e.x ? Hx.s : Hx.e).x -= L2;
    rxyzcoord_record PH = fys < fye ? F1.s : F1.e;
    PH.y += H1;
    arctype_record arcR1{}, arcR2{};
    const bool hasArcR1 = R1 > 0.0;
    if (hasArcR1 && !Fillet(W, Hx, R1, 0, arcR1)) {
        f.Line(W), f.Line(F1), f.Line(Hx);
        f.Arc(MakeArc(Pt(W.s.x + R1, corner.y + R1), R1, 180.0, 270.0));
        return Fail(f, 40611, 25659, 0, 2);
    }
    const bool hasArcR2 = R2 > 0.0;
    if (hasArcR2) {
        const Seg W0 = W;
        if (!ArcThroughPoint(PH, W, R2, 3, arcR2))
            return Fail(f, 40612, 25659, 40623, 4);
        if (!OnSegment(W0, W.s) || !OnSegment(W0, W.e)) {
            f.Line(W0);
            if (hasArcR1) f.Arc(arcR1);
            f.Line(F1), f.Line(Hx), f.Arc(arcR2);
            // The text depends on which radius is the larger, since both arcs share the wall's
            // height.
            return Fail(f, R2 < R1 ? 40632 : 40612, 25659, 0, 4);
        }
    }
    Seg horizontal = Hc;
    bool hasK = false;
    Seg K;
    if (hasArcR1) {
        // The foot arc can end before or after the corner. With L2 = 0.2, R1 = 0.1 ends it 0.1
        // short and K fills the gap, while R1 = 0.4 ends it 0.2 beyond and the horizontal is
        // shortened.
        const rxyzcoord_record E = ArcEnd(arcR1);
        if (E.x < corner.x) {
            hasK = true;
            K = Seg{E, corner};
        } else {
            (horizontal.s.x < horizontal.e.x ? horizontal.s : horizontal.e) = E;
        }
    } else {
        hasK = true;
        K = Seg{LowEnd(W), corner};
    }
    r.face = fys < fye ? Seg{PH, F1.e} : Seg{F1.s, PH};
    r.horizontal = horizontal;
    if (hasArcR2) r.Arc(arcR2);
    r.Line(W);
    if (hasArcR1) r.Arc(arcR1);
    if (hasK) r.Line(K);
    return true;
}

// Builds S10 and S11 alike: an arc at the bottom with two tangent flanks, the right one cut at the
// horizontal and the left one at the face. S10 has parallel flanks and takes half of p[4] as
// radius; in S11 the flanks open by the angle A2.
bool BuildSlot(bool s10, const double* p, Seg F1, Seg H, Result& r, Failure& f)
{
    double L2, A1, D1, radius, a1, a2, dirR, dirL, lenR, lenL;
    if (s10) {
        L2 = p[0], A1 = p[1], D1 = p[2];
        radius = p[4] / 2.0;
        // For A1 = 45 the arc is the half circle from 135 to 315 degrees, and both flanks leave it
        // at 45.
        a1 = 180.0 - A1, a2 = 360.0 - A1, dirR = 90.0 - A1, dirL = 90.0 - A1;
        lenR = 14.0 * D1, lenL = 14.0 * L2;
    } else {
        L2 = p[0], A1 = p[2], D1 = p[4];
        radius = p[1];
        const double A2 = p[3];
        // The opening angle is shared equally between the flanks. For A1 = 45 and A2 = 15 the arc
        // runs from 142.5 to 307.5 degrees and the flanks leave at 37.5 on the right and 52.5 on
        // the left, each tangent to the arc.
        a1 = 180.0 - A1 + A2 / 2.0, a2 = 360.0 - A1 - A2 / 2.0;
        dirR = 90.0 - A1 - A2 / 2.0, dirL = 90.0 - A1 + A2 / 2.0;
        lenR = 10.0 * D1, lenL = 10.0 * L2;
    }
    const rxyzcoord_record C = LowEnd(F1);
    // The full circle would touch the lines L2 behind the face and D1 below the corner.
    const rxyzcoord_record M = Pt(C.x - L2 + radius, C.y - D1 + radius);
    const arctype_record arc = MakeArc(M, radius, a1, a2);
    const rxyzcoord_record Pe = AtAngle(a2, M, radius), Ps = AtAngle(a1, M, radius);
    // The flanks are drawn as multiples of D1 and L2, long enough to be cut back at the picked
    // lines. If one still misses its line, the construction fails and the picture shows it uncut.
    Seg Lr{Pe, AtAngle(dirR, Pe, lenR)};
    Seg Ll{Ps, AtAngle(dirL, Ps, lenL)};
    rxyzcoord_record I1, I2;
    if (!CrossSegments(Lr, H, I1)) {
        if (s10)
            f.Arc(arc), f.Line(H), f.Line(F1), f.Line(Ll), f.Line(Lr);
        else
            f.Line(H), f.Arc(arc), f.Line(F1), f.Line(Ll), f.Line(Lr);
        return Fail(f, s10 ? 40634 : 40636, s10 ? 40633 : 25661, 0, 12);
    }
    Lr.e = I1;
    (H.s.x < H.e.x ? H.s : H.e) = I1;
    if (!CrossSegments(Ll, F1, I2)) {
        f.Line(Lr), f.Line(F1), f.Arc(arc), f.Line(H), f.Line(Ll);
        return Fail(f, s10 ? 40635 : 40637, s10 ? 25660 : 25661, 0, 45);
    }
    Ll.e = I2;
    (F1.s.y < F1.e.y ? F1.s : F1.e) = I2;
    r.Line(Ll);
    r.Arc(arc);
    r.Line(Lr);
    r.face = F1;
    r.horizontal = H;
    return true;
}

// Index 0 stands for S1 and 10 for S11. The builders take the segments by value, so trimming does
// not reach the caller. Another index returns false with an empty Failure.
bool Build(int typeIndex, const double* p, const Seg& F1, const Seg& H, Result& r, Failure& f)
{
    switch (typeIndex) {
    case 0: return BuildS1(p, F1, H, r, f);
    case 1: return BuildS2(p, F1, H, r, f);
    case 2: return BuildS3(p, F1, H, r, f);
    case 3: return BuildS4(p, F1, H, r, f);
    case 4: return BuildS5(p, F1, H, r, f);
    case 5: return BuildS6(p, F1, H, r, f);
    case 6: return BuildS7(p, F1, H, r, f);
    case 7: return BuildS8(p, F1, H, r, f);
    case 8: return BuildS9(p, F1, H, r, f);
    case 9: return BuildSlot(true, p, F1, H, r, f);
    case 10: return BuildSlot(false, p, F1, H, r, f);
    default: return false;
    }
}

Seg SegOf(const CTavLine& line)
{
    Seg s;
    line.GetLineData(s.s.x, s.s.y, s.s.z, s.e.x, s.e.y, s.e.z);
    return s;
}

// The callers use mode 1 to go into the normalised corner and mode 2 to come back, with the same
// code both times.
void Orient(int code, int mode, Seg& s)
{
    OrientPoint(code, mode, s.s);
    OrientPoint(code, mode, s.e);
}

UndercutLineRecord RecordOf(const Seg& s)
{
    return UndercutLineRecord{s.s.x, s.s.y, s.s.z, s.e.x, s.e.y, s.e.z};
}

}  // namespace detail_UndercutShoulder

// Returns 0 if the parameter input is not confirmed, 2 if the construction fails and 1 on success.
// The output records are written only on success and may be null, but both input lines must exist.
int CTavUndercut::GenerateShoulder(CTavLine* face, CTavLine* horizontal,
                                   UndercutLineRecord* faceOut, UndercutLineRecord* horizontalOut)
{
    using namespace detail_UndercutShoulder;
    CUndercutDialogs* dialogs = GetUndercutDialogs();
    const Seg faceRecord = SegOf(*face);
    const Seg horizontalRecord = SegOf(*horizontal);
    const double radius = std::fabs(horizontalRecord.s.y);
    const double length = Dist(horizontalRecord.s, horizontalRecord.e);
    const double faceLength = Dist(faceRecord.s, faceRecord.e);
    // The second value offered to the input is the horizontal's length, except for S9, which uses
    // the face's, and S10, which combines both: lengths of 3 and 4 give 5.
    double second = length;
    if (m_nTypeIndex == 4)
        m_dFaceLength = faceLength;
    if (m_nTypeIndex == 8)
        second = faceLength;
    if (m_nTypeIndex == 9)
        second = std::sqrt(faceLength * faceLength + length * length);
    double values[8] = {};
    for (int i = 0; i < 8; ++i)
        values[i] = m_params[static_cast<std::size_t>(i)];
    if (EditParameters(radius, second, values) != 1)
        return 0;
    if (m_nTypeIndex == 8)
        values[4] = 0.0;
    // The new parameters are stored before the construction is tried, so they remain in the object
    // even when 2 is returned.
    SetParameters(values, Info().count);

    const int code = m_nUndercutOrientation;
    Seg F1 = faceRecord, H = horizontalRecord;
    // The construction is flat, so z is dropped here and put back into the two trimmed lines at
    // the end.
    F1.s.z = F1.e.z = H.s.z = H.e.z = 0.0;
    Orient(code, 1, F1);
    Orient(code, 1, H);
    Result result;
    Failure failure;
    if (!Build(m_nTypeIndex, m_params.data(), F1, H, result, failure)) {
        // Without dialogs the failure is reported by the return value alone.
        if (dialogs != nullptr) {
            CEntityList& list = dialogs->PictureList();
            for (const Member& m : failure.picture) {
                if (m.isArc)
                    list.AddArc(m.arc);
                else
                    list.AddLine(m.line.s, m.line.e);
            }
            dialogs->ShowFailure(failure.message, failure.required, failure.generated,
                                 failure.code);
            // The list is shared with the dialogs, so it is emptied once the failure has been
            // shown; otherwise the next picture would contain these elements too.
            list.DeleteAll();
        }
        return 2;
    }
    // The old members go only after the new construction has succeeded, so a cancelled or failed
    // run leaves the previous contour in place.
    RemoveAllMembers();
    const platform::COLORREF highlight = dialogs ? dialogs->m_highlightColour : 0xFF0000;
    for (Member& m : result.members) {
        if (m.isArc) {
            // The arc takes a detour through an entity because the turning back works on arc
            // entities, while lines are turned point by point.
            CTavArc arc(m.arc);
            OrientArcEntity(code, 2, &arc);
            m_members.AddArcFromRecord(arc.GetArcData(), highlight);
        } else {
            Orient(code, 2, m.line);
            m_members.AddLineFromRecord(m.line.s, m.line.e, highlight);
        }
    }
    Orient(code, 2, result.face);
    Orient(code, 2, result.horizontal);
    result.face.s.z = result.face.e.z = faceRecord.s.z;
    result.horizontal.s.z = result.horizontal.e.z = horizontalRecord.s.z;
    if (faceOut) *faceOut = RecordOf(result.face);
    if (horizontalOut) *horizontalOut = RecordOf(result.horizontal);
    return 1;
}

// ---- the shared construction routines -----------------------------------------------------

rxyzcoord_record* CTavUndercut::PointAtAngle(double angleDeg, rxyzcoord_record origin,
                                             rxyzcoord_record* out, double distance)
{
    // The angle is in degrees, counted from the positive x axis. A negative distance steps in the
    // opposite direction, and z of the output is left as it was.
    const double a = angleDeg * 0.01745329252;
    out->x = origin.x + distance * std::cos(a);
    out->y = origin.y + distance * std::sin(a);
    return out;
}

// Works on copies, so both lines stay unchanged if no fillet is found. The caller owns the
// returned arc; null means a missing line or no solution.
std::unique_ptr<CTavArc> CTavUndercut::FilletTwoLines(CTavLine* a, CTavLine* b, double radius,
                                                      int mode)
{
    using namespace detail_UndercutShoulder;
    if (a == nullptr || b == nullptr)
        return nullptr;
    Seg sa = SegOf(*a), sb = SegOf(*b);
    arctype_record arc;
    if (!Fillet(sa, sb, radius, mode, arc))
        return nullptr;
    arc.cz = sa.e.z;
    // Mode 1 yields the arc alone; in the other modes the lines are trimmed to it as well.
    if (mode != 1) {
        a->SetLineData(sa.s.x, sa.s.y, sa.s.z, sa.e.x, sa.e.y, sa.e.z);
        b->SetLineData(sb.s.x, sb.s.y, sb.s.z, sb.e.x, sb.e.y, sb.e.z);
    }
    return std::make_unique<CTavArc>(arc);
}

// Unlike the fillet, this updates the line on success in every mode. On failure the line keeps its
// old ends and null is returned.
std::unique_ptr<CTavArc> CTavUndercut::ArcThroughPointTangentToLine(rxyzcoord_record p,
                                                                    CTavLine* line, double radius,
                                                                    int mode)
{
    using namespace detail_UndercutShoulder;
    if (line == nullptr)
        return nullptr;
    Seg l = SegOf(*line);
    arctype_record arc;
    if (!ArcThroughPoint(p, l, radius, mode, arc))
        return nullptr;
    line->SetStartPoint(l.s.x, l.s.y, l.s.z);
    line->SetEndPoint(l.e.x, l.e.y, l.e.z);
    return std::make_unique<CTavArc>(arc);
}

// Passes the two records' own storage on, so changes to the corner are made in place. A missing
// record gives 1; otherwise the result of RestoreCornerLines is returned.
int CTavUndercut::JoinAtCorner(UndercutLineRecord* face, UndercutLineRecord* horizontal,
                               int quadrant)
{
    if (face == nullptr || horizontal == nullptr)
        return 1;
    return RestoreCornerLines(face->data(), horizontal->data(), quadrant);
}
