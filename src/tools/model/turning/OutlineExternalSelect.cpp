// Which external outline builder draws a hand, holder style and insert shape.
#include "tools/model/turning/OutlineExternal.h"

namespace detail_outlineExtSelect {

// The values are the raw shape codes callers pass as int, so renumbering one changes which builder
// a given shape gets. Style letters are a separate code: style 'C' says nothing about shape C (0).
enum Shape : int { C = 0, D = 1, R = 2, S = 3, T = 4, V = 5, W = 6 };

bool Rhombic(int shape)
{
    return shape == C || shape == D || shape == V;
}

// Takes no style. C, D and V leave through the Rhombic test, so default is reached only by codes
// outside 0 to 6, which give null.
ExtOutlineBuilder Neutral(int shape)
{
    if (Rhombic(shape))
        return &ExtNeutralRhombic;
    switch (shape) {
    case S: return &ExtNeutralSquare;
    case R: return &ExtNeutralRound;
    case W: return &ExtNeutralTrigon;
    case T: return &ExtNeutralTriangle;
    default: return nullptr;
    }
}

// One row of the style table: the builder for C/D/V (with the shapes the
// rhombic builder accepts), R, S, T and W.
struct Row {
    // Null in just those rows where all three flags are false; FromRow tests the flags, not this
    // pointer.
    ExtOutlineBuilder rhombic;
    bool takesC;
    bool takesD;
    bool takesV;
    ExtOutlineBuilder round;
    ExtOutlineBuilder square;
    ExtOutlineBuilder triangle;
    ExtOutlineBuilder trigon;
};

// A flag can refuse a shape although the row holds a rhombic builder: for style 'N', V (5) gives
// null while D (1) gives ExtStyleNRhombic. The other four pointers are returned as stored, null
// included.
ExtOutlineBuilder FromRow(const Row& row, int shape)
{
    switch (shape) {
    case C: return row.takesC ? row.rhombic : nullptr;
    case D: return row.takesD ? row.rhombic : nullptr;
    case V: return row.takesV ? row.rhombic : nullptr;
    case R: return row.round;
    case S: return row.square;
    case T: return row.triangle;
    case W: return row.trigon;
    default: return nullptr;
    }
}

// Rows are filled by position, so entries must keep the order of Row's fields. Matching is
// case-sensitive: 'a' gets the default row, not row 'A'.
Row RowOf(char style)
{
    switch (style) {
    case 'A': return {&ExtStyleARhombic, true, true, true, &ExtStyleARound, nullptr, &ExtStyleATriangle, nullptr};
    case 'B': return {&ExtStyleBRhombic, true, false, false, nullptr, &ExtStyleBSquare, &ExtStyleBTriangle, nullptr};
    case 'C': return {&ExtStyleC, true, true, true, &ExtStyleC, &ExtStyleC, &ExtStyleC, &ExtStyleC};
    case 'D': return {nullptr, false, false, false, &ExtStyleDRound, &ExtStyleDSquare, &ExtStyleDTriangle, nullptr};
    case 'E': return {&ExtStyleE, true, true, true, &ExtStyleE, &ExtStyleE, &ExtStyleE, &ExtStyleE};
    case 'F': return {&ExtStyleFRhombic, true, true, true, nullptr, nullptr, &ExtStyleFTriangle, nullptr};
    case 'G': return {&ExtStyleGRhombic, true, false, false, &ExtStyleGRound, nullptr, &ExtStyleGTriangle, nullptr};
    case 'H': return {&ExtStyleHRhombic, false, true, true, nullptr, nullptr, nullptr, nullptr};
    // J shares G's triangle builder, so a change to that builder shows in both styles.
    case 'J': return {&ExtStyleJRhombic, false, true, true, nullptr, nullptr, &ExtStyleGTriangle, nullptr};
    case 'K': return {&ExtStyleKRhombic, true, false, false, nullptr, &ExtStyleKSquare, nullptr, nullptr};
    case 'L': return {&ExtDefaultRhombic, true, true, true, nullptr, nullptr, nullptr, &ExtDefaultTrigon};
    // M sends all seven shapes to this builder, whereas row 'V' lets only shape V reach it.
    case 'M': return {&ExtStyleVRhombic, true, true, true, &ExtStyleVRhombic, &ExtStyleVRhombic, &ExtStyleVRhombic, &ExtStyleVRhombic};
    case 'N': return {&ExtStyleNRhombic, true, true, false, nullptr, nullptr, &ExtStyleNTriangle, nullptr};
    case 'Q': return {&ExtStyleQRhombic, false, true, true, nullptr, nullptr, nullptr, nullptr};
    case 'R': return {&ExtStyleRRhombic, true, false, false, nullptr, &ExtStyleRSquare, &ExtStyleRTriangle, nullptr};
    case 'S': return {nullptr, false, false, false, &ExtStyleSRound, &ExtDefaultSquare, &ExtDefaultTriangle, nullptr};
    case 'T': return {nullptr, false, false, false, nullptr, &ExtStyleTSquare, &ExtStyleTTriangle, nullptr};
    case 'U': return {&ExtStyleURhombic, false, true, true, nullptr, nullptr, nullptr, nullptr};
    case 'V': return {&ExtStyleVRhombic, false, false, true, nullptr, nullptr, nullptr, nullptr};
    default:
        return {&ExtDefaultRhombic, true, true, true, &ExtDefaultRound, &ExtDefaultSquare, &ExtDefaultTriangle, &ExtDefaultTrigon};
    }
}

}  // namespace detail_outlineExtSelect

// Null means the combination has no builder, so test the result before calling it. Hand 2 ignores
// style; otherwise only its first character counts.
ExtOutlineBuilder SelectExtOutlineBuilder(int hand, const std::string& style, int shape)
{
    using namespace detail_outlineExtSelect;
    if (hand == 2)
        return Neutral(shape);
    // I, O and P have no row of their own and fall to the default set.
    const char first = style.empty() ? '\0' : style[0];
    // An empty style arrives as '\0', matches no case and gets the default row.
    return FromRow(RowOf(first), shape);
}
