// A tool's members and the columns its dialog shows, bound once per class
// and walked both ways: from a tool of the document into the dialog's
// values (the select tool dialog's viewer) and from the values into a
// fresh tool (Show tool).
#include "tools/editor/ToolForms.h"

#include "tools/model/ToolFactory.h"
#include "tools/model/form/CToolForm.h"
#include "tools/model/rotating/CToolBallNoseEndMill.h"
#include "tools/model/rotating/CToolCenterDrill.h"
#include "tools/model/rotating/CToolChamferMill.h"
#include "tools/model/rotating/CToolDoveTailCutter.h"
#include "tools/model/rotating/CToolEndMill.h"
#include "tools/model/rotating/CToolFaceMill.h"
#include "tools/model/rotating/CToolHolemill.h"
#include "tools/model/rotating/CToolRoundedEndMill.h"
#include "tools/model/rotating/CToolSideAndFaceMill.h"
#include "tools/model/rotating/CToolTSlotMill.h"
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
#include "tools/model/ToolClasses.h"

namespace detail_ToolFormValues {

// One call names a column and hands over the member by reference; the derived class decides which
// way the value moves. A listing of columns per tool class thus serves both directions and cannot
// differ between them.
class Binder {
public:
    virtual ~Binder() = default;
    virtual void Real(const char* column, double& member) = 0;
    virtual void Whole(const char* column, int& member) = 0;
    virtual void Text(const char* column, std::string& member) = 0;
    // The rotation radio value of an angle member.
    void Rotation(double& angle)
    {
        // Going to the record, the angle becomes a button number and is then snapped: 90.000004 is
        // stored as 1 and the member turns into 90.0, while 45 is stored as -1 and turns into 0.0.
        // Coming from the record, the stored button replaces the number computed here, and the
        // last line turns it back into an angle.
        int rotation = tooleditor::RotationOfAngle(angle, 1e-05);
        Whole("@nRotation", rotation);
        angle = tooleditor::AngleOfRotation(rotation);
    }
};

// Copies each member into the record and replaces what the column held. The record is held by
// reference and must outlive the binder.
class ToValues : public Binder {
public:
    explicit ToValues(tooldb::ToolDbRecord& v) : v_(v) {}
    void Real(const char* c, double& m) override { v_.Set(c, m); }
    void Whole(const char* c, int& m) override { v_.Set(c, m); }
    void Text(const char* c, std::string& m) override { v_.Set(c, m); }

private:
    tooldb::ToolDbRecord& v_;
};

// A column absent from the record leaves its member as the new tool was created with, so a partly
// filled record still gives a usable set of members. The record is held by reference here too.
class FromValues : public Binder {
public:
    explicit FromValues(const tooldb::ToolDbRecord& v) : v_(v) {}
    void Real(const char* c, double& m) override
    {
        if (v_.Has(c))
            m = v_.GetDouble(c);
    }
    void Whole(const char* c, int& m) override
    {
        if (v_.Has(c))
            m = static_cast<int>(v_.GetLong(c));
    }
    void Text(const char* c, std::string& m) override
    {
        if (v_.Has(c))
            m = v_.GetText(c);
    }

private:
    const tooldb::ToolDbRecord& v_;
};

// Shared ending of the hole and milling tools. It is a template because it needs just the two
// member names, not a common base class.
template <class T>
void Mounting(T& t, Binder& b)
{
    b.Real("dLengthFromHolderFace", t.dLengthFromHolderFace);
    b.Whole("nHand", t.nHand);
}

// Serves the bore tool and the back bore tool, whose members have the same names. A member added
// here must exist in both classes.
template <class T>
void Bar(T& t, Binder& b)
{
    b.Real("dBarDiameter", t.dBarDiameter);
    b.Real("dBarLength", t.dBarLength);
    b.Real("dCutEdgeAngle", t.dCutEdgeAngle);
    b.Real("dCutEdgeLength", t.dCutEdgeLength);
    b.Real("dInscribedCircleDiameter", t.dInscribedCircleDiameter);
    b.Real("dToolNoseAngle", t.dToolNoseAngle);
    b.Real("dToolNoseRadius", t.dToolNoseRadius);
    b.Real("dTipOffset", t.dTipOffset);
    b.Whole("nInsertShape", t.nInsertShape);
    b.Whole("iToolHand", t.iToolHand);
    b.Text("strISOBarStyle", t.strISOBarStyle);
}

// The members stay the same while the column names follow the dialog. A dShankWidth of 20 is
// stored under dShankWidth for the external groove and under dBarDiameter for the internal one.
// Passing the wrong flag would fill columns that the class's form does not show.
void Grooving(CToolGrooving& t, Binder& b, bool internal)
{
    b.Real("dToolTipWidth", t.dToolTipWidth);
    b.Real(internal ? "dBarDiameter" : "dShankWidth", t.dShankWidth);
    b.Real(internal ? "dBarLength" : "dShankLength", t.dShankLength);
    b.Real(internal ? "dMaxCutDepth" : "dEffectiveCutLength", t.dEffectiveCutLength);
    b.Real("dToolNoseRadius", t.dToolNoseRadius);
    b.Whole("iToolHand", t.iToolHand);
}

// Works like Grooving: the internal flag renames the depth and the two holder sizes. The angle,
// the minimum depth of cut and the hand keep one name for both.
void Thread(CToolThread& t, Binder& b, bool internal)
{
    b.Real("dThreadAngle", t.dThreadAngle);
    b.Real(internal ? "dMaxCutDepth" : "dEffectiveCutDepth", t.dMaxThreadDepth);
    b.Real(internal ? "dBarDiameter" : "dShankWidth", t.dShankWidth);
    b.Real(internal ? "dBarLength" : "dShankLength", t.dShankLength);
    b.Real("@dMinDepthOfCut", t.dMinDepthOfCut);
    b.Whole("iToolHand", t.iToolHand);
}

// Last link of the chain Turning, Mills, Rotating. The casts are unchecked, so GetToolClass must
// agree with the real type of the object.
void Rotating(CToolData& tool, Binder& b)
{
    switch (tool.GetToolClass()) {
    case 1: {
        auto& t = static_cast<CToolCenterDrill&>(tool);
        b.Real("dTipDiameter", t.dTipDiameter);
        b.Real("dTipLength", t.dTipLength);
        b.Real("dTipAngle", t.dTipAngle);
        // Stored as a whole number because the form shows it as a radio, with A first and B
        // second.
        b.Whole("nDrillType", t.nDrillType);
        b.Real("dPriChamferAngle", t.dPriChamferAngle);
        b.Real("dSecChamferAngle", t.dSecChamferAngle);
        b.Real("dShankDiameter", t.dShankDiameter);
        return Mounting(t, b);
    }
    case 5: {
        auto& t = static_cast<CToolHolemill&>(tool);
        b.Real("dDiameter", t.dDiameter);
        b.Real("dFluteLength", t.dFluteLength);
        return Mounting(t, b);
    }
    case 6: {
        auto& t = static_cast<CToolTrepan&>(tool);
        b.Real("dOuterDiameter", t.dOuterDiameter);
        b.Real("dInnerDiameter", t.dInnerDiameter);
        b.Real("dLength", t.dLength);
        return Mounting(t, b);
    }
    case 11: {
        auto& t = static_cast<CToolFaceMill&>(tool);
        b.Real("dInsideDiameter", t.dInsideDiameter);
        b.Real("dOutsideDiameter", t.dOutsideDiameter);
        b.Real("dShankDiameter", t.dShankDiameter);
        b.Real("dApproachAngle", t.dApproachAngle);
        b.Real("dBodyHeight", t.dBodyHeight);
        b.Whole("nNumTeeth", t.nNumTeeth);
        b.Real("dMaxCuttingLength", t.dMaxCuttingLength);
        return Mounting(t, b);
    }
    case 12: {
        auto& t = static_cast<CToolSideAndFaceMill&>(tool);
        b.Real("dDiameter", t.dDiameter);
        b.Real("dShankDiameter", t.dShankDiameter);
        b.Real("dWidth", t.dWidth);
        b.Real("dHeightOfNut", t.dHeightOfNut);
        b.Whole("nNumTeeth", t.nNumTeeth);
        return Mounting(t, b);
    }
    // A class with no case in the three functions ends here and binds nothing, without any error.
    // A new tool class needs a case in one of them as well as an entry in MakeTable.
    default:
        break;
    }
}

// Takes the classes 13 to 19 that Turning passes on and hands the rest to Rotating.
void Mills(CToolData& tool, Binder& b)
{
    switch (tool.GetToolClass()) {
    case 13:
    case 14: {
        // End mill and ball nose end mill bind the same columns but are separate types, so a
        // generic lambda is instantiated for each after the cast.
        auto fill = [&b](auto& t) {
            b.Real("dDiameter", t.dDiameter);
            b.Real("dFluteLength", t.dFluteLength);
            b.Whole("nNumTeeth", t.nNumTeeth);
            Mounting(t, b);
        };
        if (tool.GetToolClass() == toolclass::kEndMill)
            fill(static_cast<CToolEndMill&>(tool));
        else
            fill(static_cast<CToolBallNoseEndMill&>(tool));
        return;
    }
    case 15: {
        auto& t = static_cast<CToolRoundedEndMill&>(tool);
        b.Real("dDiameter", t.dDiameter);
        b.Real("dCornerRadius", t.dCornerRadius);
        b.Real("dFluteLength", t.dFluteLength);
        b.Whole("nNumTeeth", t.nNumTeeth);
        return Mounting(t, b);
    }
    case 16: {
        auto& t = static_cast<CToolTSlotMill&>(tool);
        b.Real("dDiameter", t.dDiameter);
        b.Real("dShankDiameter", t.dShankDiameter);
        b.Real("dWidth", t.dWidth);
        b.Whole("nNumTeeth", t.nNumTeeth);
        return Mounting(t, b);
    }
    case 17: {
        auto& t = static_cast<CToolThreadMill&>(tool);
        b.Real("dDiameter", t.dDiameter);
        // The column and member are nNumberOfTeeth here, not the nNumTeeth of most other mills;
        // the form's Teeth call names the same column.
        b.Whole("nNumberOfTeeth", t.nNumberOfTeeth);
        b.Real("dThreadPitch", t.dThreadPitch);
        b.Real("dThreadLength", t.dThreadLength);
        b.Real("dThreadAngle", t.dThreadAngle);
        b.Whole("nSingleOrMultiple", t.nSingleOrMultiple);
        return Mounting(t, b);
    }
    case 18: {
        auto& t = static_cast<CToolChamferMill&>(tool);
        b.Real("dDiameter", t.dDiameter);
        b.Real("dShankDiameter", t.dShankDiameter);
        b.Real("dChamferAngle", t.dChamferAngle);
        b.Real("dHeight", t.dHeight);
        // Another spelling, nNumOfTeeth, shared with the chamfer mill's entry in the table.
        b.Whole("nNumOfTeeth", t.nNumOfTeeth);
        return Mounting(t, b);
    }
    case 19: {
        auto& t = static_cast<CToolDoveTailCutter&>(tool);
        b.Real("dDiameter", t.dDiameter);
        b.Real("dAngle", t.dAngle);
        b.Real("dHeight", t.dHeight);
        b.Whole("nNumTeeth", t.nNumTeeth);
        return Mounting(t, b);
    }
    default:
        return Rotating(tool, b);
    }
}

// Entry point for binding any class except the form tool. It handles 20 to 27 itself and passes
// other numbers down to Mills and then Rotating.
void Turning(CToolData& tool, Binder& b)
{
    switch (tool.GetToolClass()) {
    case 20: {
        // The holder tool has its own names: dCuttingAngle, dCuttingLength and strISOHolderStyle
        // where Bar uses dCutEdgeAngle, dCutEdgeLength and strISOBarStyle. That is why it does not
        // go through Bar.
        auto& t = static_cast<CToolExtZeza&>(tool);
        b.Real("dToolNoseRadius", t.dToolNoseRadius);
        b.Real("dToolNoseAngle", t.dToolNoseAngle);
        b.Real("dCuttingLength", t.dCuttingLength);
        b.Real("dCuttingAngle", t.dCuttingAngle);
        b.Real("dHolderWidth", t.dHolderWidth);
        b.Real("dHolderLength", t.dHolderLength);
        b.Whole("nInsertShape", t.nInsertShape);
        b.Whole("iToolHand", t.iToolHand);
        b.Text("strISOHolderStyle", t.strISOHolderStyle);
        // The angle has no edit of its own; it travels as the rotation radio's number and is
        // snapped on the way.
        b.Rotation(t.dRotationAngle);
        return;
    }
    case 21:
        return Bar(static_cast<CToolIntZeza&>(tool), b);
    case 22: {
        auto& t = static_cast<CToolBackBore&>(tool);
        Bar(t, b);
        b.Real("dTipDistanceFromEnd", t.dTipDistanceFromEnd);
        // The form has no field or radio for this column; it carries the code along in the record
        // so that it survives the trip from one tool to another.
        b.Whole("@nBarStyleCode", t.nBarStyleCode);
        return;
    }
    case 23: {
        auto& t = static_cast<CToolFaceGroove&>(tool);
        // The face groove uses the external column names for the shared geometry and adds its
        // diameter range and direction below.
        Grooving(t, b, false);
        b.Real("dMaxGrooveDiaRange", t.dMaxGrooveDiaRange);
        b.Real("dMinGrooveDiaRange", t.dMinGrooveDiaRange);
        b.Whole("iToolDirection", t.iToolDirection);
        return;
    }
    case 24:
        return Grooving(static_cast<CToolGrooving&>(tool), b, false);
    case 25:
        Grooving(static_cast<CToolGrooving&>(tool), b, true);
        // The tip offset belongs to CToolIntGroove, not to the grooving base, hence the second
        // cast.
        b.Real("dTipOffset", static_cast<CToolIntGroove&>(tool).dTipOffset);
        return;
    case 26:
        return Thread(static_cast<CToolThread&>(tool), b, false);
    case 27:
        Thread(static_cast<CToolThread&>(tool), b, true);
        // As with the internal groove, the tip offset is a member of the derived class and is
        // bound after the shared thread columns.
        b.Real("dTipOffset", static_cast<CToolIntThread&>(tool).dTipOffset);
        return;
    default:
        return Mills(tool, b);
    }
}

// The base geometry of a form tool, kept by its base tool.
void FormToValues(const CToolForm& t, tooldb::ToolDbRecord& to)
{
    to.Set("strShapeFileName", t.strShapeFileName);
    to.Set("lFormToolClass", t.lFormToolClass);
    // Unlike Binder::Rotation, this leaves the tool's angle as it is. An angle that is not 0, 90
    // or -90 is stored as -1.
    to.Set("@nRotation", tooleditor::RotationOfAngle(t.dRotationAngle, 1e-05));
    // The geometry comes through getters and goes under the same column names the form's fields
    // use, such as dCutEdgeAngle for the approach angle.
    to.Set("dCutEdgeAngle", t.GetApproachAngle());
    to.Set("dToolNoseAngle", t.GetNoseAngle());
    to.Set("dToolNoseRadius", t.GetNoseRadius());
    to.Set("dToolTipWidth", t.GetTipWidth());
    to.Set("dMaxCutDepth", t.GetMaxCutDepth());
    to.Set("iToolHand", t.GetHand());
}

// Reads the columns directly, without the Has test of FromValues, so the record should hold all of
// them. The rotation is the exception: RadioValue gives -1 when it is missing, which becomes 0
// degrees.
void FormFromValues(CToolForm& t, const tooldb::ToolDbRecord* from)
{
    t.strShapeFileName = from->GetText("strShapeFileName");
    t.lFormToolClass = static_cast<int>(from->GetLong("lFormToolClass"));
    t.dRotationAngle = tooleditor::AngleOfRotation(tooleditor::RadioValue(*from, "@nRotation"));
    CFormBaseGeometry base;
    base.dApproachAngle = from->GetDouble("dCutEdgeAngle");
    base.dNoseAngle = from->GetDouble("dToolNoseAngle");
    base.dNoseRadius = from->GetDouble("dToolNoseRadius");
    base.dTipWidth = from->GetDouble("dToolTipWidth");
    base.dMaxCutDepth = from->GetDouble("dMaxCutDepth");
    base.nHand = static_cast<int>(from->GetLong("iToolHand"));
    // The form and its base tool get the same converted angle, so they agree on the rotation.
    base.dRotationAngle = t.dRotationAngle;
    // CreateBaseTool takes no arguments, so whatever it needs from the form must be set in t
    // before this call. The geometry is passed on after a result of 1; with another result it is
    // dropped, while the file name, class and rotation stay set.
    if (t.CreateBaseTool() == 1)
        t.SetBaseToolGeometry(base);
}

}  // namespace detail_ToolFormValues

namespace tooleditor {

// Returns false and leaves the record untouched when the class has no form. Otherwise the tool's
// columns are added or replaced, and other columns already in the record remain.
bool ToolFormValues(const CToolData& tool, tooldb::ToolDbRecord& values)
{
    namespace d = detail_ToolFormValues;
    const int c = tool.GetToolClass();
    if (FindToolForm(c) == nullptr)
        return false;
    // The binder walks members both ways: it reads them from a copy.
    std::unique_ptr<CToolData> copy = tool.Clone();
    // The form tool has to be taken out first: Turning and the functions behind it have no case
    // for 28 and would bind nothing.
    if (c == 28) {
        d::FormToValues(static_cast<const CToolForm&>(*copy), values);
        return true;
    }
    d::ToValues to(values);
    d::Turning(*copy, to);
    return true;
}

// Returns a new tool owned by the caller, or null when the class has no form or the factory makes
// no tool. Members with no column in the record keep the values the factory gave them, apart from
// the form tool's.
std::unique_ptr<CToolData> ToolOfFormValues(int toolClass, const tooldb::ToolDbRecord& values)
{
    namespace d = detail_ToolFormValues;
    if (FindToolForm(toolClass) == nullptr)
        return nullptr;
    std::unique_ptr<CToolData> tool = CreateToolOfClass(toolClass);
    if (!tool)
        return nullptr;
    // A form tool is returned even if its base tool could not be made, and it skips the hand step
    // at the end.
    if (toolClass == toolclass::kForm) {
        d::FormFromValues(static_cast<CToolForm&>(*tool), &values);
        return tool;
    }
    d::FromValues from(values);
    d::Turning(*tool, from);
    // Must follow the binding, so that GetHand answers from the members just filled. Mounting
    // fills nHand and not iToolHand, so the hand is copied over here.
    tool->iToolHand = tool->GetHand();
    return tool;
}

}  // namespace tooleditor
