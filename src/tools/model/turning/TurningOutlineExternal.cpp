// The external turning tool's outline builders: each runs its construction
// on the tool's values, then the right-hand mirror and the rotation.
#include <cmath>

#include "geometry/entities/CTavEntity.h"
#include "tools/model/turning/CToolExtZeza.h"
#include "tools/model/turning/OutlineExternal.h"

namespace detail_turningOutlineExternal {

// Recognises the round-insert constructions by comparing function addresses. Run uses the answer
// to waive its cutting length check, so a new round builder must be added to this list, or tools
// with a cutting length of 0 would be turned down before their builder runs.
bool DrawsCircle(ExtOutlineBuilder builder)
{
    return builder == &ExtNeutralRound || builder == &ExtStyleARound ||
           builder == &ExtStyleDRound || builder == &ExtStyleGRound ||
           builder == &ExtStyleSRound || builder == &ExtDefaultRound;
}

// 1 when built; 0 when the tool's values make no outline (nothing added,
// the reference point unchanged, no mirror and no rotation).
int Run(CToolExtZeza& tool, ExtOutlineBuilder builder, bool neutral)
{
    // The builder works from this copy of the tool's dimensions and angles, so a construction
    // cannot change the tool; the tool is altered only from Commit onwards.
    CExtOutlineValues v;
    v.NR = tool.dToolNoseRadius;
    v.NA = tool.dToolNoseAngle;
    v.LE = tool.dCuttingLength;
    v.AA = tool.dCuttingAngle;
    v.HW = tool.dHolderWidth;
    v.HL = tool.dHolderLength;
    // A round insert's size is its nose radius; every other insert needs
    // edges of some length.
    if (!DrawsCircle(builder) && !(v.LE > 0.0))
        return 0;
    // The kit is set up with the nose radius and the holder length, and it collects the geometry
    // apart from the tool's own outline until Commit.
    CTurningOutline kit(v.NR, v.HL);
    builder(v, kit);
    // Leaving here on a failed commit keeps the mirror and the rotation away from whatever outline
    // and reference point the tool already had.
    if (!kit.Commit(tool.GetOutline(), tool.dTipX, tool.dTipY))
        return 0;
    // Neutral tools have no hand, so they skip the mirror even when iToolHand is 1. For the others
    // the mirror has to come before the rotation: mirroring an already rotated outline would in
    // general give a different position.
    if (!neutral && tool.iToolHand == 1)
        tool.MirrorForRightHand();
    // Neutral and handed tools are both rotated. An angle of exactly 0.0 skips the step and leaves
    // the coordinates untouched.
    const double rotation = tool.dRotationAngle;
    if (rotation != 0.0) {
        // The whole outline turns about the origin, not about the tool's tip, so the tip moves as
        // well and has to be updated below.
        tool.GetOutline().RotateAll(0.0, 0.0, 0.0, rotation, 0);
        // The reference point gets the same centre and angle as the outline, which keeps it at the
        // same place on the tool. For example, a tip lying at the origin stays there, while any
        // other tip travels along a circle around the origin. Its z of 0.0 serves only the call;
        // just x and y are stored back.
        rxyzcoord_record tip{tool.dTipX, tool.dTipY, 0.0};
        RotatePoint(tip, 0.0, 0.0, 0.0, rotation);
        tool.dTipX = tip.x;
        tool.dTipY = tip.y;
    }
    return 1;
}

}  // namespace detail_turningOutlineExternal

// The pattern of all the builders below: Run does the work with one construction, and its 0 is
// turned into the status of FailBuild. The last argument marks the tool as neutral, which switches
// off the mirror for hand 1.
int CToolExtZeza::BuildNeutralRhombic()
{
    if (!detail_turningOutlineExternal::Run(*this, &ExtNeutralRhombic, true))
        return FailBuild(IDS_TOOL_BUILD_FAILED);
    return TOOL_BUILD_OK;
}

int CToolExtZeza::BuildNeutralSquare()
{
    if (!detail_turningOutlineExternal::Run(*this, &ExtNeutralSquare, true))
        return FailBuild(IDS_TOOL_BUILD_FAILED);
    return TOOL_BUILD_OK;
}

// Round, so the cutting length is not checked and the size comes from the nose radius alone.
int CToolExtZeza::BuildNeutralRound()
{
    if (!detail_turningOutlineExternal::Run(*this, &ExtNeutralRound, true))
        return FailBuild(IDS_TOOL_BUILD_FAILED);
    return TOOL_BUILD_OK;
}

int CToolExtZeza::BuildNeutralTrigon()
{
    if (!detail_turningOutlineExternal::Run(*this, &ExtNeutralTrigon, true))
        return FailBuild(IDS_TOOL_BUILD_FAILED);
    return TOOL_BUILD_OK;
}

// Last of the neutral builders; the ones after it pass false and are mirrored when iToolHand is 1.
int CToolExtZeza::BuildNeutralTriangle()
{
    if (!detail_turningOutlineExternal::Run(*this, &ExtNeutralTriangle, true))
        return FailBuild(IDS_TOOL_BUILD_FAILED);
    return TOOL_BUILD_OK;
}

int CToolExtZeza::BuildStyleARhombic()
{
    if (!detail_turningOutlineExternal::Run(*this, &ExtStyleARhombic, false))
        return FailBuild(IDS_TOOL_BUILD_FAILED);
    return TOOL_BUILD_OK;
}

// ExtStyleARound is on the DrawsCircle list, so a cutting length of 0 does not stop this build.
int CToolExtZeza::BuildStyleARound()
{
    if (!detail_turningOutlineExternal::Run(*this, &ExtStyleARound, false))
        return FailBuild(IDS_TOOL_BUILD_FAILED);
    return TOOL_BUILD_OK;
}

int CToolExtZeza::BuildStyleATriangle()
{
    if (!detail_turningOutlineExternal::Run(*this, &ExtStyleATriangle, false))
        return FailBuild(IDS_TOOL_BUILD_FAILED);
    return TOOL_BUILD_OK;
}

// A rhombic insert needs a cutting length above 0; with 0 or a negative length Run gives up before
// the construction starts, and the build reports IDS_TOOL_BUILD_FAILED.
int CToolExtZeza::BuildStyleBRhombic()
{
    if (!detail_turningOutlineExternal::Run(*this, &ExtStyleBRhombic, false))
        return FailBuild(IDS_TOOL_BUILD_FAILED);
    return TOOL_BUILD_OK;
}

int CToolExtZeza::BuildStyleBSquare()
{
    if (!detail_turningOutlineExternal::Run(*this, &ExtStyleBSquare, false))
        return FailBuild(IDS_TOOL_BUILD_FAILED);
    return TOOL_BUILD_OK;
}

int CToolExtZeza::BuildStyleBTriangle()
{
    if (!detail_turningOutlineExternal::Run(*this, &ExtStyleBTriangle, false))
        return FailBuild(IDS_TOOL_BUILD_FAILED);
    return TOOL_BUILD_OK;
}

// Style C has a single construction, with no variants by insert shape.
int CToolExtZeza::BuildStyleC()
{
    if (!detail_turningOutlineExternal::Run(*this, &ExtStyleC, false))
        return FailBuild(IDS_TOOL_BUILD_FAILED);
    return TOOL_BUILD_OK;
}

// Exempt from the cutting length check, unlike the square and triangle of the same style, which
// need one above 0.
int CToolExtZeza::BuildStyleDRound()
{
    if (!detail_turningOutlineExternal::Run(*this, &ExtStyleDRound, false))
        return FailBuild(IDS_TOOL_BUILD_FAILED);
    return TOOL_BUILD_OK;
}

int CToolExtZeza::BuildStyleDSquare()
{
    if (!detail_turningOutlineExternal::Run(*this, &ExtStyleDSquare, false))
        return FailBuild(IDS_TOOL_BUILD_FAILED);
    return TOOL_BUILD_OK;
}

int CToolExtZeza::BuildStyleDTriangle()
{
    if (!detail_turningOutlineExternal::Run(*this, &ExtStyleDTriangle, false))
        return FailBuild(IDS_TOOL_BUILD_FAILED);
    return TOOL_BUILD_OK;
}

// Like style C, one construction serves the whole style.
int CToolExtZeza::BuildStyleE()
{
    if (!detail_turningOutlineExternal::Run(*this, &ExtStyleE, false))
        return FailBuild(IDS_TOOL_BUILD_FAILED);
    return TOOL_BUILD_OK;
}

int CToolExtZeza::BuildStyleFRhombic()
{
    if (!detail_turningOutlineExternal::Run(*this, &ExtStyleFRhombic, false))
        return FailBuild(IDS_TOOL_BUILD_FAILED);
    return TOOL_BUILD_OK;
}

int CToolExtZeza::BuildStyleFTriangle()
{
    if (!detail_turningOutlineExternal::Run(*this, &ExtStyleFTriangle, false))
        return FailBuild(IDS_TOOL_BUILD_FAILED);
    return TOOL_BUILD_OK;
}

int CToolExtZeza::BuildStyleGRhombic()
{
    if (!detail_turningOutlineExternal::Run(*this, &ExtStyleGRhombic, false))
        return FailBuild(IDS_TOOL_BUILD_FAILED);
    return TOOL_BUILD_OK;
}

// The only style G variant that can be built without a cutting length.
int CToolExtZeza::BuildStyleGRound()
{
    if (!detail_turningOutlineExternal::Run(*this, &ExtStyleGRound, false))
        return FailBuild(IDS_TOOL_BUILD_FAILED);
    return TOOL_BUILD_OK;
}

int CToolExtZeza::BuildStyleGTriangle()
{
    if (!detail_turningOutlineExternal::Run(*this, &ExtStyleGTriangle, false))
        return FailBuild(IDS_TOOL_BUILD_FAILED);
    return TOOL_BUILD_OK;
}

int CToolExtZeza::BuildStyleHRhombic()
{
    if (!detail_turningOutlineExternal::Run(*this, &ExtStyleHRhombic, false))
        return FailBuild(IDS_TOOL_BUILD_FAILED);
    return TOOL_BUILD_OK;
}

// The construction draws one hand only; hand 1 is obtained by the mirror in Run, so no second
// builder is needed for it.
int CToolExtZeza::BuildStyleJRhombic()
{
    if (!detail_turningOutlineExternal::Run(*this, &ExtStyleJRhombic, false))
        return FailBuild(IDS_TOOL_BUILD_FAILED);
    return TOOL_BUILD_OK;
}

int CToolExtZeza::BuildStyleKRhombic()
{
    if (!detail_turningOutlineExternal::Run(*this, &ExtStyleKRhombic, false))
        return FailBuild(IDS_TOOL_BUILD_FAILED);
    return TOOL_BUILD_OK;
}

int CToolExtZeza::BuildStyleKSquare()
{
    if (!detail_turningOutlineExternal::Run(*this, &ExtStyleKSquare, false))
        return FailBuild(IDS_TOOL_BUILD_FAILED);
    return TOOL_BUILD_OK;
}

int CToolExtZeza::BuildStyleNRhombic()
{
    if (!detail_turningOutlineExternal::Run(*this, &ExtStyleNRhombic, false))
        return FailBuild(IDS_TOOL_BUILD_FAILED);
    return TOOL_BUILD_OK;
}

int CToolExtZeza::BuildStyleNTriangle()
{
    if (!detail_turningOutlineExternal::Run(*this, &ExtStyleNTriangle, false))
        return FailBuild(IDS_TOOL_BUILD_FAILED);
    return TOOL_BUILD_OK;
}

// Nothing is cleared here: strBuildMessage is left alone on success, so resetting it is up to the
// caller.
int CToolExtZeza::BuildStyleQRhombic()
{
    if (!detail_turningOutlineExternal::Run(*this, &ExtStyleQRhombic, false))
        return FailBuild(IDS_TOOL_BUILD_FAILED);
    return TOOL_BUILD_OK;
}

int CToolExtZeza::BuildStyleRRhombic()
{
    if (!detail_turningOutlineExternal::Run(*this, &ExtStyleRRhombic, false))
        return FailBuild(IDS_TOOL_BUILD_FAILED);
    return TOOL_BUILD_OK;
}

int CToolExtZeza::BuildStyleRSquare()
{
    if (!detail_turningOutlineExternal::Run(*this, &ExtStyleRSquare, false))
        return FailBuild(IDS_TOOL_BUILD_FAILED);
    return TOOL_BUILD_OK;
}

int CToolExtZeza::BuildStyleRTriangle()
{
    if (!detail_turningOutlineExternal::Run(*this, &ExtStyleRTriangle, false))
        return FailBuild(IDS_TOOL_BUILD_FAILED);
    return TOOL_BUILD_OK;
}

// Style S exists here for round inserts only, and its construction takes the DrawsCircle
// exemption.
int CToolExtZeza::BuildStyleSRound()
{
    if (!detail_turningOutlineExternal::Run(*this, &ExtStyleSRound, false))
        return FailBuild(IDS_TOOL_BUILD_FAILED);
    return TOOL_BUILD_OK;
}

int CToolExtZeza::BuildStyleTSquare()
{
    if (!detail_turningOutlineExternal::Run(*this, &ExtStyleTSquare, false))
        return FailBuild(IDS_TOOL_BUILD_FAILED);
    return TOOL_BUILD_OK;
}

int CToolExtZeza::BuildStyleTTriangle()
{
    if (!detail_turningOutlineExternal::Run(*this, &ExtStyleTTriangle, false))
        return FailBuild(IDS_TOOL_BUILD_FAILED);
    return TOOL_BUILD_OK;
}

int CToolExtZeza::BuildStyleURhombic()
{
    if (!detail_turningOutlineExternal::Run(*this, &ExtStyleURhombic, false))
        return FailBuild(IDS_TOOL_BUILD_FAILED);
    return TOOL_BUILD_OK;
}

// A rotation angle set on the tool is applied after the hand mirror, as for every style.
int CToolExtZeza::BuildStyleVRhombic()
{
    if (!detail_turningOutlineExternal::Run(*this, &ExtStyleVRhombic, false))
        return FailBuild(IDS_TOOL_BUILD_FAILED);
    return TOOL_BUILD_OK;
}

// The default constructions are not neutral: they pass false, so hand 1 mirrors them like a
// lettered style.
int CToolExtZeza::BuildDefaultRhombic()
{
    if (!detail_turningOutlineExternal::Run(*this, &ExtDefaultRhombic, false))
        return FailBuild(IDS_TOOL_BUILD_FAILED);
    return TOOL_BUILD_OK;
}

// The default round insert also goes without a cutting length.
int CToolExtZeza::BuildDefaultRound()
{
    if (!detail_turningOutlineExternal::Run(*this, &ExtDefaultRound, false))
        return FailBuild(IDS_TOOL_BUILD_FAILED);
    return TOOL_BUILD_OK;
}

int CToolExtZeza::BuildDefaultSquare()
{
    if (!detail_turningOutlineExternal::Run(*this, &ExtDefaultSquare, false))
        return FailBuild(IDS_TOOL_BUILD_FAILED);
    return TOOL_BUILD_OK;
}

int CToolExtZeza::BuildDefaultTriangle()
{
    if (!detail_turningOutlineExternal::Run(*this, &ExtDefaultTriangle, false))
        return FailBuild(IDS_TOOL_BUILD_FAILED);
    return TOOL_BUILD_OK;
}

// The trigon needs a cutting length above 0, as does its neutral counterpart, but only this one
// follows the tool's hand.
int CToolExtZeza::BuildDefaultTrigon()
{
    if (!detail_turningOutlineExternal::Run(*this, &ExtDefaultTrigon, false))
        return FailBuild(IDS_TOOL_BUILD_FAILED);
    return TOOL_BUILD_OK;
}
