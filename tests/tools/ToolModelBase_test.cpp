// The tool base class and the factory: classes by code and name, neutral
// answers, tool change motions, corner rounding, wireframe sections and the
// outline export.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "../common/TestSupport.h"
#include "geometry/math/GeoMath.h"
#include "platform/base/ClassRegistry.h"
#include "platform/base/MessageService.h"
#include "tools/model/ToolFactory.h"
#include "tools/model/form/CToolForm.h"
#include "tools/model/rotating/CToolDrill.h"
#include "tools/model/turning/CToolBackBore.h"
#include "tools/model/turning/CToolExtGroove.h"
#include "tools/model/turning/CToolExtThread.h"
#include "tools/model/turning/CToolExtZeza.h"
#include "tools/model/turning/CToolFaceGroove.h"
#include "tools/model/turning/CToolIntGroove.h"
#include "tools/model/turning/CToolIntThread.h"
#include "tools/model/turning/CToolIntZeza.h"
#include "ToolModelTestSupport.h"

namespace toolmodel_base_test {

// The position in this table is the class code less one: kNames[1], CToolDrill, is the name of
// code 2 and kNames[27], CToolForm, that of code 28. A name put in the middle shifts the expected
// code of each name after it, so the order has to follow the codes and not the alphabet.
const char* const kNames[28] = {
    "CToolCenterDrill", "CToolDrill", "CToolReamer", "CToolTap", "CToolHolemill",
    "CToolTrepan", "CToolBore", "CToolCountersink", "CToolCounterBore", "CToolCombination",
    "CToolFaceMill", "CToolSideAndFaceMill", "CToolEndMill", "CToolBallNoseEndMill",
    "CToolRoundedEndMill", "CToolTSlotMill", "CToolThreadMill", "CToolChamferMill",
    "CToolDoveTailCutter", "CToolExtZeza", "CToolIntZeza", "CToolBackBore", "CToolFaceGroove",
    "CToolExtGroove", "CToolIntGroove", "CToolExtThread", "CToolIntThread", "CToolForm"};

TEST(ToolModelFactory, EveryCodeMakesItsClassByCodeAndByName)
{
    // The count is larger than the 28 coded classes because classes without a code of their own
    // can be made by name too, as the two bases at the end of this test show.
    EXPECT_EQ(RegisterToolClasses(), 31);
    for (int code = 1; code <= 28; ++code) {
        SCOPED_TRACE(code);
        // The pointer is checked with ASSERT because the next lines call through it; a factory
        // that returned null would otherwise crash the run instead of failing this code.
        auto tool = CreateToolOfClass(code);
        ASSERT_TRUE(tool);
        EXPECT_EQ(tool->GetToolClass(), code);
        // EXPECT_STREQ compares the characters. Both sides are C strings here, and EXPECT_EQ on
        // them would compare the addresses.
        EXPECT_STREQ(tool->GetRuntimeClassName(), kNames[code - 1]);
        EXPECT_EQ(GetToolClassName(code), kNames[code - 1]);
        // Schema number and versionable flag share one value. Raising the schema of a tool class
        // from 4 means changing this expectation, and the loop asks the same number of all 28
        // classes.
        EXPECT_EQ(tool->GetSchema(), platform::VERSIONABLE_SCHEMA | 4u);
        auto byName = CreateToolByClassName(kNames[code - 1]);
        ASSERT_TRUE(byName);
        EXPECT_EQ(byName->GetToolClass(), code);
        EXPECT_TRUE(tool->Clone());
    }
    // 0 and 29 are the nearest codes on either side of the range 1 to 28, so an index that is off
    // by one shows up here.
    EXPECT_FALSE(CreateToolOfClass(0));
    EXPECT_FALSE(CreateToolOfClass(29));
    // CTavLine is a geometry class, not a tool. The factory has to give nothing for it and not an
    // object of the wrong kind.
    EXPECT_FALSE(CreateToolByClassName("CTavLine"));
    EXPECT_EQ(GetToolClassDisplayName(9), "Back spotface");
    EXPECT_EQ(GetToolClassDisplayName(28), "Form tool");
    EXPECT_EQ(GetToolClassDisplayName(29), "");
    // These two can be made by name but have no code: they answer -1, and Clone gives nothing
    // back. Code that copies tools has to expect an empty clone from them.
    for (const char* base : {"CToolGrooving", "CToolThread"}) {
        auto tool = CreateToolByClassName(base);
        ASSERT_TRUE(tool);
        EXPECT_EQ(tool->GetToolClass(), -1);
        EXPECT_FALSE(tool->Clone());
    }
}

TEST(ToolModelFactory, ConstructedToolsGiveTheNeutralAnswers)
{
    // The values of a tool on which nothing has been set. Other tests here lean on them, for
    // example on machine kind 12 when they build an outline without choosing a machine.
    CToolData base;
    EXPECT_EQ(base.nMachineKind, 12);
    EXPECT_EQ(base.dSafeHeight, 3.0);
    EXPECT_EQ(base.nTurretPosition, 1);
    EXPECT_EQ(base.iToolHand, -1);
    EXPECT_EQ(base.crColour, platform::RGB(128, 255, 255));
    EXPECT_EQ(base.GetHolderStyle(), "@");
    EXPECT_EQ(base.GetNumberOfTeeth(), 1);
    // Without a point to add, the depth comes back unchanged. A drill adds the height of its point
    // to the same call.
    EXPECT_EQ(base.GetDepthWithPoint(12.5), 12.5);
    // GetCutterSize answers with a different quantity for each family and reports through this
    // argument which one it was: 1 for the diameter, 2 for the nose radius, 3 for the tip width
    // and 4 for the thread angle. A caller that ignores the kind could take the 60 degrees of a
    // thread tool for a length.
    int kind = 0;
    CToolDrill drill;
    drill.dDiameter = 6;
    EXPECT_EQ(drill.GetCutterSize(&kind), 6.0);
    EXPECT_EQ(kind, 1);
    CToolIntZeza bar;
    bar.dToolNoseRadius = 0.4;
    EXPECT_EQ(bar.GetCutterSize(&kind), 0.4);
    EXPECT_EQ(kind, 2);
    EXPECT_EQ(bar.GetApproachAngle(), 0.0);
    CToolFaceGroove groove;
    groove.dToolTipWidth = 3;
    EXPECT_EQ(groove.GetCutterSize(&kind), 3.0);
    EXPECT_EQ(kind, 3);
    EXPECT_EQ(groove.GetToolDirection(), -1);
    CToolExtThread thread;
    thread.dThreadAngle = 60;
    EXPECT_EQ(thread.GetCutterSize(&kind), 60.0);
    EXPECT_EQ(kind, 4);
    CToolForm form;
    // No base tool has been made yet, so there is none to ask for a hand and the form tool answers
    // -1.
    EXPECT_EQ(form.GetHand(), -1);
    // 28 is the code of the form tool itself. It is refused as a base, so a form tool does not end
    // up containing another one; code 7, a bore, is accepted.
    form.lFormToolClass = 28;
    EXPECT_EQ(form.CreateBaseTool(), 0);
    form.lFormToolClass = 7;
    EXPECT_EQ(form.CreateBaseTool(), 1);
    // Having a base tool does not change what the form tool says it is: the code stays 28 and does
    // not become 7.
    EXPECT_EQ(form.GetToolClass(), 28);
}

// The values the NC output and the tool viewers ask by their own names.
TEST(ToolModelFactory, ValuesOtherSubsystemsAskByName)
{
    CToolExtZeza ext;
    ext.dCuttingAngle = 93.0;
    EXPECT_EQ(ext.GetCuttingEdgeAngle(), 93.0);
    CToolExtGroove groove;
    // Length and tip width get different values, 15 and 3, so that an answer taken from the wrong
    // field is noticed.
    groove.dEffectiveCutLength = 15.0;
    groove.dToolTipWidth = 3.0;
    EXPECT_EQ(groove.GetGrooveEdgeLength(), 15.0);
    CToolIntThread thread;
    thread.dMaxThreadDepth = 1.5;
    thread.dThreadAngle = 60.0;
    EXPECT_EQ(thread.GetThreadDepth(), 1.5);
    EXPECT_EQ(thread.GetThreadAngle(), 60.0);
    EXPECT_EQ(thread.GetSpareValue1(), 0.0);  // the spare values stay empty
    // A grooving tool has no thread, and the question still gets 0 as its answer, so callers need
    // not know the class before they ask.
    EXPECT_EQ(groove.GetThreadDepth(), 0.0);

    CToolForm form;
    form.lFormToolClass = 26;
    // The base tool has to exist before the sheet is filled in, because the values go into it.
    // Code 26 is CToolExtThread, which is why the nose angle of the sheet comes back as the thread
    // angle and its second value as the thread depth.
    form.CreateBaseTool();
    CFormBaseGeometry sheet;
    sheet.dNoseAngle = 55.0;
    sheet.dSecondValue = 1.2;
    sheet.nHand = 1;
    EXPECT_EQ(form.FillBaseToolFromSheet(sheet), 1);
    EXPECT_EQ(form.GetThreadAngle(), 55.0);
    EXPECT_EQ(form.GetThreadDepth(), 1.2);
    EXPECT_EQ(form.GetHand(), 1);
}

TEST(ToolModelFactory, ColourTableIndexesOneToTen)
{
    CToolData tool;
    tool.SetColour(9);
    EXPECT_EQ(tool.GetColour(), platform::RGB(166, 140, 106));
    // 0 and 11 lie just outside the table. Neither call changes anything, so the colour read
    // afterwards is still that of index 9.
    tool.SetColour(0);
    tool.SetColour(11);
    EXPECT_EQ(tool.GetColour(), platform::RGB(166, 140, 106));
}

using Motion = CToolMotionRecord;

TEST(ToolModelToolChange, BaseRetractsToClearanceZThenGoesToTheChangePosition)
{
    CToolDrill tool;
    ToolChangeClearances setUp;
    // A record put in beforehand shows that a build with the tool change switched off returns 0
    // and leaves the list as it was, neither cleared nor extended.
    tool.AddRapidMotion(1, 2, 3);
    EXPECT_EQ(tool.BuildToolChangeMotions(setUp, 2.0, 20.0, 0.0), 0);
    EXPECT_EQ(tool.GetToolChangeMotions().size(), 1u);  // untouched

    tool.bGoToToolChange = 1;
    tool.BuildToolChangeMotions(setUp, 5.0, 20.0, 0.0);
    // This is a reference into the tool's own list, so its elements are read before the next build
    // changes that list.
    const auto& m = tool.GetToolChangeMotions();
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[0].nType, Motion::RAPID);
    EXPECT_EQ(m[0].x, 5.0);
    EXPECT_EQ(m[0].y, 20.0);
    EXPECT_EQ(m[0].z, kToolMotionUnset);
    EXPECT_EQ(m[1].nType, Motion::TOOL_CHANGE_MOTION);
    // 350 and 50 are the change position of a freshly constructed drill; nothing in this test sets
    // them.
    EXPECT_EQ(m[1].x, 350.0);
    EXPECT_EQ(m[1].y, 50.0);

    // From 30 there is no retract, just the move to the change position. A count of 1 also shows
    // that the two records of the build before were replaced.
    tool.BuildToolChangeMotions(setUp, 30.0, 20.0, 0.0);
    EXPECT_EQ(tool.GetToolChangeMotions().size(), 1u);
}

TEST(ToolModelToolChange, ExternalTurningToolRetractsRadiallyOnlyWhenRotatedAndClearanceIsSet)
{
    CToolExtZeza tool;
    tool.bGoToToolChange = 1;
    tool.nTurretPosition = 0;
    tool.dRotationAngle = 90.0;
    ToolChangeClearances setUp;
    setUp.dClearanceDiameter = 200.0;
    tool.BuildToolChangeMotions(setUp, 12.0, 30.0, 0.0);
    // A copy this time, so it has to be fetched again after each build to see the new records.
    auto m = tool.GetToolChangeMotions();
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[0].nType, Motion::RAPID);
    EXPECT_EQ(m[0].x, 12.0);
    // Half of the clearance diameter, 200 / 2 = 100, on the negative side. The other coordinate
    // stays at the 12 where the tool stands, so this rapid is purely radial.
    EXPECT_EQ(m[0].y, -100.0);
    EXPECT_EQ(m[1].y, 50.0);

    // The work set-up has no clearance diameter: no rapid to half of "unset".
    setUp.dClearanceDiameter = kToolMotionUnset;
    tool.BuildToolChangeMotions(setUp, 12.0, 30.0, 0.0);
    m = tool.GetToolChangeMotions();
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].nType, Motion::TOOL_CHANGE_MOTION);

    // The clearance diameter is put back to 200 together with the zero rotation, which leaves the
    // rotation as the one reason for the missing rapid.
    tool.dRotationAngle = 0.0;
    setUp.dClearanceDiameter = 200.0;
    tool.BuildToolChangeMotions(setUp, 12.0, 30.0, 0.0);
    EXPECT_EQ(tool.GetToolChangeMotions().size(), 1u);
}

TEST(ToolModelToolChange, InternalToolsLeaveTheBoreAlongZFirst)
{
    CToolIntZeza bar;
    bar.bGoToToolChange = 1;
    ToolChangeClearances setUp;
    // At 10 the bar is already clear of the part, so no rapid comes first: the list is the
    // function record and the change motion. From -40 a rapid to 5 is put in front of these two.
    bar.BuildToolChangeMotions(setUp, 10.0, 0.0, 0.0);
    auto m = bar.GetToolChangeMotions();
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[0].nType, Motion::MISC_FUNCTION);
    EXPECT_EQ(m[0].nFunction, 25143);
    bar.BuildToolChangeMotions(setUp, -40.0, 0.0, 0.0);
    m = bar.GetToolChangeMotions();
    ASSERT_EQ(m.size(), 3u);
    EXPECT_EQ(m[0].nType, Motion::RAPID);
    EXPECT_EQ(m[0].x, 5.0);
    // The unset radial coordinate is what keeps the bar off the wall of the bore: the rapid moves
    // along the axis alone.
    EXPECT_EQ(m[0].y, kToolMotionUnset);

    CToolBackBore back;
    back.bGoToToolChange = 1;
    back.dTipDistanceFromEnd = 7.0;
    back.BuildToolChangeMotions(setUp, 100.0, 0.0, 0.0);
    m = back.GetToolChangeMotions();
    ASSERT_EQ(m.size(), 3u);
    // The back boring tool has to go further out by its tip distance: 5 of clearance plus 7 gives
    // 12.
    EXPECT_EQ(m[0].x, 12.0);
    EXPECT_EQ(m[1].nFunction, 25143);

    CToolFaceGroove face;
    face.bGoToToolChange = 1;
    // A fresh face grooving tool reports direction -1, so the direction is set here explicitly.
    face.iToolDirection = 0;
    face.BuildToolChangeMotions(setUp, 100.0, 0.0, 0.0);
    EXPECT_EQ(face.GetToolChangeMotions().size(), 1u);  // clearance diameter unset
}

TEST(ToolModelToolChange, AnInternalToolCalledWhereItStopsStillLeavesTheBoreAlongZ)
{
    // Without the move to the tool change position the next tool, or the
    // program's end, moves both axes at once: from inside the bore that
    // runs through its wall.
    CToolIntZeza bar;
    CToolIntThread thread;
    CToolIntGroove groove;
    CToolBackBore back;
    back.dTipDistanceFromEnd = 7.0;
    ToolChangeClearances setUp;
    setUp.dClearanceZ = 5.0;
    // Each tool is paired with the position at which it is clear. Three of them stop at the
    // clearance of 5, the back boring tool at 5 + 7 = 12.
    const std::pair<CToolData*, double> tools[] = {{&bar, 5.0}, {&thread, 5.0}, {&groove, 5.0},
                                                   {&back, 12.0}};
    for (const auto& [tool, clear] : tools) {
        SCOPED_TRACE(tool->GetToolClass());
        tool->bGoToToolChange = 0;
        tool->AddRapidMotion(1, 2, 3);  // of an earlier generation
        // The return value says whether a motion was made: 1 from inside the bore at -45 and 0
        // from 20. In both cases the record of the earlier generation has to be gone.
        EXPECT_EQ(tool->BuildToolChangeMotions(setUp, -45.0, 2.0, 0.0), 1);
        const auto& m = tool->GetToolChangeMotions();
        ASSERT_EQ(m.size(), 1u);
        EXPECT_EQ(m[0].nType, Motion::RAPID);
        EXPECT_EQ(m[0].x, clear);
        EXPECT_EQ(m[0].y, kToolMotionUnset);
        // Already clear of the part: nothing to do.
        EXPECT_EQ(tool->BuildToolChangeMotions(setUp, 20.0, 2.0, 0.0), 0);
        EXPECT_TRUE(tool->GetToolChangeMotions().empty());
    }
}

TEST(ToolModelToolChange, FormToolTakesOverItsBaseToolsRecords)
{
    CToolForm form;
    form.lFormToolClass = 24;
    form.CreateBaseTool();
    form.GetBaseTool()->bGoToToolChange = 1;
    ToolChangeClearances setUp;
    form.BuildToolChangeMotions(setUp, 10.0, 20.0, 0.0);
    // The second call is the point of the test. If the base tool kept its records after handing
    // them over, or the form tool added to its own, the count would be 2.
    form.BuildToolChangeMotions(setUp, 10.0, 20.0, 0.0);
    EXPECT_EQ(form.GetToolChangeMotions().size(), 1u);
    EXPECT_TRUE(form.GetBaseTool()->GetToolChangeMotions().empty());
}

TEST(ToolModelGeometry, CornerRoundingTrimsBothLinesToTheArc)
{
    // The tolerance is shared by the geometry code. The last check of this test depends on it,
    // since a radius of 0.0005 lies below it.
    SetGeometryTolerance(0.001);
    CTavLine first(-10.0, 0.0, 0.0, 0.0, 0.0, 0.0);
    CTavLine second(0.0, 0.0, 0.0, 0.0, 10.0, 0.0);  // starts at the corner: reversed
    arctype_record arc;
    // The lines meet at the origin at a right angle, so a radius of 2 touches them at (-2, 0) and
    // (0, 2) with its centre at (-2, 2). The call changes both lines: each then ends at its
    // tangent point, and the second, which began at the corner, now runs from (0, 10) to (0, 2).
    ASSERT_EQ(CToolData::FilletEntities(first, second, 2.0, arc), 1);
    EXPECT_EQ(arc.unit, 1);
    EXPECT_NEAR(arc.radius, 2.0, 1e-9);
    EXPECT_NEAR(arc.cx, -2.0, 1e-6);
    EXPECT_NEAR(arc.cy, 2.0, 1e-6);
    EXPECT_NEAR(first.EndPoint().x, -2.0, 1e-6);
    EXPECT_NEAR(second.StartPoint().y, 10.0, 1e-6);
    EXPECT_NEAR(second.EndPoint().y, 2.0, 1e-6);

    // The two lines have no end in common, so there is no corner to round and the answer is 0.
    CTavLine apart1(0, 0, 0, 1, 0, 0), apart2(5, 5, 0, 6, 6, 0);
    EXPECT_EQ(CToolData::FilletEntities(apart1, apart2, 1.0, arc), 0);
    EXPECT_EQ(CToolData::FilletEntities(first, second, 0.0005, arc), 0);
}

// Tangent points a few tolerances from the corner: the tiny nose radii of an
// inch job. The rounding must still find them on both lines.
TEST(ToolModelGeometry, CornerRoundingOfTinyRadiiAtEveryCornerAngle)
{
    const double saved = GetGeometryTolerance();
    SetGeometryTolerance(5e-05);
    for (double angle : {35.0, 55.0, 60.0, 80.0, 90.0, 100.0, 145.0}) {
        // The tangent point lies radius / tan(angle / 2) from the corner. At 90 degrees and radius
        // 0.0002 that is 0.0002, four tolerances; at 145 degrees it is about 0.000063, hardly more
        // than one.
        for (double radius : {0.0002, 0.0005, 0.001}) {
            const double a = angle * 3.141592653589793 / 180.0;
            CTavLine first(10.0, 0.0, 0.0, 0.0, 0.0, 0.0);
            CTavLine second(0.0, 0.0, 0.0, 10.0 * std::cos(a), 10.0 * std::sin(a), 0.0);
            arctype_record arc;
            ASSERT_EQ(CToolData::FilletEntities(first, second, radius, arc), 1)
                << "corner " << angle << ", radius " << radius;
            EXPECT_NEAR(arc.radius, radius, 1e-12);
            // Both lines now end on the arc, one radius from its centre.
            EXPECT_NEAR(std::hypot(first.EndPoint().x - arc.cx, first.EndPoint().y - arc.cy),
                        radius, 1e-9);
            EXPECT_NEAR(std::hypot(second.EndPoint().x - arc.cx, second.EndPoint().y - arc.cy),
                        radius, 1e-9);
        }
    }
    // Put back because later tests in the same program see the same value.
    SetGeometryTolerance(saved);
}

TEST(ToolModelGeometry, ConeSectionIsTwoCirclesAndEightGenerators)
{
    CToolData tool;
    // The first two numbers are diameters, then come the height and the level of the lower end:
    // radius 5 at 2 and radius 10 at 2 + 5 = 7. The last argument chooses between the full
    // wireframe and the two side lines.
    tool.AddConeSection(10.0, 20.0, 5.0, 2.0, 0);
    ASSERT_EQ(toolmodeltest::CountOfType(tool, ENTITY_ARC), 2);
    ASSERT_EQ(toolmodeltest::CountOfType(tool, ENTITY_LINE), 8);
    const auto circles = toolmodeltest::Circles(tool);
    EXPECT_EQ(circles[0], std::make_pair(5.0, 2.0));
    EXPECT_EQ(circles[1], std::make_pair(10.0, 7.0));
    // Sections are added to what is already there, so the outline is emptied before the next
    // count.
    tool.DeleteOutline();
    tool.AddConeSection(10.0, 20.0, 5.0, 2.0, 1);
    EXPECT_EQ(toolmodeltest::CountOfType(tool, ENTITY_LINE), 2);
    EXPECT_EQ(toolmodeltest::CountOfType(tool, ENTITY_ARC), 0);

    // An arc whose end angle is below its start angle runs on past 360.
    tool.DeleteOutline();
    arctype_record arc;
    arc.radius = 5.0;
    arc.start_angle = 270.0;
    arc.end_angle = 90.0;
    tool.AddSphereSection(0.0, 0.0, arc);
    // From 270 on to 90 is a sweep of 180 degrees. A loop that compared the two angles as they
    // stand would end before its first circle.
    EXPECT_GE(toolmodeltest::CountOfType(tool, ENTITY_ARC), 22);
}

TEST(ToolModelExport, OutlineFileHoldsLinesArcsAndTheReferencePoint)
{
    tavotest::TempDir dir;
    CToolData tool;
    tool.strToolId = "T12";
    // The line ends at (10, 0), which is where the arc starts: centre (10, 5), radius 5, at 270
    // degrees.
    tool.GetOutline().AddLine({0, 0, 0}, {10, 0, 0});
    arctype_record arc;
    arc.cx = 10;
    arc.cy = 5;
    arc.radius = 5;
    arc.start_angle = 270;
    arc.end_angle = 360;
    tool.GetOutline().AddArc(arc);
    tool.dTipX = 1.5;
    // The test does not make the subfolder itself, so the export has to create it. The file takes
    // its name from the tool identifier.
    ASSERT_EQ(tool.ExportOutlineTo((dir.path() / "tools").string()), 1);
    EXPECT_EQ(tavotest::ReadText(dir.path() / "tools" / "T12.txt"),
              "1 0.000000 0.000000 10.000000 0.000000\r\n"
              "2 2 10.000000 5.000000 5.000000 270.000000 360.000000\r\n"
              "4096 1.500000 0.000000\r\n");
}

TEST(ToolModelExport, IdentifierCannotLeaveTheExportFolder)
{
    tavotest::TempDir dir;
    CToolData tool;
    // Both kinds of slash are refused, even where the path would stay below the folder, as in a/b.
    // The parent folder alone and an empty identifier give no file name either.
    for (const char* id : {"../escape", "a/b", "a\\b", "..", ""}) {
        SCOPED_TRACE(id);
        tool.strToolId = id;
        EXPECT_EQ(tool.ExportOutlineTo((dir.path() / "tools").string()), 0);
    }
    // This is where ../escape would have landed, seen from the tools folder.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "escape.txt"));
}

}  // namespace toolmodel_base_test
