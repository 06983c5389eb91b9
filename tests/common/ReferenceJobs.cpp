#include "common/ReferenceJobs.h"

#include <utility>

#include "geometry/contour/Contour.h"
#include "geometry/contour/PartBlank.h"
#include "geometry/entities/CSelectedEntity.h"
#include "geometry/entities/CTavArc.h"
#include "geometry/entities/CTavPoint.h"
#include "geometry/math/MathCore.h"
#include "machining/framework/operations/CMachiningData.h"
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
#include "machining/turning/CMachContourZeza.h"
#include "machining/turning/CMachGroove.h"
#include "machining/turning/CMachParting.h"
#include "machining/turning/CMachPlainZeza.h"
#include "machining/turning/CMachSinglePass.h"
#include "machining/turning/CMachThread.h"
#include "machining/framework/operations/SimulationToolMotions.h"
#include "machining/motions/CSMCircularMotion.h"
#include "machining/motions/CSMFeedMotion.h"
#include "machining/motions/CSMFeedRate.h"
#include "machining/motions/CSMRapidMotion.h"
#include "machining/motions/CSMSpindleSpeed.h"
#include "machining/motions/CSMToolOffSetNum.h"
#include "machining/motions/CSubProgramMotions.h"
#include "machining/motions/CSubprogramCall.h"
#include "job/JobToolpaths.h"
#include "tools/model/CToolData.h"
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
#include "tools/model/turning/CToolFaceGroove.h"
#include "tools/model/turning/CToolIntThread.h"
#include "tools/model/turning/CToolIntZeza.h"

namespace referencejobs {

namespace detail_ReferenceJobs {

// A member of a profile in the drawing (x along the axis, y the radius): a
// line to the point, or an arc to it about the centre (counter-clockwise
// unless cw).
struct Step {
    double x, y;
    bool arc = false;
    double cx = 0.0, cy = 0.0;
    bool cw = false;
};

std::unique_ptr<CContour> Profile(rxyzcoord_record start, const std::vector<Step>& steps) {
    auto contour = std::make_unique<CContour>();
    rxyzcoord_record p = start;
    for (const Step& s : steps) {
        const rxyzcoord_record q{s.x, s.y, 0.0};
        const rxyzcoord_record centre{s.cx, s.cy, 0.0};
        if (s.arc && s.cw) {
            auto arc = std::make_unique<CTavArc>(q, centre, p);
            arc->SetOrientation(CTavArc::CLOCKWISE);
            contour->AppendEntity(std::move(arc));
        } else if (s.arc) {
            contour->AppendEntity(std::make_unique<CTavArc>(p, centre, q));
        } else {
            contour->AppendLineFromPoints(p, q);
        }
        p = q;
    }
    return contour;
}

// The blank gets id 5 and the part id 7: the operations pick the part by it.
void Drawing(JobTarget& job, rxyzcoord_record blankStart, const std::vector<Step>& blank,
             rxyzcoord_record partStart, const std::vector<Step>& part) {
    auto b = Profile(blankStart, blank);
    b->SetLayerId(CEntityList::LAYER_BLANK);
    b->SetId(5);
    job.drawing.Append(std::move(b));
    auto p = Profile(partStart, part);
    p->SetLayerId(CEntityList::LAYER_PART);
    p->SetId(7);
    job.drawing.Append(std::move(p));
}

// A bar of radius 25 from Z 2 to Z -100.
void Bar(JobTarget& job, rxyzcoord_record partStart, const std::vector<Step>& part) {
    Drawing(job, {2, 0, 0}, {{2, 25}, {-100, 25}, {-100, 0}}, partStart, part);
}

std::unique_ptr<CToolExtZeza> ExternalTool(double noseRadius, double noseAngle = 80.0,
                                           const char* holder = "P", int hand = 0) {
    auto tool = std::make_unique<CToolExtZeza>();
    tool->strToolId = "External turning";
    tool->dToolNoseRadius = noseRadius;
    tool->dToolNoseAngle = noseAngle;
    tool->dCuttingAngle = noseAngle == 80.0 ? 95.0 : 107.5;
    tool->strISOHolderStyle = holder;
    tool->iToolHand = hand;
    return tool;
}

// A contour turning operation of the class (the contour kinds, plain
// turning, the finishing pass) on the part between the points.
template <class Operation = CMachContourZeza>
Operation& ContourOperation(JobTarget& job, int command, const char* name, rxyzcoord_record start,
                            rxyzcoord_record end, int toolNumber) {
    auto made = std::make_unique<Operation>();
    Operation& op = *made;
    op.SetName(name);
    op.m_nPickedContourId = 7;
    op.m_nOperationType = command;
    op.m_StartPoint = start;
    op.m_EndPoint = end;
    op.m_dSafeApproachZ = 1.0;
    op.m_dSafeApproachX = 1.0;
    op.m_dRetractDistance = 0.5;
    op.m_dDepthOfCut = 2.0;
    op.m_nProcess = 5;
    op.m_dRoughCuttingSpeed = 200.0;
    op.m_dFinishCuttingSpeed = 240.0;
    op.m_dRoughFeedRate = 0.3;
    op.m_dFinishFeedRate = 0.1;
    op.m_nNoseRadiusCompensation = 2;
    op.m_nAreaShape = 0;
    op.m_nStartJoin = 0;
    op.m_nEndJoin = 1;
    op.m_nPlungeMotion = 1;
    op.m_nApproachMode = 0;
    op.m_nEndPosition = 1;
    op.m_nEndOfCutMotion = 1;
    op.m_nContouringCutInRoughing = 1;
    op.m_nOmitUndercuts = 1;
    op.m_dPlungeFeedFactor = 1.0;
    op.SetConstantCuttingSpeed(0);
    op.SetLimitingSpindleSpeed(3000.0);
    op.AssignToolNumber(toolNumber);
    return static_cast<Operation&>(job.AddOperation(std::move(made)));
}

// ---- the rows ---------------------------------------------------------------------------

// Ø30 with a 1 x 45 chamfer at the face, a fillet of radius 2 at the shoulder, Ø40 on.
void ExternalShaft(JobTarget& job) {
    Bar(job, {0, 0, 0},
        {{0, 14}, {-1, 15}, {-28, 15}, {-30, 17, true, -28, 17, true}, {-30, 20}, {-60, 20}, {-60, 0}});
    job.AddTool(ExternalTool(0.4), 1);
    ContourOperation(job, 20208, "Shaft", {0, 14, 0}, {-60, 20, 0}, 1);
}

// The shaft roughed by the control's cycle, leaving 0.2 on the diameter
// and 0.1 on the faces for the finishing cycle, at constant cutting speed.
void RoughingCycleShaft(JobTarget& job) {
    Bar(job, {0, 0, 0}, {{0, 9}, {-1, 10}, {-15, 10}, {-15, 16}, {-32, 16}, {-36, 20}, {-50, 20}, {-50, 0}});
    job.AddTool(ExternalTool(0.8), 1);
    CMachContourZeza& op = ContourOperation(job, 20208, "Roughing cycle", {0, 9, 0}, {-50, 20, 0}, 1);
    op.m_dFinishAllowanceX = 0.2;
    op.m_dFinishAllowanceZ = 0.1;
    op.m_dDepthOfCut = 2.5;
    op.SetConstantCuttingSpeed(1);
}

// A shaft roughed and finished from a casting that follows its steps with 2
// to 3 mm of stock: its diameter and Z each run one way, so the control's
// roughing cycle stands for the passes (cutting air where the casting has
// no stock).
void CastShaft(JobTarget& job) {
    Drawing(job, {2, 0, 0}, {{2, 12}, {-18, 12}, {-18, 17.5}, {-38, 17.5}, {-40, 22}, {-80, 22}, {-80, 0}},
            {0, 0, 0},
            {{0, 9}, {-1, 10}, {-20, 10}, {-20, 15}, {-40, 15}, {-45, 20}, {-70, 20}, {-70, 0}});
    job.AddTool(ExternalTool(0.8), 1);
    CMachContourZeza& op = ContourOperation(job, 20208, "Cast shaft", {0, 9, 0}, {-70, 20, 0}, 1);
    op.m_dFinishAllowanceX = 0.2;
    op.m_dFinishAllowanceZ = 0.1;
}

// A shaft with steps and a taper roughed by the control's cycle alone,
// leaving 0.3 on the diameter and 0.1 on the faces, then finished by a
// finer tool whose pass takes that allowance.
void RoughedShaft(JobTarget& job) {
    Bar(job, {0, 0, 0},
        {{0, 8}, {-1, 9}, {-12, 9}, {-12, 13}, {-26, 13}, {-36, 17}, {-52, 17}, {-52, 21}, {-66, 21}, {-66, 0}});
    job.AddTool(ExternalTool(0.8), 1);
    CMachContourZeza& rough = ContourOperation(job, 20208, "Roughing", {0, 8, 0}, {-66, 21, 0}, 1);
    rough.m_nProcess = 0;
    rough.m_dFinishAllowanceX = 0.15;
    rough.m_dFinishAllowanceZ = 0.1;
    rough.m_dDepthOfCut = 2.5;
    CToolData& fine = job.AddTool(ExternalTool(0.4, 35.0, "V", 2), 2);
    fine.strToolId = "Finishing";
    CMachContourZeza& finish = ContourOperation(job, 20208, "Finishing", {0, 8, 0}, {-66, 21, 0}, 2);
    finish.m_nProcess = 1;
}

// A bore with a chamfer at its mouth, a taper down to a step and a smaller
// bore beyond, in a drilled tube, with its boring bar and its operation.
CMachContourZeza& CycleBore(JobTarget& job, const char* name) {
    Drawing(job, {-100, 6, 0}, {{2, 6}, {2, 25}, {-100, 25}}, {-55, 9, 0},
            {{-38, 9}, {-38, 12}, {-24, 12}, {-20, 15}, {-1, 15}, {0, 16}});
    auto tool = std::make_unique<CToolIntZeza>();
    tool->strToolId = "Boring bar";
    tool->dToolNoseRadius = 0.4;
    tool->dToolNoseAngle = 55.0;
    tool->dCutEdgeAngle = 93.0;
    tool->strISOBarStyle = "S";
    tool->iToolHand = 0;
    job.AddTool(std::move(tool), 2);
    CMachContourZeza& op = ContourOperation(job, 20208, name, {0, 16, 0}, {-55, 9, 0}, 2);
    op.m_dFinishAllowanceX = 0.2;
    op.m_dFinishAllowanceZ = 0.1;
    op.m_dDepthOfCut = 1.5;
    return op;
}

// The bore roughed by the control's cycle alone; the allowance lies inside
// the bore (a negative U).
void RoughedBore(JobTarget& job) { CycleBore(job, "Rough bore").m_nProcess = 0; }

// A shaft with steps, a taper and a fillet at its shoulder, roughed and
// finished by the control's cycles with the nose compensated by the
// control (G42): the cycles follow the part's own profile.
void CompensatedShaft(JobTarget& job) {
    Bar(job, {0, 0, 0},
        {{0, 9}, {-1, 10}, {-14, 10}, {-14, 14}, {-24, 14}, {-34, 18}, {-40, 18}, {-42, 20, true, -40, 20, true},
         {-42, 22}, {-55, 22}, {-55, 0}});
    job.AddTool(ExternalTool(0.8), 1);
    CMachContourZeza& op = ContourOperation(job, 20208, "Compensated shaft", {0, 9, 0}, {-55, 22, 0}, 1);
    op.m_dFinishAllowanceX = 0.2;
    op.m_dFinishAllowanceZ = 0.1;
    op.m_nNoseRadiusCompensation = 1;
}

// The bore above roughed and finished by the control's cycles with the
// nose compensated by the control.
void CompensatedBore(JobTarget& job) { CycleBore(job, "Compensated bore").m_nNoseRadiusCompensation = 0; }

// The end face with a chamfer down to a Ø24 collar and the face of a
// shoulder 12 mm behind it, roughed by the control's facing cycle alone.
void RoughedFace(JobTarget& job) {
    Bar(job, {0, 0, 0}, {{0, 11}, {-1, 12}, {-12, 12}, {-12, 25}});
    job.AddTool(ExternalTool(0.8), 1);
    CMachContourZeza& op = ContourOperation(job, 20209, "Rough face", {0, 0, 0}, {-12, 25, 0}, 1);
    op.m_nProcess = 0;
    op.m_dFinishAllowanceX = 0.2;
    op.m_dFinishAllowanceZ = 0.15;
    op.m_dDepthOfCut = 2.5;
}

// The face above from a casting that follows it with 2.5 to 3 mm of stock,
// roughed and finished: the profile's diameter and Z each run one way, so
// the control's facing cycle stands for the passes.
void CastFace(JobTarget& job) {
    Drawing(job, {3, 0, 0}, {{3, 14.5}, {-9.5, 14.5}, {-9.5, 25}, {-80, 25}, {-80, 0}}, {0, 0, 0},
            {{0, 11}, {-1, 12}, {-12, 12}, {-12, 25}});
    job.AddTool(ExternalTool(0.8), 1);
    CMachContourZeza& op = ContourOperation(job, 20209, "Cast face", {0, 0, 0}, {-12, 25, 0}, 1);
    op.m_dFinishAllowanceX = 0.2;
    op.m_dFinishAllowanceZ = 0.1;
}

// The shaft above cut from a front turret: the toolpath lies mirrored below
// the axis, the program is the same part.
void FrontTurretShaft(JobTarget& job) {
    Bar(job, {0, 0, 0},
        {{0, 14}, {-1, 15}, {-28, 15}, {-30, 17, true, -28, 17, true}, {-30, 20}, {-60, 20}, {-60, 0}});
    CToolData& tool = job.AddTool(ExternalTool(0.4), 1);
    tool.nTurretPosition = 0;
    tool.dToolChangeX = -200.0;
    ContourOperation(job, 20208, "Shaft", {0, 14, 0}, {-60, 20, 0}, 1);
}

// A recess between two Ø50 collars, its walls leaning out.
void Recess(JobTarget& job) {
    Bar(job, {0, 25, 0}, {{-20, 25}, {-25, 18}, {-45, 18}, {-50, 25}, {-80, 25}});
    job.AddTool(ExternalTool(0.4, 35.0, "V", 2), 1);
    CMachContourZeza& op = ContourOperation(job, 20208, "Recess", {-20, 25, 0}, {-50, 25, 0}, 1);
    op.m_nAreaShape = 1;
    op.m_nStartJoin = 1;
    op.m_nEndJoin = 1;
    op.m_nPlungeMotion = 0;
    op.m_nEndOfCutMotion = 0;
}

// Ø30 rising on a taper to Ø40.
void Taper(JobTarget& job) {
    Bar(job, {0, 0, 0}, {{0, 15}, {-20, 15}, {-40, 20}, {-60, 20}, {-60, 0}});
    job.AddTool(ExternalTool(0.4), 1);
    ContourOperation(job, 20208, "Taper", {0, 15, 0}, {-60, 20, 0}, 1);
}

// A tube bored to Ø30 and, deeper, Ø20.
void InternalBore(JobTarget& job) {
    Drawing(job, {-100, 5, 0}, {{2, 5}, {2, 25}, {-100, 25}}, {-60, 10, 0}, {{-30, 10}, {-30, 15}, {0, 15}});
    auto tool = std::make_unique<CToolIntZeza>();
    tool->strToolId = "Boring bar";
    tool->dToolNoseRadius = 0.4;
    tool->dToolNoseAngle = 55.0;
    tool->dCutEdgeAngle = 93.0;
    tool->strISOBarStyle = "S";
    tool->iToolHand = 0;
    job.AddTool(std::move(tool), 2);
    ContourOperation(job, 20208, "Bore", {0, 15, 0}, {-60, 10, 0}, 2);
}

// A tube of a first job: Ø60/Ø20 stock, faced, turned to Ø56 and bored
// to Ø30 and Ø24 down to a step at Z-45 (the stock's own Ø20 beyond), the
// bore roughed and then finished by a boring bar. The roughing keeps X0.3
// on the diameters and Z0.1 on the steps' faces.
void SteppedBoreTube(JobTarget& job) {
    Drawing(job, {-70, 10, 0}, {{2, 10}, {2, 30}, {-70, 30}}, {-60, 10, 0},
            {{-45, 10}, {-45, 12}, {-20, 12}, {-20, 15}, {-1, 15}, {0, 16}, {0, 27}, {-1, 28}, {-60, 28},
             {-60, 30}});
    job.AddTool(ExternalTool(0.8), 1);
    CMachContourZeza& face = ContourOperation(job, 20209, "Face", {0, 16, 0}, {-1, 28, 0}, 1);
    face.m_nProcess = 5;
    CMachContourZeza& turn = ContourOperation(job, 20208, "Outside", {-1, 28, 0}, {-60, 30, 0}, 1);
    turn.m_dFinishAllowanceX = 0.3;
    turn.m_dFinishAllowanceZ = 0.1;
    auto tool = std::make_unique<CToolIntZeza>();
    tool->strToolId = "Boring bar";
    tool->dToolNoseRadius = 0.4;
    tool->dToolNoseAngle = 55.0;
    tool->dCutEdgeAngle = 93.0;
    tool->strISOBarStyle = "S";
    tool->iToolHand = 0;
    job.AddTool(std::move(tool), 2);
    CMachContourZeza& rough = ContourOperation(job, 20208, "Rough bore", {0, 16, 0}, {-45, 10, 0}, 2);
    rough.m_nProcess = 0;
    rough.m_dFinishAllowanceX = 0.3;
    rough.m_dFinishAllowanceZ = 0.1;
    rough.m_dDepthOfCut = 1.5;
    CMachContourZeza& finish = ContourOperation(job, 20208, "Finish bore", {0, 16, 0}, {-45, 10, 0}, 2);
    finish.m_nProcess = 1;
}

// The face of a shoulder at Z -10 and the end face at Z 0.
void Face(JobTarget& job) {
    Bar(job, {0, 0, 0}, {{0, 10}, {-10, 10}, {-10, 25}});
    job.AddTool(ExternalTool(0.8), 1);
    ContourOperation(job, 20209, "Face", {0, 0, 0}, {-10, 25, 0}, 1);
}

// A shop's grooved shaft: the end face to the centre, then Ø30 with a
// chamfer, a groove Ø24 x 3 and a Ø37 collar, by a 35° insert on a 93°
// holder (J), in a bar of Ø40. Its edge leans back from the groove's wall
// and from the axis: the levels leave them at feed until clear of the
// sliver that edge leaves there.
void LeaningEdgeShaft(JobTarget& job) {
    Drawing(job, {2, 0, 0}, {{2, 20}, {-100, 20}, {-100, 0}}, {0, 0, 0},
            {{0, 14}, {-1, 15}, {-20, 15}, {-20, 12}, {-23, 12}, {-23, 15}, {-40, 15}, {-40, 18.5},
             {-50, 18.5}, {-50, 15}, {-70, 15}, {-70, 0}});
    auto tool = ExternalTool(0.4, 35.0, "J");
    tool->dCuttingAngle = 93.0;
    tool->nInsertShape = 5;
    tool->dCuttingLength = 16.6;
    tool->dHolderWidth = 25.0;
    tool->dHolderLength = 150.0;
    job.AddTool(std::move(tool), 1);
    CMachContourZeza& face = ContourOperation(job, 20209, "Face", {0, 0, 0}, {0, 14, 0}, 1);
    face.m_dDepthOfCut = 1.0;
    face.SetDoNotOutputAsCycle(1);
    face.m_nCuttingEdgeGougeCheck = 1;
    face.m_nTrailingEdgeGougeCheck = 1;
    CMachContourZeza& turn = ContourOperation(job, 20208, "Grooved shaft", {0, 14, 0}, {-70, 15, 0}, 1);
    turn.m_dDepthOfCut = 1.5;
    turn.m_nCuttingEdgeGougeCheck = 1;
    turn.m_nTrailingEdgeGougeCheck = 1;
}

CMachGroove& GrooveOperation(JobTarget& job, int type, rxyzcoord_record first, rxyzcoord_record second) {
    auto made = std::make_unique<CMachGroove>();
    CMachGroove& op = *made;
    op.SetName("Groove");
    op.m_nPickedObjectId = 7;
    op.nGrooveType = type;
    op.ptFirstPick = first;
    op.ptSecondPick = second;
    op.dSafeApproach = 1.0;
    op.dRoughFeed = 0.08;
    op.dFinishFeed = 0.05;
    op.dRoughCuttingSpeed = 100.0;
    op.dFinishCuttingSpeed = 120.0;
    op.dWidthOfCut = 0.8;
    op.dDepthOfCut = 1.5;
    op.dRetractDistance = 0.5;
    op.dLateralRetract = 0.3;
    op.dFinishAllowance = 0.2;
    op.nCuttingMethod = 0;
    op.nProcess = 5;
    op.nStartLocation = 0;
    op.dCornerFeedFactor = 0.5;
    op.AssignToolNumber(3);
    return static_cast<CMachGroove&>(job.AddOperation(std::move(made)));
}

// A groove 8 wide and 3 deep into Ø40, cut with a blade of width 3.
void RadialGroove(JobTarget& job) {
    Drawing(job, {2, 0, 0}, {{2, 21}, {-60, 21}, {-60, 0}}, {0, 0, 0},
            {{0, 20}, {-10, 20}, {-10, 17}, {-18, 17}, {-18, 20}, {-40, 20}, {-40, 0}});
    auto tool = std::make_unique<CToolExtGroove>();
    tool->strToolId = "Grooving blade";
    tool->dToolTipWidth = 3.0;
    tool->dToolNoseRadius = 0.0;
    tool->dEffectiveCutLength = 30.0;
    tool->nReferenceCorner = 0;
    job.AddTool(std::move(tool), 3);
    GrooveOperation(job, CMachGroove::EXTERNAL, {-10, 20, 0}, {-18, 20, 0});
}

// A groove 8 wide and 3 deep into the end face, between radii 12 and 20.
void FaceGroove(JobTarget& job) {
    Drawing(job, {1, 0, 0}, {{1, 25}, {-60, 25}, {-60, 0}}, {0, 0, 0},
            {{0, 12}, {-3, 12}, {-3, 20}, {0, 20}, {0, 25}, {-40, 25}, {-40, 0}});
    auto tool = std::make_unique<CToolFaceGroove>();
    tool->strToolId = "Face grooving blade";
    tool->dToolTipWidth = 3.0;
    tool->dToolNoseRadius = 0.0;
    tool->dEffectiveCutLength = 30.0;
    tool->nReferenceCorner = 0;
    job.AddTool(std::move(tool), 3);
    GrooveOperation(job, CMachGroove::RIGHT_FACE, {0, 12, 0}, {0, 20, 0});
}

// A shaft with a thread relief narrower than two blade widths: Ø20, the
// relief Ø17 from Z -22 to Z -25, Ø20 again, Ø30 and a Ø40 collar from
// Z -85 to Z -88, where the part is parted off. A 2 mm blade grooves the
// relief from its right wall, its left corner the reference; a 3 mm blade
// parts off with its right corner the reference, its cut ending at Z -88.
void ReliefGrooveAndParting(JobTarget& job) {
    Bar(job, {0, 0, 0},
        {{0, 9}, {-1, 10}, {-22, 10}, {-22, 8.5}, {-25, 8.5}, {-25, 10}, {-30, 10}, {-30, 15}, {-85, 15},
         {-85, 20}, {-88, 20}, {-88, 0}});
    job.AddTool(ExternalTool(0.4), 1);
    auto blade = std::make_unique<CToolExtGroove>();
    blade->strToolId = "Relief blade";
    blade->dToolTipWidth = 2.0;
    blade->dToolNoseRadius = 0.1;
    blade->dEffectiveCutLength = 30.0;
    blade->iToolHand = 0;
    blade->nReferenceCorner = 0;
    job.AddTool(std::move(blade), 3);
    auto parting = std::make_unique<CToolExtGroove>();
    parting->strToolId = "Parting blade";
    parting->dToolTipWidth = 3.0;
    parting->dToolNoseRadius = 0.2;
    parting->dEffectiveCutLength = 30.0;
    parting->iToolHand = 0;
    parting->nReferenceCorner = 1;
    job.AddTool(std::move(parting), 5);
    ContourOperation(job, CMachContourZeza::CONTOUR_TURN, "Turn", {0, 9, 0}, {-22, 10, 0}, 1);
    ContourOperation(job, CMachContourZeza::CONTOUR_TURN, "Shoulder", {-25, 10, 0}, {-88, 20, 0}, 1);
    CMachGroove& relief = GrooveOperation(job, CMachGroove::EXTERNAL, {-22, 10, 0}, {-25, 10, 0});
    relief.SetName("Relief");
    relief.dFinishAllowance = 0.0;
    relief.nStartLocation = 1;
    auto made = std::make_unique<CMachParting>();
    CMachParting& op = *made;
    op.SetName("Parting");
    op.ptPartingPoint = {-88.0, 20.0, 0.0};
    op.SetDiametersFromBlank(*static_cast<CContour*>(job.drawing.GetBlankContour()), op.ptPartingPoint);
    op.dSafeApproach = 2.0;
    op.dFeed = 0.08;
    op.dCuttingSpeed = 100.0;
    op.dReducedFeedRadius = 5.0;
    op.dReducedFeedFactor = 0.5;
    op.dOvershoot = 0.5;
    op.nApproachMode = 0;
    op.nRetractPosition = 0;
    op.nPartingType = 0;
    op.AssignToolNumber(5);
    job.AddOperation(std::move(made));
}

CMachThread& ThreadOperation(JobTarget& job, const char* name, rxyzcoord_record first,
                             rxyzcoord_record second, double depth) {
    auto made = std::make_unique<CMachThread>();
    CMachThread& op = *made;
    op.SetName(name);
    op.m_nPickedObjectId = 7;
    op.ptFirstPick = first;
    op.ptSecondPick = second;
    op.dThreadPitch = 1.5;
    op.dThreadDepth = depth;
    op.nNumberOfStarts = 1;
    op.nCuttingPasses = 5;
    op.nIdlePasses = 1;
    op.nInfeedMode = 0;
    op.dEntryDistance = 3.0;
    // The threads end at a shoulder without a relief groove: the run-out
    // stops short of it by more than the form's half width.
    op.dExitDistance = -1.5;
    op.dSafeApproach = 1.0;
    op.nThreadHand = 1;
    op.nApproachMode = 0;
    op.dCuttingSpeed = 100.0;
    // Back out to the clearance diameter at the end of the thread.
    op.nRetractPosition = 1;
    op.AssignToolNumber(4);
    return static_cast<CMachThread&>(job.AddOperation(std::move(made)));
}

// M30 x 1.5 on Ø30 from the face to Z -20.
void ExternalThread(JobTarget& job) {
    Bar(job, {0, 0, 0}, {{0, 15}, {-20, 15}, {-20, 20}, {-40, 20}, {-40, 0}});
    auto tool = std::make_unique<CToolExtThread>();
    tool->strToolId = "External threading";
    tool->dThreadAngle = 60.0;
    tool->dMaxThreadDepth = 2.0;
    tool->dMinDepthOfCut = 0.0;
    job.AddTool(std::move(tool), 4);
    ThreadOperation(job, "External thread", {0, 15, 0}, {-20, 15, 0}, 0.92);
}

// The shaft of a new user's walk: the end face, a chamfer to M20 x 1.5 from
// Z -1 to -22, its relief Ø17 from Z -22 to -25 and a Ø30 shoulder, in a
// Ø34 bar; faced, roughed, the relief grooved by a blade as wide as it, threaded
// towards the chuck from a run-up in front of the face into the relief
// (entry 2, exit 1), with the shipped library's threading tool (a form 3
// deep).
void ThreadedShaft(JobTarget& job) {
    Drawing(job, {2, 0, 0}, {{2, 17}, {-70, 17}, {-70, 0}}, {0, 0, 0},
            {{0, 9}, {-1, 10}, {-22, 10}, {-22, 8.5}, {-25, 8.5}, {-25, 15}, {-60, 15}, {-60, 0}});
    job.AddTool(ExternalTool(0.4), 1);
    auto blade = std::make_unique<CToolExtGroove>();
    blade->strToolId = "Grooving blade";
    blade->dToolTipWidth = 3.0;
    blade->dToolNoseRadius = 0.0;
    blade->dEffectiveCutLength = 20.0;
    blade->nReferenceCorner = 0;
    job.AddTool(std::move(blade), 3);
    auto threading = std::make_unique<CToolExtThread>();
    threading->strToolId = "External threading";
    threading->dThreadAngle = 60.0;
    threading->dMaxThreadDepth = 3.0;
    threading->dShankWidth = 16.0;
    threading->dShankLength = 100.0;
    job.AddTool(std::move(threading), 4);
    ContourOperation(job, CMachContourZeza::CONTOUR_FACE, "Face", {0, 0, 0}, {0, 9, 0}, 1);
    ContourOperation(job, CMachContourZeza::CONTOUR_TURN, "Shaft", {0, 9, 0}, {-60, 15, 0}, 1);
    // One plunge as wide as the relief, to its floor.
    CMachGroove& relief = GrooveOperation(job, CMachGroove::EXTERNAL, {-22, 10, 0}, {-25, 10, 0});
    relief.SetName("Relief");
    relief.dFinishAllowance = 0.0;
    CMachThread& thread = ThreadOperation(job, "Thread M20x1.5", {-1, 10, 0}, {-22, 10, 0}, 0.92);
    thread.nCuttingPasses = 6;
    thread.dEntryDistance = 2.0;
    thread.dExitDistance = 1.0;
}

// M40 x 1.5 inside a tube, from the face to Z -20.
void InternalThread(JobTarget& job) {
    Drawing(job, {-100, 15, 0}, {{2, 15}, {2, 30}, {-100, 30}}, {-40, 15, 0},
            {{-20, 15}, {-20, 20}, {0, 20}});
    auto tool = std::make_unique<CToolIntThread>();
    tool->strToolId = "Internal threading";
    tool->dThreadAngle = 60.0;
    tool->dMaxThreadDepth = 2.0;
    tool->dMinDepthOfCut = 0.0;
    job.AddTool(std::move(tool), 4);
    ThreadOperation(job, "Internal thread", {0, 20, 0}, {-20, 20, 0}, 0.92);
}

// The bar of radius 25 parted off at Z -50.
void Parting(JobTarget& job) {
    Bar(job, {0, 0, 0}, {{0, 20}, {-60, 20}, {-60, 0}});
    auto tool = std::make_unique<CToolExtGroove>();
    tool->strToolId = "Parting blade";
    tool->dToolTipWidth = 3.0;
    tool->dToolNoseRadius = 0.2;
    tool->nReferenceCorner = 1;
    job.AddTool(std::move(tool), 5);
    auto made = std::make_unique<CMachParting>();
    CMachParting& op = *made;
    op.SetName("Parting");
    op.ptPartingPoint = {-50.0, 25.0, 0.0};
    op.SetDiametersFromBlank(*static_cast<CContour*>(job.drawing.GetBlankContour()), op.ptPartingPoint);
    op.dSafeApproach = 2.0;
    op.dFeed = 0.1;
    op.dCuttingSpeed = 120.0;
    op.dReducedFeedRadius = 5.0;
    op.dReducedFeedFactor = 0.5;
    op.dOvershoot = 0.5;
    op.nApproachMode = 0;
    op.nRetractPosition = 0;
    op.nPartingType = 0;
    op.AssignToolNumber(5);
    job.AddOperation(std::move(made));
}

// A hole on the axis of the bar's end face, through the point at Z 0 (one
// point for every operation of the job).
template <class Operation>
Operation& HoleOperation(JobTarget& job, const char* name, int toolNumber) {
    if (job.drawing.FindById(9) == nullptr) {
        CTavEntity* point = job.drawing.Append(std::make_unique<CTavPoint>(0.0, 0.0, 0.0));
        point->SetId(9);
    }
    auto made = std::make_unique<Operation>();
    Operation& op = *made;
    op.SetName(name);
    CSelectedEntityList picked;
    picked.push_back(std::make_unique<CSelectedEntity>(9, 0));
    op.SetEntityLists(picked, COmittedEntityList{}, &job.drawing);
    op.m_dSafeApproach = 2.0;
    op.m_dCuttingSpeed = 80.0;
    op.m_dFeedRate = 0.12;
    op.AssignToolNumber(toolNumber);
    return static_cast<Operation&>(job.AddOperation(std::move(made)));
}

std::unique_ptr<CToolDrill> Drill(const char* id) {
    auto tool = std::make_unique<CToolDrill>();
    tool->strToolId = id;
    tool->dDiameter = 10.0;
    tool->dNoseAngle = 118.0;
    return tool;
}

void Drilling(JobTarget& job) {
    Bar(job, {0, 0, 0}, {{0, 20}, {-60, 20}, {-60, 0}});
    job.AddTool(Drill("Drill 10"), 6);
    CMachDrill& op = HoleOperation<CMachDrill>(job, "Drilling", 6);
    op.m_dHoleDepth = 20.0;
    op.m_dToolTipDepth = 23.0;
}

void PeckDrilling(JobTarget& job) {
    Bar(job, {0, 0, 0}, {{0, 20}, {-60, 20}, {-60, 0}});
    job.AddTool(Drill("Drill 10"), 6);
    CMachPeckDrill& op = HoleOperation<CMachPeckDrill>(job, "Peck drilling", 6);
    op.m_dHoleDepth = 30.0;
    op.m_dToolTipDepth = 33.0;
    op.m_dPeckDepth = 8.0;
    op.m_dRetractAfterPeck = 0.5;
}

void Tapping(JobTarget& job) {
    Bar(job, {0, 0, 0}, {{0, 20}, {-60, 20}, {-60, 0}});
    auto tool = std::make_unique<CToolTap>();
    tool->strToolId = "Tap M12";
    tool->dDiameter = 12.0;
    tool->dThreadPitch = 1.75;
    tool->nHand = 1;
    job.AddTool(std::move(tool), 7);
    CMachTap& op = HoleOperation<CMachTap>(job, "Tapping", 7);
    op.m_dHoleDepth = 15.0;
    op.m_dFeedRate = 1.75;
    op.m_dCuttingSpeed = 10.0;
}

// A hole as a shop makes it on the axis of a bar faced at Z 0: centre drilled to the chamfer
// diameter of Ø4 (no tool tip depth given: the depth where the centre drill
// cuts Ø4), then drilled, pecked and deep drilled by one drill, the first two
// at one speed, the deep drilling at a slower one.
void CentreDrilledHole(JobTarget& job) {
    Drawing(job, {0, 0, 0}, {{0, 25}, {-100, 25}, {-100, 0}}, {0, 0, 0}, {{0, 20}, {-60, 20}, {-60, 0}});
    auto centre = std::make_unique<CToolCenterDrill>();
    centre->strToolId = "Centre drill";
    centre->dTipDiameter = 3.0;
    centre->dTipLength = 4.0;
    centre->dTipAngle = 118.0;
    centre->dPriChamferAngle = 60.0;
    centre->dShankDiameter = 8.0;
    job.AddTool(std::move(centre), 6);
    CMachCenterDrill& spot = HoleOperation<CMachCenterDrill>(job, "Centre drilling", 6);
    spot.m_dHoleDepth = 4.0;
    spot.m_dCuttingSpeed = 30.0;
    spot.m_dFeedRate = 0.05;
    job.AddTool(Drill("Drill 10"), 7);
    HoleOperation<CMachDrill>(job, "Drilling", 7).m_dToolTipDepth = 13.0;
    CMachPeckDrill& peck = HoleOperation<CMachPeckDrill>(job, "Peck drilling", 7);
    peck.m_dToolTipDepth = 23.0;
    peck.m_dPeckDepth = 8.0;
    peck.m_dRetractAfterPeck = 0.5;
    CMachDeepDrill& deep = HoleOperation<CMachDeepDrill>(job, "Deep drilling", 7);
    deep.m_dToolTipDepth = 33.0;
    deep.m_dPeckDepth = 10.0;
    deep.m_dCuttingSpeed = 60.0;
}

// A bore of Ø29.6 finished to Ø30 and 30 deep by a boring bar, which has
// no diameter of its own: the speed comes from the bore.
void FinishBore(JobTarget& job) {
    Drawing(job, {-100, 14.8, 0}, {{2, 14.8}, {2, 25}, {-100, 25}}, {-60, 10, 0},
            {{-30, 10}, {-30, 15}, {0, 15}});
    auto tool = std::make_unique<CToolIntZeza>();
    tool->strToolId = "Boring bar";
    tool->dToolNoseRadius = 0.4;
    tool->dToolNoseAngle = 55.0;
    tool->dCutEdgeAngle = 93.0;
    tool->strISOBarStyle = "S";
    tool->iToolHand = 0;
    job.AddTool(std::move(tool), 2);
    CMachFinishBore& op = HoleOperation<CMachFinishBore>(job, "Finish bore", 2);
    op.m_dBoreDiameter = 30.0;
    op.m_dHoleDepth = 30.0;
    op.m_dCuttingSpeed = 90.0;
    op.m_dFeedRate = 0.1;
}

// A motion without nose radius compensation.
template <class Motion>
std::unique_ptr<Motion> MoveTo(double z, double radius, int mode) {
    auto motion = std::make_unique<Motion>();
    motion->SetEndPoint(z, radius, 0.0, mode);
    motion->SetCompensation(2);
    return motion;
}

// Grooves cut by a 3 mm blade in single motions, each by one call of a
// subprogram that plunges and steps along the axis.
struct SubprogramGrooving {
    const char* name;
    double depth;
    double step;
    double speed;
    double startZ, startRadius;
    int calls;
    double endZ, endRadius;
};

void GroovesBySubprogram(JobTarget& job, const SubprogramGrooving& g) {
    auto blade = std::make_unique<CToolExtGroove>();
    blade->strToolId = "Grooving blade";
    blade->dToolTipWidth = 3.0;
    blade->dEffectiveCutLength = 30.0;
    job.AddTool(std::move(blade), 3);
    auto groove = std::make_unique<CSubProgramMotions>(g.name);
    groove->AddMotion(MoveTo<CSMFeedMotion>(0.0, -g.depth, CL_INCREMENTAL));
    groove->AddMotion(MoveTo<CSMRapidMotion>(0.0, g.depth, CL_INCREMENTAL));
    groove->AddMotion(MoveTo<CSMRapidMotion>(-g.step, 0.0, CL_INCREMENTAL));
    const int id = job.list.AddSubProgram(std::move(groove));
    auto tool = std::make_unique<CSMToolOffSetNum>();
    tool->SetToolNumber(3);
    tool->SetToolPosition(3);
    tool->SetLengthOffset(3);
    job.AddMotion(std::move(tool));
    auto speed = std::make_unique<CSMSpindleSpeed>();
    speed->SetSpeed(g.speed);
    speed->SetDirection(0);
    job.AddMotion(std::move(speed));
    job.AddMotion(MoveTo<CSMRapidMotion>(g.startZ, g.startRadius, CL_ABSOLUTE));
    auto feed = std::make_unique<CSMFeedRate>();
    feed->SetFeedRate(0.05);
    job.AddMotion(std::move(feed));
    auto call = std::make_unique<CSubprogramCall>();
    call->SetSubProgramId(id);
    call->SetNumberOfCalls(g.calls);
    job.AddMotion(std::move(call));
    job.AddMotion(MoveTo<CSMRapidMotion>(g.endZ, g.endRadius, CL_ABSOLUTE));
}

// Three grooves 3 deep, 5 apart.
constexpr SubprogramGrooving kThreeGrooves{"Groove", 3.0, 5.0, 800.0, -10.0, 21.0, 3, 5.0, 30.0};

void SubprogramGrooves(JobTarget& job) {
    Bar(job, {0, 0, 0}, {{0, 20}, {-60, 20}, {-60, 0}});
    GroovesBySubprogram(job, kThreeGrooves);
}

// A flange as a shop makes it from a Ø106 bar 1 proud of the part's face:
// a Ø60 hub 10 long before a Ø104 flange 15 thick, the hole on the axis
// centre drilled, drilled Ø8 by the library's drill edited to that
// diameter, pecked deeper with a dwell at the bottom and countersunk, every
// hole operation from the bar's face (the work surface the sheets propose);
// then two grooves on the flange's rim cut by a single motion's rapid and
// a subprogram called twice.
void Flange(JobTarget& job) {
    Drawing(job, {1, 0, 0}, {{1, 53}, {-30, 53}, {-30, 0}}, {0, 0, 0},
            {{0, 30}, {-10, 30}, {-10, 52}, {-25, 52}, {-25, 0}});
    auto centre = std::make_unique<CToolCenterDrill>();
    centre->strToolId = "Centre drill";
    centre->dTipDiameter = 3.0;
    centre->dTipLength = 4.0;
    centre->dTipAngle = 118.0;
    centre->dPriChamferAngle = 60.0;
    centre->dShankDiameter = 8.0;
    job.AddTool(std::move(centre), 6);
    const auto fromTheBarsFace = [](CMachHoleMachining& op) -> CMachHoleMachining& {
        op.m_dWorkSurfaceZ = 1.0;
        return op;
    };
    CMachCenterDrill& spot = HoleOperation<CMachCenterDrill>(job, "Centre drilling", 6);
    fromTheBarsFace(spot);
    spot.m_dHoleDepth = 4.0;
    spot.m_dCuttingSpeed = 30.0;
    spot.m_dFeedRate = 0.05;
    auto drill = Drill("DRILL 25 DIA M");
    drill->dDiameter = 8.0;
    drill->dFluteLength = 60.0;
    drill->dLengthFromHolderFace = 90.0;
    job.AddTool(std::move(drill), 7);
    CMachDrill& drilling = HoleOperation<CMachDrill>(job, "Drilling", 7);
    fromTheBarsFace(drilling);
    drilling.m_dHoleDepth = 15.0;
    drilling.m_dToolTipDepth = 17.4;
    CMachPeckDrill& peck = HoleOperation<CMachPeckDrill>(job, "Peck drilling", 7);
    fromTheBarsFace(peck);
    peck.m_dHoleDepth = 24.0;
    peck.m_dToolTipDepth = 26.4;
    peck.m_dPeckDepth = 5.0;
    peck.m_dRetractAfterPeck = 0.5;
    peck.m_dDwellAtBottom = 0.5;
    peck.m_nDwellUnit = 0;
    auto countersink = std::make_unique<CToolCountersink>();
    countersink->strToolId = "Countersink 20";
    countersink->dLargeDiameter = 20.0;
    countersink->dSmallDiameter = 4.0;
    countersink->dNoseAngle = 90.0;
    countersink->dLength = 20.0;
    job.AddTool(std::move(countersink), 11);
    CMachCounterSink& sink = HoleOperation<CMachCounterSink>(job, "Countersinking", 11);
    fromTheBarsFace(sink);
    sink.m_dHoleDepth = 10.0;
    sink.m_dToolTipDepth = 6.0;
    GroovesBySubprogram(job, {"Rim groove", 1.5, 6.0, 500.0, -14.0, 54.0, 2, 5.0, 60.0});
}

// ---- whole jobs ---------------------------------------------------------------------------

// A shaft as a shop turns it: the end face, a chamfer, M30 x 1.5 ending at a
// relief groove 5 wide and 3 deep, a shoulder to Ø44 with a face groove 4
// wide and 2 deep, parted off behind the part; faced, turned, grooved,
// threaded and parted: every turning kind.
void TurnedShaft(JobTarget& job) {
    Bar(job, {0, 0, 0},
        {{0, 14}, {-1, 15}, {-22, 15}, {-22, 12}, {-27, 12}, {-27, 15}, {-30, 15}, {-30, 16}, {-32, 16}, {-32, 20},
         {-30, 20}, {-30, 22}, {-60, 22}, {-60, 0}});
    job.AddTool(ExternalTool(0.4), 1);
    auto faceBlade = std::make_unique<CToolFaceGroove>();
    faceBlade->strToolId = "Face grooving blade";
    faceBlade->dToolTipWidth = 3.0;
    faceBlade->dToolNoseRadius = 0.0;
    faceBlade->dEffectiveCutLength = 30.0;
    faceBlade->nReferenceCorner = 0;
    job.AddTool(std::move(faceBlade), 2);
    auto blade = std::make_unique<CToolExtGroove>();
    blade->strToolId = "Grooving blade";
    blade->dToolTipWidth = 3.0;
    blade->dEffectiveCutLength = 30.0;
    job.AddTool(std::move(blade), 3);
    auto threading = std::make_unique<CToolExtThread>();
    threading->strToolId = "External threading";
    threading->dThreadAngle = 60.0;
    threading->dMaxThreadDepth = 2.0;
    job.AddTool(std::move(threading), 4);
    auto parting = std::make_unique<CToolExtGroove>();
    parting->strToolId = "Parting blade";
    parting->dToolTipWidth = 3.0;
    parting->dToolNoseRadius = 0.2;
    parting->nReferenceCorner = 1;
    job.AddTool(std::move(parting), 5);

    ContourOperation(job, CMachContourZeza::CONTOUR_FACE, "Face", {0, 0, 0}, {0, 14, 0}, 1);
    // The Ø30 roughed as one region up to the shoulder before the contour
    // is followed; a finishing pass over the Ø30 after it.
    CMachPlainZeza& plain =
        ContourOperation<CMachPlainZeza>(job, CMachPlainZeza::PLAIN_TURN, "Plain turn", {-1, 15, 0}, {-30, 22, 0}, 1);
    plain.m_CornerPoint = {-30, 15, 0};
    plain.m_nStartOnPart = 1;
    plain.m_nEndOnPart = 1;
    ContourOperation(job, CMachContourZeza::CONTOUR_TURN, "Turn", {0, 14, 0}, {-22, 15, 0}, 1);
    ContourOperation(job, CMachContourZeza::CONTOUR_TURN, "Shoulder", {-27, 15, 0}, {-60, 22, 0}, 1);
    CMachSinglePass& finish = ContourOperation<CMachSinglePass>(job, CMachSinglePass::FINISH_TURN, "Finish turn",
                                                                {0, 14, 0}, {-22, 15, 0}, 1);
    finish.m_dFinishAllowanceX = 0.0;
    finish.m_dFinishAllowanceZ = 0.0;
    GrooveOperation(job, CMachGroove::EXTERNAL, {-22, 15, 0}, {-27, 15, 0});
    CMachGroove& faceGroove = GrooveOperation(job, CMachGroove::RIGHT_FACE, {-30, 16, 0}, {-30, 20, 0});
    faceGroove.SetName("Face groove");
    faceGroove.AssignToolNumber(2);
    ThreadOperation(job, "Thread M30", {-1, 15, 0}, {-22, 15, 0}, 0.92);
    auto made = std::make_unique<CMachParting>();
    CMachParting& op = *made;
    op.SetName("Parting");
    op.ptPartingPoint = {-60.0, 25.0, 0.0};
    op.SetDiametersFromBlank(*static_cast<CContour*>(job.drawing.GetBlankContour()), op.ptPartingPoint);
    op.dSafeApproach = 2.0;
    op.dFeed = 0.1;
    op.dCuttingSpeed = 120.0;
    op.dReducedFeedRadius = 5.0;
    op.dReducedFeedFactor = 0.5;
    op.dOvershoot = 0.5;
    op.AssignToolNumber(5);
    job.AddOperation(std::move(made));
}

// One hole on the axis made by every hole kind in turn, each with its
// tool; then the grooves of SubprogramGrooves, cut by calls of a subprogram.
void HolesAndSubprogram(JobTarget& job) {
    Bar(job, {0, 0, 0}, {{0, 20}, {-60, 20}, {-60, 0}});
    CTavEntity* point = job.drawing.Append(std::make_unique<CTavPoint>(0.0, 0.0, 0.0));
    point->SetId(9);
    const auto hole = [&job](std::unique_ptr<CMachHoleMachining> made, const char* name, int tool,
                             double depth) -> CMachHoleMachining& {
        CMachHoleMachining& op = *made;
        op.SetName(name);
        CSelectedEntityList picked;
        picked.push_back(std::make_unique<CSelectedEntity>(9, 0));
        op.SetEntityLists(picked, COmittedEntityList{}, &job.drawing);
        op.m_dSafeApproach = 2.0;
        op.m_dCuttingSpeed = 80.0;
        op.m_dFeedRate = 0.12;
        op.m_dHoleDepth = depth;
        op.AssignToolNumber(tool);
        job.AddOperation(std::move(made));
        return op;
    };
    auto centre = std::make_unique<CToolCenterDrill>();
    centre->strToolId = "Centre drill";
    centre->dTipDiameter = 3.0;
    centre->dTipLength = 4.0;
    centre->dTipAngle = 118.0;
    centre->dPriChamferAngle = 60.0;
    centre->dShankDiameter = 8.0;
    job.AddTool(std::move(centre), 6);
    hole(std::make_unique<CMachCenterDrill>(), "Centre drilling", 6, 4.0);
    job.AddTool(Drill("Drill 10"), 7);
    static_cast<CMachDrill&>(hole(std::make_unique<CMachDrill>(), "Drilling", 7, 20.0)).m_dToolTipDepth = 23.0;
    auto& peck = static_cast<CMachPeckDrill&>(hole(std::make_unique<CMachPeckDrill>(), "Peck drilling", 7, 30.0));
    peck.m_dToolTipDepth = 33.0;
    peck.m_dPeckDepth = 8.0;
    peck.m_dRetractAfterPeck = 0.5;
    auto& deep = static_cast<CMachDeepDrill&>(hole(std::make_unique<CMachDeepDrill>(), "Deep drilling", 7, 40.0));
    deep.m_dToolTipDepth = 43.0;
    deep.m_dPeckDepth = 10.0;
    // A step drill of two steps, Ø8 then Ø12.
    auto step = std::make_unique<CToolCombination>();
    step->strToolId = "Step drill 8/12";
    step->nNumOfSteps = 2;
    step->dStep1Diameter = 8.0;
    step->dStep2Diameter = 12.0;
    step->dStep1Length = 4.0;
    step->dStep2Length = 6.0;
    step->dStep1Angle = 118.0;
    step->dStep2Angle = 90.0;
    job.AddTool(std::move(step), 13);
    static_cast<CMachCombinationHole&>(hole(std::make_unique<CMachCombinationHole>(), "Step drilling", 13, 10.0))
        .m_dToolTipDepth = 12.0;
    auto reamer = std::make_unique<CToolReamer>();
    reamer->strToolId = "Reamer 10";
    reamer->dDiameter = 10.0;
    reamer->dFluteLength = 30.0;
    job.AddTool(std::move(reamer), 8);
    hole(std::make_unique<CMachReam>(), "Reaming", 8, 20.0);
    auto bore = std::make_unique<CToolBore>();
    bore->strToolId = "Boring head 10";
    bore->dDiameter = 10.0;
    bore->dLength = 40.0;
    job.AddTool(std::move(bore), 9);
    hole(std::make_unique<CMachBore>(), "Boring", 9, 20.0);
    static_cast<CMachFinishBore&>(hole(std::make_unique<CMachFinishBore>(), "Finish boring", 9, 20.0))
        .m_dBoreDiameter = 10.0;
    auto counterbore = std::make_unique<CToolCounterBore>();
    counterbore->strToolId = "Counterbore 16";
    counterbore->dDiameter = 16.0;
    counterbore->dShankDiameter = 10.0;
    counterbore->dLength = 20.0;
    job.AddTool(std::move(counterbore), 10);
    static_cast<CMachCounterBore&>(hole(std::make_unique<CMachCounterBore>(), "Counterboring", 10, 5.0))
        .m_dToolTipDepth = 5.0;
    auto countersink = std::make_unique<CToolCountersink>();
    countersink->strToolId = "Countersink 20";
    countersink->dLargeDiameter = 20.0;
    countersink->dSmallDiameter = 4.0;
    countersink->dNoseAngle = 90.0;
    countersink->dLength = 20.0;
    job.AddTool(std::move(countersink), 11);
    static_cast<CMachCounterSink&>(hole(std::make_unique<CMachCounterSink>(), "Countersinking", 11, 2.0))
        .m_dToolTipDepth = 8.0;
    auto tap = std::make_unique<CToolTap>();
    tap->strToolId = "Tap M12";
    tap->dDiameter = 12.0;
    tap->dThreadPitch = 1.75;
    tap->nHand = 1;
    job.AddTool(std::move(tap), 12);
    CMachiningData& tapping = hole(std::make_unique<CMachTap>(), "Tapping", 12, 15.0);
    static_cast<CMachTap&>(tapping).m_dFeedRate = 1.75;
    static_cast<CMachTap&>(tapping).m_dCuttingSpeed = 10.0;
    GroovesBySubprogram(job, kThreeGrooves);
}

// A shoulder rounded twice by a subprogram that starts with an absolute
// rapid and ends in a clockwise arc: every call begins where the body says,
// not where the call before left the tool, and the main program goes on
// with a rapid of its own.
void SubprogramRounds(JobTarget& job) {
    Bar(job, {0, 0, 0}, {{0, 20}, {-60, 20}, {-60, 0}});
    auto tool = ExternalTool(0.4);
    job.AddTool(std::move(tool), 1);
    auto round = std::make_unique<CSubProgramMotions>("Round");
    round->AddMotion(MoveTo<CSMRapidMotion>(-10.0, 21.0, CL_ABSOLUTE));
    round->AddMotion(MoveTo<CSMFeedMotion>(0.0, -2.0, CL_INCREMENTAL));
    auto arc = std::make_unique<CSMCircularMotion>();
    arc->SetArcInputType(CSMCircularMotion::kEndRadiusCw);
    arc->SetDirection(CSMCircularMotion::kClockwise);
    arc->SetEndPoint(-2.0, 2.0, 0.0, CL_INCREMENTAL);
    arc->SetRadius(2.0);
    arc->SetFeedRate(0.1);
    round->AddMotion(std::move(arc));
    const int id = job.list.AddSubProgram(std::move(round));
    auto call = std::make_unique<CSMToolOffSetNum>();
    call->SetToolNumber(1);
    call->SetToolPosition(1);
    call->SetLengthOffset(1);
    job.AddMotion(std::move(call));
    auto speed = std::make_unique<CSMSpindleSpeed>();
    speed->SetSpeed(1000.0);
    speed->SetDirection(0);
    job.AddMotion(std::move(speed));
    job.AddMotion(MoveTo<CSMRapidMotion>(2.0, 22.0, CL_ABSOLUTE));
    auto feed = std::make_unique<CSMFeedRate>();
    feed->SetFeedRate(0.1);
    job.AddMotion(std::move(feed));
    auto calls = std::make_unique<CSubprogramCall>();
    calls->SetSubProgramId(id);
    calls->SetNumberOfCalls(2);
    job.AddMotion(std::move(calls));
    job.AddMotion(MoveTo<CSMRapidMotion>(10.0, 100.0, CL_ABSOLUTE));
}

}  // namespace detail_ReferenceJobs

using namespace detail_ReferenceJobs;

const ReferenceJobRow& TurnedShaftJob() {
    static const ReferenceJobRow row{"turned_shaft", TurnedShaft};
    return row;
}

const ReferenceJobRow& HolesAndSubprogramJob() {
    static const ReferenceJobRow row{"holes_and_subprogram", HolesAndSubprogram};
    return row;
}

CToolData& JobTarget::AddTool(std::unique_ptr<CToolData> tool, int number) {
    tool->nToolNumber = number;
    tool->nLengthOffset = number;
    tool->nDiameterOffset = number;
    tool->nSpindleDirection = 0;
    tool->nCoolantType = 0;
    tool->nTurretPosition = 1;
    tool->dToolChangeX = 200.0;
    tool->dToolChangeZ = 100.0;
    tool->bStopSpindle = 1;
    tool->bStopCoolant = 1;
    tool->bGoToToolChange = 1;
    CToolData& ref = *tool;
    // The list numbers its tools itself: it is told the number first.
    list.SetNextToolNumber(number);
    list.AddTool(tool.release());
    return ref;
}

CMachiningBase& JobTarget::AddMotion(std::unique_ptr<CMachiningBase> motion) {
    CMachiningBase& ref = *motion;
    list.InsertOperation(std::move(motion), COperationList::APPEND);
    return ref;
}

CMachiningData& JobTarget::AddOperation(std::unique_ptr<CMachiningData> operation) {
    CMachiningData& ref = *operation;
    list.InsertOperation(std::move(operation), COperationList::APPEND);
    return ref;
}

const std::vector<ReferenceJobRow>& ReferenceJobTable() {
    static const std::vector<ReferenceJobRow> rows = {
        {"external_shaft", ExternalShaft},
        {"front_turret_shaft", FrontTurretShaft},
        {"roughing_cycle_shaft", RoughingCycleShaft},
        {"cast_shaft", CastShaft},
        {"roughed_shaft", RoughedShaft},
        {"roughed_bore", RoughedBore},
        {"roughed_face", RoughedFace},
        {"compensated_shaft", CompensatedShaft},
        {"compensated_bore", CompensatedBore},
        {"cast_face", CastFace},
        {"recess", Recess},
        {"taper", Taper},
        {"internal_bore", InternalBore},
        {"stepped_bore_tube", SteppedBoreTube},
        {"face", Face},
        {"leaning_edge_shaft", LeaningEdgeShaft},
        {"radial_groove", RadialGroove},
        {"face_groove", FaceGroove},
        {"relief_groove_and_parting", ReliefGrooveAndParting},
        {"external_thread", ExternalThread},
        {"internal_thread", InternalThread},
        {"threaded_shaft", ThreadedShaft},
        {"parting", Parting},
        {"drilling", Drilling},
        {"peck_drilling", PeckDrilling},
        {"tapping", Tapping},
        {"finish_bore", FinishBore},
        {"centre_drilled_hole", CentreDrilledHole},
        {"subprogram_grooves", SubprogramGrooves},
        {"subprogram_rounds", SubprogramRounds},
        {"flange", Flange},
    };
    return rows;
}

void BuildReferenceJobInto(const ReferenceJobRow& row, JobTarget target) {
    SetGeometryTolerance(0.001);
    CWorkSetUp& setUp = target.setUp;
    setUp.m_nProgramMode = 1;
    setUp.m_nUnits = 0;
    setUp.m_dClearanceOd = 60.0;
    setUp.m_dClearanceId = 4.0;
    setUp.m_dClearanceZ = 5.0;
    setUp.m_dRearToolChangeX = 200.0;
    setUp.m_dRearToolChangeZ = 100.0;
    setUp.m_nDefaultTurret = 1;
    setUp.m_strPartName = row.name;
    setUp.SetCurrentToolPosition(100.0, 100.0, 0.0);
    row.build(target);
}

std::unique_ptr<ReferenceJob> BuildReferenceJob(const ReferenceJobRow& row) {
    auto job = std::make_unique<ReferenceJob>();
    BuildReferenceJobInto(row, {job->drawing, job->setUp, job->list});
    return job;
}

int PrepareForNCOutput(ReferenceJob& job) { return PrepareForNCOutput(JobTarget{job.drawing, job.setUp, job.list}); }

int PrepareForNCOutput(JobTarget job) {
    // First as the operations' dialogs commit them, one after the other on
    // the stock the one before left; then, from the first stock again, as
    // the NC program command generates them for its output.
    auto* blank = dynamic_cast<CContour*>(job.drawing.GetBlankContour());
    if (blank == nullptr) return 0;
    const CContour stock(*blank);
    for (const auto& item : job.list.GetSequence()) {
        auto* op = dynamic_cast<CMachiningData*>(item.get());
        if (op == nullptr || item->GetKind() != CMachiningBase::KIND_OPERATION) continue;
        GenerationContext context;
        context.tool = job.list.FindTool(op->GetToolNumber());
        context.workSetUp = &job.setUp;
        context.drawing = &job.drawing;
        context.mode = 4;
        context.flag = context.tool != nullptr ? job.list.IsToolChangeNeeded(context.tool->nToolNumber, 0, op) : 1;
        op->SetValidationState(1);
        if (context.tool == nullptr || op->GenerateToolpath(context) == 0) return 0;
        op->SetValidationState(0);
        op->SetToolId(context.tool->GetToolId());
        SetBlankContour(job.drawing, op->GetContour());
    }
    SetBlankContour(job.drawing, stock);
    BindSubprogramCalls(job.list);
    ValidateToolMotions(job.list, job.setUp, job.drawing, 0, 5);
    return GenerateOperationsForNCOutput(job.list, job.setUp, job.drawing);
}

}  // namespace referencejobs
