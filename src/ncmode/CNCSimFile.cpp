#include "ncmode/CNCSimFile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <filesystem>

#include "geometry/drawing/CEntityList.h"
#include "geometry/entities/CTavEntity.h"
#include "geometry/math/MathCore.h"
#include "machining/framework/cl/CLDrawState.h"
#include "machining/framework/operations/CMachiningData.h"
#include "machining/framework/operations/COperationList.h"
#include "machining/framework/operations/SimulationToolMotions.h"
#include "machining/holes/CMachHoleMachining.h"
#include "machining/motions/CSMComments.h"
#include "machining/motions/CSingleMotion.h"
#include "ncmode/CNCMotionSpan.h"
#include "ncmode/CSyntaxStatus.h"
#include "ncrecords/CRecordStream.h"
#include "ncrecords/RecordSource.h"
#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"
#include "tools/model/CToolData.h"
#include "tools/model/ToolClasses.h"
#include "tools/model/form/CToolForm.h"
#include "tools/model/turning/CToolGrooving.h"

namespace detail_CNCSimFile {
constexpr double kUndefined = simrec::kUndefined;
constexpr int kProgramToolBase = 500;
// Records of one run: the simulation's progress moves run by run.
constexpr int kSpanRecords = 4096;
}  // namespace detail_CNCSimFile

int CNCSimFile::s_nCompensationUsed = 0;

CNCSimFile::CNCSimFile() { Reset(); }

CNCSimFile::~CNCSimFile() = default;

void CNCSimFile::Reset()
{
    using detail_CNCSimFile::kUndefined;
    m_current = rxyzcoord_record{100.0, 100.0, 100.0};
    m_nSpindleDirection = 1;
    m_nInchMode = 0;
    m_nCompensation = 2;
    m_nActiveCycle = 0;
    m_dFinalDepth = kUndefined;
    m_dSafeHeight = 0.0;
    m_bSafeHeightGiven = 0;
    m_dFeed = kUndefined;
    m_dDrillFeed = kUndefined;
    m_dPeckDepth = kUndefined;
    m_dDwell = 0.0;
    m_dLateralShift = kUndefined;
    m_dInitialLevel = kUndefined;
    m_nRepetitions = 1;
    m_nReturnToSafeHeight = 0;
    m_nIncrementalDepth = 1;
    m_dEndX = kUndefined;
    m_dEndZ = kUndefined;
    m_dTaper = 0.0;
    m_dFinishX = 0.0;
    m_dFinishZ = 0.0;
    m_dDepthOfCut = kUndefined;
    m_nNumberOfCuts = -1;
    m_dFirstCutDepth = kUndefined;
    m_dThreadPitch = 0.0;
    m_dToolNoseAngle = 0.0;
    m_nRepetitiveCount = 0;
    m_dMinimumCuttingDepth = 0.0;
    m_dReliefX = 0.0;
    m_dReliefZ = 0.0;
    m_dWidthOfCut = 0.0;
    m_nWidthGiven = 0;
    m_dGrooveDepthOfCut = 0.0;
    m_dRetractAmount = 0.0;
    m_nCycleCompensation = 2;
    m_nCycleWordsGiven = 0;
    m_nFeedMode = 0;
    m_dLastSpindleSpeed = 0.0;
    m_dSpindleLimit = 0.0;
    m_nConstantCuttingSpeed = 0;
    m_nToolCount = 128;
    m_nDiameterOffsetCount = 128;
    m_nLengthOffsetCount = 128;
    m_nToolOffsetTip = 0;
    m_dToolOffsetValue = 0.0;
    m_nLastLine = -1;
    m_nMirrorXOn = 0;
    m_nMirrorYOn = 0;
    m_dMirrorX = 0.0;
    m_dMirrorY = 0.0;
    m_nAssignmentNeeded = 0;
    m_pCurrentTool = nullptr;
    m_pendingHole.reset();
    m_nHolePending = 0;
    m_nCollecting = 0;
    m_nFirstPoint = 1;
    m_dRadiusFactor = 0.5;
}

bool ProposeBlankFromExtents(const rxyzcoord_record& min, const rxyzcoord_record& max,
                             NCBlankProposal& blank)
{
    if (!(max.x > min.x))
        return false;
    const double radius = std::max(std::fabs(min.y), std::fabs(max.y));
    if (!(radius > 0.0))
        return false;
    blank.diameter = 2.0 * radius;
    blank.length = max.x - min.x;
    blank.startZ = max.x;
    return true;
}

namespace detail_CNCSimFile {

// The start values of the extents; a toolpath never reaches them.
constexpr double kExtentStart = 9999.9999;

// A grooving blade's edge reaches its width past the corner its toolpath
// moves: a radial blade along Z, towards +Z from its "Left" corner and
// towards -Z from its "Right" one; a face blade across the face, away from
// the axis from its "Smaller dia." corner and towards it from its "Larger
// dia." one. Other tools cut where their toolpath runs.
void GrowByBlade(const CToolData* tool, rxyzcoord_record& lo, rxyzcoord_record& hi)
{
    if (tool != nullptr && tool->GetToolClass() == toolclass::kForm)
        tool = static_cast<const CToolForm*>(tool)->GetBaseTool();
    const auto* blade = dynamic_cast<const CToolGrooving*>(tool);
    if (blade == nullptr || !toolclass::IsGrooving(blade->GetToolClass()) || !(blade->dToolTipWidth > 0.0))
        return;
    const double w = blade->dToolTipWidth;
    if (blade->GetToolClass() != toolclass::kFaceGroove) {
        if (blade->nReferenceCorner == 0)
            hi.x += w;
        else
            lo.x -= w;
        return;
    }
    // A toolpath below the axis is a mirrored one: away from the axis is down.
    const bool awayFromAxis = blade->nReferenceCorner == 1;
    const bool belowAxis = hi.y <= 0.0 && lo.y < 0.0;
    if (awayFromAxis != belowAxis)
        hi.y += w;
    else
        lo.y -= w;
}

}  // namespace detail_CNCSimFile

void CNCSimFile::ProposeBlank(COperationList& list, const CNCSimTarget& target, CNCSimHost& host)
{
    using detail_CNCSimFile::kExtentStart;
    rxyzcoord_record lo{kExtentStart, kExtentStart, kExtentStart};
    rxyzcoord_record hi{-kExtentStart, -kExtentStart, -kExtentStart};
    CLDrawState state;
    state.currentPosition = rxyzcoord_record{target.initialZ, target.initialX * 0.5, 0.0};
    // Item by item, so that what a grooving blade cuts beside its toolpath
    // is held too; the rapids hold nothing (only the cutting motions do).
    const CToolData* tool = nullptr;
    for (const auto& item : list.GetSequence()) {
        if (COperationList::IsOperation(*item) || COperationList::IsMotionOfType(*item, COperationList::MOTION_TOOL))
            tool = list.GetToolOfOperation(item->GetId(), item.get());
        rxyzcoord_record itemLo{kExtentStart, kExtentStart, kExtentStart};
        rxyzcoord_record itemHi{-kExtentStart, -kExtentStart, -kExtentStart};
        item->AccumulateExtents(itemLo, itemHi, state);
        if (!(itemHi.x >= itemLo.x))
            continue;
        detail_CNCSimFile::GrowByBlade(tool, itemLo, itemHi);
        lo = rxyzcoord_record{std::min(lo.x, itemLo.x), std::min(lo.y, itemLo.y), std::min(lo.z, itemLo.z)};
        hi = rxyzcoord_record{std::max(hi.x, itemHi.x), std::max(hi.y, itemHi.y), std::max(hi.z, itemHi.z)};
    }
    NCBlankProposal blank;
    if (ProposeBlankFromExtents(lo, hi, blank))
        host.ProposeBlank(blank);
}

double CNCSimFile::ResolveCoordinate(double value, int mode, double current)
{
    const bool undefined = value == detail_CNCSimFile::kUndefined;
    if (mode == 0)
        return undefined ? current : value;
    if (mode == 1)
        return undefined ? current : current + value;
    return value;
}

int CNCSimFile::ReadSimulationFile(const std::string& workingFolder, CNCSimTarget& target,
                                   CNCSimHost& host, CSyntaxStatus& status)
{
    SetGeometryTolerance(0.0001);
    // The file stays open, not in memory: the runs read their records from it.
    std::shared_ptr<const simrec::RecordSource> source;
    if (!workingFolder.empty())
        source = simrec::RecordSource::OpenFile((std::filesystem::path(workingFolder) / "NCProgram.sim").string());
    if (!source) {
        platform::DoMessageBox(platform::LoadString(40868), platform::MB_OK | platform::MB_ICONEXCLAMATION);
        return 0;
    }
    return ReadRecords(source, target, host, status);
}

int CNCSimFile::ReadSimulationBytes(const std::vector<unsigned char>& bytes, CNCSimTarget& target,
                                    CNCSimHost& host, CSyntaxStatus& status)
{
    return ReadRecords(simrec::RecordSource::FromBytes(bytes), target, host, status);
}

int CNCSimFile::ReadRecords(const std::shared_ptr<const simrec::RecordSource>& source, CNCSimTarget& target,
                            CNCSimHost& host, CSyntaxStatus& status)
{
    using detail_CNCSimFile::kProgramToolBase;
    SetGeometryTolerance(0.0001);
    if (target.operations == nullptr || target.drawing == nullptr || target.workSetUp == nullptr)
        return 0;
    m_pTarget = &target;
    m_pHost = &host;
    m_pStatus = &status;
    if (status.m_nErrorCount < 0)
        status.m_nErrorCount = 0;
    if (status.m_nWarningCount < 0)
        status.m_nWarningCount = 0;
    COperationList& list = *target.operations;
    // The previous reading's items and its copies of tools go; the library
    // tools the assignments name stay.
    while (list.GetLastOperation() != nullptr)
        list.DeleteOperation(list.GetLastOperation()->GetId());
    if (target.diameterFactor != nullptr)
        *target.diameterFactor = 2.0;
    auto& tools = list.GetTools();
    for (auto it = tools.begin(); it != tools.end();)
        it = (*it && (*it)->nToolNumber >= kProgramToolBase) ? tools.erase(it) : it + 1;
    if (target.readerPatternIds != nullptr) {
        for (int id : *target.readerPatternIds)
            if (CTavEntity* pattern = target.drawing->FindById(id))
                pattern->SetDeleted(1);
        target.readerPatternIds->clear();
    }
    m_cycleContour.RemoveAllMembers();
    m_cycleContourLines.clear();
    m_nLeadLine = -1;
    Reset();
    m_nAssignmentNeeded = 0;
    m_nReadFailed = 0;

    simrec::CRecordStream reader(source, simrec::CRecordReader::File::Program);
    m_pReader = &reader;
    m_source = target.motionSpans ? source : nullptr;
    m_pOpenSpan = nullptr;
    ReadToolAndOffsetSection();
    if (m_nAssignmentNeeded == 1 && m_nReadFailed == 0) {
        if (!host.AssignTools()) {
            m_pReader = nullptr;
            return 0;
        }
        host.MarkModified();
    }
    if (m_nReadFailed == 0)
        ReadMainSection();
    m_pReader = nullptr;
    CloseSpan();
    m_source.reset();
    // A cycle or hole left open by a file that stopped early builds nothing.
    m_pendingHole.reset();

    ValidateToolMotions(list, *target.workSetUp, *target.drawing, 0, 4,
                        [&host](int validated, int total) { return host.ValidationProgress(validated, total); });
    ProposeBlank(list, target, host);
    if (status.m_nErrorCount < 1)
        return 1;
    platform::DoMessageBox("Errors encountered during toolpath calculation. \nInterpretation stopped",
                           platform::MB_OK | platform::MB_ICONEXCLAMATION);
    // Only what this reading made goes: the sequence and the copies of tools.
    while (list.GetLastOperation() != nullptr)
        list.DeleteOperation(list.GetLastOperation()->GetId());
    for (auto it = tools.begin(); it != tools.end();)
        it = (*it && (*it)->nToolNumber >= kProgramToolBase) ? tools.erase(it) : it + 1;
    return 0;
}

namespace detail_CNCSimFile {

// Reads the next record; false at the end of the file. A record that cannot
// be read is reported once, with the byte where it starts.
bool NextRecord(simrec::CRecordStream& reader, simrec::Record& r, int& failed, CNCSimFile& file)
{
    const std::size_t at = reader.Offset();
    const auto status = reader.Next(r);
    if (status == simrec::CRecordReader::Status::Record)
        return true;
    if (failed == 0) {
        failed = 1;
        std::string why;
        if (status == simrec::CRecordReader::Status::End)
            why = "ends without its end record";
        else if (status == simrec::CRecordReader::Status::UnknownCode)
            why = "holds the unknown code " + std::to_string(r.code);
        else
            why = "ends inside the record of code " + std::to_string(r.code);
        file.ReportError(0, "NCProgram.sim " + why + " at byte " + std::to_string(at) +
                                "; the program was not read completely");
    }
    return false;
}

}  // namespace detail_CNCSimFile

void CNCSimFile::ReadMainSection()
{
    simrec::Record r;
    m_nRecordOffset = m_pReader->Offset();
    while (detail_CNCSimFile::NextRecord(*m_pReader, r, m_nReadFailed, *this)) {
        if (r.code == simrec::kEndOfFile)
            return;
        FollowSpan(r);
        Dispatch(r);
        if (m_pOpenSpan != nullptr) {
            m_pOpenSpan->CountRecord();
            m_pOpenSpan->SetEnd(m_pReader->Offset());
        }
        if (m_nReadFailed != 0)
            return;
        m_nRecordOffset = m_pReader->Offset();
    }
}

bool CNCSimFile::TakeCount(const simrec::Record& r, const char* what, double limit, int& count)
{
    if (std::isfinite(r.value) && std::fabs(r.value) < limit + 1.0) {
        count = static_cast<int>(r.value);
        if (std::abs(count) <= limit)
            return true;
    }
    char value[32];
    std::snprintf(value, sizeof value, "%g", r.value);
    char bound[32];
    std::snprintf(bound, sizeof bound, "%.0f", limit);
    ReportError(r.line, std::string("NCProgram.sim holds the ") + what + " " + value + " in the record of code " +
                            std::to_string(r.code) + " at byte " + std::to_string(m_nRecordOffset) +
                            ", beyond " + bound + "; the program was not read completely");
    m_nReadFailed = 1;
    return false;
}

void CNCSimFile::Dispatch(const simrec::Record& r)
{
    const int code = r.code;
    switch (code) {
    case 1: ReadRapidMotion(r); return;
    case 2: ReadFeedMotion(r); return;
    case 3: case 4: ReadCircularMotion(r); return;
    case 6: case 7: ReadUnits(r); return;
    case 8: case 9: AddLineComment(r.line, "Line number"); return;
    case 10: case 11: case 12: ReadCompensation(r); return;
    case 13: case 14: ReadFeedMode(r); return;
    case 15: ReadCannedCycleCancel(r); return;
    case 16: ReadLocalCoordinates(r); return;
    case 24: m_nConstantCuttingSpeed = 1; return;
    case 25: m_nConstantCuttingSpeed = 0; return;
    case 26: m_dSpindleLimit = r.value; return;
    case 29: m_nReturnToSafeHeight = 0; return;
    case 30: m_nReturnToSafeHeight = 1; return;
    case 32: ReadReferenceReturn(r); return;
    case 54: case 55: case 56: ReadSpindleFunction(r); return;
    case 64: case 65: case 66: case 67: ReadMirror(r); return;
    case 106: case 108: ReadTurningWord(r); return;
    case 113: case 114: ReadFeedRate(r); return;
    case 117: ReadSpindleSpeed(r); return;
    case 118: ReadToolNumber(r); return;
    case 122: ReadLengthOffset(r); return;
    case 123: ReadDiameterOffset(r); return;
    case 124: ReadToolOffset(r); return;
    case 125: ReadTableRotation(r); return;
    case simrec::kComment: ReadComment(r); return;
    case simrec::kEndOfCycle: EndTurningCycle(r); return;
    default: break;
    }
    if (code >= 18 && code <= 23) {
        ReadWorkCoordinates(r);
    } else if ((code >= 51 && code <= 53) || (code >= 57 && code <= 63)) {
        ReadMiscCode(r);
    } else if ((code >= 151 && code <= 157) || (code >= 159 && code <= 161)) {
        ReadHoleCycleStart(r);
    } else if (code >= 181 && code <= 187) {
        ReadDrillingWord(r);
    } else if (code >= 201 && code <= 213) {
        ReadTurningCycleStart(r);
    } else if ((code >= 251 && code <= 253) || (code >= 256 && code <= 269) || code == 271 ||
               code == 272 || (code >= 273 && code <= 277)) {
        ReadTurningWord(r);
    }
    // Every other code (dwell, cancel of work coordinates, back spot facing,
    // chamfering amount, incremental Y, dwell word) is read and skipped.
}

bool CNCSimFile::SpanEligible(const simrec::Record& r) const
{
    // Cycles, holes and compensation read the records around them: their
    // records stay items of their own.
    if (m_nCollecting != 0 || m_nHolePending != 0 || m_pendingHole || m_nActiveCycle != 0 || m_nCompensation != 2)
        return false;
    const int code = r.code;
    // An arc with a Y word leaves the plane the run keeps its end in.
    if ((code == 3 || code == 4) && r.arc.xyz[1] != simrec::kUndefined)
        return false;
    // Motions, line comments, feed mode, modal words, the reference return,
    // M codes (not the spindle's, which change the tool), feed, speed,
    // length offset and comments: what they read is the run's start state.
    return (code >= 1 && code <= 4) || code == 8 || code == 9 || code == 13 || code == 14 || code == 24 ||
           code == 25 || code == 26 || code == 29 || code == 30 || code == 32 || (code >= 51 && code <= 53) ||
           (code >= 57 && code <= 63) || code == 113 || code == 114 || code == 117 || code == 122 ||
           code == simrec::kComment;
}

CNCSpanStart CNCSimFile::SpanStart() const
{
    CNCSpanStart s;
    s.current = m_current;
    s.spindleDirection = m_nSpindleDirection;
    s.inchMode = m_nInchMode;
    s.compensation = m_nCompensation;
    s.feed = m_dFeed;
    s.drillFeed = m_dDrillFeed;
    s.feedMode = m_nFeedMode;
    s.lastSpindleSpeed = m_dLastSpindleSpeed;
    s.spindleLimit = m_dSpindleLimit;
    s.constantCuttingSpeed = m_nConstantCuttingSpeed;
    s.returnToSafeHeight = m_nReturnToSafeHeight;
    s.lastLine = m_nLastLine;
    s.radiusFactor = m_dRadiusFactor;
    s.toolNumber = m_pCurrentTool != nullptr ? m_pCurrentTool->nToolNumber : 0;
    s.geometryTolerance = GetGeometryTolerance();
    s.initialX = m_pTarget->initialX;
    s.initialZ = m_pTarget->initialZ;
    return s;
}

void CNCSimFile::FollowSpan(const simrec::Record& r)
{
    if (!m_source || m_pReplay != nullptr || !SpanEligible(r)) {
        CloseSpan();
        return;
    }
    COperationList& list = *m_pTarget->operations;
    const bool goesOn = m_pOpenSpan != nullptr && list.GetLastOperation() == m_pOpenSpan &&
                        m_pOpenSpan->RecordCount() < detail_CNCSimFile::kSpanRecords;
    // An arc goes on from the run's last motion; its start is not known
    // before the run has one.
    const bool arc = r.code == 3 || r.code == 4;
    if (arc && !(goesOn && m_pOpenSpan->HasMotion())) {
        CloseSpan();
        return;
    }
    if (goesOn)
        return;
    CloseSpan();
    auto span = std::make_unique<CNCMotionSpan>(m_source, m_nRecordOffset, SpanStart());
    if (m_pCurrentTool != nullptr)
        span->AssignToolNumber(m_pCurrentTool->nToolNumber);
    span->SetNCBlockNumber(r.line);
    m_pOpenSpan = span.get();
    list.InsertOperation(std::move(span), COperationList::APPEND);
}

void CNCSimFile::CloseSpan()
{
    CNCMotionSpan* span = m_pOpenSpan;
    m_pOpenSpan = nullptr;
    if (span == nullptr || span->ItemCount() != 0 || m_pTarget == nullptr || m_pTarget->operations == nullptr)
        return;
    COperationList& list = *m_pTarget->operations;
    if (list.GetLastOperation() == span)
        list.DeleteOperation(span->GetId());
}

int CNCSimFile::ReplaySpan(const CNCMotionSpan& span,
                           const std::function<bool(std::unique_ptr<CSingleMotion>)>& take)
{
    Reset();
    const CNCSpanStart& s = span.Start();
    m_current = s.current;
    m_nSpindleDirection = s.spindleDirection;
    m_nInchMode = s.inchMode;
    m_nCompensation = s.compensation;
    m_dFeed = s.feed;
    m_dDrillFeed = s.drillFeed;
    m_nFeedMode = s.feedMode;
    m_dLastSpindleSpeed = s.lastSpindleSpeed;
    m_dSpindleLimit = s.spindleLimit;
    m_nConstantCuttingSpeed = s.constantCuttingSpeed;
    m_nReturnToSafeHeight = s.returnToSafeHeight;
    m_nLastLine = s.lastLine;
    m_dRadiusFactor = s.radiusFactor;
    m_nReplayToolNumber = s.toolNumber;
    m_dReplayTolerance = s.geometryTolerance;
    CNCSimTarget target;
    target.initialX = s.initialX;
    target.initialZ = s.initialZ;
    m_pTarget = &target;
    m_pHost = nullptr;
    m_pStatus = nullptr;
    m_pReplay = &take;
    m_bReplayGoOn = true;
    simrec::CRecordStream stream(span.Source(), simrec::CRecordReader::File::Program, span.Begin());
    simrec::Record r;
    while (m_bReplayGoOn && stream.Offset() < span.End() &&
           stream.Next(r) == simrec::CRecordReader::Status::Record)
        Dispatch(r);
    m_pReplay = nullptr;
    m_pTarget = nullptr;
    return m_bReplayGoOn ? 1 : 0;
}

void CNCSimFile::AppendToOperationList(std::unique_ptr<CSingleMotion> motion, int line)
{
    // What a cycle's blocks set while its contour is read (a feed, a speed,
    // a comment) stands before the cycle's operation, which runs those
    // blocks itself: it is marked on the cycle's line, not on a contour
    // block the tool reaches only later in the cycle.
    if (m_nCollecting == 1 && m_nCycleLine >= 1)
        line = m_nCycleLine;
    if (m_pReplay != nullptr) {
        if (m_nReplayToolNumber != 0)
            motion->AssignToolNumber(m_nReplayToolNumber);
        motion->SetNCBlockNumber(line);
        motion->BuildDescription(true);
        if (m_bReplayGoOn)
            m_bReplayGoOn = (*m_pReplay)(std::move(motion));
        return;
    }
    // A record that makes an item of its own ends the run before it: the
    // run's records stop at the one before.
    CloseSpan();
    if (m_pCurrentTool != nullptr)
        motion->AssignToolNumber(m_pCurrentTool->nToolNumber);
    motion->SetNCBlockNumber(line);
    motion->BuildDescription(true);
    m_pTarget->operations->InsertOperation(std::move(motion), COperationList::APPEND);
}

void CNCSimFile::AddLineComment(int line, const std::string& text)
{
    if (line == m_nLastLine)
        return;
    if (m_pOpenSpan != nullptr) {
        m_pOpenSpan->NoteItem();
        m_nLastLine = line;
        return;
    }
    auto comment = std::make_unique<CSMComments>();
    comment->SetComment(text);
    AppendToOperationList(std::move(comment), line);
    m_nLastLine = line;
}

void CNCSimFile::ReportError(int line, const std::string& text)
{
    if (m_pStatus != nullptr)
        m_pStatus->AddError(line, text);
}
