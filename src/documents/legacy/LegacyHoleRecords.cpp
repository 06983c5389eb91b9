// The hole operation, machining-face and milling records of version 7.1
// documents. Lathe hole records machine one hole on the spindle axis,
// placed at the start of the blank; machining-face hole records take their
// machining location from the current face. The old milling operations have
// no current form: their records are read and make nothing.
#include "documents/legacy/LegacyRecordSupport.h"

#include "geometry/objects/patterns/PPRandom.h"
#include "geometry/contour/Contour.h"
#include "geometry/drawing/CEntityList.h"
#include "geometry/entities/CSelectedEntity.h"
#include "machining/framework/operations/COperationList.h"
#include "machining/framework/setup/CWorkSetUp.h"
#include "machining/holes/CMachBore.h"
#include "machining/holes/CMachCombinationHole.h"
#include "machining/holes/CMachCounterBore.h"
#include "machining/holes/CMachCounterSink.h"
#include "machining/holes/CMachDeepDrill.h"
#include "machining/holes/CMachDrill.h"
#include "machining/holes/CMachFinishBore.h"
#include "machining/holes/CMachPeckDrill.h"
#include "machining/holes/CMachReam.h"
#include "machining/holes/CMachTap.h"
#include "platform/base/Archive.h"
#include "platform/base/ClassRegistry.h"
#include "tools/model/CToolData.h"
#include "machining/framework/kinds/OperationKind.h"

namespace detail_LegacyHoleRecords {

constexpr int kDrillCommand = opkind::kDrill;
constexpr platform::COLORREF kWhite = 0xFFFFFF;

struct In {
    platform::Archive& ar;
    double D() { return ar.ReadDouble(); }
    int I() { return ar.ReadInt32(); }
};

// The doubles and the integer every lathe hole record holds after its header,
// around the class's own values: A, H4, B, H3, then two own places, H5, one
// more own place, HI, H1, H2.
struct LatheHoleValues {
    double own1 = 0.0, own2 = 0.0, own3 = 0.0;
};

LatheHoleValues ReadLatheHoleValues(In& in, CMachHoleMachining& h)
{
    LatheHoleValues own;
    h.m_dWorkSurfaceZ = in.D();
    h.m_dSafeApproach = in.D();
    h.m_dReturnZ = in.D();
    h.m_dHoleDepth = in.D();
    own.own1 = in.D();
    in.D();  // a hole value the current record does not hold
    own.own2 = in.D();
    h.m_nApproachMode = in.I();
    h.m_dCuttingSpeed = in.D();
    h.m_dFeedRate = in.D();
    return own;
}

// Lathe hole rebuild: the hole stands at the start of the blank contour.
// An operation without a blank is left out.
void RebuildLatheHole(legacymotions::ReadState& s, std::unique_ptr<CMachHoleMachining> hole)
{
    if (s.drawing == nullptr)
        return;
    const CContour* blank = s.stock ? s.stock.get() : dynamic_cast<CContour*>(s.drawing->GetBlankContour());
    rxyzcoord_record start{};
    if (blank == nullptr || !blank->GetStartPoint(start))
        return;
    start.z = 0.0;
    auto point = std::make_unique<CPointPatternRandom>(start);
    point->AddPointAt(start, kDrillCommand, kWhite);
    CPointPatternRandom& placed = *point;
    const int id = s.drawing->AddEntityOnCurrentLayer(std::move(point), kDrillCommand, kWhite, 0, 0);
    placed.SetHidden(1);
    hole->GetSelectedEntities().push_back(std::make_unique<CSelectedEntity>(id, 0));
    hole->RebuildPointInfo(*s.drawing);
    CToolData* tool = legacyrecords::LastTool(s);
    legacyrecords::GenerateConverted(s, *hole, tool, legacyrecords::ToolChangeAtEnd(s, tool));
    legacyrecords::AppendConverted(s, std::move(hole), tool);
    s.toolUsed = 1;
}

// The lathe hole records: header, the common values and the class's own.
std::unique_ptr<CMachHoleMachining> ReadLatheHole(const std::string& name, In& in, unsigned schema)
{
    if (name == "CPeckDrilling" || name == "CDeepDrilling") {
        const bool deep = name == "CDeepDrilling";
        std::unique_ptr<CMachHoleMachining> hole;
        if (deep)
            hole = std::make_unique<CMachDeepDrill>();
        else
            hole = std::make_unique<CMachPeckDrill>();
        hole->LoadLegacyData(in.ar);
        const LatheHoleValues v = ReadLatheHoleValues(in, *hole);
        int unit = 0, startUnit = 0;
        double peck = 0.0, reduction = 0.0, fifth = 0.0;
        if (schema >= 10) {
            unit = in.I();
            peck = in.D();
            reduction = in.D();
            fifth = in.D();
            if (deep)
                startUnit = in.I();
        }
        const HoleOwnFields own = hole->OwnFields();
        *own.toolTipDepth = v.own1;
        *own.dwellAtBottom = v.own2;
        *own.peckDepth = peck;
        *own.peckReduction = reduction;
        *own.dwellUnit = unit;
        // The fifth value is the deep drill's dwell at the start, the peck
        // drill's retract after each peck.
        if (deep) {
            *own.dwellAtStart = fifth;
            *own.dwellAtStartUnit = startUnit;
        } else {
            *own.retractAfterPeck = fifth;
        }
        return hole;
    }
    if (name == "CReaming") {
        auto ream = std::make_unique<CMachReam>();
        ream->LoadLegacyData(in.ar);
        const LatheHoleValues v = ReadLatheHoleValues(in, *ream);
        ream->m_dDwellAtBottom = v.own2;
        if (schema >= 10) {
            ream->m_nDwellUnit = in.I();
            ream->m_dRetractFeedRate = in.D();
        }
        return ream;
    }
    if (name == "CBoring") {
        auto bore = std::make_unique<CMachFinishBore>();
        bore->LoadLegacyData(in.ar);
        ReadLatheHoleValues(in, *bore);
        if (schema >= 10) {
            in.I();
            bore->m_dRadialShift = in.D();
        }
        bore->m_dBoreDiameter = schema >= 15 ? in.D() : 0.0;
        return bore;
    }
    if (name == "CTapping") {
        auto tap = std::make_unique<CMachTap>();
        tap->LoadLegacyData(in.ar);
        ReadLatheHoleValues(in, *tap);
        if (schema >= 10)
            in.I();
        return tap;
    }
    return nullptr;
}

// The drilling record reads its header before it knows its operation: a
// counterbore when its seventh value is set, else a drill.
std::unique_ptr<CMachHoleMachining> ReadDrilling(In& in, unsigned schema)
{
    CMachDrill header;
    header.LoadLegacyData(in.ar);
    CMachDrill values;
    const LatheHoleValues v = ReadLatheHoleValues(in, values);
    const int last = schema >= 10 ? in.I() : 0;
    std::unique_ptr<CMachHoleMachining> hole;
    if (v.own2 != 0.0) {
        auto counterBore = std::make_unique<CMachCounterBore>();
        counterBore->m_dToolTipDepth = v.own1;
        counterBore->m_dDwellAtBottom = v.own2;
        counterBore->m_nDwellUnit = last;
        hole = std::move(counterBore);
    } else {
        auto drill = std::make_unique<CMachDrill>();
        drill->m_dToolTipDepth = v.own1;
        hole = std::move(drill);
    }
    hole->SetName(header.GetName());
    hole->m_nConstantSurfaceSpeed = header.m_nConstantSurfaceSpeed;
    hole->m_dSurfaceSpeed = header.m_dSurfaceSpeed;
    hole->m_dSpindleSpeed1 = header.m_dSpindleSpeed1;
    hole->m_dSpindleSpeed2 = header.m_dSpindleSpeed2;
    hole->m_dWorkSurfaceZ = values.m_dWorkSurfaceZ;
    hole->m_dReturnZ = values.m_dReturnZ;
    hole->m_dSafeApproach = values.m_dSafeApproach;
    hole->m_dHoleDepth = values.m_dHoleDepth;
    hole->m_nApproachMode = values.m_nApproachMode;
    hole->m_dCuttingSpeed = values.m_dCuttingSpeed;
    hole->m_dFeedRate = values.m_dFeedRate;
    return hole;
}

// The common block of the machining-face hole records. Their picked and
// omitted entities are found again only through entities renumbered by the
// read, and no record of a version 7.1 file renumbers any: the lists are
// read and nothing of them is kept.
void ReadFaceHoleBlock(In& in, CMachHoleMachining& h)
{
    legacyrecords::ReadConvertingList(in.ar);
    legacyrecords::ReadConvertingList(in.ar);
    h.m_dCuttingSpeed = in.D();
    h.m_dFeedRate = in.D();
    h.m_dHoleDepth = in.D();
}

std::unique_ptr<CMachHoleMachining> ReadFaceHole(const std::string& name, In& in)
{
    auto with = [&](auto hole, auto own) -> std::unique_ptr<CMachHoleMachining> {
        ReadFaceHoleBlock(in, *hole);
        own(*hole);
        return hole;
    };
    if (name == "CDrill")
        return with(std::make_unique<CMachDrill>(), [&](CMachDrill& h) { h.m_dToolTipDepth = in.D(); });
    // The peck and deep drills: tip depth, peck depth, reduction, dwell at the
    // bottom, then the retract after a peck or the dwell at the start.
    auto pecking = [&](auto& h, double& fifth) {
        for (double* v : {&h.m_dToolTipDepth, &h.m_dPeckDepth, &h.m_dPeckReduction, &h.m_dDwellAtBottom, &fifth})
            *v = in.D();
    };
    if (name == "CPeckDrill")
        return with(std::make_unique<CMachPeckDrill>(), [&](CMachPeckDrill& h) { pecking(h, h.m_dRetractAfterPeck); });
    if (name == "CDeepDrill")
        return with(std::make_unique<CMachDeepDrill>(), [&](CMachDeepDrill& h) { pecking(h, h.m_dDwellAtStart); });
    if (name == "CCounterBore")
        return with(std::make_unique<CMachCounterBore>(), [&](CMachCounterBore& h) {
            h.m_dToolTipDepth = in.D();
            h.m_dDwellAtBottom = in.D();
        });
    if (name == "CReam")
        return with(std::make_unique<CMachReam>(), [&](CMachReam& h) {
            h.m_dDwellAtBottom = in.D();
            h.m_dRetractFeedRate = in.D();
        });
    if (name == "CTap")
        return with(std::make_unique<CMachTap>(), [](CMachTap&) {});
    if (name == "CBore")
        return with(std::make_unique<CMachBore>(), [&](CMachBore& h) { h.m_dDwellAtBottom = in.D(); });
    if (name == "CFinishBore")
        return with(std::make_unique<CMachFinishBore>(), [&](CMachFinishBore&) { in.D(); });
    if (name == "CCounterSink")
        return with(std::make_unique<CMachCounterSink>(), [&](CMachCounterSink& h) {
            h.m_dToolTipDepth = in.D();
            h.m_dDwellAtBottom = in.D();
        });
    if (name == "CCombinationHole")
        return with(std::make_unique<CMachCombinationHole>(), [&](CMachCombinationHole& h) {
            h.m_dToolTipDepth = in.D();
            h.m_dChamferDiameter = in.D();
            h.m_bSeparateStepSpeeds = in.I();
            for (double& v : h.m_dStepValues)
                v = in.D();
            h.m_dDwellAtBottom = in.D();
        });
    return nullptr;
}

// Machining-face rebuild: the location of the current face, the hole points
// of the operation's entity lists, the toolpath without a tool change.
void RebuildFaceHole(legacymotions::ReadState& s, std::unique_ptr<CMachHoleMachining> hole)
{
    const legacyrecords::FaceState* faces = legacyrecords::ActiveFaces();
    const int location = faces != nullptr ? faces->FindFaceByName(faces->currentFace) : 0;
    hole->SetMachiningLocationIds({location});
    if (s.drawing != nullptr)
        hole->RebuildPointInfo(*s.drawing);
    CToolData* tool = legacyrecords::LastTool(s);
    legacyrecords::GenerateConverted(s, *hole, tool, 0);
    legacyrecords::AppendConverted(s, std::move(hole), tool);
}

}  // namespace detail_LegacyHoleRecords

namespace legacyrecords {

class CLegacyLatheHole : public platform::Object {
public:
    void Serialize(platform::Archive& ar) override
    {
        namespace d = detail_LegacyHoleRecords;
        const unsigned schema = ar.GetObjectSchema();
        legacymotions::ReadState* s = StateFor(ar);
        if (s == nullptr)
            return;
        d::In in{ar};
        const std::string name = GetClassInfo().name;
        std::unique_ptr<CMachHoleMachining> hole =
            name == "CDrilling" ? d::ReadDrilling(in, schema) : d::ReadLatheHole(name, in, schema);
        if (hole != nullptr && ar.Ok())
            d::RebuildLatheHole(*s, std::move(hole));
    }
};

class CLegacyFaceHole : public platform::Object {
public:
    void Serialize(platform::Archive& ar) override
    {
        namespace d = detail_LegacyHoleRecords;
        legacymotions::ReadState* s = StateFor(ar);
        if (s == nullptr)
            return;
        d::In in{ar};
        std::unique_ptr<CMachHoleMachining> hole = d::ReadFaceHole(GetClassInfo().name, in);
        if (hole != nullptr && ar.Ok())
            d::RebuildFaceHole(*s, std::move(hole));
    }
};

// Old operations without a current form: nothing is read, nothing made.
class CLegacyEmptyRecord : public platform::Object {
public:
    void Serialize(platform::Archive& ar) override { StateFor(ar); }
};

#define TAVO_LEGACY_RECORD(Name, Base)          \
    class Name : public Base {                  \
        TAVO_DECLARE_SERIAL(Name)               \
    };                                          \
    TAVO_IMPLEMENT_SERIAL_NAMED(Name, #Name, platform::VERSIONABLE_SCHEMA | 1)

TAVO_LEGACY_RECORD(CDrilling, CLegacyLatheHole)
TAVO_LEGACY_RECORD(CPeckDrilling, CLegacyLatheHole)
TAVO_LEGACY_RECORD(CDeepDrilling, CLegacyLatheHole)
TAVO_LEGACY_RECORD(CReaming, CLegacyLatheHole)
TAVO_LEGACY_RECORD(CBoring, CLegacyLatheHole)
TAVO_LEGACY_RECORD(CTapping, CLegacyLatheHole)
TAVO_LEGACY_RECORD(CDrill, CLegacyFaceHole)
TAVO_LEGACY_RECORD(CPeckDrill, CLegacyFaceHole)
TAVO_LEGACY_RECORD(CDeepDrill, CLegacyFaceHole)
TAVO_LEGACY_RECORD(CCounterBore, CLegacyFaceHole)
TAVO_LEGACY_RECORD(CReam, CLegacyFaceHole)
TAVO_LEGACY_RECORD(CTap, CLegacyFaceHole)
TAVO_LEGACY_RECORD(CBore, CLegacyFaceHole)
TAVO_LEGACY_RECORD(CFinishBore, CLegacyFaceHole)
TAVO_LEGACY_RECORD(CCounterSink, CLegacyFaceHole)
TAVO_LEGACY_RECORD(CCombinationHole, CLegacyFaceHole)
TAVO_LEGACY_RECORD(CSpotFace, CLegacyEmptyRecord)
TAVO_LEGACY_RECORD(CBackSpotFace, CLegacyEmptyRecord)
TAVO_LEGACY_RECORD(CSideMill, CLegacyEmptyRecord)
TAVO_LEGACY_RECORD(CPocketMill, CLegacyEmptyRecord)
TAVO_LEGACY_RECORD(CFaceMill, CLegacyEmptyRecord)
TAVO_LEGACY_RECORD(CChamferMill, CLegacyEmptyRecord)
TAVO_LEGACY_RECORD(CGrooveMill, CLegacyEmptyRecord)
TAVO_LEGACY_RECORD(CSideSlotMill, CLegacyEmptyRecord)
TAVO_LEGACY_RECORD(CTSlotMill, CLegacyEmptyRecord)
TAVO_LEGACY_RECORD(CThreadMilling, CLegacyEmptyRecord)
TAVO_LEGACY_RECORD(CCylinderInterpolation, CLegacyEmptyRecord)

#undef TAVO_LEGACY_RECORD

// A machining face: a new machining location of the work set-up with its
// table position, local system and work offset.
class CMachiningFace : public platform::Object {
    TAVO_DECLARE_SERIAL(CMachiningFace)
public:
    void Serialize(platform::Archive& ar) override
    {
        legacymotions::ReadState* s = StateFor(ar);
        FaceState* faces = ActiveFaces();
        if (s == nullptr || faces == nullptr || s->workSetUp == nullptr) {
            ar.SetError(platform::Archive::badClass);
            return;
        }
        CWorkSetUp& setUp = *s->workSetUp;
        const std::string name = ar.ReadString();
        const int offsetNumber = ar.ReadInt32();
        const double x = ar.ReadDouble(), y = ar.ReadDouble(), z = ar.ReadDouble();
        const double angle = ar.ReadDouble(), retractZ = ar.ReadDouble();
        // The work set-up pair the record repeats, then values of no use.
        ar.ReadDouble();
        ar.ReadDouble();
        ar.ReadInt32();
        for (int i = 0; i < 12; ++i)
            ar.ReadDouble();
        if (!ar.Ok())
            return;
        if (setUp.m_workOffsets.FindByNumber(offsetNumber) == nullptr)
            setUp.m_workOffsets.Add(offsetNumber, x, y, z);
        else
            setUp.m_workOffsets.SetValues(offsetNumber, offsetNumber, x, y, z);
        auto location = std::make_unique<CMachiningLocations>();
        location->m_strName = name;
        location->m_nWorkOffset = offsetNumber;
        location->m_nTablePositionId = setUp.m_tablePositions.Add(angle, retractZ);
        location->m_nLocalCoordinateId = setUp.m_localCoordinates.Add(0.0, 0.0, 0.0, 0);
        const int id = setUp.m_machiningLocations.Add(std::move(location));
        if (setUp.m_machiningLocations.GetRecords().size() == 1)
            faces->currentFace = name;
        faces->faces.emplace_back(name, id);
        ReadConvertingList(ar);
        ReadConvertingList(ar);
    }
};
TAVO_IMPLEMENT_SERIAL_NAMED(CMachiningFace, "CMachiningFace", platform::VERSIONABLE_SCHEMA | 1)

// Switches the current face; its list of records is read like that of an
// end of operation: its motions are kept only inside the subprogram list.
class CChangeMachFace : public platform::Object {
    TAVO_DECLARE_SERIAL(CChangeMachFace)
public:
    void Serialize(platform::Archive& ar) override
    {
        legacymotions::ReadState* s = StateFor(ar);
        FaceState* faces = ActiveFaces();
        if (s == nullptr || faces == nullptr) {
            ar.SetError(platform::Archive::badClass);
            return;
        }
        const std::string name = ar.ReadString();
        ar.ReadString();
        if (!ar.Ok())
            return;
        faces->currentFace = name;
        if (s->inSubprogramList != 0) {
            ReadConvertingList(ar);
            return;
        }
        std::vector<std::unique_ptr<CSingleMotion>> own;
        own.swap(s->pendingMotions);
        s->inSubprogramList = 1;
        ReadConvertingList(ar);
        s->inSubprogramList = 0;
        own.swap(s->pendingMotions);
    }
};
TAVO_IMPLEMENT_SERIAL_NAMED(CChangeMachFace, "CChangeMachFace", platform::VERSIONABLE_SCHEMA | 1)

void RegisterLegacyHoleClasses()
{
    for (const platform::ClassInfo* info :
         {&CDrilling::classInfo,    &CPeckDrilling::classInfo,  &CDeepDrilling::classInfo,
          &CReaming::classInfo,     &CBoring::classInfo,        &CTapping::classInfo,
          &CDrill::classInfo,       &CPeckDrill::classInfo,     &CDeepDrill::classInfo,
          &CCounterBore::classInfo, &CReam::classInfo,          &CTap::classInfo,
          &CBore::classInfo,        &CFinishBore::classInfo,    &CCounterSink::classInfo,
          &CCombinationHole::classInfo, &CSpotFace::classInfo,  &CBackSpotFace::classInfo,
          &CSideMill::classInfo,    &CPocketMill::classInfo,    &CFaceMill::classInfo,
          &CChamferMill::classInfo, &CGrooveMill::classInfo,    &CSideSlotMill::classInfo,
          &CTSlotMill::classInfo,   &CThreadMilling::classInfo, &CCylinderInterpolation::classInfo,
          &CMachiningFace::classInfo, &CChangeMachFace::classInfo})
        platform::ClassRegistry::Global().Register(*info);
}

}  // namespace legacyrecords
