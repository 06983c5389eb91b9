// The turning operation records of version 7.1 documents and the old CL
// records inside operations. Each old operation class is a load-only class
// without data of its own: its record builds the current operation, reads
// the operation header and the block that mirrors the current record, finds
// its geometry again by picking at the stored point, takes the tool added
// last, computes the toolpath and appends the operation to the sequence.
// CL records are never taken from the old file.
#include "documents/legacy/LegacyRecordSupport.h"

#include "geometry/contour/Contour.h"
#include "geometry/drawing/CEntityList.h"
#include "machining/framework/operations/COperationList.h"
#include "machining/turning/CMachContourZeza.h"
#include "machining/turning/CMachGroove.h"
#include "machining/turning/CMachMultipass.h"
#include "machining/turning/CMachParting.h"
#include "machining/turning/CMachPlainZeza.h"
#include "machining/turning/CMachSinglePass.h"
#include "machining/turning/CMachThread.h"
#include "platform/base/Archive.h"
#include "platform/base/ClassRegistry.h"
#include "platform/base/MessageService.h"
#include "tools/model/CToolData.h"
#include "machining/framework/kinds/OperationKind.h"

namespace detail_LegacyOperationRecords {

// Pick radius for PickEntity and PickMember. It is so wide that a stored point need not lie on the
// contour for the pick to reach it.
constexpr double kPickDistance = 99999.999;

// Reads straight into the fields of the operation under construction. No read is checked here:
// CLegacyTurningRecord tests ar.Ok() once after the whole block, so until then the fields may hold
// values from a failed read. It keeps a reference to the archive and must not outlive it.
struct In {
    platform::Archive& ar;
    void D(double& v) { v = ar.ReadDouble(); }
    void I(std::int32_t& v) { v = ar.ReadInt32(); }
    // The record stores two coordinates per point. z is not in the file, so it is set to 0.0 here
    // and no byte is consumed for it.
    void XY(rxyzcoord_record& p)
    {
        p.x = ar.ReadDouble();
        p.y = ar.ReadDouble();
        p.z = 0.0;
    }
};

// The current operation type of an old one.
int ConvertOperationType(int type)
{
    // Only the listed old codes are translated, for instance 21287 to kPlainFace. A code outside
    // the list is returned unchanged, so a value that needs no translation passes through and an
    // unknown one raises no error.
    switch (type) {
    case 21286: return opkind::kPlainTurn;
    case 21287: return opkind::kPlainFace;
    case 21367: return opkind::kContourTurn;
    case 21368: return opkind::kContourFace;
    case 21366: return opkind::kContourTurnAlongPart;
    case 21289: return opkind::kContourFaceAlongPart;
    case 21290: return opkind::kFinishTurn;
    case 21291: return opkind::kFinishFace;
    default: return type;
    }
}

// The contour-turn block: the current contour-turn record without the
// picked contour's id.
void ReadContourTurnBlock(In& in, CMachContourZeza& o)
{
    // The reads follow the order of the record, and doubles and integers alternate in it. Moving a
    // read or changing its type shifts every value after it, because nothing in the block marks
    // where a field begins.
    in.I(o.m_nOperationType);
    o.m_nOperationType = ConvertOperationType(o.m_nOperationType);
    in.XY(o.m_StartPoint);
    in.XY(o.m_EndPoint);
    for (double* v : {&o.m_dSafeApproachZ, &o.m_dSafeApproachX, &o.m_dFinishAllowanceX, &o.m_dFinishAllowanceZ,
                      &o.m_dDepthOfCut})
        in.D(*v);
    in.I(o.m_nNoseRadiusCompensation);
    for (double* v : {&o.m_dFinishCuttingSpeed, &o.m_dRoughCuttingSpeed, &o.m_dRoughFeedRate, &o.m_dFinishFeedRate})
        in.D(*v);
    in.I(o.m_nProcess);
    // The old process value 2 is 5 in the current operation; other values are kept. Grooves get
    // the same change in their Rebuild instead of in their block.
    if (o.m_nProcess == 2)
        o.m_nProcess = 5;
    for (double* v : {&o.m_dRoughSurfaceFinish, &o.m_dFinishSurfaceFinish, &o.m_dRetractDistance,
                      &o.m_dPlungeFeedFactor})
        in.D(*v);
    for (std::int32_t* v : {&o.m_nContouringCutInRoughing, &o.m_nEndPosition, &o.m_nAreaShape, &o.m_nStartJoin,
                            &o.m_nEndJoin, &o.m_nPlungeMotion, &o.m_nApproachMode, &o.m_nCuttingEdgeGougeCheck,
                            &o.m_nTrailingEdgeGougeCheck})
        in.I(*v);
    in.D(o.m_dCuttingEdgeClearance);
    in.D(o.m_dTrailingEdgeClearance);
    in.I(o.m_nSimpleBlankSection);
    in.XY(o.m_MachiningStart);
    in.I(o.m_nOrientationCode);
    in.I(o.m_nOmitUndercuts);
    in.I(o.m_nEndOfCutMotion);
}

// The schema number of the record decides which fields are present. A record of schema 10, for
// example, has the dwell values and the lateral retract, but neither the first-plunge fields nor
// the pecking flag, which then get fixed values below. A condition moved by one schema would
// misread everything that follows it.
void ReadBlock(In& in, CMachGroove& g, unsigned schema)
{
    in.I(g.nGrooveType);
    in.D(g.dFinishAllowance);
    in.D(g.dWidthOfCut);
    in.D(g.dDepthOfCut);
    in.I(g.nCuttingMethod);
    in.I(g.nProcess);
    in.I(g.nStartLocation);
    in.D(g.dSafeApproach);
    // Present in schema 1 alone, and in the middle of the block. At other schemas nothing is read
    // and the field keeps the value the constructor gave it.
    if (schema == 1)
        in.I(g.m_nConstantSurfaceSpeed);
    for (double* v : {&g.dRoughFeed, &g.dFinishFeed, &g.dRoughCuttingSpeed, &g.dFinishCuttingSpeed})
        in.D(*v);
    in.I(g.nRetractPosition);
    in.D(g.dRetractDistance);
    in.I(g.nApproachMode);
    in.D(g.dClearanceZLeft);
    in.XY(g.ptStartPosition);
    in.XY(g.ptFirstPick);
    in.XY(g.ptSecondPick);
    // Records below schema 7 have no dwell values, and those below 8 no lateral retract. The
    // fields then stay as constructed, unlike the first-plunge fields, which are set explicitly.
    if (schema >= 7) {
        in.D(g.dDwellUnit);
        in.D(g.dDwellAtBottom);
    }
    if (schema >= 8)
        in.D(g.dLateralRetract);
    if (schema >= 13) {
        in.I(g.bFirstPlungePecking);
        in.D(g.dFirstPlungePeckDepth);
        in.D(g.dFirstPlungeFeedFactor);
        in.I(g.bStartAfterFirstWidth);
        in.I(g.bSkipLastPlunge);
    } else {
        // Values for records older than schema 13: first-plunge pecking on with depth 0.0, feed
        // factor 0.5, and both the start and the last-plunge choices off.
        g.bFirstPlungePecking = 1;
        g.dFirstPlungePeckDepth = 0.0;
        g.dFirstPlungeFeedFactor = 0.5;
        g.bStartAfterFirstWidth = 0;
        g.bSkipLastPlunge = 0;
    }
    if (schema >= 14)
        in.I(g.bPeckingRequired);
    else
        g.bPeckingRequired = 0;
}

// The layout is the same at every schema. The unnamed parameter is there so that
// CLegacyTurningRecord can call each ReadBlock overload in the same way.
void ReadBlock(In& in, CMachParting& p, unsigned)
{
    in.XY(p.ptPartingPoint);
    in.D(p.dSafeApproach);
    in.I(p.bPeckingRequired);
    for (double* v : {&p.dPeckDepth, &p.dStartRadius, &p.dEndRadius, &p.dReducedFeedRadius, &p.dCuttingSpeed,
                      &p.dFeed, &p.dReducedFeedFactor})
        in.D(*v);
    in.I(p.nRetractPosition);
    in.D(p.dRetractDistance);
    in.I(p.nApproachMode);
    in.D(p.dOvershoot);
}

// One layout for all schemas. Besides the two picks, the record holds the cut start, cut end,
// approach and retract points; only the first pick is used to find the contour again.
void ReadBlock(In& in, CMachThread& t, unsigned)
{
    in.XY(t.ptFirstPick);
    in.XY(t.ptSecondPick);
    in.D(t.dSafeApproach);
    in.D(t.dThreadPitch);
    in.D(t.dThreadDepth);
    in.I(t.nNumberOfStarts);
    in.I(t.nCuttingPasses);
    in.I(t.nIdlePasses);
    for (double* v : {&t.dFinishAllowance, &t.dEntryDistance, &t.dExitDistance, &t.dCuttingSpeed, &t.dFeed})
        in.D(*v);
    in.I(t.nThreadHand);
    in.D(t.dLead);
    in.I(t.nRetractPosition);
    in.I(t.nApproachMode);
    in.XY(t.ptCutStart);
    in.XY(t.ptCutEnd);
    in.XY(t.ptApproach);
    in.XY(t.ptRetract);
    in.I(t.nInfeedMode);
    in.D(t.dThreadAngle);
}

// Gives null without a drawing, when nothing is picked, or when the picked entity is not a
// CContour. The callers differ in what they make of null: contour turning and grooving leave the
// operation out, threading goes on with object id 0.
CContour* PickContour(legacymotions::ReadState& s, const rxyzcoord_record& p)
{
    if (s.drawing == nullptr)
        return nullptr;
    return dynamic_cast<CContour*>(s.drawing->PickEntity(p, kPickDistance, ENTITY_CONTOUR, 0, 1, 0, -1));
}

// Toolpath with the tool added last, tool number and id, place at the end
// of the sequence; the tool is now used.
void Finish(legacymotions::ReadState& s, std::unique_ptr<CMachiningData> operation)
{
    // The order matters. The tool-change flag is worked out for a place at the end of the
    // sequence, so it has to be asked before the operation is appended, and the toolpath needs
    // that flag. The result of the generation is not used: an operation whose toolpath failed has
    // been reported by then and is still appended. The tool stays owned by the operation list.
    CToolData* tool = legacyrecords::LastTool(s);
    legacyrecords::GenerateConverted(s, *operation, tool, legacyrecords::ToolChangeAtEnd(s, tool));
    legacyrecords::AppendConverted(s, std::move(operation), tool);
    // AddTool in the tool records clears this flag again when the next tool arrives.
    s.toolUsed = 1;
}

// Plain turning is found by its corner point, the other operations of the family by their start
// point. The plain pointer refers into the operation, so it may only be used before the operation
// is moved into Finish.
void RebuildContourTurn(legacymotions::ReadState& s, std::unique_ptr<CMachContourZeza> operation)
{
    CMachPlainZeza* plain = operation->AsPlainTurning();
    // A copy, not a reference: GetNearestPoint below is handed the corner point itself together
    // with this value.
    const rxyzcoord_record pick = plain != nullptr ? plain->m_CornerPoint : operation->m_StartPoint;
    CContour* contour = PickContour(s, pick);
    // An operation whose contour is not found again is left out.
    if (contour == nullptr)
        return;
    if (plain != nullptr)
        contour->GetNearestPoint(plain->m_CornerPoint, pick);
    operation->m_nPickedContourId = contour->GetId();
    Finish(s, std::move(operation));
}

}  // namespace detail_LegacyOperationRecords

namespace legacyrecords {

// Old CL records: read and dropped.
class CCld : public platform::Object {
    TAVO_DECLARE_SERIAL(CCld)
public:
    void Serialize(platform::Archive& ar) override
    {
        // These records can only be loaded. An attempt to store one marks the archive as read-only
        // and writes nothing.
        if (!ar.IsLoading()) {
            ar.SetError(platform::Archive::readOnly);
            return;
        }
        // One integer and three doubles, twice over, 56 bytes in all. They have to be consumed
        // although no value is kept, or the next record would be read from the wrong position.
        ar.ReadInt32();
        for (int i = 0; i < 3; ++i)
            ar.ReadDouble();
        ar.ReadInt32();
        for (int i = 0; i < 3; ++i)
            ar.ReadDouble();
    }
};
TAVO_IMPLEMENT_SERIAL_NAMED(CCld, "CCld", platform::VERSIONABLE_SCHEMA | 1)

}  // namespace legacyrecords

namespace detail_LegacyOperationRecords {

// The blocks after the header of the contour-turn family (groove, parting
// and thread blocks above).
void ReadBlock(In& in, CMachContourZeza& o, unsigned) { ReadContourTurnBlock(in, o); }
// The contour-turn block comes first, then the fields of plain turning. Before schema 15 the
// overshoot flag is derived from the distance: kUnset gives 0, any other value, such as 2.5, gives
// 1. The two on-part fields then keep their constructed values.
void ReadBlock(In& in, CMachPlainZeza& o, unsigned schema)
{
    ReadContourTurnBlock(in, o);
    in.D(o.m_dOvershoot);
    in.XY(o.m_CornerPoint);
    if (schema >= 15) {
        in.I(o.m_nStartOnPart);
        in.I(o.m_nEndOnPart);
        in.I(o.m_nOvershootRequired);
    } else {
        o.m_nOvershootRequired = o.m_dOvershoot == CMachContourZeza::kUnset ? 0 : 1;
    }
}
// Each class derived from CMachContourZeza needs its own overload when its record is longer.
// Without one the call would bind to the overload for the base class, compile, and leave the
// trailing fields unread.
void ReadBlock(In& in, CMachSinglePass& o, unsigned)
{
    ReadContourTurnBlock(in, o);
    for (double* v : {&o.m_dOvershootZ, &o.m_dOvershootX, &o.m_dUndershootZ, &o.m_dUndershootX})
        in.D(*v);
}
// The total depth follows the shared block at every schema.
void ReadBlock(In& in, CMachMultipass& o, unsigned)
{
    ReadContourTurnBlock(in, o);
    in.D(o.m_dTotalDepth);
}

// The rebuild of each: its geometry found again, then its toolpath and place.
template <class Operation>
void Rebuild(legacymotions::ReadState& s, std::unique_ptr<Operation> operation)
{
    // Serves the whole contour-turn family. The pointer converts to the base class here, but the
    // object keeps its real type, which is how AsPlainTurning can still tell plain turning apart.
    RebuildContourTurn(s, std::move(operation));
}

// This and the other specialisations must stay above CLegacyTurningRecord, whose Serialize is the
// first to instantiate Rebuild. A groove without a contour is reported and left out. The end
// entity id is set only when a member of the contour is picked as well.
template <>
void Rebuild(legacymotions::ReadState& s, std::unique_ptr<CMachGroove> groove)
{
    CContour* contour = PickContour(s, groove->ptFirstPick);
    if (contour == nullptr) {
        platform::DoMessageBox("Machining failed, in " + groove->GetName() + " operation",
                               platform::MB_OK | platform::MB_ICONINFORMATION);
        return;
    }
    groove->m_nPickedObjectId = contour->GetId();
    if (CTavEntity* member = contour->PickMember(groove->ptFirstPick, kPickDistance, 0))
        groove->nEndEntityId = member->GetId();
    // Has to happen before Finish, which computes the toolpath from this value.
    if (groove->nProcess == 2)
        groove->nProcess = 5;
    Finish(s, std::move(groove));
}

// Parting stores only its point and needs no contour, so nothing is picked and the operation is
// not left out.
template <>
void Rebuild(legacymotions::ReadState& s, std::unique_ptr<CMachParting> parting)
{
    Finish(s, std::move(parting));
}

// A thread is kept even when its contour is not found. Its object id is then 0 and the toolpath is
// computed from the values in the record.
template <>
void Rebuild(legacymotions::ReadState& s, std::unique_ptr<CMachThread> thread)
{
    CContour* contour = PickContour(s, thread->ptFirstPick);
    thread->m_nPickedObjectId = contour != nullptr ? contour->GetId() : 0;
    Finish(s, std::move(thread));
}

}  // namespace detail_LegacyOperationRecords

namespace legacyrecords {

// An old turning record: the operation header, the block that mirrors the
// current record (with the record's schema conditions), then the rebuild.
template <class Operation>
class CLegacyTurningRecord : public platform::Object {
public:
    // The type parameter selects both the ReadBlock overload and the Rebuild at compile time. The
    // header must be loaded before the block because it precedes it in the file. If the archive
    // has failed by the end of the block, the half-filled operation is destroyed and the sequence
    // stays as it was.
    void Serialize(platform::Archive& ar) override
    {
        namespace d = detail_LegacyOperationRecords;
        const unsigned schema = ar.GetObjectSchema();
        legacymotions::ReadState* s = StateFor(ar);
        if (s == nullptr)
            return;
        auto operation = std::make_unique<Operation>();
        operation->LoadLegacyData(ar);
        d::In in{ar};
        d::ReadBlock(in, *operation, schema);
        if (ar.Ok())
            d::Rebuild(*s, std::move(operation));
    }
};

// The class name doubles as the record name in the old file, so renaming a class here would keep
// its records from being recognised. The schema given is 1, while the blocks test the number
// stored with each record, up to 15.
#define TAVO_LEGACY_TURNING(Name, Operation)                  \
    class Name : public CLegacyTurningRecord<Operation> {     \
        TAVO_DECLARE_SERIAL(Name)                             \
    };                                                        \
    TAVO_IMPLEMENT_SERIAL_NAMED(Name, #Name, platform::VERSIONABLE_SCHEMA | 1)

// The first name is the one in the old file, the second the current operation it builds.
TAVO_LEGACY_TURNING(CContourZeza, CMachContourZeza)
TAVO_LEGACY_TURNING(CPlainZeza, CMachPlainZeza)
TAVO_LEGACY_TURNING(CSinglePass, CMachSinglePass)
TAVO_LEGACY_TURNING(CMultipass, CMachMultipass)
TAVO_LEGACY_TURNING(CGrooving, CMachGroove)
TAVO_LEGACY_TURNING(CParting, CMachParting)
TAVO_LEGACY_TURNING(CThreading, CMachThread)

#undef TAVO_LEGACY_TURNING

void RegisterLegacyOperationClasses()
{
    // A record class added above also needs an entry here. CCld is not made by the macro but is
    // registered in the same way.
    for (const platform::ClassInfo* info :
         {&CCld::classInfo, &CContourZeza::classInfo, &CPlainZeza::classInfo, &CSinglePass::classInfo,
          &CMultipass::classInfo, &CGrooving::classInfo, &CParting::classInfo, &CThreading::classInfo})
        platform::ClassRegistry::Global().Register(*info);
}

}  // namespace legacyrecords
