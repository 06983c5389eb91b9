// PLACEHOLDER -- TO BE REPLACED by the turning outline builder files
// (TurningOutline*.cpp). Until they exist, every turning outline builder
// below reports "not built": it adds nothing to the outline and leaves the
// reference point as it was. Delete this file when the real builders land.
#include "tools/model/turning/CToolBackBore.h"
#include "tools/model/turning/CToolExtGroove.h"
#include "tools/model/turning/CToolExtThread.h"
#include "tools/model/turning/CToolExtZeza.h"
#include "tools/model/turning/CToolFaceGroove.h"
#include "tools/model/turning/CToolIntGroove.h"
#include "tools/model/turning/CToolIntThread.h"
#include "tools/model/turning/CToolIntZeza.h"

// Hands back the status of FailBuild without reading any of the tool's values, so the result is
// the same for every tool. A member function can have only one definition in a program, so this
// body and the one in TurningOutlineExternal.cpp cannot be linked together.
int CToolExtZeza::BuildNeutralRhombic()
{
    return FailBuild(IDS_TOOL_BUILD_FAILED);
}

int CToolExtZeza::BuildNeutralSquare()
{
    return FailBuild(IDS_TOOL_BUILD_FAILED);
}

// The round insert is refused like the rest; no cutting length or nose radius is looked at.
int CToolExtZeza::BuildNeutralRound()
{
    return FailBuild(IDS_TOOL_BUILD_FAILED);
}

int CToolExtZeza::BuildNeutralTrigon()
{
    return FailBuild(IDS_TOOL_BUILD_FAILED);
}

int CToolExtZeza::BuildNeutralTriangle()
{
    return FailBuild(IDS_TOOL_BUILD_FAILED);
}

// From here on come the styles that depend on the tool's hand. No hand is read and no mirror is
// applied, since there is no outline to flip.
int CToolExtZeza::BuildStyleARhombic()
{
    return FailBuild(IDS_TOOL_BUILD_FAILED);
}

int CToolExtZeza::BuildStyleARound()
{
    return FailBuild(IDS_TOOL_BUILD_FAILED);
}

int CToolExtZeza::BuildStyleATriangle()
{
    return FailBuild(IDS_TOOL_BUILD_FAILED);
}

int CToolExtZeza::BuildStyleBRhombic()
{
    return FailBuild(IDS_TOOL_BUILD_FAILED);
}

int CToolExtZeza::BuildStyleBSquare()
{
    return FailBuild(IDS_TOOL_BUILD_FAILED);
}

int CToolExtZeza::BuildStyleBTriangle()
{
    return FailBuild(IDS_TOOL_BUILD_FAILED);
}

// Carries the same message id as every other builder here, so the id alone does not tell which
// style was asked for.
int CToolExtZeza::BuildStyleC()
{
    return FailBuild(IDS_TOOL_BUILD_FAILED);
}

int CToolExtZeza::BuildStyleDRound()
{
    return FailBuild(IDS_TOOL_BUILD_FAILED);
}

int CToolExtZeza::BuildStyleDSquare()
{
    return FailBuild(IDS_TOOL_BUILD_FAILED);
}

int CToolExtZeza::BuildStyleDTriangle()
{
    return FailBuild(IDS_TOOL_BUILD_FAILED);
}

int CToolExtZeza::BuildStyleE()
{
    return FailBuild(IDS_TOOL_BUILD_FAILED);
}

// No rotation takes place either: dRotationAngle is not read, and dTipX and dTipY keep their
// values.
int CToolExtZeza::BuildStyleFRhombic()
{
    return FailBuild(IDS_TOOL_BUILD_FAILED);
}

int CToolExtZeza::BuildStyleFTriangle()
{
    return FailBuild(IDS_TOOL_BUILD_FAILED);
}

int CToolExtZeza::BuildStyleGRhombic()
{
    return FailBuild(IDS_TOOL_BUILD_FAILED);
}

int CToolExtZeza::BuildStyleGRound()
{
    return FailBuild(IDS_TOOL_BUILD_FAILED);
}

int CToolExtZeza::BuildStyleGTriangle()
{
    return FailBuild(IDS_TOOL_BUILD_FAILED);
}

int CToolExtZeza::BuildStyleHRhombic()
{
    return FailBuild(IDS_TOOL_BUILD_FAILED);
}

int CToolExtZeza::BuildStyleJRhombic()
{
    return FailBuild(IDS_TOOL_BUILD_FAILED);
}

int CToolExtZeza::BuildStyleKRhombic()
{
    return FailBuild(IDS_TOOL_BUILD_FAILED);
}

// Callers must go by the returned status; an outline already in the tool stays in place and is no
// sign of success.
int CToolExtZeza::BuildStyleKSquare()
{
    return FailBuild(IDS_TOOL_BUILD_FAILED);
}

int CToolExtZeza::BuildStyleNRhombic()
{
    return FailBuild(IDS_TOOL_BUILD_FAILED);
}

int CToolExtZeza::BuildStyleNTriangle()
{
    return FailBuild(IDS_TOOL_BUILD_FAILED);
}

int CToolExtZeza::BuildStyleQRhombic()
{
    return FailBuild(IDS_TOOL_BUILD_FAILED);
}

int CToolExtZeza::BuildStyleRRhombic()
{
    return FailBuild(IDS_TOOL_BUILD_FAILED);
}

int CToolExtZeza::BuildStyleRSquare()
{
    return FailBuild(IDS_TOOL_BUILD_FAILED);
}

int CToolExtZeza::BuildStyleRTriangle()
{
    return FailBuild(IDS_TOOL_BUILD_FAILED);
}

// Fails even though the matching construction in TurningOutlineExternal.cpp would accept a round
// insert with no cutting length.
int CToolExtZeza::BuildStyleSRound()
{
    return FailBuild(IDS_TOOL_BUILD_FAILED);
}

int CToolExtZeza::BuildStyleTSquare()
{
    return FailBuild(IDS_TOOL_BUILD_FAILED);
}

int CToolExtZeza::BuildStyleTTriangle()
{
    return FailBuild(IDS_TOOL_BUILD_FAILED);
}

int CToolExtZeza::BuildStyleURhombic()
{
    return FailBuild(IDS_TOOL_BUILD_FAILED);
}

int CToolExtZeza::BuildStyleVRhombic()
{
    return FailBuild(IDS_TOOL_BUILD_FAILED);
}

// The default shapes offer no fallback: they fail in the same way as the lettered styles.
int CToolExtZeza::BuildDefaultRhombic()
{
    return FailBuild(IDS_TOOL_BUILD_FAILED);
}

int CToolExtZeza::BuildDefaultRound()
{
    return FailBuild(IDS_TOOL_BUILD_FAILED);
}

int CToolExtZeza::BuildDefaultSquare()
{
    return FailBuild(IDS_TOOL_BUILD_FAILED);
}

int CToolExtZeza::BuildDefaultTriangle()
{
    return FailBuild(IDS_TOOL_BUILD_FAILED);
}

int CToolExtZeza::BuildDefaultTrigon()
{
    return FailBuild(IDS_TOOL_BUILD_FAILED);
}

// First of the internal turning tool's builders, whose working counterparts are in
// TurningOutlineInternal.cpp. The bar's dimensions and the insert shape are not read.
int CToolIntZeza::BuildStyleFRhombicC()
{
    return FailBuild(IDS_TOOL_BUILD_FAILED);
}

int CToolIntZeza::BuildStyleFRhombicDV()
{
    return FailBuild(IDS_TOOL_BUILD_FAILED);
}

int CToolIntZeza::BuildStyleFTriangle()
{
    return FailBuild(IDS_TOOL_BUILD_FAILED);
}

int CToolIntZeza::BuildStyleJRhombic()
{
    return FailBuild(IDS_TOOL_BUILD_FAILED);
}

int CToolIntZeza::BuildStyleKRhombic()
{
    return FailBuild(IDS_TOOL_BUILD_FAILED);
}

int CToolIntZeza::BuildStyleKSquare()
{
    return FailBuild(IDS_TOOL_BUILD_FAILED);
}

// Styles K and U have triangle constructions of their own in TurningOutlineInternal.cpp; here all
// triangles end alike.
int CToolIntZeza::BuildStyleKTriangle()
{
    return FailBuild(IDS_TOOL_BUILD_FAILED);
}

int CToolIntZeza::BuildStyleLRhombicC()
{
    return FailBuild(IDS_TOOL_BUILD_FAILED);
}

int CToolIntZeza::BuildStyleLRhombicDV()
{
    return FailBuild(IDS_TOOL_BUILD_FAILED);
}

int CToolIntZeza::BuildStyleLTriangle()
{
    return FailBuild(IDS_TOOL_BUILD_FAILED);
}

int CToolIntZeza::BuildStyleLTrigon()
{
    return FailBuild(IDS_TOOL_BUILD_FAILED);
}

int CToolIntZeza::BuildStyleQRhombic()
{
    return FailBuild(IDS_TOOL_BUILD_FAILED);
}

int CToolIntZeza::BuildStyleURhombic()
{
    return FailBuild(IDS_TOOL_BUILD_FAILED);
}

int CToolIntZeza::BuildStyleUTriangle()
{
    return FailBuild(IDS_TOOL_BUILD_FAILED);
}

// The C and DV inserts keep separate entry points, so a caller's choice between them works the
// same with either set of definitions.
int CToolIntZeza::BuildDefaultRhombicC()
{
    return FailBuild(IDS_TOOL_BUILD_FAILED);
}

int CToolIntZeza::BuildDefaultRhombicDV()
{
    return FailBuild(IDS_TOOL_BUILD_FAILED);
}

int CToolIntZeza::BuildDefaultRound()
{
    return FailBuild(IDS_TOOL_BUILD_FAILED);
}

int CToolIntZeza::BuildDefaultSquare()
{
    return FailBuild(IDS_TOOL_BUILD_FAILED);
}

int CToolIntZeza::BuildDefaultTriangle()
{
    return FailBuild(IDS_TOOL_BUILD_FAILED);
}

int CToolIntZeza::BuildDefaultTrigon()
{
    return FailBuild(IDS_TOOL_BUILD_FAILED);
}

// First of the back boring tool's builders by shape. BuildOutline below does not go through them,
// so they matter only to code that calls them directly.
int CToolBackBore::BuildRhombicC()
{
    return FailBuild(IDS_TOOL_BUILD_FAILED);
}

int CToolBackBore::BuildRhombicDV()
{
    return FailBuild(IDS_TOOL_BUILD_FAILED);
}

int CToolBackBore::BuildRound()
{
    return FailBuild(IDS_TOOL_BUILD_FAILED);
}

int CToolBackBore::BuildSquare()
{
    return FailBuild(IDS_TOOL_BUILD_FAILED);
}

int CToolBackBore::BuildTriangle()
{
    return FailBuild(IDS_TOOL_BUILD_FAILED);
}

int CToolBackBore::BuildTrigon()
{
    return FailBuild(IDS_TOOL_BUILD_FAILED);
}

// The hand builders of the external groove are likewise bypassed by that tool's BuildOutline
// below.
int CToolExtGroove::BuildLeftHand()
{
    return FailBuild(IDS_TOOL_BUILD_FAILED);
}

int CToolExtGroove::BuildRightHand()
{
    return FailBuild(IDS_TOOL_BUILD_FAILED);
}

// Fails whatever the hand, with no mirror, and the same holds for the left face.
int CToolFaceGroove::BuildRightFace()
{
    return FailBuild(IDS_TOOL_BUILD_FAILED);
}

int CToolFaceGroove::BuildLeftFace()
{
    return FailBuild(IDS_TOOL_BUILD_FAILED);
}

int CToolBackBore::BuildOutline()
{
    return FailBuild(IDS_TOOL_BUILD_FAILED);
}

// The hand and the turret position are not consulted, so no mirror can reach an outline left from
// before.
int CToolExtGroove::BuildOutline()
{
    return FailBuild(IDS_TOOL_BUILD_FAILED);
}

// The tip offset is not read, and neither of the two mirrors for hand and turret takes place.
int CToolIntGroove::BuildOutline()
{
    return FailBuild(IDS_TOOL_BUILD_FAILED);
}

// Does not look at iToolDirection, so both faces give the same failure.
int CToolFaceGroove::BuildOutline()
{
    return FailBuild(IDS_TOOL_BUILD_FAILED);
}

// Unlike the dispatch in TurningOutlineBlade.cpp, this does not clear strBuildMessage itself
// before calling FailBuild.
int CToolExtThread::BuildOutline()
{
    return FailBuild(IDS_TOOL_BUILD_FAILED);
}

// Ends the set with the internal thread tool: no thread values are gathered, and the bar is not
// mirrored for hand 1.
int CToolIntThread::BuildOutline()
{
    return FailBuild(IDS_TOOL_BUILD_FAILED);
}
