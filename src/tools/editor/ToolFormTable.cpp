// The fields and radio groups of the turning, form, milling, centre drill
// and back bore tool dialogs, in their data-exchange order.
#include "tools/editor/ToolForms.h"

#include "platform/services/Database.h"

#include <map>

namespace detail_ToolFormTable {

using tooleditor::FormField;
using tooleditor::FormFieldKind;
using tooleditor::FormRadio;
using tooleditor::ToolForm;

// Fields numbered from 6101 in the order given.
std::vector<FormField> Numbered(std::initializer_list<std::pair<const char*, const char*>> list)
{
    // Ids depend on position alone: the sixth pair gets 6106. Inserting or moving a pair renumbers
    // the ones after it, so the lists in MakeTable must keep the order of the dialog's edits.
    std::vector<FormField> fields;
    int id = 6100;
    for (const auto& [column, label] : list) {
        FormField f;
        f.column = column;
        f.label = label;
        f.id = ++id;
        // The first letter of the column picks the kind: n or l is a whole number, s is text.
        // Others, such as d columns and those that begin with @, keep the default kind of
        // FormField. For example, strISOBarStyle becomes text, while @dMinDepthOfCut keeps the
        // default.
        if (column[0] == 'n' || column[0] == 'l')
            f.kind = FormFieldKind::Whole;
        else if (column[0] == 's')
            f.kind = FormFieldKind::Text;
        fields.push_back(f);
    }
    return fields;
}

// Milling fields: the label carries the id the tool classes read; the
// edit sits 1000 above it.
FormField Mill(const char* column, const char* label, int labelId)
{
    // Ids here come from the label, so 5506 gives edit 6506 wherever the field stands in its list.
    // Reordering milling fields changes no id, unlike the lists that go through Numbered.
    FormField f;
    f.column = column;
    f.label = label;
    f.labelId = labelId;
    f.id = labelId + 1000;
    if (column[0] == 'n')
        f.kind = FormFieldKind::Whole;
    return f;
}

FormRadio Hand(const char* column, bool neutral, bool blue = true, const char* left = "Left",
               const char* right = "Right")
{
    // Left and right take positions 0 and 1, and neutral is appended as 2. This is the order of
    // the columns in PositionBitmap, so a new button must not go in front of them.
    FormRadio r{column, "Hand of tool", {left, right}, tooleditor::IDC_FORM_HAND, blue};
    if (neutral)
        r.buttons.push_back("&Neutral");
    return r;
}

// The lathe tools' hand buttons carry access keys; the hole and milling
// tools' do not.
FormRadio LatheHand(bool neutral, bool blue = true)
{
    return Hand("iToolHand", neutral, blue, "&Left", "&Right");
}

// The button order is a contract with InsertNoseAngle and InscribedCircleFactor, which both take
// the shape as an index. T is button 4, for instance, and reads the angle 60.
FormRadio Insert(const char* column = "nInsertShape")
{
    return {column, "Insert shape", {"C", "D", "R", "S", "T", "V", "W"}, tooleditor::IDC_FORM_INSERT, true};
}

// These shared fields are built at program start and copied into the table by MakeTable.
// FindToolForm must therefore not be called from a static initialiser in another source file,
// which could run before them.
const FormField kLfh = Mill("dLengthFromHolderFace", "Length from holder face", 5507);
const FormField kDiameter = Mill("dDiameter", "Diameter", 5506);
const FormField kFlute = Mill("dFluteLength", "Flute length", 5508);
const FormField kShank = Mill("dShankDiameter", "Shank diameter", 5513);
const FormField kWidth = Mill("dWidth", "Width", 5516);

// The tooth count has three column names: nNumTeeth for most mills, nNumberOfTeeth for the thread
// mill and nNumOfTeeth for the chamfer mill. Each must match the name its tool class is bound
// under in ToolFormValues, or the edit and the tool's member no longer meet.
FormField Teeth(const char* column = "nNumTeeth", const char* label = "Number of teeth", int labelId = 5509)
{
    return Mill(column, label, labelId);
}

// Each key must equal the class number inside its entry. The columns are the link to the binder
// functions in ToolFormValues.cpp, so a renamed column has to change in both places.
std::map<int, ToolForm> MakeTable()
{
    std::map<int, ToolForm> t;
    // The hole and milling tools keep their hand in nHand, the column Mounting binds; the lathe
    // tools use iToolHand.
    const FormRadio millHand = Hand("nHand", false);
    // Centre drill and back bore tool.
    t[1] = {1, 3173, "Center drill",
            Numbered({{"dLengthFromHolderFace", "Length from holder face"},
                      {"dPriChamferAngle", "Primary chamfer angle"},
                      {"dShankDiameter", "Shank diameter"},
                      {"dTipAngle", "Tip angle"},
                      {"dTipDiameter", "Tip diameter"},
                      {"dTipLength", "Tip length"},
                      {"dSecChamferAngle", "Secondary chamfer angle"}}),
            {Hand("nHand", false), {"nDrillType", "Form", {"A", "B"}, tooleditor::IDC_FORM_DRILL_FORM, true}}};
    // Except for the tip distance, these columns are those of the bore tool, class 21, but in
    // another order. dBarDiameter is therefore 6101 here and 6106 there, so an id must be asked of
    // the form that owns it.
    t[22] = {22, 3231, "Back bore tool ",
             Numbered({{"dBarDiameter", "Holder diameter  "},
                       {"dBarLength", "Holder length "},
                       {"dCutEdgeAngle", "Approach angle"},
                       {"dCutEdgeLength", "Cutting edge length  "},
                       {"dInscribedCircleDiameter", "Inscribed circle diameter   "},
                       {"strISOBarStyle", "Holder style"},
                       {"dToolNoseAngle", "Nose angle"},
                       {"dToolNoseRadius", "Nose radius"},
                       {"dTipDistanceFromEnd", "Tip distance from end"},
                       {"dTipOffset", "Tip offset"}}),
             {Hand("iToolHand", false, true, "&Left", "&Right"), Insert()}};
    // Turning, grooving and threading tools.
    t[20] = {20, 3007, "External turn",
             Numbered({{"dHolderWidth", "Holder width"},
                       {"dHolderLength", "Holder length"},
                       {"dInscribedCircleDiameter", "Inscribed circle diameter"},
                       {"dCuttingAngle", "Approach angle"},
                       {"dToolNoseRadius", "Nose radius"},
                       {"dToolNoseAngle", "Nose angle"},
                       {"dCuttingLength", "Cutting edge length"},
                       {"strISOHolderStyle", "Holder style"}}),
             {Insert(), LatheHand(true),
              {"@nRotation", "Rotation angle", {"0 deg.", "+90 deg.", "-90 deg."}, tooleditor::IDC_FORM_ROTATION, true}}};
    // The insert and hand radios have the same columns as the back bore tool's, and Bar binds both
    // classes.
    t[21] = {21, 3155, "Bore tool",
             Numbered({{"dCutEdgeAngle", "Approach angle"},
                       {"dToolNoseRadius", "Nose radius"},
                       {"dToolNoseAngle", "Nose angle"},
                       {"dCutEdgeLength", "Cutting edge length"},
                       {"dTipOffset", "Tip offset"},
                       {"dBarDiameter", "Holder diameter  "},
                       {"dInscribedCircleDiameter", "Inscribed circle diameter"},
                       {"dBarLength", "Holder length"},
                       {"strISOBarStyle", "Holder style"}}),
             {Insert(), LatheHand(false)}};
    // The tool direction is a plain column here, bound by Turning. The form tool's radio of the
    // same caption uses @iToolDirection instead, so the two are different columns in a record.
    t[23] = {23, 3234, "Face groove",
             Numbered({{"dShankLength", "Holder length"},
                       {"dEffectiveCutLength", "Maximum cutting depth"},
                       {"dToolNoseRadius", "Corner radius"},
                       {"dShankWidth", "Holder width"},
                       {"dToolTipWidth", "Tool tip width"},
                       {"dMaxGrooveDiaRange", "Maximum"},
                       {"dMinGrooveDiaRange", "Minimum"}}),
             {LatheHand(false),
              {"iToolDirection", "Tool direction", {"&Left face", "&Right face"}, tooleditor::IDC_FORM_DIRECTION, true}}};
    // The shank columns are the names Grooving uses for an external tool.
    t[24] = {24, 3232, "External groove ",
             Numbered({{"dShankLength", "Holder length"},
                       {"dShankWidth", "Holder width"},
                       {"dEffectiveCutLength", "Maximum cutting depth"},
                       {"dToolTipWidth", "Tip width"},
                       {"dToolNoseRadius", "Corner radius"}}),
             {LatheHand(false)}};
    // The same kind of geometry as the external groove, but the holder size goes under
    // dBarDiameter and dBarLength and the depth under dMaxCutDepth. Grooving makes that switch
    // when its internal argument is true.
    t[25] = {25, 3233, "Internal groove",
             Numbered({{"dToolTipWidth", "Tip width"},
                       {"dToolNoseRadius", "Corner radius"},
                       {"dMaxCutDepth", "Max. cutting depth"},
                       {"dTipOffset", "Tip offset"},
                       {"dBarDiameter", "Holder diameter"},
                       {"dBarLength", "Holder length"}}),
             {LatheHand(false, false)}};
    // The thread depth is dEffectiveCutDepth here and dMaxCutDepth for the internal thread, both
    // bound to the member dMaxThreadDepth. The captions are close, so go by the column.
    t[26] = {26, 3235, "External thread ",
             Numbered({{"dShankWidth", "Holder width"},
                       {"dShankLength", "Holder length"},
                       {"dEffectiveCutDepth", "Maximum  thread depth"},
                       {"dThreadAngle", "Thread angle"},
                       {"@dMinDepthOfCut", "Min. depth of cut"}}),
             {LatheHand(false)}};
    t[27] = {27, 3230, "Internal thread",
             Numbered({{"dThreadAngle", "Thread angle"},
                       {"dMaxCutDepth", "Maximum thread depth"},
                       {"dTipOffset", "Tip offset"},
                       {"dBarDiameter", "Holder diameter"},
                       {"dBarLength", "Length"},
                       {"@dMinDepthOfCut", "Min. depth of cut"}}),
             {LatheHand(false, false)}};
    // Form tool values skip the binder: FormToValues and FormFromValues move them. Those two also
    // carry strShapeFileName and lFormToolClass, which have no field or radio in this entry. The
    // caption is left empty.
    t[28] = {28, 3144, "",
             Numbered({{"dCutEdgeAngle", "Approach angle"},
                       {"dToolNoseAngle", "Nose angle"},
                       {"dToolNoseRadius", "Nose radius"},
                       {"dToolTipWidth", "Tool tip width"},
                       {"dMaxCutDepth", "Max. cutting depth"}}),
             {LatheHand(true, false),
              {"@iToolDirection", "Tool direction", {"Left", "Right"}, tooleditor::IDC_FORM_DIRECTION, false},
              {"@nRotation", "Rotation angle", {"0 deg.", "+ 90 deg.", "- 90 deg."}, tooleditor::IDC_FORM_ROTATION,
               false}}};
    // Milling tools, the hole mill and the trepanning cutter.
    t[5] = {5, 3177, "Hole mill", {kDiameter, kFlute, kLfh}, {millHand}};
    // This entry uses dLength next to dLengthFromHolderFace; they are separate fields with label
    // ids 5529 and 5507.
    t[6] = {6, 3188, "Treppaning cutter",
            {Mill("dInnerDiameter", "Inner diameter", 5533), Mill("dLength", "Length", 5529), kLfh,
             Mill("dOuterDiameter", "Outer diameter", 5532)},
            {millHand}};
    // The approach angle has the label id 6002, away from the 55xx range of the other milling
    // labels, so its edit is 7002.
    t[11] = {11, 3180, "Face mill",
             {Mill("dApproachAngle", "Approach angle", 6002), Mill("dInsideDiameter", "Inside dia", 5511), Teeth(),
              Mill("dOutsideDiameter", "Outside dia", 5512), kLfh,
              Mill("dMaxCuttingLength", "Maximum depth of cut", 5515), kShank,
              Mill("dBodyHeight", "Body height", 5514)},
             {millHand}};
    t[12] = {12, 3182, "Side and face mill",
             {kDiameter, Mill("dHeightOfNut", "Height of nut", 5517), kLfh, Teeth(), kShank, kWidth},
             {millHand}};
    t[13] = {13, 3181, "End mill", {kDiameter, kFlute, kLfh, Teeth()}, {millHand}};
    // The hand radio is built separately because its right button's text differs from millHand's.
    // The flutes caption changes just the label; the column stays nNumTeeth.
    t[14] = {14, 3186, "Ball nose end mill", {kDiameter, kFlute, kLfh, Teeth("nNumTeeth", "Number of flutes")},
             {Hand("nHand", false, true, "Left", "Right ")}};
    t[15] = {15, 3185, "Rounded end mill",
             {Mill("dCornerRadius", "Corner radius", 5524), kDiameter, kFlute, kLfh,
              Teeth("nNumTeeth", "Number of flutes")},
             {millHand}};
    t[16] = {16, 3189, "T-slot mill", {kDiameter, kLfh, Teeth(), kShank, kWidth}, {millHand}};
    // Besides its own column name, the tooth count has its own label id, 5521 instead of 5509, so
    // its edit is 6521.
    t[17] = {17, 3184, "Thread mill",
             {kDiameter, kLfh, Teeth("nNumberOfTeeth", "Number of flutes", 5521),
              Mill("dThreadLength", "Threaded length", 5519), Mill("dThreadPitch", "Thread pitch", 5518),
              Mill("dThreadAngle", "Thread angle", 5520)},
             {millHand, {"nSingleOrMultiple", "Teeth", {"Single", "Multiple"}, tooleditor::IDC_FORM_TEETH, true}}};
    // Label id 5522 stands for dChamferAngle here and for dAngle in the dovetail mill. Ids are
    // unique within one form, not across the table.
    t[18] = {18, 3183, "Chamfer mill",
             {Mill("dChamferAngle", "Nose Angle", 5522), Mill("dDiameter", "Small diameter", 5506),
              Mill("dHeight", "Height", 5523), kLfh, Teeth("nNumOfTeeth"), kShank},
             {millHand}};
    t[19] = {19, 3187, "Dovetail mill",
             {Mill("dAngle", "Angle", 5522), kDiameter, Mill("dHeight", "Height", 5523), kLfh, Teeth()},
             {millHand}};
    return t;
}

}  // namespace detail_ToolFormTable

namespace tooleditor {

// The name is matched without regard to case and the first match wins. The pointer leads into this
// form's own list, so it lasts as long as the form does.
const FormField* ToolForm::Field(const std::string& column) const
{
    for (const auto& f : fields)
        if (platform::Database::EqualNoCase(f.column, column))
            return &f;
    return nullptr;
}

// Zero means the form has no such column; the ids in the table begin at 6101, so the two cannot be
// confused.
int ToolForm::FieldId(const std::string& column) const
{
    const FormField* f = Field(column);
    return f != nullptr ? f->id : 0;
}

// Unlike Field, this match is case-sensitive: "itoolhand" does not find iToolHand.
const FormRadio* ToolForm::Radio(const std::string& column) const
{
    for (const auto& r : radios)
        if (r.column == column)
            return &r;
    return nullptr;
}

// The table is built on the first call and kept until the program ends, so the pointers handed out
// stay valid. Null for an unknown class also serves ToolFormValues and ToolOfFormValues as the
// test for a class they support.
const ToolForm* FindToolForm(int toolClass)
{
    static const std::map<int, ToolForm> table = detail_ToolFormTable::MakeTable();
    const auto it = table.find(toolClass);
    return it == table.end() ? nullptr : &it->second;
}

// A missing column gives -1, no button chosen, which keeps it apart from 0, the first button.
// PositionBitmap answers -1 with no picture and AngleOfRotation with 0 degrees.
int RadioValue(const tooldb::ToolDbRecord& values, const std::string& column)
{
    return values.Has(column) ? static_cast<int>(values.GetLong(column)) : -1;
}

tooldb::ToolDbRecord TableValues(const tooldb::ToolDbRecord& values)
{
    // The loop walks the caller's record and removes from the copy, because removing entries from
    // the record being walked would disturb the loop.
    tooldb::ToolDbRecord out = values;
    for (const auto& [column, value] : values.fields())
        if (!column.empty() && column[0] == kDialogOnly)
            out.Remove(column);
    return out;
}

}  // namespace tooleditor
