// The turning cycle records of an interpreted program: the cycle's words
// are collected into the reader's state and its profile into the cycle
// contour; the end of the cycle builds one operation.
#include <cmath>

#include "geometry/math/MathCore.h"
#include "machining/framework/operations/COperationList.h"
#include "ncmode/CNCSimFile.h"
#include "ncmode/NCCycleOperations.h"
#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"
#include "tools/model/CToolData.h"
#include "tools/model/form/CToolForm.h"
#include "tools/model/turning/CToolThread.h"
#include "tools/model/ToolClasses.h"
#include "machining/framework/kinds/OperationKind.h"
#include "machining/turning/TurningCommands.h"

namespace detail_NCSimCycleRecords {

constexpr double kUndefined = simrec::kUndefined;
// The counts of the cycle words: the number of cuts drives the passes of a
// cycle; the repetitive count also stands for the six-digit P word of a
// threading cycle.
constexpr double kMaxCuts = 9999.0;
constexpr double kMaxRepetitiveCount = 999999.0;

CToolData* BaseTool(CToolData* tool)
{
    if (tool != nullptr && tool->GetToolClass() == toolclass::kForm)
        return static_cast<CToolForm*>(tool)->GetBaseTool();
    return tool;
}

void Message(unsigned id) { platform::ShowMessageId(id, platform::MB_OK | platform::MB_ICONEXCLAMATION); }
void Message(const std::string& text) { platform::DoMessageBox(text, platform::MB_OK | platform::MB_ICONEXCLAMATION); }

bool IsSingleBlockCycle(int code) { return code >= 201 && code <= 206; }

}  // namespace detail_NCSimCycleRecords

void CNCSimFile::ReadTurningCycleStart(const simrec::Record& r)
{
    m_nCycleLine = r.payload == simrec::Payload::Count ? r.count : r.line;
    m_nLastLine = m_nCycleLine;
    m_lastPoint = rxyzcoord_record{m_current.x, m_current.y, 0.0};
    m_nCollecting = 1;
    m_nActiveCycle = r.code;
    // The compensation in force when the cycle starts (G41 or G42 on the
    // approach) is the cycle's: the control runs the cycle's passes on the
    // compensated path.
    m_nCycleCompensation = m_nCompensation;
    if (r.code == 211 || r.code == 212) {
        m_nWidthGiven = 0;
        m_nGrooveEndsGiven = 0;
    }
}

void CNCSimFile::ReadTurningWord(const simrec::Record& r)
{
    const double v = r.value;
    bool setsLines = false;
    switch (r.code) {
    case 251: case 262: m_dEndX = v; setsLines = true; break;
    case 252: case 263: m_dEndZ = v; setsLines = true; break;
    case 253: case 264: m_dTaper = v; setsLines = true; break;
    // Signed as the control takes it: the roughing cycles shift their
    // profile by it along X (less than 0 in a bore); the other cycles take
    // its size.
    case 256: m_dFinishX = v * 0.5; setsLines = true; break;
    case 257: m_dFinishZ = v; setsLines = true; break;
    case 258: case 265: m_dDepthOfCut = v; setsLines = true; break;
    case 259:
        if (!TakeCount(r, "number of cuts", detail_NCSimCycleRecords::kMaxCuts, m_nNumberOfCuts))
            return;
        setsLines = true;
        break;
    case 260: m_dReliefX = v; break;
    case 261: m_dReliefZ = v; break;
    case 266: m_dFirstCutDepth = v; break;
    case 267: m_dThreadPitch = v; break;
    case 268: m_dToolNoseAngle = v; break;
    case 269:
        if (!TakeCount(r, "repetitive count", detail_NCSimCycleRecords::kMaxRepetitiveCount, m_nRepetitiveCount))
            return;
        break;
    case 271: m_dMinimumCuttingDepth = v; break;
    case 272: m_dFinishX = v; break;
    case 273:
        m_dEndX = ResolveCoordinate(r.position.xyz[0], r.position.incremental[0], 2.0 * m_current.y);
        if (r.position.xyz[0] != simrec::kUndefined)
            m_nGrooveEndsGiven |= kGrooveXGiven;
        break;
    case 274:
        m_dEndZ = ResolveCoordinate(r.position.xyz[2], r.position.incremental[2], m_current.x);
        if (r.position.xyz[2] != simrec::kUndefined)
            m_nGrooveEndsGiven |= kGrooveZGiven;
        m_nCycleLine = r.line;
        m_nLastLine = r.line;
        break;
    case 275: m_dWidthOfCut = v; m_nWidthGiven = 1; break;
    case 276: m_dGrooveDepthOfCut = v; break;
    case 277: m_dRetractAmount = v; break;
    case 106:
        m_dEndX = 2.0 * m_current.y + (v == simrec::kUndefined ? 0.0 : v);
        m_nGrooveEndsGiven |= kGrooveXGiven;
        break;
    case 108:
        m_dEndZ = m_current.x + (v == simrec::kUndefined ? 0.0 : v);
        m_nGrooveEndsGiven |= kGrooveZGiven;
        break;
    default: return;
    }
    m_nCycleWordsGiven = 1;
    if (setsLines) {
        m_nCycleLine = r.line;
        m_nLastLine = r.line;
    }
}

void CNCSimFile::EndTurningCycle(const simrec::Record& r)
{
    if (IsAxialPeck()) {
        // The hole is the block of the cycle's end words, not the block
        // after it that ends the cycle.
        if (m_nCycleLine < 0)
            m_nCycleLine = r.line;
        FaceGrooveToPeckDrill();
    } else if (m_nCollecting != 0) {
        m_nFirstPoint = 1;
        // A cycle record without any word (a block of a comment, N or S word
        // inside a modal single-block cycle) repeats no pass.
        const bool repeatOnly = detail_NCSimCycleRecords::IsSingleBlockCycle(m_nActiveCycle) &&
                                m_nCycleWordsGiven == 0;
        if (m_pCurrentTool == nullptr && !repeatOnly)
            detail_NCSimCycleRecords::Message("Tool not specified");
        else if (!repeatOnly)
            BuildTurningOperation();
    }
    ClearCycleState();
}

bool CNCSimFile::IsAxialPeck() const
{
    using detail_NCSimCycleRecords::kUndefined;
    if ((m_nActiveCycle != 211 && m_nActiveCycle != 212) || m_nCollecting == 0 ||
        (m_nGrooveEndsGiven & kGrooveZGiven) == 0 || m_dEndZ == kUndefined)
        return false;
    // A grooving cycle that moves along the axis only pecks a hole: with no
    // X end, or the X it stands at (X0 on the axis). Off the axis a grooving
    // tool cuts a face groove of its width there; anything else drills.
    const double g = GetGeometryTolerance();
    const double startDiameter = 2.0 * m_current.y;
    if ((m_nGrooveEndsGiven & kGrooveXGiven) != 0 && std::fabs(m_dEndX - startDiameter) > g)
        return false;
    if (std::fabs(m_current.y) <= g)
        return true;
    const CToolData* tool = detail_NCSimCycleRecords::BaseTool(m_pCurrentTool);
    const int cls = tool != nullptr ? tool->GetToolClass() : 0;
    return cls != toolclass::kFaceGroove && cls != toolclass::kExternalGroove && cls != toolclass::kInternalGroove;
}

void CNCSimFile::ClearCycleState()
{
    m_nActiveCycle = -1;
    m_nCollecting = 0;
    m_nCycleLine = -1;
    m_dTaper = 0.0;
    m_dFinishX = 0.0;
    m_dFinishZ = 0.0;
    m_dDepthOfCut = simrec::kUndefined;
    m_nCycleCompensation = 2;
    m_nNumberOfCuts = 0;
    m_cycleContour.RemoveAllMembers();
    m_cycleContourLines.clear();
    m_nLeadLine = -1;
    m_dWidthOfCut = 0.0;
    m_dGrooveDepthOfCut = 0.0;
    m_dRetractAmount = 0.0;
    m_dReliefX = 0.0;
    m_dReliefZ = 0.0;
    m_nRepetitiveCount = 0;
    m_nWidthGiven = 0;
    m_nRepetitions = 1;
    m_nCycleWordsGiven = 0;
}

void CNCSimFile::InsertCycleOperation(std::unique_ptr<CMachiningData> operation)
{
    operation->SetStartPosition(m_current);
    operation->SetCurrentPosition(m_current);
    CToolpathContext context;
    context.tool = m_pCurrentTool;
    context.workSetUp = m_pTarget->workSetUp;
    context.drawing = m_pTarget->drawing;
    context.mode = 4;
    context.flag = 1;
    operation->GenerateToolpath(context);
    operation->AssignToolNumber(m_pCurrentTool->nToolNumber);
    operation->SetToolNumber(m_pCurrentTool->nToolNumber);
    operation->SetNCLine(m_nCycleLine);
    m_pTarget->operations->InsertOperation(std::move(operation), COperationList::APPEND);
}

void CNCSimFile::BuildTurningOperation()
{
    switch (m_nActiveCycle) {
    case 207: case 208: BuildContourOperation(); return;
    case 210: case 213: BuildAlongPartOperation(); return;
    case 203: case 206: case 209: BuildThreadOperation(); return;
    case 201: case 202: case 204: case 205: BuildSinglePassOperation(); return;
    case 211: case 212: BuildGrooveOperation(); return;
    default: return;
    }
}

void CNCSimFile::BuildContourOperation()
{
    const double g = GetGeometryTolerance();
    const bool facing = m_nActiveCycle == 208;
    if (m_dDepthOfCut == simrec::kUndefined || m_dDepthOfCut < g) {
        detail_NCSimCycleRecords::Message(facing ? 40863u : 40862u);
        return;
    }
    auto op = std::make_unique<CNCMachContourZeza>();
    op->m_nOperationType = facing ? CMachContourZeza::CONTOUR_FACE : CMachContourZeza::CONTOUR_TURN;
    op->m_dDepthOfCut = m_dDepthOfCut;
    op->m_cycleStart = rxyzcoord_record{m_current.x, m_current.y, 0.0};
    op->m_dRoughFeedRate = m_dFeed == simrec::kUndefined ? 0.0 : m_dFeed;
    op->m_dFinishFeedRate = op->m_dRoughFeedRate;
    op->m_dFinishAllowanceX = std::fabs(m_dFinishX);
    op->m_dFinishAllowanceZ = m_dFinishZ;
    op->m_programShift = rxyzcoord_record{m_dFinishZ, m_dFinishX, 0.0};
    if (m_dRetractAmount == 0.0)
        m_dRetractAmount = std::sqrt(m_dReliefX * m_dReliefX + m_dReliefZ * m_dReliefZ);
    op->m_dRetractDistance = m_dRetractAmount;
    op->m_nEndOfCutMotion = 1;
    op->m_nNoseRadiusCompensation = m_nCycleCompensation;
    op->m_nProcess = 5;
    if (facing)
        m_cycleContour.GetMemberList().ReverseChain();
    op->SetContour(m_cycleContour);
    op->SetName(facing ? "Contour face" : "Contour turn");
    InsertCycleOperation(std::move(op));
}

void CNCSimFile::BuildAlongPartOperation()
{
    const double g = GetGeometryTolerance();
    if (m_nNumberOfCuts == 0 || m_nActiveCycle == 213 || m_nNumberOfCuts < g)
        m_nNumberOfCuts = 1;
    auto op = std::make_unique<CNCMachAlongPart>();
    op->m_dTotalRelief = m_dReliefX > m_dReliefZ ? m_dReliefX : m_dReliefZ;
    op->m_nNumberOfCuts = m_nNumberOfCuts;
    op->m_dDepthOfCut = op->m_dTotalRelief / m_nNumberOfCuts;
    op->m_cycleStart = rxyzcoord_record{m_current.x, m_current.y, 0.0};
    op->m_dRoughFeedRate = m_dFeed == simrec::kUndefined ? 0.0 : m_dFeed;
    op->m_dFinishFeedRate = op->m_dRoughFeedRate;
    op->m_dFinishAllowanceX = std::fabs(m_dFinishX);
    op->m_dFinishAllowanceZ = m_dFinishZ;
    op->m_nNoseRadiusCompensation = m_nCycleCompensation;
    // The blocks as the program has them, each with its line, before the
    // profile is cleaned and turned for the cut.
    if (m_cycleContourLines.size() == static_cast<std::size_t>(m_cycleContour.GetMemberCount()))
        op->SetContourBlocks(m_cycleContour, m_cycleContourLines, m_nLeadLine);
    m_cycleContour.GetMemberList().RemoveDegenerateEntities();
    op->m_nOperationType = op->SelectCommand(m_pCurrentTool, m_cycleContour, m_nToolOffsetTip);
    if (op->m_nOperationType == opkind::kContourFaceAlongPart)
        m_cycleContour.GetMemberList().ReverseChain();
    op->SetContour(m_cycleContour);
    op->SetName(m_nActiveCycle == 213 ? "Finishing cycle" : "Multi pass cycle");
    InsertCycleOperation(std::move(op));
}

void CNCSimFile::BuildSinglePassOperation()
{
    auto op = std::make_unique<CNCMachSinglePass>();
    const bool face = m_nActiveCycle == 202 || m_nActiveCycle == 205;
    op->m_nOperationType = face ? CNCMachSinglePass::FINISH_FACE : CNCMachSinglePass::FINISH_TURN;
    op->m_cycleStart = rxyzcoord_record{m_current.x, m_current.y, 0.0};
    op->m_dEndX = m_dEndX == simrec::kUndefined ? m_current.y : m_dEndX * 0.5;
    op->m_dEndZ = m_dEndZ == simrec::kUndefined ? m_current.x : m_dEndZ;
    op->m_dTaper = m_dTaper;
    op->m_dRoughFeedRate = m_dFeed == simrec::kUndefined ? 0.0 : m_dFeed;
    op->SetName(face ? "Finish face" : "Finish turn");
    InsertCycleOperation(std::move(op));
}

void CNCSimFile::BuildThreadOperation()
{
    using detail_NCSimCycleRecords::Message;
    CToolData* tool = detail_NCSimCycleRecords::BaseTool(m_pCurrentTool);
    auto* thread = dynamic_cast<CToolThread*>(tool);
    const int cls = tool != nullptr ? tool->GetToolClass() : 0;
    if (thread == nullptr || (!toolclass::IsThreading(cls))) {
        Message("Invalid tool for threading operation");
        return;
    }
    if (m_nActiveCycle == 203 || m_nActiveCycle == 206) {
        m_dThreadPitch = m_dFeed == simrec::kUndefined ? 0.0 : m_dFeed;
        m_dDepthOfCut = m_dFirstCutDepth = thread->dMinDepthOfCut;
    } else {
        thread->dMinDepthOfCut = m_dMinimumCuttingDepth;
        if (m_dFirstCutDepth == simrec::kUndefined)
            m_dFirstCutDepth = m_dDepthOfCut;
    }
    const double g = GetGeometryTolerance();
    if (m_dDepthOfCut == simrec::kUndefined || m_dDepthOfCut < g) {
        Message(40862u);
        return;
    }
    if (m_dThreadPitch < g) {
        Message(40865u);
        return;
    }
    // A first cut of 0 cannot divide the depth into passes.
    if (m_dFirstCutDepth == simrec::kUndefined || m_dFirstCutDepth < g) {
        Message("First cut depth not specified in threading cycle.");
        return;
    }
    auto op = std::make_unique<CNCMachThread>();
    const double endX = m_dEndX == simrec::kUndefined ? 2.0 * m_current.y : m_dEndX;
    op->dSafeApproach = std::fabs(m_current.y - (endX * 0.5 + m_dDepthOfCut));
    op->dThreadPitch = m_dThreadPitch;
    op->dThreadDepth = m_dDepthOfCut;
    op->nNumberOfStarts = 1;
    const double ratio = (m_dDepthOfCut - std::fabs(m_dFinishX)) / m_dFirstCutDepth;
    const double passes = ratio * ratio;
    // At least one pass, also when the allowance leaves no depth.
    op->nCuttingPasses = passes >= 1.0 && passes < 1e6 ? static_cast<int>(passes) : 1;
    op->nIdlePasses = m_nRepetitiveCount;
    op->dFinishAllowance = std::fabs(m_dFinishX);
    op->dFirstCutDepth = m_dFirstCutDepth;
    op->dFeed = m_dFeed == simrec::kUndefined ? 0.0 : m_dFeed;
    op->nThreadHand = tool->GetHand();
    const double endZ = m_dEndZ == simrec::kUndefined ? m_current.x : m_dEndZ;
    const double crest = cls == toolclass::kExternalThread ? endX * 0.5 + m_dDepthOfCut : endX * 0.5 - m_dDepthOfCut;
    op->SetThreadGeometry(rxyzcoord_record{endZ, crest, 0.0}, m_dTaper, m_current.x);
    op->SetName("Threading");
    InsertCycleOperation(std::move(op));
    m_dFirstCutDepth = simrec::kUndefined;
}

void CNCSimFile::BuildGrooveOperation()
{
    using detail_NCSimCycleRecords::Message;
    CToolData* tool = detail_NCSimCycleRecords::BaseTool(m_pCurrentTool);
    const int cls = tool != nullptr ? tool->GetToolClass() : 0;
    if (cls != toolclass::kFaceGroove && cls != toolclass::kExternalGroove && cls != toolclass::kInternalGroove) {
        Message("Invalid tool for grooving operation");
        return;
    }
    const double w = tool->GetTipWidth();
    // An insert of no width cannot give the step across.
    if (!(w > 1e-09)) {
        Message("The grooving tool has no insert width.");
        return;
    }
    const double g = GetGeometryTolerance();
    if (m_dWidthOfCut < g) {
        Message(40866u);
        m_dWidthOfCut = w;
    }
    m_dWidthOfCut = m_dWidthOfCut / w;
    auto op = std::make_unique<CNCMachGroove>();
    op->dWidthOfCut = m_dWidthOfCut;
    const double endX = m_dEndX == simrec::kUndefined ? m_current.y : m_dEndX * 0.5;
    if (m_dGrooveDepthOfCut < g) {
        Message(40867u);
        m_dGrooveDepthOfCut =
            cls == toolclass::kFaceGroove ? std::fabs(m_current.x - (m_dEndZ == simrec::kUndefined ? m_current.x : m_dEndZ))
                      : std::fabs(m_current.y - endX);
    }
    double endZ = m_dEndZ;
    if (endZ == simrec::kUndefined) {
        // A plunge where the tool stands: the insert's own width, on the
        // side its reference corner gives (radial); a face groove is as wide.
        op->m_nPlungeOnly = 1;
        endZ = cls == toolclass::kFaceGroove ? m_current.x - w : m_current.x;
    }
    if (op->BuildGrooveContours(rxyzcoord_record{m_current.x, m_current.y, 0.0}, endZ, endX, m_pCurrentTool) == 0)
        return;
    // The outline must form a groove (a cycle without depth forms none); its
    // kind is the one recognised, and its ends stand for the picks.
    const int kind = AnalyseGrooveContour(op->GetOutline());
    if (kind < 0) {
        Message(40482u);
        return;
    }
    op->nGrooveType = kind;
    op->GetOutline().GetStartPoint(op->ptFirstPick);
    op->GetOutline().GetEndPoint(op->ptSecondPick);
    op->SetName("Grooving");
    op->dFinishAllowance = std::fabs(m_dFinishX);
    op->dDepthOfCut = m_dGrooveDepthOfCut;
    // Every plunge pecks, the first one too, by the cycle's depth of cut.
    op->bPeckingRequired = 1;
    op->bFirstPlungePecking = 1;
    op->dFirstPlungePeckDepth = m_dGrooveDepthOfCut;
    op->dFirstPlungeFeedFactor = 1.0;
    // The cycle's dwell is in seconds.
    op->dDwellAtBottom = m_dDwell == simrec::kUndefined ? 0.0 : m_dDwell;
    op->dDwellUnit = 0.0;
    op->dRoughFeed = m_dFeed == simrec::kUndefined ? 0.0 : m_dFeed;
    op->dFinishFeed = op->dRoughFeed;
    op->dRoughCuttingSpeed = 0.0;
    op->dFinishCuttingSpeed = 0.0;
    op->SetConstantCuttingSpeed(0);
    op->SetLimitingSpindleSpeed(0.0);
    // The retract between lateral cuts, as both the two-way method and the
    // other methods keep it.
    op->dRetractDistance = m_dRetractAmount;
    op->dLateralRetract = m_dRetractAmount;
    op->dClearanceZLeft = m_current.x;
    op->dSafeApproach = 0.0;
    op->nProcess = 0;
    op->nCuttingMethod = 0;
    op->nApproachMode = 0;
    op->nRetractPosition = 0;
    op->bStartAfterFirstWidth = 0;
    op->bSkipLastPlunge = 0;
    op->SetDoNotOutputAsCycle(0);
    op->bToolRadiusAtEntryExit = 0;
    InsertCycleOperation(std::move(op));
}
