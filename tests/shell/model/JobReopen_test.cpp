// A job saved and read back gives every operation family the toolpath and
// the NC program it had before saving: the job is built in code as the
// commands build it, its cutter-location records and its NC program (with
// the shipped post-processor) are taken, the job file is written and read
// into fresh objects, the toolpaths are restored, and the traces and the
// program bytes are compared. The reference jobs of the closed loop make the
// same round trip after their NC program was generated.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/ReferenceJobs.h"
#include "common/TestSupport.h"
#include "geometry/contour/Contour.h"
#include "geometry/drawing/CEntityList.h"
#include "geometry/entities/CTavPoint.h"
#include "geometry/entities/RegisterEntityClasses.h"
#include "geometry/math/MathCore.h"
#include "machining/framework/cl/CLRecordTrace.h"
#include "machining/framework/operations/COperationList.h"
#include "machining/framework/operations/OperationToolpathTrace.h"
#include "machining/framework/cl/CMachineTimeData.h"
#include "machining/framework/cl/MotionState.h"
#include "machining/framework/operations/RegisterMachiningFrameworkClasses.h"
#include "machining/framework/operations/SimulationEngine.h"
#include "machining/framework/operations/SimulationInfo.h"
#include "machining/framework/operations/SimulationToolMotions.h"
#include "machining/framework/setup/CWorkSetUp.h"
#include "machining/holes/CMachBore.h"
#include "machining/holes/CMachCenterDrill.h"
#include "machining/holes/CMachCombinationHole.h"
#include "machining/holes/CMachCounterBore.h"
#include "machining/holes/CMachCounterSink.h"
#include "machining/holes/CMachDeepDrill.h"
#include "machining/holes/CMachDrill.h"
#include "machining/holes/CMachFinishBore.h"
#include "machining/holes/CMachPeckDrill.h"
#include "machining/holes/CMachReam.h"
#include "machining/holes/CMachTap.h"
#include "machining/holes/RegisterHoleClasses.h"
#include "machining/motions/CSMCircularMotion.h"
#include "machining/motions/CSMFeedMotion.h"
#include "machining/motions/CSMFeedRate.h"
#include "machining/motions/CSMRapidMotion.h"
#include "machining/motions/CSMSpindleSpeed.h"
#include "machining/motions/CSMToolOffSetNum.h"
#include "machining/motions/CSubProgramMotions.h"
#include "machining/motions/CSubprogramCall.h"
#include "machining/motions/RegisterMotionClasses.h"
#include "machining/turning/CMachContourZeza.h"
#include "machining/turning/CMachGroove.h"
#include "machining/turning/CMachMultipass.h"
#include "machining/turning/CMachParting.h"
#include "machining/turning/CMachPlainZeza.h"
#include "machining/turning/CMachSinglePass.h"
#include "machining/turning/CMachThread.h"
#include "machining/framework/commands/CommitOperation.h"
#include "machining/turning/RegisterTurningClasses.h"
#include "ncgen/engine/PostProcessor.h"
#include "ncgen/generator/CNCProgramGenerator.h"
#include "platform/base/Archive.h"
#include "platform/base/MessageService.h"
#include "job/JobFile.h"
#include "job/JobToolpaths.h"
#include "tools/model/ToolFactory.h"
#include "tools/model/rotating/CToolBore.h"
#include "tools/model/rotating/CToolCenterDrill.h"
#include "tools/model/rotating/CToolCombination.h"
#include "tools/model/rotating/CToolCounterBore.h"
#include "tools/model/rotating/CToolCountersink.h"
#include "tools/model/rotating/CToolDrill.h"
#include "tools/model/rotating/CToolReamer.h"
#include "tools/model/rotating/CToolTap.h"
#include "tools/model/turning/CToolExtGroove.h"
#include "tools/model/turning/CToolExtThread.h"
#include "tools/model/turning/CToolExtZeza.h"
#include "common/QuietSimulationHost.h"

namespace detail_jobReopenTest {

// Save writes these two values in front of the body and also passes them to SerializeBody. Read
// takes them from the bytes again, so both directions work with the same pair.
constexpr unsigned kTurnKind = 12;
constexpr int kLayout = 5;
// The operations refer to the part contour and the hole point by these ids, so a job read back can
// find them in its own drawing. They have to differ from each other and from the ids of the
// blanks.
constexpr int kPartId = 7;
constexpr int kAxisPointId = 9;

void RegisterClasses()
{
    // The initialiser of a local static runs once per process, so each fixture can call this in
    // its SetUp without registering a class twice.
    static const bool once = [] {
        RegisterEntityClasses();
        RegisterContourClasses();
        RegisterMachiningFrameworkClasses();
        RegisterTurningClasses();
        RegisterHoleClasses();
        RegisterMotionClasses();
        RegisterSetUpClasses();
        RegisterToolClasses();
        return true;
    }();
    (void)once;
}

// One job with everything that goes into its file. Operations are handed the addresses of the
// drawing and the operation list, so a Job stays where it was created and is passed by reference.
struct Job {
    CEntityList drawing;
    CWorkSetUp setUp;
    COperationList operations;
    // What the commits reported; false once one failed.
    platform::RecordingMessageService* messages = nullptr;
    bool built = true;
};

// An empty list gives an empty string, which is how GenerateNC checks that no message came up.
std::string Joined(const std::vector<std::string>& texts)
{
    std::string out;
    for (const std::string& t : texts)
        out += t + "\n";
    return out;
}

std::string Upper(std::string text)
{
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // a plain char above 127 can have.
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// Keeps the texts of the reports in their order of arrival and drops the other two arguments, so a
// test can count the failures and look for an operation's name.
struct Recorder : GenerationMessages {
    std::vector<std::string> texts;
    void Report(const std::string& text, unsigned, int) override { texts.push_back(text); }
};

// The commit needs a host to call back; without a view there is nothing to do in either call.
struct Host : COperationCommitHost {
    void Done() override {}
    void Redraw() override {}
};

// Joins n points by n - 1 lines. The condition i + 1 < size also holds for short input: with no
// point or one point the contour stays empty, whereas size() - 1 would wrap around for an empty
// list.
std::unique_ptr<CContour> Chain(const std::vector<rxyzcoord_record>& points)
{
    auto contour = std::make_unique<CContour>();
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
        contour->AppendLineFromPoints(points[i], points[i + 1]);
    return contour;
}

// A Ø45 bar and a shaft of Ø30 (chamfered, to be threaded M30x1.5) and Ø40
// with a 3 mm groove down to Ø34, 70 long; a point on the axis at the face
// for the holes. The blank is drawn as the blank command leaves it: the
// blank contour and its reserved copy.
void DrawShaft(Job& job)
{
    // The first coordinate runs along the axis and the second is the radius, so 22.5 stands for
    // the Ø45 bar. The bar reaches from 2 in front of the face to -100, which leaves 30 behind the
    // 70 long part for parting off.
    const std::vector<rxyzcoord_record> bar{{2, 0, 0}, {2, 22.5, 0}, {-100, 22.5, 0}, {-100, 0, 0}};
    auto reserved = Chain(bar);
    reserved->SetLayerId(CEntityList::LAYER_BLANK);
    // Both copies have the same shape and lie on the same layer, so the id is what tells the
    // reserved one from the blank itself.
    reserved->SetId(CEntityList::RESERVED_BLANK_ID);
    job.drawing.Append(std::move(reserved));
    auto blank = Chain(bar);
    blank->SetLayerId(CEntityList::LAYER_BLANK);
    blank->SetId(5);
    job.drawing.Append(std::move(blank));
    // In radii: the chamfer rises from 13.5 to 15 over 1.5, the Ø30 runs to -30, and the groove
    // between -45 and -48 goes down to 17, which is Ø34.
    auto part = Chain({{0, 0, 0}, {0, 13.5, 0}, {-1.5, 15, 0}, {-30, 15, 0}, {-30, 20, 0},
                       {-45, 20, 0}, {-45, 17, 0}, {-48, 17, 0}, {-48, 20, 0}, {-70, 20, 0},
                       {-70, 0, 0}});
    part->SetLayerId(CEntityList::LAYER_PART);
    part->SetId(kPartId);
    job.drawing.Append(std::move(part));
    auto point = std::make_unique<CTavPoint>(0.0, 0.0, 0.0);
    point->SetId(kAxisPointId);
    job.drawing.Append(std::move(point));
    job.setUp.m_nProgramMode = 1;
    job.setUp.m_dClearanceOd = 60.0;
    job.setUp.m_dClearanceId = 4.0;
    job.setUp.m_dClearanceZ = 5.0;
    job.setUp.SetCurrentToolPosition(50.0, 40.0, 0.0);
}

// The tool list numbers its tools; the number given.
int AddTool(Job& job, std::unique_ptr<CToolData> tool)
{
    tool->nTurretPosition = 1;
    // After release the pointer in tool is null, so the tool is reached through its number from
    // here on. The same number goes to Commit or into a tool change.
    const int number = job.operations.AddTool(tool.release());
    job.operations.FindTool(number)->strToolId = "T" + std::to_string(number);
    return number;
}

// Commits the operation with the tool of that number as the view does.
void Commit(Job& job, std::unique_ptr<CMachiningData> operation, int toolNumber)
{
    Host host;
    OperationCommitState state;
    state.operations = &job.operations;
    state.workSetUp = &job.setUp;
    state.drawing = &job.drawing;
    // The name is taken now because the operation is moved into CommitOperation below, and the
    // failure text still needs it.
    const std::string name = operation->GetName();
    // Texts of earlier commits are dropped, so a failure shows what this one reported.
    if (job.messages != nullptr)
        job.messages->clear();
    // A result of 1 means committed. Any other result marks the job as not built and records a
    // failure without stopping, so the family's remaining operations are still tried and the test
    // then skips its round trip.
    if (CommitOperation(state, host, std::move(operation), nullptr,
                        job.operations.FindTool(toolNumber)) == 1)
        return;
    job.built = false;
    ADD_FAILURE() << name << " not committed: "
                  << (job.messages != nullptr ? Joined(job.messages->texts()) : "");
}

// ---- the turning tools and operations ------------------------------------------

int TurningTool(Job& job)
{
    // Each call adds another tool, so a job with a roughing and a finishing operation has two
    // tools with numbers of their own.
    auto tool = std::make_unique<CToolExtZeza>();
    tool->dToolNoseRadius = 0.4;
    tool->dToolNoseAngle = 80.0;
    tool->dCuttingAngle = 95.0;
    tool->strISOHolderStyle = "L";
    tool->iToolHand = 0;
    return AddTool(job, std::move(tool));
}

template <class Operation>
std::unique_ptr<Operation> ContourOperation(int command, const char* name, int process)
{
    // Gives the contour-type operations one common set of values. The classes need only have
    // members of these names. Callers change what differs on the returned object, before Commit
    // takes it.
    auto op = std::make_unique<Operation>();
    op->SetName(name);
    op->m_nOperationType = command;
    op->m_nPickedContourId = kPartId;
    // Both points lie on the part contour: the start of the chamfer at the face and the front edge
    // of the groove. Between them are the chamfer, the Ø30, the shoulder and the Ø40.
    op->m_StartPoint = {0.0, 13.5, 0.0};
    op->m_EndPoint = {-45.0, 20.0, 0.0};
    op->m_dSafeApproachZ = 1.0;
    op->m_dSafeApproachX = 1.0;
    op->m_dRetractDistance = 0.5;
    op->m_dDepthOfCut = 2.0;
    op->m_dFinishAllowanceX = 0.3;
    op->m_dFinishAllowanceZ = 0.1;
    op->m_nProcess = process;
    op->m_dRoughCuttingSpeed = 200.0;
    op->m_dFinishCuttingSpeed = 240.0;
    op->m_dRoughFeedRate = 0.25;
    op->m_dFinishFeedRate = 0.1;
    op->m_nNoseRadiusCompensation = 1;
    op->m_nAreaShape = 0;
    op->m_nStartJoin = 0;
    op->m_nEndJoin = 1;
    op->m_nPlungeMotion = 1;
    op->m_nApproachMode = 0;
    op->m_nEndPosition = 1;
    op->m_nEndOfCutMotion = 1;
    op->m_nContouringCutInRoughing = 1;
    op->m_nOmitUndercuts = 1;
    op->m_dPlungeFeedFactor = 1.0;
    op->SetConstantCuttingSpeed(1);
    op->SetLimitingSpindleSpeed(3000.0);
    return op;
}

void ContourRough(Job& job)
{
    const int tool = TurningTool(job);
    Commit(job, ContourOperation<CMachContourZeza>(CMachContourZeza::CONTOUR_TURN, "Contour rough", 0), tool);
}

// The families that use this commit ContourRough first, so that the finishing cut follows a
// roughing one.
void ContourFinish(Job& job)
{
    const int tool = TurningTool(job);
    Commit(job, ContourOperation<CMachContourZeza>(CMachContourZeza::CONTOUR_TURN, "Contour finish", 1), tool);
}

void PlainTurn(Job& job)
{
    const int tool = TurningTool(job);
    auto op = ContourOperation<CMachPlainZeza>(CMachPlainZeza::PLAIN_TURN, "Plain turn", 5);
    // The contour's end points are replaced by three points that form one step: along the Ø30 from
    // -1.5 to -30, then up the shoulder from radius 15 to 20.
    op->m_StartPoint = {-1.5, 15.0, 0.0};
    op->m_EndPoint = {-30.0, 20.0, 0.0};
    op->m_CornerPoint = {-30.0, 15.0, 0.0};
    op->m_nStartOnPart = 1;
    op->m_nEndOnPart = 1;
    Commit(job, std::move(op), tool);
}

void AlongPart(Job& job)
{
    const int tool = TurningTool(job);
    auto op = ContourOperation<CMachMultipass>(CMachMultipass::CONTOUR_TURN_ALONG_PART,
                                               "Contour turn - along part", 5);
    // Overrides the shared depth of 2.0, so that the total of 3.0 is a whole multiple of the cut,
    // three times 1.0.
    op->m_dDepthOfCut = 1.0;
    op->m_dTotalDepth = 3.0;
    Commit(job, std::move(op), tool);
}

void FinishPass(Job& job)
{
    const int tool = TurningTool(job);
    auto op = ContourOperation<CMachSinglePass>(CMachSinglePass::FINISH_TURN, "Finish turn", 1);
    // The pass covers the chamfer and the Ø30 and ends at the foot of the shoulder. The allowances
    // from the shared values are set back to zero, so no material is left on the contour.
    op->m_StartPoint = {0.0, 13.5, 0.0};
    op->m_EndPoint = {-30.0, 15.0, 0.0};
    op->m_dFinishAllowanceX = 0.0;
    op->m_dFinishAllowanceZ = 0.0;
    Commit(job, std::move(op), tool);
}

void Groove(Job& job)
{
    auto tool = std::make_unique<CToolExtGroove>();
    // The tip is as wide as the groove, 48 - 45 = 3, and its corners are sharp like those of the
    // drawn groove.
    tool->dToolTipWidth = 3.0;
    tool->dToolNoseRadius = 0.0;
    tool->dEffectiveCutLength = 10.0;
    tool->nReferenceCorner = 0;
    const int number = AddTool(job, std::move(tool));
    auto op = std::make_unique<CMachGroove>();
    op->SetName("External groove");
    op->m_nPickedObjectId = kPartId;
    op->nGrooveType = CMachGroove::EXTERNAL;
    // The picks are the two upper edges of the groove on the Ø40.
    op->ptFirstPick = {-45, 20, 0};
    op->ptSecondPick = {-48, 20, 0};
    op->dSafeApproach = 1.0;
    op->dRoughFeed = 0.08;
    op->dFinishFeed = 0.05;
    op->dRoughCuttingSpeed = 100.0;
    op->dFinishCuttingSpeed = 120.0;
    op->dWidthOfCut = 0.8;
    op->nProcess = 0;
    op->nStartLocation = 0;
    op->nApproachMode = 0;
    Commit(job, std::move(op), number);
}

void Thread(Job& job)
{
    auto tool = std::make_unique<CToolExtThread>();
    tool->dThreadAngle = 60.0;
    tool->dMaxThreadDepth = 2.0;
    tool->dMinDepthOfCut = 0.0;
    tool->nSpindleDirection = 0;
    const int number = AddTool(job, std::move(tool));
    auto op = std::make_unique<CMachThread>();
    op->SetName("External thread");
    op->m_nPickedObjectId = kPartId;
    // The thread runs from the end of the chamfer to the shoulder. The pitch is that of M30x1.5,
    // and the depth of 0.92 is about 0.613 times 1.5, the usual depth of an external metric
    // thread. With the exit of -1.5 the run ends at -28.5 instead of -30.
    op->ptFirstPick = {-1.5, 15, 0};
    op->ptSecondPick = {-30, 15, 0};
    op->dThreadPitch = 1.5;
    op->dThreadDepth = 0.92;
    op->nNumberOfStarts = 1;
    op->nCuttingPasses = 5;
    op->nIdlePasses = 1;
    op->nInfeedMode = 0;
    op->dEntryDistance = 3.0;
    // No relief groove before the Ø40 shoulder: the run-out stops short of it.
    op->dExitDistance = -1.5;
    op->dSafeApproach = 1.0;
    op->nThreadHand = 1;
    op->nApproachMode = 0;
    op->dCuttingSpeed = 100.0;
    Commit(job, std::move(op), number);
}

void Parting(Job& job)
{
    auto tool = std::make_unique<CToolExtGroove>();
    tool->dToolTipWidth = 3.0;
    tool->dToolNoseRadius = 0.2;
    tool->nReferenceCorner = 1;
    const int number = AddTool(job, std::move(tool));
    auto op = std::make_unique<CMachParting>();
    op->SetName("Parting");
    // The point lies on the surface of the bar, 3 behind the end of the part at -70, which is
    // exactly the width of the tool.
    op->ptPartingPoint = {-73.0, 22.5, 0.0};
    // The diameters come from the blank in the drawing, so DrawShaft has to run before this. The
    // cast relies on the blank being the CContour that DrawShaft appended.
    op->SetDiametersFromBlank(*static_cast<CContour*>(job.drawing.GetBlankContour()),
                              op->ptPartingPoint);
    op->dSafeApproach = 2.0;
    op->dFeed = 0.1;
    op->dCuttingSpeed = 120.0;
    op->dReducedFeedRadius = 5.0;
    op->dReducedFeedFactor = 0.5;
    op->dOvershoot = 0.5;
    op->nApproachMode = 0;
    op->nRetractPosition = 0;
    op->nPartingType = 0;
    Commit(job, std::move(op), number);
}

// ---- the hole operations on the axis ----------------------------------------------

template <class Operation>
void Hole(Job& job, std::unique_ptr<CToolData> tool, const char* name,
          const std::function<void(Operation&)>& values = {})
{
    // A tool that is a CToolDrill, or derived from it, becomes a 10 mm drill with a 118 degree
    // point. For other tools the cast gives null and they keep the values they came with. This has
    // to happen before AddTool takes the tool away.
    auto* drill = dynamic_cast<CToolDrill*>(tool.get());
    if (drill != nullptr) {
        drill->dDiameter = 10.0;
        drill->dNoseAngle = 118.0;
    }
    const int number = AddTool(job, std::move(tool));
    auto op = std::make_unique<Operation>();
    op->SetName(name);
    op->m_dWorkSurfaceZ = 0.0;
    op->m_dSafeApproach = 2.0;
    op->m_dHoleDepth = 10.0;
    op->m_dCuttingSpeed = 80.0;
    op->m_dFeedRate = 0.1;
    // The hole is selected by the id of the axis point and not by its coordinates. The point must
    // therefore still be in the drawing when the toolpath is generated again after reading, which
    // the second test makes use of.
    CSelectedEntityList selected;
    selected.push_back(std::make_unique<CSelectedEntity>(kAxisPointId, 0));
    op->SetEntityLists(selected, COmittedEntityList{}, &job.drawing);
    // The family's own values are set last, so they can replace the shared ones above, and before
    // the commit that generates from them. An empty function is skipped, because calling it would
    // throw.
    if (values)
        values(*op);
    Commit(job, std::move(op), number);
}

// ---- single motions and subprograms --------------------------------------------------

void Motion(Job& job, std::unique_ptr<CSingleMotion> motion)
{
    // A single motion goes straight into the list without the commit that operations pass through.
    // The builders therefore call ValidateAllToolMotions once their motions are all in.
    job.operations.InsertOperation(std::move(motion), COperationList::APPEND);
}

void SingleMotions(Job& job)
{
    const int tool = TurningTool(job);
    // The tool change is put first, so the speed and the motions behind it belong to that tool.
    auto change = std::make_unique<CSMToolOffSetNum>();
    change->SetToolNumber(tool);
    change->SetToolPosition(3);
    Motion(job, std::move(change));
    auto speed = std::make_unique<CSMSpindleSpeed>();
    speed->SetSpeed(1200.0);
    Motion(job, std::move(speed));
    auto rapid = std::make_unique<CSMRapidMotion>();
    rapid->SetEndPoint(2.0, 12.0, 0.0, 0);
    Motion(job, std::move(rapid));
    auto feed = std::make_unique<CSMFeedMotion>();
    feed->SetEndPoint(-10.0, 12.0, 0.0, 0);
    feed->SetFeedRate(0.2);
    Motion(job, std::move(feed));
    auto arc = std::make_unique<CSMCircularMotion>();
    // The arc starts where the feed ended, at (-10, 12). Start and end both lie 4 from the centre
    // (-14, 12), and going from beside the centre to above it is a counterclockwise quarter
    // circle, as the direction says.
    arc->SetEndPoint(-14.0, 16.0, 0.0, 0);
    arc->SetCenter(-14.0, 12.0, 0.0, 0);
    arc->SetDirection(CSMCircularMotion::kCounterClockwise);
    arc->SetArcInputType(CSMCircularMotion::kCentreEndCcw);
    Motion(job, std::move(arc));
    // Done once at the end, when each motion has its predecessors in the list.
    ValidateAllToolMotions(job.operations, job.setUp, job.drawing);
}

void Subprogram(Job& job)
{
    const int tool = TurningTool(job);
    auto change = std::make_unique<CSMToolOffSetNum>();
    change->SetToolNumber(tool);
    change->SetToolPosition(3);
    Motion(job, std::move(change));
    auto sub = std::make_unique<CSubProgramMotions>("Face pass");
    auto in = std::make_unique<CSMFeedMotion>();
    // The subprogram moves in increments, so repeated calls advance. From (2, 20) one call feeds
    // to (2, 15) and retracts to (3, 20); after three calls the tool stands at (5, 20).
    in->SetEndPoint(0.0, -5.0, 0.0, CL_INCREMENTAL);
    in->SetFeedRate(0.15);
    sub->AddMotion(std::move(in));
    auto out = std::make_unique<CSMRapidMotion>();
    out->SetEndPoint(1.0, 5.0, 0.0, CL_INCREMENTAL);
    sub->AddMotion(std::move(out));
    // The subprogram has to be in the list first, since the call refers to it by the id returned
    // here.
    const int id = job.operations.AddSubProgram(std::move(sub));
    auto rapid = std::make_unique<CSMRapidMotion>();
    rapid->SetEndPoint(2.0, 20.0, 0.0, 0);
    Motion(job, std::move(rapid));
    auto call = std::make_unique<CSubprogramCall>();
    call->SetSubProgramId(id);
    call->SetNumberOfCalls(3);
    // The call itself has just an id and a count, so it is given the list that holds the
    // subprogram.
    call->SetOperationList(&job.operations);
    Motion(job, std::move(call));
    ValidateAllToolMotions(job.operations, job.setUp, job.drawing);
}

// ---- traces, NC output and the round trip ------------------------------------------------

// Every item's records, operation or single motion, in sequence order.
std::string Trace(const Job& job)
{
    std::string out;
    for (const auto& item : job.operations.GetSequence()) {
        // The heading puts id and name into the trace, so an item that was lost, renumbered,
        // renamed or moved shows up in the comparison even if the toolpaths agree.
        out += "== item " + std::to_string(item->GetId()) + " " + item->GetName() + "\n";
        // Both conditions are needed for the operation branch; anything else is traced by its
        // plain record list. The marker for an empty operation is the text that the round trip
        // test searches for.
        if (const auto* op = dynamic_cast<const CMachiningData*>(item.get());
            op != nullptr && item->GetKind() == CMachiningBase::KIND_OPERATION)
            out += op->GetMainList().IsEmpty() ? "(no toolpath)\n" : TraceOperationToolpaths(*op);
        else
            out += TraceCLRecords(item->GetMainList());
    }
    return out;
}

// The line simulation of the whole job as the view draws it: every motion
// with its kind and end points, tool changes included.
class LineSimulation : public QuietSimulationHost {
public:
    // Motions arrive in one or more batches and are appended to the same text, so the division
    // into batches does not show. Four decimals keep smaller rounding differences out of the
    // comparison.
    void DrawingHandshake(const SimulatedMotion* motions, int count) override
    {
        char line[160];
        for (const SimulatedMotion* m = motions; m != motions + count; ++m) {
            std::snprintf(line, sizeof line, "%d %.4f %.4f -> %.4f %.4f\n", m->kind, m->from.x,
                          m->from.y, m->to.x, m->to.y);
            drawn += line;
            // Whatever is not a rapid counts as a feed, which lets the test see that the
            // simulation really cut something.
            feeds += m->kind != CL_RAPID ? 1 : 0;
        }
    }
    std::string drawn;
    int feeds = 0;
};

LineSimulation Simulate(Job& job)
{
    CMachineTimeData machine;
    LineSimulation simulation;
    SimulationEngine engine{job.operations, &job.setUp, &machine, simulation};
    // State and position start afresh at the origin on each call, so the drawings made before
    // saving and after reading begin under the same conditions.
    MotionState state;
    rxyzcoord_record position{0.0, 0.0, 0.0};
    engine.SimulateOperations(position, state);
    return simulation;
}

// The NC program as the NC program command writes it with the shipped
// post-processor: the operations generated for NC output, each from the
// stock the one before left, then the generation. Nothing may be asked.
std::string GenerateNC(CEntityList& drawing, CWorkSetUp& setUp, COperationList& list,
                       const tavotest::TempDir& folder)
{
    // Messages raised from here to the return are collected in this object, and the check near the
    // end prints whichever came up.
    platform::ScopedRecordingMessages asked;
    ncgen::CPostProcessor post;
    EXPECT_TRUE(post.ReadPostFile((tavotest::BinDir() / "gpost" / "FanucLathe.gpt").string()));
    // The order matters: the marks are cleared, the motions validated and the operations generated
    // before the generator runs, because it writes the program from the toolpaths in the list.
    list.ClearSubProgramMarks();
    ValidateToolMotions(list, setUp, drawing, 0, 5);
    EXPECT_EQ(GenerateOperationsForNCOutput(list, setUp, drawing), 1);
    ncgen::CNCProgramGenerator generator;
    // The generator is given pointers, so the post-processor, the list and the set-up have to
    // outlive the call to Generate.
    generator.Attach(&post, &list, &setUp, nullptr);
    generator.SetWorkingFolder(folder.path().string());
    ncgen::ProgramNumbering numbering;
    // The file has the same name in each folder, so text taken from the name cannot make two
    // programs differ.
    numbering.programPath = (folder / "shaft.NC").string();
    generator.SetNumbering(numbering);
    EXPECT_EQ(generator.Generate(), 1);
    EXPECT_EQ(Joined(asked->texts()), "");
    return tavotest::ReadText(folder / "shaft.NC");
}

std::string GenerateNC(Job& job, const tavotest::TempDir& folder)
{
    return GenerateNC(job.drawing, job.setUp, job.operations, folder);
}

// Writes the job into memory and returns the bytes. The kind and layout come first because Read
// needs them before it can read the body.
std::vector<unsigned char> Save(CEntityList& drawing, CWorkSetUp& setUp, COperationList& list)
{
    platform::Archive ar;
    ar.WriteUInt32(kTurnKind);
    ar.WriteInt32(kLayout);
    JobFile::SerializeBody(ar, JobFileParts{setUp, drawing, list}, kTurnKind, kLayout);
    EXPECT_TRUE(ar.Ok());
    return ar.GetBuffer();
}

std::vector<unsigned char> Save(Job& job)
{
    return Save(job.drawing, job.setUp, job.operations);
}

// An archive built from bytes reads where an empty one writes, so the same SerializeBody serves
// both directions and the job is filled in place. A failed ASSERT returns from this function
// alone; the caller carries on with what was read.
void Read(std::vector<unsigned char> bytes, Job& job)
{
    platform::Archive ar(std::move(bytes));
    const unsigned kind = ar.ReadUInt32();
    const int layout = ar.ReadInt32();
    JobFile::SerializeBody(ar, JobFileParts{job.setUp, job.drawing, job.operations}, kind, layout);
    ASSERT_TRUE(ar.Ok());
}

// The name labels the failures of a family, and build adds its tools and operations to a job that
// already has the shaft drawn.
struct Family {
    const char* name;
    std::function<void(Job&)> build;
};

// A new operation family joins the round trip by getting a row here. Rows that need earlier cuts
// build them in the same job, as the finishing row does with ContourRough.
std::vector<Family> Families()
{
    return {
        {"contour rough", ContourRough},
        {"contour finish", [](Job& j) { ContourRough(j); ContourFinish(j); }},
        {"plain", PlainTurn},
        {"along part", AlongPart},
        {"finishing", FinishPass},
        {"groove", Groove},
        {"thread", Thread},
        {"parting", Parting},
        {"shaft: rough, finish, groove, thread, parting",
         [](Job& j) { ContourRough(j); ContourFinish(j); Groove(j); Thread(j); Parting(j); }},
        {"drill", [](Job& j) { Hole<CMachDrill>(j, std::make_unique<CToolDrill>(), "Drill",
                                               [](CMachDrill& o) { o.m_dToolTipDepth = 13.0; }); }},
        {"peck drill", [](Job& j) { Hole<CMachPeckDrill>(j, std::make_unique<CToolDrill>(), "Peck",
                                                   [](CMachPeckDrill& o) {
                                                       // The tip goes deeper than the hole by the drill's
                                                       // point: a radius of 5 at half of 118 degrees gives
                                                       // 5 / tan 59° = 3.0, so 10 + 3 = 13. Neither depth
                                                       // is a multiple of the 4 mm peck, so a shorter rest
                                                       // remains for the last one.
                                                       o.m_dToolTipDepth = 13.0;
                                                       o.m_dPeckDepth = 4.0;
                                                       o.m_dRetractAfterPeck = 1.0;
                                                   }); }},
        {"deep drill", [](Job& j) { Hole<CMachDeepDrill>(j, std::make_unique<CToolDrill>(), "Deep",
                                                   [](CMachDeepDrill& o) {
                                                       o.m_dToolTipDepth = 13.0;
                                                       o.m_dPeckDepth = 4.0;
                                                   }); }},
        {"bore", [](Job& j) { Hole<CMachBore>(j, std::make_unique<CToolBore>(), "Bore"); }},
        {"combination", [](Job& j) {
             // This tool is made ahead of the call because its steps must be set. The two step
             // lengths add up to the shared hole depth, 4 + 6 = 10.
             auto tool = std::make_unique<CToolCombination>();
             tool->nNumOfSteps = 2;
             tool->dStep1Diameter = 8.0;
             tool->dStep2Diameter = 12.0;
             tool->dStep1Length = 4.0;
             tool->dStep2Length = 6.0;
             Hole<CMachCombinationHole>(j, std::move(tool), "Combination",
                                        [](CMachCombinationHole& o) { o.m_dToolTipDepth = 12.0; });
         }},
        {"counterbore", [](Job& j) { Hole<CMachCounterBore>(j, std::make_unique<CToolCounterBore>(),
                                                           "Counterbore",
                                                           [](CMachCounterBore& o) { o.m_dToolTipDepth = 5.0; }); }},
        {"countersink", [](Job& j) { Hole<CMachCounterSink>(j, std::make_unique<CToolCountersink>(),
                                                           "Countersink",
                                                           [](CMachCounterSink& o) { o.m_dToolTipDepth = 3.0; }); }},
        {"centre drill", [](Job& j) { Hole<CMachCenterDrill>(j, std::make_unique<CToolCenterDrill>(),
                                                            "Centre drill",
                                                            [](CMachCenterDrill& o) { o.m_dToolTipDepth = 3.0; }); }},
        {"finish bore", [](Job& j) { Hole<CMachFinishBore>(j, std::make_unique<CToolBore>(), "Finish bore"); }},
        {"ream", [](Job& j) { Hole<CMachReam>(j, std::make_unique<CToolReamer>(), "Ream"); }},
        {"tap", [](Job& j) { Hole<CMachTap>(j, std::make_unique<CToolTap>(), "Tap"); }},
        {"single motions", SingleMotions},
        {"subprogram", Subprogram},
    };
}

class JobReopen : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterClasses();
        // The service points at a member of the fixture, so TearDown has to take it out again
        // before that member is destroyed. Commit reads the same object through Job::messages.
        platform::SetMessageService(&messages_);
        // The tolerance is global and set before the first contour is built, so the toolpaths
        // before saving and after reading are generated with the same value.
        SetGeometryTolerance(0.001);
    }
    void TearDown() override { platform::SetMessageService(nullptr); }
    platform::RecordingMessageService messages_;
};

}  // namespace detail_jobReopenTest

using namespace detail_jobReopenTest;

TEST_F(JobReopen, EveryOperationFamilyComesBackWithItsToolpathAndItsNCProgram)
{
    for (const Family& family : Families()) {
        SCOPED_TRACE(family.name);
        Job saved;
        saved.messages = &messages_;
        DrawShaft(saved);
        family.build(saved);
        // Commit has already recorded the failure; the loop goes on with the next family instead
        // of comparing half a job.
        if (!saved.built)
            continue;
        const std::string before = Trace(saved);
        // Without this check two empty toolpaths would count as equal.
        EXPECT_EQ(before.find("(no toolpath)"), std::string::npos) << before;
        const LineSimulation simulatedBefore = Simulate(saved);
        EXPECT_GT(simulatedBefore.feeds, 0);
        // Trace, simulation and file are taken before GenerateNC, because that generates the
        // operations again for NC output. The file so holds the job as it was committed.
        const std::vector<unsigned char> file = Save(saved);
        tavotest::TempDir firstFolder;
        const std::string ncBefore = GenerateNC(saved, firstFolder);
        // Every operation stands in the program under its name.
        for (const auto& item : saved.operations.GetSequence()) {
            if (item->GetKind() == CMachiningBase::KIND_OPERATION) {
                // The program carries the name in capitals and in parentheses, for example
                // (EXTERNAL GROOVE).
                EXPECT_NE(ncBefore.find("(" + Upper(item->GetName()) + ")"), std::string::npos)
                    << item->GetName() << "\n" << ncBefore;
            }
        }

        // The new job gets nothing but the bytes of the file, so whatever the later comparisons
        // find equal must have been saved or generated again from saved values.
        Job read;
        Read(file, read);
        Recorder messages;
        // The toolpaths are restored before they are traced. A result of 1 with no text means that
        // no operation failed.
        EXPECT_EQ(RestoreJobToolpaths(read.operations, read.setUp, read.drawing, &messages), 1);
        EXPECT_TRUE(messages.texts.empty());
        EXPECT_EQ(Trace(read), before);
        EXPECT_EQ(Simulate(read).drawn, simulatedBefore.drawn);
        tavotest::TempDir secondFolder;
        EXPECT_EQ(GenerateNC(read, secondFolder), ncBefore);
    }
}

// An operation that cannot be generated after the read (here its hole point
// is gone from the drawing) is reported and keeps no toolpath; the others
// still come back.
TEST_F(JobReopen, AnOperationThatCannotBeGeneratedIsReportedAndTheOthersComeBack)
{
    Job saved;
    saved.messages = &messages_;
    // The groove is committed first and the drill second; the checks below rely on this when they
    // take the front and the back of the sequence.
    DrawShaft(saved);
    Groove(saved);
    Hole<CMachDrill>(saved, std::make_unique<CToolDrill>(), "Drill",
                     [](CMachDrill& o) { o.m_dToolTipDepth = 13.0; });
    ASSERT_TRUE(saved.built);
    // The cast holds because this sequence contains just the two operations and no single motions.
    const std::string grooveTrace = TraceOperationToolpaths(
        static_cast<const CMachiningData&>(*saved.operations.GetSequence().front()));

    Job read;
    Read(Save(saved), read);
    // The point is marked as deleted between reading and restoring. The file is intact, so the
    // failure arises when the drill is generated and not when the job is read.
    read.drawing.FindById(kAxisPointId)->SetDeleted(1);
    Recorder messages;
    // One failed operation is enough for a result of 0, although the groove has been restored by
    // then.
    EXPECT_EQ(RestoreJobToolpaths(read.operations, read.setUp, read.drawing, &messages), 0);
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_NE(messages.texts[0].find("Drill"), std::string::npos) << messages.texts[0];
    const auto& groove = static_cast<const CMachiningData&>(*read.operations.GetSequence().front());
    const auto& drill = static_cast<const CMachiningData&>(*read.operations.GetSequence().back());
    EXPECT_EQ(TraceOperationToolpaths(groove), grooveTrace);
    // The failed drill stays in the list with its name and values but with an empty record list.
    EXPECT_TRUE(drill.GetMainList().IsEmpty());
    EXPECT_EQ(drill.GetValidationState(), 1);
}

// Every reference job of the closed loop, saved after its NC program was
// generated, read back and generated again as the NC program command does,
// gives that program byte for byte. The blank is drawn as the blank command
// leaves it, with its reserved copy of the stock.
class ReopenedReferenceJob : public ::testing::TestWithParam<std::size_t> {
protected:
    void SetUp() override
    {
        RegisterClasses();
        SetGeometryTolerance(0.001);
    }
    // A member takes in the messages for the whole test and gives them up when the fixture is
    // destroyed, so no TearDown is needed. GenerateNC puts its own recorder over it for as long as
    // it runs.
    platform::ScopedRecordingMessages messages_;
};

TEST_P(ReopenedReferenceJob, GivesTheSameNCProgram)
{
    const referencejobs::ReferenceJobRow& row = referencejobs::ReferenceJobTable()[GetParam()];
    std::unique_ptr<referencejobs::ReferenceJob> saved = referencejobs::BuildReferenceJob(row);
    // The stock is a copy, since the blank itself has to stay in the drawing under its own id
    // while the copy gets the reserved one.
    std::unique_ptr<CTavEntity> stock = saved->drawing.GetBlankContour()->Clone();
    stock->SetId(CEntityList::RESERVED_BLANK_ID);
    saved->drawing.Append(std::move(stock));
    ASSERT_EQ(referencejobs::PrepareForNCOutput(*saved), 1);
    tavotest::TempDir before;
    const std::string program = GenerateNC(saved->drawing, saved->setUp, saved->list, before);
    // M30 ends a program, so finding it shows that the text is complete; two programs broken off
    // early could otherwise compare as equal.
    ASSERT_NE(program.find("M30"), std::string::npos) << program;
    // Saved after the NC output, unlike in the family test, so the file comes from a job whose
    // operations were already generated for it.
    const std::vector<unsigned char> file = Save(saved->drawing, saved->setUp, saved->list);

    Job read;
    Read(file, read);
    Recorder messages;
    // The texts of failed operations are shown with the result, as a comparison of programs alone
    // would not name the operation.
    EXPECT_EQ(RestoreJobToolpaths(read.operations, read.setUp, read.drawing, &messages), 1)
        << Joined(messages.texts);
    tavotest::TempDir after;
    EXPECT_EQ(GenerateNC(read, after), program);
}

// The end of the range is not included, so the indexes run from 0 to one less than the size of the
// table. The table is read when the tests are set up, before a fixture has registered any class,
// so it must not depend on that.
INSTANTIATE_TEST_SUITE_P(ReferenceJobs, ReopenedReferenceJob,
                         ::testing::Range<std::size_t>(0, referencejobs::ReferenceJobTable().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                             // The row's name becomes part of the test name. GoogleTest accepts
                             // letters, digits and underscores there and wants each name once,
                             // which a new row has to respect.
                             return std::string(referencejobs::ReferenceJobTable()[info.param].name);
                         });
