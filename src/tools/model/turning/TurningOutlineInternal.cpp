// The outline builders of the internal turning tool and of the back boring
// tool, and the back boring tool's dispatch by insert shape.
#include "tools/model/turning/CToolBackBore.h"
#include "tools/model/turning/CToolIntZeza.h"
#include "tools/model/turning/OutlineInternal.h"

namespace detail_turningOutlineInternal {

// The values of the boring bar both tools share.
template <class Tool, class Values>
void FillBarValues(const Tool& tool, Values& v)
{
    // A template because the internal and back boring value sets are separate types that merely
    // share these field names. A field added here must therefore exist in both value sets and in
    // both tools.
    v.HD = tool.dBarDiameter;
    v.HL = tool.dBarLength;
    v.AA = tool.dCutEdgeAngle;
    v.LE = tool.dCutEdgeLength;
    v.NA = tool.dToolNoseAngle;
    v.NR = tool.dToolNoseRadius;
    v.TO = tool.dTipOffset;
    // The insert shape goes along with the dimensions, so a construction shared by several
    // builders can still tell which insert it is drawing.
    v.shape = tool.nInsertShape;
}

// 1 when built; 0 when the tool's values make no outline (nothing added,
// the reference point unchanged, no mirror).
template <class Tool, class Values>
int BuildBar(Tool& tool, const Values& v, void (*builder)(const Values&, CTurningOutline&))
{
    // Written as a negated comparison so that a NaN length is refused along with 0 and negative
    // ones. The check makes no exception for round inserts.
    if (!(v.LE > 0.0))
        return 0;
    CTurningOutline kit(v.NR, v.HL);
    builder(v, kit);
    // The commit comes before the mirror because the mirror works on the tool, not on the kit.
    // When it fails, the tool is not mirrored.
    if (!kit.Commit(tool.GetOutline(), tool.dTipX, tool.dTipY))
        return 0;
    // The hand is read explicitly from the CToolData base. CToolBackBore has an iToolHand of its
    // own that would otherwise be picked up; its BuildOutline compares the two afterwards.
    if (tool.CToolData::iToolHand == 1)
        tool.MirrorBarForRightHand();
    return 1;
}

// One of two overloads; the tool's type selects the value set, and the builder must accept that
// same type.
int Run(CToolIntZeza& tool, IntOutlineBuilder builder)
{
    CIntOutlineValues v;
    FillBarValues(tool, v);
    return BuildBar(tool, v, builder);
}

int Run(CToolBackBore& tool, BackBoreOutlineBuilder builder)
{
    CBackBoreOutlineValues v;
    FillBarValues(tool, v);
    // The tip distance from the end is the one value only the back boring tool has, so it is
    // filled in after the shared ones and before the builder runs.
    v.TD = tool.dTipDistanceFromEnd;
    return BuildBar(tool, v, builder);
}

}  // namespace detail_turningOutlineInternal

// In style F the C insert uses the same construction as the DV insert, whereas style L and the
// default give C inserts IntRhombicLowerAA. A change to IntRhombicLowerAA06 therefore shows up
// here too.
int CToolIntZeza::BuildStyleFRhombicC()
{
    if (!detail_turningOutlineInternal::Run(*this, &IntRhombicLowerAA06))
        return FailBuild(IDS_TOOL_BUILD_FAILED);
    return TOOL_BUILD_OK;
}

int CToolIntZeza::BuildStyleFRhombicDV()
{
    if (!detail_turningOutlineInternal::Run(*this, &IntRhombicLowerAA06))
        return FailBuild(IDS_TOOL_BUILD_FAILED);
    return TOOL_BUILD_OK;
}

// Shares IntTriangle with style L and the default; styles K and U have triangle constructions of
// their own.
int CToolIntZeza::BuildStyleFTriangle()
{
    if (!detail_turningOutlineInternal::Run(*this, &IntTriangle))
        return FailBuild(IDS_TOOL_BUILD_FAILED);
    return TOOL_BUILD_OK;
}

int CToolIntZeza::BuildStyleJRhombic()
{
    if (!detail_turningOutlineInternal::Run(*this, &IntRhombicJ))
        return FailBuild(IDS_TOOL_BUILD_FAILED);
    return TOOL_BUILD_OK;
}

// The only user of IntRhombicLower270, so changes to that construction stay within style K.
int CToolIntZeza::BuildStyleKRhombic()
{
    if (!detail_turningOutlineInternal::Run(*this, &IntRhombicLower270))
        return FailBuild(IDS_TOOL_BUILD_FAILED);
    return TOOL_BUILD_OK;
}

// The same square construction also serves BuildDefaultSquare.
int CToolIntZeza::BuildStyleKSquare()
{
    if (!detail_turningOutlineInternal::Run(*this, &IntSquare))
        return FailBuild(IDS_TOOL_BUILD_FAILED);
    return TOOL_BUILD_OK;
}

int CToolIntZeza::BuildStyleKTriangle()
{
    if (!detail_turningOutlineInternal::Run(*this, &IntTriangleK))
        return FailBuild(IDS_TOOL_BUILD_FAILED);
    return TOOL_BUILD_OK;
}

// Shares IntRhombicLowerAA with BuildDefaultRhombicC.
int CToolIntZeza::BuildStyleLRhombicC()
{
    if (!detail_turningOutlineInternal::Run(*this, &IntRhombicLowerAA))
        return FailBuild(IDS_TOOL_BUILD_FAILED);
    return TOOL_BUILD_OK;
}

int CToolIntZeza::BuildStyleLRhombicDV()
{
    if (!detail_turningOutlineInternal::Run(*this, &IntRhombicLowerAA06))
        return FailBuild(IDS_TOOL_BUILD_FAILED);
    return TOOL_BUILD_OK;
}

int CToolIntZeza::BuildStyleLTriangle()
{
    if (!detail_turningOutlineInternal::Run(*this, &IntTriangle))
        return FailBuild(IDS_TOOL_BUILD_FAILED);
    return TOOL_BUILD_OK;
}

// Shares IntTrigon with the default trigon.
int CToolIntZeza::BuildStyleLTrigon()
{
    if (!detail_turningOutlineInternal::Run(*this, &IntTrigon))
        return FailBuild(IDS_TOOL_BUILD_FAILED);
    return TOOL_BUILD_OK;
}

// Styles Q and U both fall back on the rhombic construction of the DV inserts.
int CToolIntZeza::BuildStyleQRhombic()
{
    if (!detail_turningOutlineInternal::Run(*this, &IntRhombicLowerAA06))
        return FailBuild(IDS_TOOL_BUILD_FAILED);
    return TOOL_BUILD_OK;
}

int CToolIntZeza::BuildStyleURhombic()
{
    if (!detail_turningOutlineInternal::Run(*this, &IntRhombicLowerAA06))
        return FailBuild(IDS_TOOL_BUILD_FAILED);
    return TOOL_BUILD_OK;
}

int CToolIntZeza::BuildStyleUTriangle()
{
    if (!detail_turningOutlineInternal::Run(*this, &IntTriangleU))
        return FailBuild(IDS_TOOL_BUILD_FAILED);
    return TOOL_BUILD_OK;
}

int CToolIntZeza::BuildDefaultRhombicC()
{
    if (!detail_turningOutlineInternal::Run(*this, &IntRhombicLowerAA))
        return FailBuild(IDS_TOOL_BUILD_FAILED);
    return TOOL_BUILD_OK;
}

int CToolIntZeza::BuildDefaultRhombicDV()
{
    if (!detail_turningOutlineInternal::Run(*this, &IntRhombicLowerAA06))
        return FailBuild(IDS_TOOL_BUILD_FAILED);
    return TOOL_BUILD_OK;
}

// Even a round insert needs a cutting edge length above 0 here, since BuildBar checks it for every
// builder.
int CToolIntZeza::BuildDefaultRound()
{
    if (!detail_turningOutlineInternal::Run(*this, &IntRound))
        return FailBuild(IDS_TOOL_BUILD_FAILED);
    return TOOL_BUILD_OK;
}

int CToolIntZeza::BuildDefaultSquare()
{
    if (!detail_turningOutlineInternal::Run(*this, &IntSquare))
        return FailBuild(IDS_TOOL_BUILD_FAILED);
    return TOOL_BUILD_OK;
}

int CToolIntZeza::BuildDefaultTriangle()
{
    if (!detail_turningOutlineInternal::Run(*this, &IntTriangle))
        return FailBuild(IDS_TOOL_BUILD_FAILED);
    return TOOL_BUILD_OK;
}

int CToolIntZeza::BuildDefaultTrigon()
{
    if (!detail_turningOutlineInternal::Run(*this, &IntTrigon))
        return FailBuild(IDS_TOOL_BUILD_FAILED);
    return TOOL_BUILD_OK;
}

// The back boring builders take the other Run overload, which adds the tip distance from the end.
// Each has a construction of its own, shared with no other builder.
int CToolBackBore::BuildRhombicC()
{
    if (!detail_turningOutlineInternal::Run(*this, &BackBoreRhombicC))
        return FailBuild(IDS_TOOL_BUILD_FAILED);
    return TOOL_BUILD_OK;
}

int CToolBackBore::BuildRhombicDV()
{
    if (!detail_turningOutlineInternal::Run(*this, &BackBoreRhombicDV))
        return FailBuild(IDS_TOOL_BUILD_FAILED);
    return TOOL_BUILD_OK;
}

int CToolBackBore::BuildSquare()
{
    if (!detail_turningOutlineInternal::Run(*this, &BackBoreSquare))
        return FailBuild(IDS_TOOL_BUILD_FAILED);
    return TOOL_BUILD_OK;
}

int CToolBackBore::BuildTriangle()
{
    if (!detail_turningOutlineInternal::Run(*this, &BackBoreTriangle))
        return FailBuild(IDS_TOOL_BUILD_FAILED);
    return TOOL_BUILD_OK;
}

int CToolBackBore::BuildTrigon()
{
    if (!detail_turningOutlineInternal::Run(*this, &BackBoreTrigon))
        return FailBuild(IDS_TOOL_BUILD_FAILED);
    return TOOL_BUILD_OK;
}

// Subject to the same edge length check as the other shapes, although the insert is round.
int CToolBackBore::BuildRound()
{
    if (!detail_turningOutlineInternal::Run(*this, &BackBoreRound))
        return FailBuild(IDS_TOOL_BUILD_FAILED);
    return TOOL_BUILD_OK;
}

int CToolBackBore::BuildOutline()
{
    strBuildMessage.clear();
    int status = TOOL_BUILD_OK;
    // Shapes 1 and 5 share one construction. A code outside 0 to 6 runs no builder and leaves the
    // status at TOOL_BUILD_OK.
    switch (nInsertShape) {
    case 0: status = BuildRhombicC(); break;
    case 1:
    case 5: status = BuildRhombicDV(); break;
    case 2: status = BuildRound(); break;
    case 3: status = BuildSquare(); break;
    case 4: status = BuildTriangle(); break;
    case 6: status = BuildTrigon(); break;
    default: break;
    }
    // The tool's own hand against the hand set for this use.
    if (iToolHand != CToolData::iToolHand)
        MirrorBarForRightHand();
    // With hands of 0 and 1, the mirror in BuildBar and the one above combine so that the tool's
    // own hand decides. Own 1 and base 1 mirror once, in BuildBar; own 1 and base 0 once, here;
    // own 0 and base 1 twice; own 0 and base 0 never.
    return status;
}
