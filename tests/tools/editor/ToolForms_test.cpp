// The checks and rules of the turning, form, milling, centre drill and back
// bore tool dialogs, without a window.
#include "platform/base/MessageService.h"
#include "tools/editor/ToolForms.h"
#include "tools/model/form/CToolForm.h"
#include "tools/model/rotating/CToolEndMill.h"
#include "tools/model/turning/CToolExtZeza.h"
#include "tools/model/turning/CToolIntGroove.h"
#include "tools/model/turning/CToolIntThread.h"

#include <gtest/gtest.h>

#include <map>

using namespace tooleditor;

namespace detail_ToolFormsTest {

struct Case {
    int toolClass;
    // '=' prefix: a radio value; "!": the field is disabled.
    std::map<std::string, std::string> texts;
    // A null pointer must be told apart from an empty string: null expects the case to pass, while
    // "" expects a fault on field 0.
    const char* faultColumn;  // null: passes; "" a plain box; '#' a control id

    std::string message;
};

// Runs the checks of a case; the failure as the user saw it.
bool Run(const Case& c, MemoryFieldSource& f, tooldb::ToolDbRecord& values)
{
    // The result is used without a null check, so a case must name a class that has a tool form.
    const ToolForm* form = FindToolForm(c.toolClass);
    for (const auto& [column, text] : c.texts) {
        // Sorts each entry by its text first and its column second. "=1" is stored in the record
        // as the number 1, because radio choices do not come from a text box. A column starting
        // with 's', such as strISOHolderStyle, goes into the record as text. The rest is typed
        // into the field source. The '=' test has to precede the 's' test, or a number given for
        // such a column would be stored as text.
        if (text == "!")
            f.Disable(form->FieldId(column));
        else if (!text.empty() && text[0] == '=')
            values.Set(column, std::stoi(text.substr(1)));
        else if (column[0] == 's')
            values.Set(column, text);
        else
            f.Set(form->FieldId(column), text);
    }
    // The record is both input and output: it already holds the radio and style values, and the
    // checks add to it or change it.
    return ValidateToolForm(c.toolClass, f, values);
}

// Runs each case on a fresh field source and record, so nothing carries over. A failed ASSERT
// leaves this function, which skips the remaining cases of the same call.
void Check(const std::vector<Case>& cases)
{
    for (const auto& c : cases) {
        MemoryFieldSource f;
        tooldb::ToolDbRecord values;
        const bool ok = Run(c, f, values);
        if (c.faultColumn == nullptr) {
            EXPECT_TRUE(ok) << c.toolClass << ": " << (f.Faults().empty() ? "" : f.Faults()[0].message);
            continue;
        }
        EXPECT_FALSE(ok) << c.toolClass << ": " << c.message;
        ASSERT_EQ(f.Faults().size(), 1u) << c.message;
        // Turns the expected column into a field id: "" gives 0, "#5893" gives control id 5893,
        // and a column name is looked up in the form. Null has already been dealt with above, so
        // the pointer can be read here.
        const int field = *c.faultColumn == '\0'  ? 0
                          : *c.faultColumn == '#' ? std::stoi(c.faultColumn + 1)
                                                  : FindToolForm(c.toolClass)->FieldId(c.faultColumn);
        EXPECT_EQ(f.Faults()[0].field, field) << c.message;
        EXPECT_EQ(f.Faults()[0].message, c.message);
    }
}

}  // namespace detail_ToolFormsTest

TEST(ToolForms, MillingChecks)
{
    platform::ScopedRecordingMessages messages;
    using M = std::map<std::string, std::string>;
    // Fails as it stands, on height and approach angle, and passes with an angle of 90. The
    // variants with a cutting length of 60 or with 0 teeth keep the 45 degrees yet report their
    // own field, so those checks come before the height check. An empty tooth count is accepted
    // where 0 is not.
    const M face = {{"dLengthFromHolderFace", "100"}, {"dShankDiameter", "20"}, {"dInsideDiameter", "40"},
                    {"dOutsideDiameter", "100"}, {"dBodyHeight", "50"}, {"dApproachAngle", "45"},
                    {"nNumTeeth", "6"}, {"dMaxCuttingLength", "5"}};
    // Takes the map by value, so the base set stays unchanged for the next case. Calls can be
    // nested to alter two entries.
    auto with = [](M m, const std::string& k, const std::string& v) {
        m[k] = v;
        return m;
    };
    // Used for classes 13 and 14 to show where they differ: a flute length equal to the length
    // from the holder face (30 and 30) passes for 13 and fails for 14.
    const M end = {{"dDiameter", "10"}, {"dFluteLength", "30"}, {"dLengthFromHolderFace", "30"}, {"nNumTeeth", "4"}};
    // The large diameter follows from the cone: 10 + 2 * 5 * tan(90° / 2) = 20. A shank of 20 is
    // therefore still allowed, and 20.0001 is just over.
    const M chamfer = {{"dLengthFromHolderFace", "60"}, {"dDiameter", "10"}, {"dShankDiameter", "20"},
                       {"dChamferAngle", "90"}, {"dHeight", "5"}, {"nNumOfTeeth", "4"}};
    // Pitch and thread length are left empty on purpose. They are accepted with nSingleOrMultiple
    // at 0, while 1 makes the pitch required.
    const M thread = {{"dLengthFromHolderFace", "60"}, {"dDiameter", "10"}, {"dThreadPitch", ""},
                      {"dThreadLength", ""}, {"nNumberOfTeeth", "3"}, {"dThreadAngle", "60"}};
    detail_ToolFormsTest::Check({
        {11, face, "dBodyHeight", "Improper height or approach angle"},
        {11, with(face, "dApproachAngle", "90"), nullptr, ""},
        {11, with(face, "dMaxCuttingLength", "60"), "dMaxCuttingLength", ""},
        {11, with(face, "nNumTeeth", "0"), "nNumTeeth", "Number of teeth invalid "},
        {11, with(with(face, "dApproachAngle", "90"), "nNumTeeth", ""), nullptr, ""},
        {13, end, nullptr, ""},
        {14, end, "dLengthFromHolderFace", "Length from holder face must be more than flute length"},
        {12, {{"dDiameter", "20"}, {"dShankDiameter", "20"}, {"dWidth", "5"}, {"dHeightOfNut", "5"},
              {"dLengthFromHolderFace", "50"}, {"nNumTeeth", "8"}}, nullptr, ""},
        {16, {{"dLengthFromHolderFace", "50"}, {"dDiameter", "20"}, {"dShankDiameter", "20"}, {"dWidth", "5"},
              {"nNumTeeth", "8"}}, "dShankDiameter", "Shank diameter must be less than diameter"},
        {18, chamfer, nullptr, ""},
        {18, with(chamfer, "dShankDiameter", "20.0001"), "dShankDiameter",
         "Shank diameter must be less than or equal to 20.000000  (i.e large diameter)"},
        {6, {{"dOuterDiameter", "50"}, {"dInnerDiameter", "50"}}, "dInnerDiameter",
         "Invalid inner diameter. Must be less than the outer diameter."},
        {17, with(thread, "nSingleOrMultiple", "=0"), nullptr, ""},
        {17, with(thread, "nSingleOrMultiple", "=1"), "dThreadPitch", "Invalid thread pitch"},
        {17, with(with(thread, "nSingleOrMultiple", "=0"), "nNumberOfTeeth", "1000"), "nNumberOfTeeth",
         "Number of flutes invalid"},
    });
}

TEST(ToolForms, TurningChecks)
{
    platform::ScopedRecordingMessages messages;
    using M = std::map<std::string, std::string>;
    auto with = [](M m, const std::string& k, const std::string& v) {
        m[k] = v;
        return m;
    };
    // Sits on two limits at once: the radius of 1.5 is half the tip width of 3, and the cutting
    // depth of 10 equals the shank length. Both pass although the messages say "less than", and
    // 1.501 and 10.001 fail.
    const M ext = {{"dShankWidth", "20"}, {"dShankLength", "10"}, {"dEffectiveCutLength", "10"},
                   {"dToolTipWidth", "3"}, {"dToolNoseRadius", "1.5"}};
    // The depth limit is the tip offset less half the bar, 10 - 12 / 2 = 4, so 4.5 fails. The
    // class 27 case has the same offset and bar and goes over with 4.1.
    const M internal = {{"dToolTipWidth", "3"}, {"dToolNoseRadius", "1.5"}, {"dMaxCutDepth", "4"},
                        {"dTipOffset", "10"}, {"dBarDiameter", "12"}, {"dBarLength", "100"}};
    // An equal minimum and maximum groove diameter (40 and 40) is allowed; a maximum of 39 is not.
    const M face = {{"dShankLength", "50"}, {"dEffectiveCutLength", "10"}, {"dToolNoseRadius", "0.5"},
                    {"dShankWidth", "20"}, {"dToolTipWidth", "3"}, {"dMinGrooveDiaRange", "40"},
                    {"dMaxGrooveDiaRange", "40"}};
    // Half the cutting length of 15 is 7.5, so a nose radius of 7.6 fails. The inscribed circle
    // box is disabled, and the set passes without a value for it. A rotation of -1 stands for no
    // choice made and is reported on field 0, as it belongs to no text box.
    const M turn = {{"dHolderWidth", "20"}, {"dHolderLength", "100"}, {"dCuttingAngle", "93"},
                    {"dToolNoseRadius", "0.8"}, {"dToolNoseAngle", "55"}, {"dCuttingLength", "15"},
                    {"nInsertShape", "=1"}, {"iToolHand", "=0"}, {"@nRotation", "=0"}, {"strISOHolderStyle", "J"},
                    {"dInscribedCircleDiameter", "!"}};
    // Passes for both drill types. With nDrillType at 0 the secondary angle counts as 180 whatever
    // was entered, so setting the primary angle to 0 is enough to demand equal diameters, and the
    // shank of 10 against the tip of 4 then fails. With type 1 the secondary angle must exceed the
    // primary: 120 over 60 passes, 45 does not.
    const M drill = {{"dLengthFromHolderFace", "50"}, {"dTipDiameter", "4"}, {"dTipLength", "6"},
                     {"dTipAngle", "118"}, {"dPriChamferAngle", "60"}, {"dSecChamferAngle", "120"},
                     {"dShankDiameter", "10"}, {"nDrillType", "=1"}};
    // A nose radius of 0 is accepted with insert shape 0 but refused with shape 2.
    const M back = {{"dToolNoseAngle", "80"}, {"dCutEdgeAngle", "95"}, {"dTipOffset", "10"}, {"dBarDiameter", "16"},
                    {"dBarLength", "100"}, {"dTipDistanceFromEnd", "5"}, {"dToolNoseRadius", "0"},
                    {"dCutEdgeLength", "12"}, {"dInscribedCircleDiameter", "!"}, {"nInsertShape", "=0"}};
    detail_ToolFormsTest::Check({
        {24, ext, nullptr, ""},
        {24, with(ext, "dToolNoseRadius", "1.501"), "dToolNoseRadius", "Corner radius must be less than half the tip width"},
        {24, with(ext, "dEffectiveCutLength", "10.001"), "dEffectiveCutLength",
         "Maximum cutting depth must be less than holder length"},
        {25, with(internal, "dToolNoseRadius", "1.501"), "dToolNoseRadius", "Invalid tool tip width"},
        {25, with(internal, "dMaxCutDepth", "4.5"), "dMaxCutDepth",
         "Maximum cutting depth must be less than (Tip offset - (Holder width/2)) "},
        {23, face, nullptr, ""},
        {23, with(face, "dMaxGrooveDiaRange", "39"), "dMaxGrooveDiaRange",
         "Invalid inner diameter. Must be less than the outer diameter."},
        {27, {{"dThreadAngle", "60"}, {"dTipOffset", "10"}, {"dBarDiameter", "12"}, {"dBarLength", "80"},
              {"dMaxCutDepth", "4.1"}}, "dMaxCutDepth", "Invalid thread depth"},
        {20, turn, nullptr, ""},
        {20, with(turn, "dToolNoseRadius", "7.6"), "dToolNoseRadius",
         "Nose radius must be less than half the cut edge length"},
        {20, with(turn, "@nRotation", "=-1"), "", "Rotation angle not selected"},
        {20, with(with(turn, "strISOHolderStyle", "m"), "dCuttingAngle", "95"), "dCuttingAngle",
         "(Cutting edge angle  + Nose angle + Trailing edge angle) must be more than 180 degrees"},
        {28, {{"dCutEdgeAngle", "90"}, {"dToolNoseAngle", "55"}, {"dToolNoseRadius", "0.4"},
              {"dToolTipWidth", "3"}, {"dMaxCutDepth", "5"}}, "#5893", "Enter file name"},
        {1, drill, nullptr, ""},
        {1, with(drill, "dSecChamferAngle", "45"), "dSecChamferAngle",
         "Secoundary chamfer angle must be more than primary chamfer angle"},
        {1, with(drill, "dTipLength", "3.9"), "dTipLength", "Improper tip length"},
        {1, with(with(drill, "nDrillType", "=0"), "dPriChamferAngle", "0"), "",
         "Shank diameter must be equal to tip diameter when both\n  primary and secondary chamfer angles are equal to 0 "
         "or 180."},
        {1, with(drill, "nDrillType", "=0"), nullptr, ""},
        {22, back, nullptr, ""},
        {22, with(back, "nInsertShape", "=2"), "dToolNoseRadius", "Improper nose radius"},
    });
    // Form A hands back 180 whatever the secondary angle was.
    MemoryFieldSource f;
    // Run directly instead of through Check, because the record has to be read afterwards: 120
    // goes in as the secondary angle and 180 comes out.
    tooldb::ToolDbRecord values;
    detail_ToolFormsTest::Case formA{1, drill, nullptr, ""};
    formA.texts["nDrillType"] = "=0";
    ASSERT_TRUE(detail_ToolFormsTest::Run(formA, f, values));
    EXPECT_DOUBLE_EQ(values.GetDouble("dSecChamferAngle"), 180.0);
}

TEST(ToolForms, InsertShapesFollowTheStyle)
{
    // Shapes are given by index and -1 means none chosen. A shape the style allows is kept; one it
    // does not allow is replaced, as with style V, where 0 becomes 5. Whether -1 is filled in
    // depends on the style: B turns it into 0, A leaves it.
    EXPECT_EQ(AllowedInsertShapes(20, "M"), std::vector<int>({0}));
    EXPECT_EQ(AllowedInsertShapes(20, "V"), std::vector<int>({5}));
    EXPECT_EQ(CorrectedInsertShape(20, "V", 0), 5);
    EXPECT_EQ(CorrectedInsertShape(20, "A", -1), -1);  // A, F, L leave no choice made
    EXPECT_EQ(CorrectedInsertShape(20, "B", -1), 0);
    EXPECT_EQ(CorrectedInsertShape(20, "X", 6), 6);  // non-standard keeps it
    EXPECT_EQ(AllowedInsertShapes(20, "X").size(), 7u);
    EXPECT_EQ(CorrectedInsertShape(21, "L", 3), 0);   // R or S become C
    EXPECT_EQ(CorrectedInsertShape(21, "L", -1), -1);
    EXPECT_EQ(CorrectedInsertShape(21, "U", 0), 1);   // D otherwise
    EXPECT_EQ(CorrectedInsertShape(21, "K", 1), 0);
    // The factor is near 1.7319. The tolerance is tight enough that rounding it to 1.732, which
    // gives 21.9964, would fail.
    EXPECT_NEAR(12.7 * InscribedCircleFactor(4), 21.9952, 5e-5);
    EXPECT_DOUBLE_EQ(InscribedCircleFactor(3), 1.0);
    EXPECT_EQ(PositionBitmap(2, 0), 1360);
    // Without a choice there is no bitmap, and 0 is returned.
    EXPECT_EQ(PositionBitmap(-1, 0), 0);
    // The class has to survive the way to a list entry and back. A class that is not offered as a
    // form tool's base, such as 22, gives entry -1.
    EXPECT_EQ(FormToolClassOfEntry(FormToolClassEntry(27)), 27);
    EXPECT_EQ(FormToolClassEntry(22), -1);
}

TEST(ToolForms, DocumentToolsAndShownToolsKeepTheirValues)
{
    CToolExtZeza ext;
    ext.dCuttingLength = 15.0;
    ext.strISOHolderStyle = "J";
    ext.nInsertShape = 1;
    // Given the same number as the rotation choice expected below, so the hand is checked again
    // after the round trip.
    ext.iToolHand = 2;
    ext.dRotationAngle = -90.0;
    tooldb::ToolDbRecord values;
    ASSERT_TRUE(ToolFormValues(ext, values));
    // The dialog keeps the rotation as a choice, not as an angle: -90 degrees becomes 2 here, and
    // choice 1 becomes 90 degrees in the form tool below.
    EXPECT_EQ(values.GetLong("@nRotation"), 2);
    // "@nRotation" exists for the dialog alone and must be taken out before the values go to a
    // table.
    EXPECT_FALSE(TableValues(values).Has("@nRotation"));
    auto back = ToolOfFormValues(20, values);
    // The cast relies on class 20 producing a CToolExtZeza. The reference points into the object
    // held by back, which must stay alive while e is used.
    const auto& e = static_cast<const CToolExtZeza&>(*back);
    EXPECT_DOUBLE_EQ(e.dCuttingLength, 15.0);
    EXPECT_DOUBLE_EQ(e.dRotationAngle, -90.0);
    EXPECT_EQ(e.strISOHolderStyle, "J");
    EXPECT_EQ(e.iToolHand, 2);

    // The internal tools keep their bar in the shank members.
    CToolIntGroove groove;
    groove.dShankWidth = 12.0;
    groove.dEffectiveCutLength = 4.0;
    groove.dTipOffset = 10.0;
    tooldb::ToolDbRecord g;
    ASSERT_TRUE(ToolFormValues(groove, g));
    EXPECT_DOUBLE_EQ(g.GetDouble("dBarDiameter"), 12.0);
    EXPECT_DOUBLE_EQ(g.GetDouble("dMaxCutDepth"), 4.0);
    // The bar must appear under its own column alone; a leftover dShankWidth would mean the value
    // was stored under both names.
    EXPECT_FALSE(g.Has("dShankWidth"));

    tooldb::ToolDbRecord mill;
    mill.Set("dDiameter", 8.0);
    mill.Set("nNumTeeth", 3);
    mill.Set("nHand", 1);
    auto end = ToolOfFormValues(13, mill);
    EXPECT_EQ(static_cast<const CToolEndMill&>(*end).nNumTeeth, 3);
    EXPECT_EQ(end->GetHand(), 1);
    // Class 2 gives null instead of a tool, so a caller has to check the result before using it.
    EXPECT_EQ(ToolOfFormValues(2, mill), nullptr);  // the drill has its own dialog

    tooldb::ToolDbRecord form;
    form.Set("strShapeFileName", std::string("Profile"));
    // Names the class of the base tool to be built inside the form tool.
    form.Set("lFormToolClass", 24);
    form.Set("dToolTipWidth", 3.0);
    form.Set("iToolHand", 1);
    form.Set("@nRotation", 1);
    auto tool = ToolOfFormValues(28, form);
    const auto& t = static_cast<const CToolForm&>(*tool);
    EXPECT_DOUBLE_EQ(t.dRotationAngle, 90.0);
    // Asserted first, since the tip width checked next is meant to come from a form tool that has
    // its base tool.
    ASSERT_NE(t.GetBaseTool(), nullptr);
    EXPECT_DOUBLE_EQ(t.GetTipWidth(), 3.0);
    // A new record, so the name and rotation found in it must have come from the tool and not from
    // the values it was built from.
    tooldb::ToolDbRecord again;
    ASSERT_TRUE(ToolFormValues(t, again));
    EXPECT_EQ(again.GetText("strShapeFileName"), "Profile");
    EXPECT_EQ(again.GetLong("@nRotation"), 1);
}
