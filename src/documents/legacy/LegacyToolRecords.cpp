// The tool records of version 7.1 documents. Each old tool class is a
// load-only class without data of its own: its record builds the current
// tool (common header, then the class's own fields in the old order, placed
// into the current record's fields), and adds it to the document's tool
// list, where the operations and tool motions that follow take it.
#include "documents/legacy/LegacyRecordSupport.h"

#include <functional>

#include "machining/framework/operations/COperationList.h"
#include "platform/base/Archive.h"
#include "platform/base/ClassRegistry.h"
#include "tools/model/form/CToolForm.h"
#include "tools/model/rotating/CToolBallNoseEndMill.h"
#include "tools/model/rotating/CToolCenterDrill.h"
#include "tools/model/rotating/CToolChamferMill.h"
#include "tools/model/rotating/CToolCombination.h"
#include "tools/model/rotating/CToolCounterBore.h"
#include "tools/model/rotating/CToolCountersink.h"
#include "tools/model/rotating/CToolDoveTailCutter.h"
#include "tools/model/rotating/CToolDrill.h"
#include "tools/model/rotating/CToolEndMill.h"
#include "tools/model/rotating/CToolFaceMill.h"
#include "tools/model/rotating/CToolHolemill.h"
#include "tools/model/rotating/CToolReamer.h"
#include "tools/model/rotating/CToolRoundedEndMill.h"
#include "tools/model/rotating/CToolSideAndFaceMill.h"
#include "tools/model/rotating/CToolTSlotMill.h"
#include "tools/model/rotating/CToolTap.h"
#include "tools/model/rotating/CToolThreadMill.h"
#include "tools/model/rotating/CToolTrepan.h"
#include "tools/model/turning/CToolBackBore.h"
#include "tools/model/turning/CToolExtGroove.h"
#include "tools/model/turning/CToolExtThread.h"
#include "tools/model/turning/CToolExtZeza.h"
#include "tools/model/turning/CToolFaceGroove.h"
#include "tools/model/turning/CToolIntGroove.h"
#include "tools/model/turning/CToolIntThread.h"
#include "tools/model/turning/CToolIntZeza.h"

namespace detail_LegacyToolRecords {

// Reads the fields of one old record.
struct In {
    // Each call consumes the next value, so the order of the calls is the layout of the record.
    // Keep one read per statement: as arguments of a single call their order would not be fixed.
    platform::Archive& ar;
    double D() { return ar.ReadDouble(); }
    int I() { return ar.ReadInt32(); }
    // Consumes a double that has no place in the current tool. Leaving the call out would shift
    // all later fields.
    void SkipD() { ar.ReadDouble(); }
    // The holder style letter: one byte, kept as a one-letter text.
    std::string Letter() { return std::string(1, static_cast<char>(ar.ReadUInt8())); }
};

// The common header of every old tool record.
void ReadHeader(In& in, CToolData& t)
{
    // The tool id is the fourth of six strings; the other five are read and dropped. The ten
    // integers that follow are fields 7 to 16 of the header.
    for (int i = 0; i < 3; ++i)
        in.ar.ReadString();
    t.strToolId = in.ar.ReadString();
    for (int i = 0; i < 2; ++i)
        in.ar.ReadString();
    t.nSpindleDirection = in.I();
    const int coolant = in.I();
    // Only 0 to 3 are accepted. Any other value becomes 1, so both -1 and 5 end as 1 while 3 is
    // kept.
    t.nCoolantType = coolant < 0 || coolant > 3 ? 1 : coolant;
    t.nToolNumber = in.I();
    t.nTurretPosition = in.I();
    t.nLengthOffset = in.I();
    // Fields 12 and 14 of the old header both fill the material id; the later value stays.
    t.nToolMaterialId = in.I();
    // Field 13 sits between the two material fields, so the first material read cannot be dropped
    // even though its value is overwritten.
    t.nToolTypeId = in.I();
    t.nToolMaterialId = in.I();
    t.nToolIndex = in.I();
    t.nToolMounting = in.I();
}

// Turning and boring tools on the rear turret without a neutral hand take
// their hand from the mounting: face down (1) left, else right.
// The class's hand field and the common record's hand both change.
template <class Tool>
void ApplyTurningHandRule(Tool& t)
{
    // Needs the turret position and mounting from the header and the hand from the class's own
    // fields, so it may run only after both are read. With turret position 0, a stored hand of 1
    // and mounting 1, the hand becomes 0; with any other mounting it becomes 1. A hand of 2 or
    // another turret position leaves everything as read.
    if (t.nTurretPosition == 0 && t.iToolHand != 2) {
        t.iToolHand = t.nToolMounting == 1 ? 0 : 1;
        // The tool class has a member of the same name that hides the common one, so the common
        // one must be named with its class.
        t.CToolData::iToolHand = t.iToolHand;
    }
}

// Builds the tool, reads the header into it and then lets the given function read the rest; the
// header always comes first in the file. Success is not checked here, and the caller has to test
// the archive before it uses the tool.
template <class Tool>
std::unique_ptr<CToolData> Make(In& in, const std::function<void(In&, Tool&)>& own)
{
    auto tool = std::make_unique<Tool>();
    ReadHeader(in, *tool);
    own(in, *tool);
    return tool;
}

// The boring bar tools: their old fields in the same order, the hand rule.
template <class Tool>
void BoringBar(In& r, Tool& t)
{
    // Shared by the bore and back boring tools. The double between the bar length and the style
    // letter is dropped. The hand rule runs last, when the hand has been read.
    t.dToolNoseRadius = r.D();
    t.dToolNoseAngle = r.D();
    t.dCutEdgeLength = r.D();
    t.dCutEdgeAngle = r.D();
    t.dBarDiameter = r.D();
    t.dBarLength = r.D();
    r.SkipD();
    t.strISOBarStyle = r.Letter();
    t.iToolHand = r.I();
    t.dTipOffset = r.D();
    t.nInsertShape = r.I();
    ApplyTurningHandRule(t);
}

// The part common to the external, internal and face grooving tools. The latter two read further
// fields of their own directly after it, so nothing may be added at the end here for one tool
// alone. The hand is taken as stored, without the turning hand rule.
void Grooving(In& in, CToolGrooving& t)
{
    t.dToolTipWidth = in.D();
    t.dShankWidth = in.D();
    t.dShankLength = in.D();
    t.dEffectiveCutLength = in.D();
    t.dToolNoseRadius = in.D();
    t.nReferenceCorner = in.I();
    t.iToolHand = in.I();
}

// The part common to both threading tools, with the hand last. It is taken as stored, as for
// grooving.
void Threading(In& in, CToolThread& t)
{
    t.dThreadAngle = in.D();
    t.dMaxThreadDepth = in.D();
    t.dMinDepthOfCut = in.D();
    t.dShankWidth = in.D();
    t.dShankLength = in.D();
    t.iToolHand = in.I();
}

// Builds the current tool of an old tool class; nullptr for a name that is
// no old tool class. The form tool is read by its own record.
std::unique_ptr<CToolData> ReadOwnTool(const std::string& name, In& in)
{
    // Finds the layout by the class name used in the old file. Two old classes can lead to the
    // same current tool with different field orders, so the branches must not be merged by tool
    // type. The returned tool may be incomplete if the archive failed while reading.
    if (name == "CExternalTurningTool")
        return Make<CToolExtZeza>(in, [](In& r, CToolExtZeza& t) {
            t.dToolNoseRadius = r.D();
            t.dToolNoseAngle = r.D();
            t.dCuttingLength = r.D();
            t.dCuttingAngle = r.D();
            t.dHolderWidth = r.D();
            t.dHolderLength = r.D();
            // A dropped double between the holder length and the one-byte style letter, at the
            // same place as in the boring bars.
            r.SkipD();
            t.strISOHolderStyle = r.Letter();
            t.iToolHand = r.I();
            t.dRotationAngle = r.D();
            t.nInsertShape = r.I();
            ApplyTurningHandRule(t);
        });
    if (name == "CBoreTool")
        return Make<CToolIntZeza>(in, [](In& r, CToolIntZeza& t) { BoringBar(r, t); });
    // The distance from the end follows the whole boring bar record. The hand rule has already run
    // by then and does not depend on it.
    if (name == "CBackBoringTool")
        return Make<CToolBackBore>(in, [](In& r, CToolBackBore& t) {
            BoringBar(r, t);
            t.dTipDistanceFromEnd = r.D();
        });
    // Here the length from the holder face is the second double; in CTapTool it is the fourth.
    // Both classes build a CToolTap.
    if (name == "CTappingTool")
        return Make<CToolTap>(in, [](In& r, CToolTap& t) {
            t.dDiameter = r.D();
            t.dLengthFromHolderFace = r.D();
            t.dThreadLength = r.D();
            t.dThreadPitch = r.D();
            t.nHand = r.I();
            // The tap's own hand is a separate field, so it is copied into the common record here.
            t.CToolData::iToolHand = t.nHand;
        });
    // The same four doubles as in CTappingTool, but with the length from the holder face after the
    // thread values.
    if (name == "CTapTool")
        return Make<CToolTap>(in, [](In& r, CToolTap& t) {
            t.dDiameter = r.D();
            t.dThreadLength = r.D();
            t.dThreadPitch = r.D();
            t.dLengthFromHolderFace = r.D();
            t.nHand = r.I();
        });
    // The shortest of these records: two lengths and the hand.
    if (name == "CHoleMillTool")
        return Make<CToolHolemill>(in, [](In& r, CToolHolemill& t) {
            t.dDiameter = r.D();
            t.dLengthFromHolderFace = r.D();
            t.nHand = r.I();
        });
    // The holder face length comes before the flute length. Doubles of 10, 60 and 40 give a
    // diameter of 10, a length from the holder face of 60 and a flute length of 40.
    if (name == "CReamingTool")
        return Make<CToolReamer>(in, [](In& r, CToolReamer& t) {
            t.dDiameter = r.D();
            t.dLengthFromHolderFace = r.D();
            t.dFluteLength = r.D();
            t.nHand = r.I();
        });
    // The last two lengths are swapped against CReamingTool: the same 10, 60 and 40 give a flute
    // length of 60 and a length from the holder face of 40.
    if (name == "CReamerTool")
        return Make<CToolReamer>(in, [](In& r, CToolReamer& t) {
            t.dDiameter = r.D();
            t.dFluteLength = r.D();
            t.dLengthFromHolderFace = r.D();
            t.nHand = r.I();
        });
    // Only the outer diameter is taken from this record. The inner diameter stays as constructed,
    // and the double after the length is dropped.
    if (name == "CTrePanningTool")
        return Make<CToolTrepan>(in, [](In& r, CToolTrepan& t) {
            t.dOuterDiameter = r.D();
            t.dLengthFromHolderFace = r.D();
            t.dLength = r.D();
            r.SkipD();
            t.nHand = r.I();
        });
    // This layout does carry the inner diameter, and the length comes before the length from the
    // holder face, the reverse of CTrePanningTool.
    if (name == "CTrePanningCutterTool")
        return Make<CToolTrepan>(in, [](In& r, CToolTrepan& t) {
            t.dOuterDiameter = r.D();
            t.dInnerDiameter = r.D();
            t.dLength = r.D();
            t.dLengthFromHolderFace = r.D();
            t.nHand = r.I();
        });
    if (name == "CCentreDrillTool")
        return Make<CToolCenterDrill>(in, [](In& r, CToolCenterDrill& t) {
            t.dTipDiameter = r.D();
            t.dLengthFromHolderFace = r.D();
            t.dTipLength = r.D();
            t.dTipAngle = r.D();
            // The drill type is an integer between the tip angle and the two chamfer angles, so
            // the doubles cannot be read in one run.
            t.nDrillType = r.I();
            t.dPriChamferAngle = r.D();
            t.dSecChamferAngle = r.D();
            t.dShankDiameter = r.D();
            t.nHand = r.I();
        });
    if (name == "CDrillTool")
        return Make<CToolDrill>(in, [](In& r, CToolDrill& t) {
            t.dDiameter = r.D();
            t.dLengthFromHolderFace = r.D();
            t.dFluteLength = r.D();
            t.dNoseAngle = r.D();
            // The double between the nose angle and the hand has no field in the current drill.
            r.SkipD();
            t.nHand = r.I();
        });
    if (name == "CExtGroovingTool")
        return Make<CToolExtGroove>(in, [](In& r, CToolExtGroove& t) { Grooving(r, t); });
    if (name == "CIntGroovingTool")
        return Make<CToolIntGroove>(in, [](In& r, CToolIntGroove& t) {
            Grooving(r, t);
            t.dTipOffset = r.D();
        });
    // The direction and the diameter range follow the common grooving part, the maximum before the
    // minimum.
    if (name == "CFaceGroovingTool")
        return Make<CToolFaceGroove>(in, [](In& r, CToolFaceGroove& t) {
            Grooving(r, t);
            t.iToolDirection = r.I();
            t.dMaxGrooveDiaRange = r.D();
            t.dMinGrooveDiaRange = r.D();
        });
    if (name == "CExtThreadingTool")
        return Make<CToolExtThread>(in, [](In& r, CToolExtThread& t) { Threading(r, t); });
    // The tip offset follows the common threading part, as it does for the internal grooving tool.
    if (name == "CIntThreadingTool")
        return Make<CToolIntThread>(in, [](In& r, CToolIntThread& t) {
            Threading(r, t);
            t.dTipOffset = r.D();
        });
    // The number of teeth, an integer, stands between the flute length and the length from the
    // holder face. CBallNoseEndMillTool has the same layout.
    if (name == "CEndMillTool")
        return Make<CToolEndMill>(in, [](In& r, CToolEndMill& t) {
            t.dDiameter = r.D();
            t.dFluteLength = r.D();
            t.nNumTeeth = r.I();
            t.dLengthFromHolderFace = r.D();
            t.nHand = r.I();
        });
    if (name == "CCounterBoreTool")
        return Make<CToolCounterBore>(in, [](In& r, CToolCounterBore& t) {
            t.dDiameter = r.D();
            t.dLength = r.D();
            t.dLengthFromHolderFace = r.D();
            t.nHand = r.I();
        });
    // The large diameter is stored before the small one.
    if (name == "CCounterSinkTool")
        return Make<CToolCountersink>(in, [](In& r, CToolCountersink& t) {
            t.dLargeDiameter = r.D();
            t.dSmallDiameter = r.D();
            t.dNoseAngle = r.D();
            t.dLength = r.D();
            t.dLengthFromHolderFace = r.D();
            t.nHand = r.I();
        });
    if (name == "CDoveTailCutterTool")
        return Make<CToolDoveTailCutter>(in, [](In& r, CToolDoveTailCutter& t) {
            t.dDiameter = r.D();
            t.dAngle = r.D();
            t.dHeight = r.D();
            t.nNumTeeth = r.I();
            t.dLengthFromHolderFace = r.D();
            t.nHand = r.I();
        });
    // Here the number of teeth comes after all the doubles, next to the hand, and not among them
    // as in the end mill.
    if (name == "CChamferMillTool")
        return Make<CToolChamferMill>(in, [](In& r, CToolChamferMill& t) {
            t.dDiameter = r.D();
            t.dShankDiameter = r.D();
            t.dChamferAngle = r.D();
            t.dHeight = r.D();
            t.dLengthFromHolderFace = r.D();
            t.nNumOfTeeth = r.I();
            t.nHand = r.I();
        });
    // The inside diameter is stored before the outside one, and the maximum cutting length comes
    // after the length from the holder face.
    if (name == "CFaceMillTool")
        return Make<CToolFaceMill>(in, [](In& r, CToolFaceMill& t) {
            t.dInsideDiameter = r.D();
            t.dOutsideDiameter = r.D();
            t.dShankDiameter = r.D();
            t.dApproachAngle = r.D();
            t.dBodyHeight = r.D();
            t.nNumTeeth = r.I();
            t.dLengthFromHolderFace = r.D();
            t.dMaxCuttingLength = r.D();
            t.nHand = r.I();
        });
    if (name == "CSideAndFaceMillTool")
        return Make<CToolSideAndFaceMill>(in, [](In& r, CToolSideAndFaceMill& t) {
            t.dDiameter = r.D();
            t.dShankDiameter = r.D();
            t.dWidth = r.D();
            t.dHeightOfNut = r.D();
            t.nNumTeeth = r.I();
            // A double without a current field, between the number of teeth and the length from
            // the holder face.
            r.SkipD();
            t.dLengthFromHolderFace = r.D();
            t.nHand = r.I();
        });
    // The end mill layout with the corner radius inserted after the diameter.
    if (name == "CRoundedEndMillTool")
        return Make<CToolRoundedEndMill>(in, [](In& r, CToolRoundedEndMill& t) {
            t.dDiameter = r.D();
            t.dCornerRadius = r.D();
            t.dFluteLength = r.D();
            t.nNumTeeth = r.I();
            t.dLengthFromHolderFace = r.D();
            t.nHand = r.I();
        });
    // The hand stands in the middle of this record and is followed by three more fields, unlike
    // the other milling tools, which end with it.
    if (name == "CThreadMillTool")
        return Make<CToolThreadMill>(in, [](In& r, CToolThreadMill& t) {
            t.dDiameter = r.D();
            t.nNumberOfTeeth = r.I();
            t.dThreadPitch = r.D();
            t.dThreadLength = r.D();
            t.nHand = r.I();
            t.dLengthFromHolderFace = r.D();
            t.nSingleOrMultiple = r.I();
            t.dThreadAngle = r.D();
        });
    if (name == "CTSlotMillTool")
        return Make<CToolTSlotMill>(in, [](In& r, CToolTSlotMill& t) {
            t.dDiameter = r.D();
            t.dShankDiameter = r.D();
            t.dWidth = r.D();
            t.nNumTeeth = r.I();
            t.dLengthFromHolderFace = r.D();
            t.nHand = r.I();
        });
    if (name == "CCombinationTool")
        return Make<CToolCombination>(in, [](In& r, CToolCombination& t) {
            // Sixteen doubles, grouped by kind and not by step: five angles, five diameters, five
            // lengths, then the length from the holder face. Step 2 therefore takes the 2nd, 7th
            // and 12th values. All five steps are stored however many the tool uses, and the
            // number of steps comes only at the very end.
            for (double* v : {&t.dStep1Angle, &t.dStep2Angle, &t.dStep3Angle, &t.dStep4Angle, &t.dStep5Angle,
                              &t.dStep1Diameter, &t.dStep2Diameter, &t.dStep3Diameter, &t.dStep4Diameter,
                              &t.dStep5Diameter, &t.dStep1Length, &t.dStep2Length, &t.dStep3Length,
                              &t.dStep4Length, &t.dStep5Length, &t.dLengthFromHolderFace})
                *v = r.D();
            t.nHand = r.I();
            t.nNumOfSteps = r.I();
        });
    if (name == "CBallNoseEndMillTool")
        return Make<CToolBallNoseEndMill>(in, [](In& r, CToolBallNoseEndMill& t) {
            t.dDiameter = r.D();
            t.dFluteLength = r.D();
            t.nNumTeeth = r.I();
            t.dLengthFromHolderFace = r.D();
            t.nHand = r.I();
        });
    // Nothing has been read when this point is reached. The caller marks the archive as failed,
    // because the length of an unknown record cannot be known.
    return nullptr;
}

// Adds a tool read from an old record: no operation or tool motion has taken it yet.
void AddTool(legacymotions::ReadState& s, std::unique_ptr<CToolData> tool)
{
    // The list takes over the tool from the released pointer. The caller must have checked the
    // read state and the archive first; here s.operations is used without a test.
    s.operations->AddTool(tool.release());
    // Stays 0 until an operation is finished with the tool.
    s.toolUsed = 0;
}

// Copies a tool's whole record into the form tool's base tool of its class.
void TakeBaseTool(CToolForm& form, CToolData& base)
{
    // CreateBaseTool takes no argument, so the class must be set before the call. If no base tool
    // can be created, the function returns with only the class set.
    form.lFormToolClass = base.GetToolClass();
    if (!form.CreateBaseTool())
        return;
    // The copy goes through an archive in memory: the base tool writes itself, and the new base
    // tool of the same class reads the result. Both sides therefore have to agree on the current
    // tool format, not on the old one. The hand is then set in the form tool's common record as
    // well, since that is a separate object.
    platform::Archive out;
    base.Serialize(out);
    platform::Archive in(out.GetBuffer());
    form.GetBaseTool()->Serialize(in);
    form.CToolData::iToolHand = base.GetHand();
}

// The stop and tool change choices of the tool added last (and of its base
// tool when it is a form tool).
void TakeEndOfOperationChoices(platform::Archive& ar, legacymotions::ReadState& s)
{
    // All three values are read before the tool is looked up, so the archive moves past them even
    // when there is no tool to receive them. Declarations in one statement run from left to right,
    // which keeps the order of the file.
    const int toolChange = ar.ReadInt32(), spindle = ar.ReadInt32(), coolant = ar.ReadInt32();
    CToolData* tool = legacyrecords::LastTool(s);
    if (!ar.Ok() || tool == nullptr)
        return;
    auto take = [&](CToolData& t) {
        t.bGoToToolChange = toolChange;
        // Only a spindle value of 2 and a coolant value of 3 turn the stops on. Stored values 1,
        // 2, 3 set all three fields to 1, while 1, 1, 1 set only the tool change. The tool change
        // value itself is copied as stored.
        t.bStopSpindle = spindle == 2 ? 1 : 0;
        t.bStopCoolant = coolant == 3 ? 1 : 0;
    };
    take(*tool);
    if (auto* form = dynamic_cast<CToolForm*>(tool))
        if (CToolData* base = form->GetBaseTool())
            take(*base);
}

}  // namespace detail_LegacyToolRecords

namespace legacyrecords {

// An old tool record (every old tool class but the form tool).
class CLegacyToolRecord : public platform::Object {
public:
    // One function serves all the tool classes: the name of the object's actual class selects the
    // layout in ReadOwnTool. A name without a branch there marks the archive as failed. A tool
    // whose record could not be read completely is destroyed and never reaches the tool list.
    void Serialize(platform::Archive& ar) override
    {
        legacymotions::ReadState* s = StateFor(ar);
        if (s == nullptr)
            return;
        detail_LegacyToolRecords::In in{ar};
        std::unique_ptr<CToolData> tool = detail_LegacyToolRecords::ReadOwnTool(GetClassInfo().name, in);
        if (tool == nullptr) {
            ar.SetError(platform::Archive::badClass);
            return;
        }
        if (ar.Ok())
            detail_LegacyToolRecords::AddTool(*s, std::move(tool));
    }
};

// The name is used twice, as the record name in the file and as the key in ReadOwnTool. A new
// class needs a branch there, a line below and an entry in RegisterLegacyToolClasses.
#define TAVO_LEGACY_TOOL(Name)                       \
    class Name : public CLegacyToolRecord {          \
        TAVO_DECLARE_SERIAL(Name)                    \
    };                                               \
    TAVO_IMPLEMENT_SERIAL_NAMED(Name, #Name, platform::VERSIONABLE_SCHEMA | 1)

TAVO_LEGACY_TOOL(CExternalTurningTool)
TAVO_LEGACY_TOOL(CBoreTool)
TAVO_LEGACY_TOOL(CBackBoringTool)
TAVO_LEGACY_TOOL(CTappingTool)
TAVO_LEGACY_TOOL(CHoleMillTool)
TAVO_LEGACY_TOOL(CReamingTool)
TAVO_LEGACY_TOOL(CTrePanningTool)
TAVO_LEGACY_TOOL(CCentreDrillTool)
TAVO_LEGACY_TOOL(CDrillTool)
TAVO_LEGACY_TOOL(CExtGroovingTool)
TAVO_LEGACY_TOOL(CIntGroovingTool)
TAVO_LEGACY_TOOL(CFaceGroovingTool)
TAVO_LEGACY_TOOL(CExtThreadingTool)
TAVO_LEGACY_TOOL(CIntThreadingTool)
TAVO_LEGACY_TOOL(CEndMillTool)
TAVO_LEGACY_TOOL(CCounterBoreTool)
TAVO_LEGACY_TOOL(CCounterSinkTool)
TAVO_LEGACY_TOOL(CDoveTailCutterTool)
TAVO_LEGACY_TOOL(CChamferMillTool)
TAVO_LEGACY_TOOL(CFaceMillTool)
TAVO_LEGACY_TOOL(CSideAndFaceMillTool)
TAVO_LEGACY_TOOL(CRoundedEndMillTool)
TAVO_LEGACY_TOOL(CReamerTool)
TAVO_LEGACY_TOOL(CTapTool)
TAVO_LEGACY_TOOL(CThreadMillTool)
TAVO_LEGACY_TOOL(CTSlotMillTool)
TAVO_LEGACY_TOOL(CCombinationTool)
TAVO_LEGACY_TOOL(CTrePanningCutterTool)
TAVO_LEGACY_TOOL(CBallNoseEndMillTool)

#undef TAVO_LEGACY_TOOL

// The form tool: its header and shape file name, then the record of its
// base tool, which becomes the form tool's base instead of a tool of its own.
class CFormTool : public platform::Object {
    TAVO_DECLARE_SERIAL(CFormTool)
public:
    // The base tool's record is nested in this one. It is an ordinary old tool record, so reading
    // it adds a tool to the document's list, from which it has to be taken out again.
    void Serialize(platform::Archive& ar) override
    {
        namespace d = detail_LegacyToolRecords;
        legacymotions::ReadState* s = StateFor(ar);
        if (s == nullptr)
            return;
        auto form = std::make_unique<CToolForm>();
        d::In in{ar};
        d::ReadHeader(in, *form);
        form->strShapeFileName = ar.ReadString();
        // Two doubles between the shape file name and the base tool's record are dropped; without
        // these reads the nested object would start at the wrong place.
        in.SkipD();
        in.SkipD();
        // Comparing the list size before and after shows whether the nested record added a tool.
        // If it did not, the last tool would be an unrelated earlier one and must not be copied or
        // deleted; the form tool is then added without base data.
        const std::size_t before = s->operations->GetTools().size();
        ar.ReadObject();
        if (!ar.Ok())
            return;
        if (s->operations->GetTools().size() > before) {
            // The list owns this tool, so its data must be copied into the form tool before
            // DeleteTool removes it.
            CToolData* base = LastTool(*s);
            d::TakeBaseTool(*form, *base);
            s->operations->DeleteTool(base->nToolNumber);
        }
        // Added only after the base tool is gone, so the form tool is the last in the list and the
        // operations that follow take it.
        d::AddTool(*s, std::move(form));
    }
};
TAVO_IMPLEMENT_SERIAL_NAMED(CFormTool, "CFormTool", platform::VERSIONABLE_SCHEMA | 1)

// The stop and tool change choices of the tool added last, then a list of
// records that convert themselves.
class CEndOfOperationData : public platform::Object {
    TAVO_DECLARE_SERIAL(CEndOfOperationData)
public:
    // The choices stand before the list in the file, and they must also be applied first: a record
    // in the list may add a tool, and the tool added last would then be another one.
    void Serialize(platform::Archive& ar) override
    {
        legacymotions::ReadState* s = StateFor(ar);
        if (s == nullptr)
            return;
        detail_LegacyToolRecords::TakeEndOfOperationChoices(ar, *s);
        ReadConvertingList(ar);
    }
};
TAVO_IMPLEMENT_SERIAL_NAMED(CEndOfOperationData, "CEndOfOperationData", platform::VERSIONABLE_SCHEMA | 1)

void RegisterLegacyToolClasses()
{
    // Covers the classes made by the macro and the two written out by hand, the form tool and the
    // end-of-operation record.
    for (const platform::ClassInfo* info :
         {&CExternalTurningTool::classInfo, &CBoreTool::classInfo, &CBackBoringTool::classInfo,
          &CTappingTool::classInfo, &CHoleMillTool::classInfo, &CReamingTool::classInfo,
          &CTrePanningTool::classInfo, &CCentreDrillTool::classInfo, &CDrillTool::classInfo,
          &CExtGroovingTool::classInfo, &CIntGroovingTool::classInfo, &CFaceGroovingTool::classInfo,
          &CExtThreadingTool::classInfo, &CIntThreadingTool::classInfo, &CEndMillTool::classInfo,
          &CCounterBoreTool::classInfo, &CCounterSinkTool::classInfo, &CDoveTailCutterTool::classInfo,
          &CChamferMillTool::classInfo, &CFaceMillTool::classInfo, &CSideAndFaceMillTool::classInfo,
          &CRoundedEndMillTool::classInfo, &CReamerTool::classInfo, &CTapTool::classInfo,
          &CThreadMillTool::classInfo, &CTSlotMillTool::classInfo, &CCombinationTool::classInfo,
          &CTrePanningCutterTool::classInfo, &CBallNoseEndMillTool::classInfo, &CFormTool::classInfo,
          &CEndOfOperationData::classInfo})
        platform::ClassRegistry::Global().Register(*info);
}

}  // namespace legacyrecords
