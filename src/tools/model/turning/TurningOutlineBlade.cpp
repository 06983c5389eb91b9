// The outline dispatch and builders of the grooving and threading tools.
#include "tools/model/turning/CToolExtGroove.h"
#include "tools/model/turning/CToolExtThread.h"
#include "tools/model/turning/CToolFaceGroove.h"
#include "tools/model/turning/CToolIntGroove.h"
#include "tools/model/turning/CToolIntThread.h"
#include "tools/model/turning/OutlineBlade.h"

namespace detail_turningOutlineBlade {

// Copies the grooving fields into a plain value set, which is all a construction gets to see
// besides the kit. TO is not set here; the internal groove adds it afterwards.
CGrooveOutlineValues GrooveValues(const CToolGrooving& tool)
{
    CGrooveOutlineValues v;
    v.W = tool.dToolTipWidth;
    v.HW = tool.dShankWidth;
    v.HL = tool.dShankLength;
    v.D = tool.dEffectiveCutLength;
    v.R = tool.dToolNoseRadius;
    v.K = tool.nReferenceCorner;
    v.hand = tool.iToolHand;
    v.turret = tool.nTurretPosition;
    return v;
}

// Threading counterpart of GrooveValues. It carries no nose radius, which is why the thread builds
// pass 0.0 as the radius to Run.
CThreadOutlineValues ThreadValues(const CToolThread& tool)
{
    CThreadOutlineValues v;
    v.TA = tool.dThreadAngle;
    v.MD = tool.dMaxThreadDepth;
    v.HW = tool.dShankWidth;
    v.HL = tool.dShankLength;
    v.hand = tool.iToolHand;
    return v;
}

// Runs a construction and commits it to the tool's outline; 1 when built.
template <class Values>
int Run(CToolData& tool, const Values& v, double radius, double length,
        void (*builder)(const Values&, CTurningOutline&))
{
    // The builder draws into this local kit, and the tool's outline and dTipX/dTipY come into play
    // only at Commit, after the construction has finished.
    CTurningOutline kit(radius, length);
    builder(v, kit);
    return kit.Commit(tool.GetOutline(), tool.dTipX, tool.dTipY);
}

}  // namespace detail_turningOutlineBlade

int CToolExtGroove::BuildLeftHand()
{
    using namespace detail_turningOutlineBlade;
    const CGrooveOutlineValues v = GrooveValues(*this);
    if (!Run(*this, v, v.R, v.HL, &ExtGrooveLeftHand))
        return FailBuild(IDS_TOOL_BUILD_FAILED);
    return TOOL_BUILD_OK;
}

int CToolExtGroove::BuildRightHand()
{
    using namespace detail_turningOutlineBlade;
    const CGrooveOutlineValues v = GrooveValues(*this);
    if (!Run(*this, v, v.R, v.HL, &ExtGrooveRightHand))
        return FailBuild(IDS_TOOL_BUILD_FAILED);
    return TOOL_BUILD_OK;
}

int CToolExtGroove::BuildOutline()
{
    // Cleared before building so that a message from an earlier build cannot outlast a later
    // success.
    strBuildMessage.clear();
    int status = TOOL_BUILD_OK;
    if (iToolHand == 1)
        status = BuildRightHand();
    else if (iToolHand == 0)
        status = BuildLeftHand();
    // The turret mirror comes on top of the choice of hand: hand 1 on turret 0 runs
    // ExtGrooveRightHand and then mirrors that result.
    if (nTurretPosition == 0)
        MirrorBarForRightHand();
    return status;
}

int CToolIntGroove::BuildOutline()
{
    using namespace detail_turningOutlineBlade;
    strBuildMessage.clear();
    CGrooveOutlineValues v = GrooveValues(*this);
    // The tip offset has to be in v before Run, because the builder reads the value set and not
    // the tool.
    v.TO = dTipOffset;
    if (!Run(*this, v, v.R, v.HL, &IntGrooveOutline))
        return FailBuild(IDS_TOOL_BUILD_FAILED);
    // The two mirror tests are independent. Hand 1 on turret 0 mirrors twice, hand 1 on another
    // turret or hand 0 on turret 0 mirrors once, and hand 0 on another turret not at all.
    if (iToolHand == 1)
        MirrorBarForRightHand();
    // A right-hand bar on the front turret is drawn as built.
    if (nTurretPosition == 0)
        MirrorBarForRightHand();
    return TOOL_BUILD_OK;
}

int CToolFaceGroove::BuildRightFace()
{
    using namespace detail_turningOutlineBlade;
    const CGrooveOutlineValues v = GrooveValues(*this);
    if (!Run(*this, v, v.R, v.HL, &FaceGrooveRightFace))
        return FailBuild(IDS_TOOL_BUILD_FAILED);
    // Right and left faces mirror for opposite hands: hand 1 is flipped here, while BuildLeftFace
    // flips hand 0.
    if (iToolHand == 1)
        MirrorBarForRightHand();
    return TOOL_BUILD_OK;
}

int CToolFaceGroove::BuildLeftFace()
{
    using namespace detail_turningOutlineBlade;
    const CGrooveOutlineValues v = GrooveValues(*this);
    if (!Run(*this, v, v.R, v.HL, &FaceGrooveLeftFace))
        return FailBuild(IDS_TOOL_BUILD_FAILED);
    if (iToolHand == 0)
        MirrorBarForRightHand();
    return TOOL_BUILD_OK;
}

int CToolFaceGroove::BuildOutline()
{
    strBuildMessage.clear();
    // Any direction other than 1 counts as the left face.
    return iToolDirection == 1 ? BuildRightFace() : BuildLeftFace();
}

int CToolExtThread::BuildOutline()
{
    using namespace detail_turningOutlineBlade;
    strBuildMessage.clear();
    const CThreadOutlineValues v = ThreadValues(*this);
    if (!Run(*this, v, 0.0, v.HL, &ExtThreadOutline))
        return FailBuild(IDS_TOOL_BUILD_FAILED);
    if (nTurretPosition == 0)
        MirrorBarForRightHand();
    return TOOL_BUILD_OK;
}

int CToolIntThread::BuildOutline()
{
    using namespace detail_turningOutlineBlade;
    strBuildMessage.clear();
    CThreadOutlineValues v = ThreadValues(*this);
    v.TO = dTipOffset;
    if (!Run(*this, v, 0.0, v.HL, &IntThreadOutline))
        return FailBuild(IDS_TOOL_BUILD_FAILED);
    // Only the hand decides the mirror here; unlike the external thread tool, the turret position
    // is not consulted.
    if (iToolHand == 1)
        MirrorBarForRightHand();
    return TOOL_BUILD_OK;
}
