#pragma once
// The outline builders of the external turning tool, by holder style and
// insert shape. Each takes the tool's values (copied, never written back)
// and fills a construction kit; the tool commits it and applies the hand
// mirror, the rotation and the turret mirror.
//
// Frame: x axial, y radial, O = (0, 0) the insert's sharp cutting corner;
// as built the insert lies above the X axis and the shank runs in +y.
#include "tools/model/turning/TurningOutline.h"

struct CExtOutlineValues {
    double NR = 0.0;  // nose radius
    double NA = 0.0;  // nose angle, degrees
    double LE = 0.0;  // cutting edge length
    double AA = 0.0;  // approach angle, degrees
    double HW = 0.0;  // holder width
    double HL = 0.0;  // holder length
};

using ExtOutlineBuilder = void (*)(const CExtOutlineValues&, CTurningOutline&);

// Neutral holder and styles A to D.
void ExtNeutralRhombic(const CExtOutlineValues& v, CTurningOutline& o);
void ExtNeutralSquare(const CExtOutlineValues& v, CTurningOutline& o);
void ExtNeutralRound(const CExtOutlineValues& v, CTurningOutline& o);
void ExtNeutralTrigon(const CExtOutlineValues& v, CTurningOutline& o);
void ExtNeutralTriangle(const CExtOutlineValues& v, CTurningOutline& o);
void ExtStyleARhombic(const CExtOutlineValues& v, CTurningOutline& o);
void ExtStyleARound(const CExtOutlineValues& v, CTurningOutline& o);
void ExtStyleATriangle(const CExtOutlineValues& v, CTurningOutline& o);
void ExtStyleBRhombic(const CExtOutlineValues& v, CTurningOutline& o);
void ExtStyleBSquare(const CExtOutlineValues& v, CTurningOutline& o);
void ExtStyleBTriangle(const CExtOutlineValues& v, CTurningOutline& o);
void ExtStyleC(const CExtOutlineValues& v, CTurningOutline& o);
void ExtStyleDTriangle(const CExtOutlineValues& v, CTurningOutline& o);
void ExtStyleDRound(const CExtOutlineValues& v, CTurningOutline& o);
void ExtStyleDSquare(const CExtOutlineValues& v, CTurningOutline& o);

// Styles E to N.
void ExtStyleE(const CExtOutlineValues& v, CTurningOutline& o);
void ExtStyleFRhombic(const CExtOutlineValues& v, CTurningOutline& o);
void ExtStyleFTriangle(const CExtOutlineValues& v, CTurningOutline& o);
void ExtStyleGRhombic(const CExtOutlineValues& v, CTurningOutline& o);
void ExtStyleGRound(const CExtOutlineValues& v, CTurningOutline& o);
void ExtStyleGTriangle(const CExtOutlineValues& v, CTurningOutline& o);
void ExtStyleHRhombic(const CExtOutlineValues& v, CTurningOutline& o);
void ExtStyleJRhombic(const CExtOutlineValues& v, CTurningOutline& o);
void ExtStyleKRhombic(const CExtOutlineValues& v, CTurningOutline& o);
void ExtStyleKSquare(const CExtOutlineValues& v, CTurningOutline& o);
void ExtStyleNRhombic(const CExtOutlineValues& v, CTurningOutline& o);
void ExtStyleNTriangle(const CExtOutlineValues& v, CTurningOutline& o);

// Styles Q to V and the default set of every other letter.
void ExtStyleQRhombic(const CExtOutlineValues& v, CTurningOutline& o);
void ExtStyleRRhombic(const CExtOutlineValues& v, CTurningOutline& o);
void ExtStyleRSquare(const CExtOutlineValues& v, CTurningOutline& o);
void ExtStyleRTriangle(const CExtOutlineValues& v, CTurningOutline& o);
void ExtStyleSRound(const CExtOutlineValues& v, CTurningOutline& o);
void ExtStyleTSquare(const CExtOutlineValues& v, CTurningOutline& o);
void ExtStyleTTriangle(const CExtOutlineValues& v, CTurningOutline& o);
void ExtStyleURhombic(const CExtOutlineValues& v, CTurningOutline& o);
void ExtStyleVRhombic(const CExtOutlineValues& v, CTurningOutline& o);
void ExtDefaultRhombic(const CExtOutlineValues& v, CTurningOutline& o);
void ExtDefaultRound(const CExtOutlineValues& v, CTurningOutline& o);
void ExtDefaultSquare(const CExtOutlineValues& v, CTurningOutline& o);
void ExtDefaultTriangle(const CExtOutlineValues& v, CTurningOutline& o);
void ExtDefaultTrigon(const CExtOutlineValues& v, CTurningOutline& o);

// Shared pieces of the four-cornered and triangular inserts.
namespace ExtInsert {
// Edges of the polygon O -> B -> E -> A -> O.
enum Quad : int { OB = 0, BE = 1, EA = 2, AO = 3 };
// Edges of the polygon O -> B -> A -> O.
enum Tri : int { TOB = 0, TBA = 1, TAO = 2 };
// The rounded corners of a square insert, called at B, E, A and O.
struct SquareCorners {
    int b;
    int e;
    int a;
    int o;
};
inline SquareCorners RoundSquare(CTurningOutline& o)
{
    SquareCorners c{};
    c.b = o.Round(OB, BE);
    c.e = o.Round(BE, EA);
    c.a = o.Round(EA, AO);
    c.o = o.Round(AO, OB);
    return c;
}
// The three corners of a triangle rounded at O (A -> O, O -> B), A
// (A -> O, B -> A) and B (O -> B, B -> A).
struct TriangleCorners {
    int o;
    int a;
    int b;
};
inline TriangleCorners RoundTriangle(CTurningOutline& o)
{
    TriangleCorners c{};
    c.o = o.Round(TAO, TOB);
    c.a = o.Round(TAO, TBA);
    c.b = o.Round(TOB, TBA);
    return c;
}
}  // namespace ExtInsert
