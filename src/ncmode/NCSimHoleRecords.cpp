// The drilling cycle records of an interpreted program: one hole operation
// per cycle record, with one hole point and the cycle's words.
#include <cmath>
#include <memory>

#include "geometry/drawing/CEntityList.h"
#include "geometry/entities/CTavEntity.h"
#include "machining/framework/operations/CMachiningData.h"
#include "machining/holes/CMachHoleMachining.h"
#include "machining/framework/operations/COperationList.h"
#include "ncmode/CNCSimFile.h"
#include "ncmode/NCHoleOperations.h"
#include "platform/base/MessageService.h"
#include "tools/model/CToolData.h"
#include "tools/model/rotating/CToolTap.h"

namespace detail_NCSimHoleRecords {
constexpr double kUndefined = simrec::kUndefined;
double Defined(double v) { return v == kUndefined ? 0.0 : v; }
constexpr double kMaxRepetitions = 9999.0;
}  // namespace detail_NCSimHoleRecords

void CNCSimFile::ReadDrillingWord(const simrec::Record& r)
{
    switch (r.code) {
    case 181: m_dFinalDepth = r.value; break;
    case 182:
        m_dSafeHeight = r.value;
        m_bSafeHeightGiven = 1;
        break;
    case 183: m_dDrillFeed = r.value; break;
    case 184: m_dPeckDepth = r.value; break;
    case 185: m_dDwell = r.value; break;
    case 186: m_dLateralShift = r.value; break;
    case 187: TakeCount(r, "number of repetitions", detail_NCSimHoleRecords::kMaxRepetitions, m_nRepetitions); break;
    default: break;
    }
}

rxyzcoord_record CNCSimFile::MirrorPoint(rxyzcoord_record p) const
{
    if (m_nMirrorXOn == 1)
        p.y = 2.0 * m_dMirrorX - p.y;
    if (m_nMirrorYOn == 1)
        p.x = 2.0 * m_dMirrorY - p.x;
    return p;
}

void CNCSimFile::ReadMirror(const simrec::Record& r)
{
    switch (r.code) {
    case 64: m_nMirrorXOn = r.position.incremental[0]; m_dMirrorX = r.position.xyz[0]; break;
    case 66: m_nMirrorYOn = r.position.incremental[1]; m_dMirrorY = r.position.xyz[1]; break;
    case 65: m_nMirrorXOn = 0; m_dMirrorX = 0.0; break;
    case 67: m_nMirrorYOn = 0; m_dMirrorY = 0.0; break;
    default: break;
    }
}

void CNCSimFile::AddHolePoint(const rxyzcoord_record& p)
{
    CEntityList& drawing = *m_pTarget->drawing;
    CTavEntity* pattern = drawing.AddPointPattern(rxyzcoord_record{p.x, p.y, 0.0}, 0.0, 0);
    if (pattern == nullptr)
        return;
    m_holePointIds.push_back(pattern->GetId());
    if (m_pTarget->readerPatternIds != nullptr)
        m_pTarget->readerPatternIds->push_back(pattern->GetId());
}

void CNCSimFile::ReadHoleCycleStart(const simrec::Record& r)
{
    if (m_nHolePending == 1) {
        SetHoleParameters();
        CompleteHoleOperation();
    }
    m_nActiveCycle = r.code;
    // The lathe's holes run along Z, the reader's first coordinate.
    m_dInitialLevel = m_current.x;
    m_nIncrementalDepth = r.depthReference;
    if (r.code == 156 || r.code == 157) {
        if (m_pCurrentTool == nullptr) {
            platform::ShowMessageId(40861, platform::MB_OK | platform::MB_ICONEXCLAMATION);
        } else {
            const int hand = r.code == 156 ? 0 : 1;
            if (auto* tap = dynamic_cast<CToolTap*>(m_pCurrentTool))
                tap->nHand = hand;
            else
                platform::DoMessageBox("Invalid tool for tapping operation", platform::MB_OK);
        }
    }
    std::unique_ptr<CMachHoleMachining> operation = CreateHoleOperation(r.code);
    if (!operation)
        return;
    operation->SetNCLine(r.line);
    m_nLastLine = r.line;
    m_pendingHole = std::move(operation);
    m_nHolePending = 1;
    if (r.positionFlag == 0) {
        m_current = MirrorPoint(m_current);
        AddHolePoint(m_current);
        m_current = MirrorPoint(m_current);
    }
}

void CNCSimFile::SetHoleParameters()
{
    using detail_NCSimHoleRecords::Defined;
    if (!m_pendingHole)
        return;
    if (m_pCurrentTool == nullptr) {
        platform::ShowMessageId(40861, platform::MB_OK | platform::MB_ICONEXCLAMATION);
        return;
    }
    // G83 without a peck depth drills to the bottom in one feed, as a plain
    // drilling does; a deep drilling without pecks would make no toolpath.
    if (m_nActiveCycle == 153 && !(Defined(m_dPeckDepth) > 0.0)) {
        std::unique_ptr<CMachHoleMachining> drill = CreateHoleOperation(151);
        drill->SetNCLine(m_pendingHole->GetNCLine());
        m_pendingHole = std::move(drill);
        m_nActiveCycle = 151;
    }
    // A cycle without its R word starts where the control starts it: at the
    // level the tool stood on when the cycle came.
    const double safeHeight = m_bSafeHeightGiven != 0 ? m_dSafeHeight : Defined(m_dInitialLevel);
    NCHoleValues v;
    v.returnLevel = m_nReturnToSafeHeight == 1 ? safeHeight : Defined(m_dInitialLevel);
    // The tool's height correction is taken as 0: the reference is the safe height.
    v.referenceLevel = safeHeight;
    const double finalDepth = Defined(m_dFinalDepth);
    v.depth = m_nIncrementalDepth == 1 ? std::fabs(finalDepth) : v.referenceLevel - finalDepth;
    v.feed = m_dDrillFeed != simrec::kUndefined ? m_dDrillFeed : Defined(m_dFeed);
    v.peckDepth = Defined(m_dPeckDepth);
    v.dwell = m_dDwell;
    v.lateralShift = Defined(m_dLateralShift);
    v.inch = m_nInchMode;
    SetHoleValues(*m_pendingHole, m_nActiveCycle, v);
}

void CNCSimFile::CompleteHoleOperation()
{
    std::unique_ptr<CMachHoleMachining> operation = std::move(m_pendingHole);
    if (operation && m_pCurrentTool != nullptr) {
        if (m_nHolePending == 1) {
            if (m_holePointIds.empty())
                AddHolePoint(m_current);
            SetHolePoints(*operation, m_holePointIds, *m_pTarget->drawing);
        }
        operation->AssignToolNumber(m_pCurrentTool->nToolNumber);
        operation->SetToolNumber(m_pCurrentTool->nToolNumber);
        // The program's spindle speed turns the tool: the operation takes the
        // cutting speed that gives that speed with its tool, so that its feeds
        // take the program's time.
        const double diameter = m_pCurrentTool->GetDiameter();
        if (m_nConstantCuttingSpeed != 1 && m_dLastSpindleSpeed > 0.0 && diameter > 0.0)
            operation->m_dCuttingSpeed =
                m_dLastSpindleSpeed * 3.141592653 * diameter / (m_nInchMode != 0 ? 12.0 : 1000.0);
        CToolpathContext context;
        context.tool = m_pCurrentTool;
        context.workSetUp = m_pTarget->workSetUp;
        context.drawing = m_pTarget->drawing;
        context.mode = 4;
        context.flag = 0;
        operation->GenerateToolpath(context);
        m_pTarget->operations->InsertOperation(std::move(operation), COperationList::APPEND);
    }
    m_holePointIds.clear();
    ClearHoleState();
}

void CNCSimFile::ClearHoleState()
{
    m_dFinalDepth = 0.0;
    m_dSafeHeight = 0.0;
    m_bSafeHeightGiven = 0;
    // The motion feed stays: the cycles and motions after the hole go on
    // with the feed the program set.
    m_dDrillFeed = simrec::kUndefined;
    m_dPeckDepth = 0.0;
    m_dDwell = 0.0;
    m_dLateralShift = 0.0;
    m_dInitialLevel = simrec::kUndefined;
    m_nHolePending = 0;
    m_nActiveCycle = 0;
    m_nReturnToSafeHeight = 0;
    m_nIncrementalDepth = 1;
}

void CNCSimFile::ReadCannedCycleCancel(const simrec::Record& r)
{
    AddLineComment(r.line, "Line number");
    if (m_nHolePending == 1) {
        SetHoleParameters();
        CompleteHoleOperation();
    } else {
        ClearHoleState();
    }
}

void CNCSimFile::FaceGrooveToPeckDrill()
{
    m_pendingHole.reset();
    m_holePointIds.clear();
    std::unique_ptr<CMachHoleMachining> operation = CreateHoleOperation(152);
    m_dInitialLevel = m_current.x;
    m_dFinalDepth = m_dEndZ;
    m_nActiveCycle = 152;
    if (!operation) {
        ClearHoleState();
        return;
    }
    operation->SetNCLine(m_nCycleLine);
    m_nLastLine = m_nCycleLine;
    const double finalDepth = m_dEndZ == simrec::kUndefined ? m_current.x : m_dEndZ;
    SetPeckDrillValues(*operation, m_dGrooveDepthOfCut, m_dRetractAmount, m_current.x,
                       m_current.x - finalDepth);
    // The cycle's F word is the pecks' feed.
    operation->m_dFeedRate = detail_NCSimHoleRecords::Defined(m_dFeed);
    m_pendingHole = std::move(operation);
    m_nHolePending = 1;
    CompleteHoleOperation();
}
