// Hole tools, combination tool and milling cutters: outlines, wireframes,
// silhouette records, cutting profiles and parameter rows on the key
// numbers, and the dimensions that used to divide by zero.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "geometry/math/GeoMath.h"
#include "platform/base/MessageService.h"
#include "tools/model/rotating/CToolBallNoseEndMill.h"
#include "tools/model/rotating/CToolBore.h"
#include "tools/model/rotating/CToolCenterDrill.h"
#include "tools/model/rotating/CToolChamferMill.h"
#include "tools/model/rotating/CToolCombination.h"
#include "tools/model/rotating/CToolCountersink.h"
#include "tools/model/rotating/CToolDoveTailCutter.h"
#include "tools/model/rotating/CToolDrill.h"
#include "tools/model/rotating/CToolEndMill.h"
#include "tools/model/rotating/CToolFaceMill.h"
#include "tools/model/rotating/CToolHolemill.h"
#include "tools/model/rotating/CToolReamer.h"
#include "tools/model/rotating/CToolRoundedEndMill.h"
#include "tools/model/rotating/CToolSideAndFaceMill.h"
#include "tools/model/rotating/CToolTap.h"
#include "tools/model/rotating/CToolThreadMill.h"
#include "ToolModelTestSupport.h"

namespace toolmodel_rotating_test {

using toolmodeltest::Lines;
using toolmodeltest::Segment;

// The one text that the failed builds in this file are compared with. It has a line break in it,
// so a changed wording has to match to the character.
const char* const kBuildFailed = "Unable to build the tool.\nCheck the tool geometry";

// The (radius, height) pairs of a silhouette record.
std::vector<std::pair<double, double>> Points(const std::string& record)
{
    std::vector<std::pair<double, double>> points;
    std::istringstream in(record);
    std::string line;
    while (std::getline(in, line)) {
        double x, y;
        // Blanks in the format match any run of white space, so the indentation does not matter.
        // The Name line gives no two numbers and is left out, which is how a record is reduced to
        // its points.
        if (std::sscanf(line.c_str(), "       Point %lf %lf", &x, &y) == 2)
            points.emplace_back(x, y);
    }
    return points;
}

// Compares a whole record in order. The size check is an ASSERT because the loop indexes both
// lists; it leaves this helper and not the test that called it.
void ExpectPoints(const std::string& record, const std::vector<std::pair<double, double>>& want,
                  double tolerance = 1e-4)
{
    const auto got = Points(record);
    ASSERT_EQ(got.size(), want.size()) << record;
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_NEAR(got[i].first, want[i].first, tolerance) << "point " << i;
        EXPECT_NEAR(got[i].second, want[i].second, tolerance) << "point " << i;
    }
}

void ExpectSegment(const Segment& s, double x1, double y1, double x2, double y2)
{
    EXPECT_NEAR(s.x1, x1, 1e-4);
    EXPECT_NEAR(s.y1, y1, 1e-4);
    EXPECT_NEAR(s.x2, x2, 1e-4);
    EXPECT_NEAR(s.y2, y2, 1e-4);
}

// Sets the shared tolerance before each test and records messages, so that a build can be checked
// for staying silent.
class ToolModelRotating : public ::testing::Test {
protected:
    void SetUp() override { SetGeometryTolerance(0.001); }
    platform::ScopedRecordingMessages messages;
};

TEST_F(ToolModelRotating, SilhouetteRecordFormat)
{
    CToolBore bore;
    bore.strToolId = "BORE 10 MM";
    bore.dDiameter = 10;
    bore.dLengthFromHolderFace = 60;
    std::string file;
    // The blanks of the identifier become underscores, which keeps the name a single word. The
    // profile starts and ends on the axis: radius 5 at the tip, then a bar of 3.75, three quarters
    // of it, up to the holder at 60.
    ASSERT_EQ(bore.WriteSilhouette(file), 1);
    EXPECT_EQ(file, "Name   BORE_10_MM\n       Point 0.000000 0.000000\n"
                    "       Point 5.000000 0.000000\n       Point 3.750000 2.500000\n"
                    "       Point 3.750000 60.000000\n       Point 0.000000 60.000000\n");
}

TEST_F(ToolModelRotating, BoreOutlineTurnsOnAMillingMachine)
{
    CToolBore bore;
    bore.dDiameter = 10;
    bore.dLength = 30;
    bore.dLengthFromHolderFace = 60;
    // Machine kind 12 is the constructed value. The tool then lies along X: the side at radius 5
    // runs from (0, -5) to (60, -5).
    ASSERT_EQ(bore.BuildView(0), TOOL_BUILD_OK);
    auto lines = Lines(bore);
    ASSERT_EQ(lines.size(), 5u);
    ExpectSegment(lines[0], 0, -5, 60, -5);
    ExpectSegment(lines[1], 0, -5, 0, 7.5);
    ExpectSegment(lines[2], 0, 7.5, 2.5, 5);
    ExpectSegment(lines[4], 30, -5, 30, 5);
    bore.DeleteOutline();
    bore.nMachineKind = 11;
    bore.BuildOutline();
    // On kind 11 the same side stands upright, from (5, 0) to (5, 60). The lying view follows from
    // it by turning (x, y) into (y, -x).
    ExpectSegment(Lines(bore)[0], 5, 0, 5, 60);
}

TEST_F(ToolModelRotating, DrillOutlineProfileAndDepths)
{
    CToolDrill drill;
    drill.dDiameter = 10;
    drill.dNoseAngle = 118;
    drill.dFluteLength = 40;
    drill.dLengthFromHolderFace = 60;
    drill.nMachineKind = 0;
    ASSERT_EQ(drill.BuildOutline(), TOOL_BUILD_OK);
    auto lines = Lines(drill);
    ASSERT_EQ(lines.size(), 6u);
    // The side ends where the point begins. With half the angle of 118 degrees that is 5 / tan 59
    // = 3.0043 above the tip.
    ExpectSegment(lines[0], 5, 60, 5, 3.0043);
    ExpectSegment(lines[4], 5, 3.0043, -5, 3.0043);
    ExpectSegment(lines[5], -5, 40, 5, 40);
    drill.DeleteOutline();
    drill.nMachineKind = 12;
    drill.BuildOutline();
    ExpectSegment(Lines(drill)[0], 60, -5, 3.0043, -5);

    // The depth is meant for the full diameter, so the height of the point is added: 25 + 3.0043.
    // A depth of 0 still gives the point alone.
    EXPECT_NEAR(drill.GetDepthWithPoint(25), 28.0043, 1e-4);
    EXPECT_NEAR(drill.GetDepthWithPoint(0), 3.0043, 1e-4);
    CToolProfileList profile;
    ASSERT_EQ(drill.BuildCuttingProfile(&profile, 25), 1);
    ASSERT_EQ(profile.size(), 2u);
    // The drill's profile runs up to the holder face at 60 and does not stop at the depth of 25
    // that was passed in.
    EXPECT_NEAR(static_cast<CTavLine&>(*profile[1]).EndPoint().x, 60, 1e-9);
    // A missing list is answered with 0, without touching anything.
    EXPECT_EQ(drill.BuildCuttingProfile(nullptr, 25), 0);

    // A flat drill has a point of height 0, so the line across its base would fall on the tip
    // itself and is left out: five lines instead of six.
    drill.dNoseAngle = 180;
    drill.DeleteOutline();
    drill.BuildOutline();
    EXPECT_EQ(Lines(drill).size(), 5u);  // no base line of the point
}

TEST_F(ToolModelRotating, DrillWithoutPointAngleFailsItsOutlineAndKeepsItsAngle)
{
    CToolDrill drill;
    drill.dDiameter = 10;
    drill.dLengthFromHolderFace = 60;
    // With an angle of 0 the height of the point would be a division by tan 0. The outline is
    // given up as a whole, with no part of it left behind.
    drill.dNoseAngle = 0;
    EXPECT_EQ(drill.BuildOutline(), TOOL_BUILD_FAILED);
    EXPECT_EQ(drill.GetOutline().GetCount(), 0);
    EXPECT_EQ(drill.GetBuildMessage(), kBuildFailed);
    EXPECT_TRUE(messages->shown().empty());  // the caller shows it
    drill.ShowBuildMessage();
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->last()->text, kBuildFailed);

    std::string file;
    // The silhouette does not fail with the outline: it draws the drill with a flat end. It does
    // so without storing a replacement angle, which would otherwise be saved with the tool.
    ASSERT_EQ(drill.WriteSilhouette(file), 1);
    ExpectPoints(file, {{0, 0}, {5, 0}, {5, 60}, {0, 60}});
    EXPECT_EQ(drill.dNoseAngle, 0.0);
    CToolProfileList profile;
    // The cutting profile fails like the outline and leaves the list of the caller empty.
    EXPECT_EQ(drill.BuildCuttingProfile(&profile, 25), 0);
    EXPECT_TRUE(profile.empty());
}

TEST_F(ToolModelRotating, CountersinkKeyNumbers)
{
    CToolCountersink sink;
    sink.dLargeDiameter = 20;
    sink.dSmallDiameter = 4;
    sink.dNoseAngle = 90;
    sink.dLength = 40;
    sink.dLengthFromHolderFace = 60;
    std::string file;
    sink.WriteSilhouette(file);
    // Half of 90 degrees is 45, so going from radius 2 to radius 10 takes a height of 8. Above the
    // body, at 40, the shank goes on with half the large radius.
    ExpectPoints(file, {{0, 0}, {2, 0}, {10, 8}, {10, 40}, {5, 40}, {5, 60}, {0, 60}});
    // Diameter 12 is radius 6, which is 4 beyond the small radius of 2; at 45 degrees the depth is
    // the same 4.
    EXPECT_NEAR(sink.GetDepthAtDiameter(12), 4.0, 1e-6);
    sink.nMachineKind = 11;
    ASSERT_EQ(sink.BuildOutline(), TOOL_BUILD_OK);
    ExpectSegment(Lines(sink)[0], 0, -2, 8, -10);  // turned whatever the machine

    // With 20 degrees the flank would need 8 / tan 10, about 45.4, but the body is just 10 long.
    // The outline fails, while the silhouette cuts the flank off at the end of the body and
    // reaches (10, 10).
    sink.dNoseAngle = 20;
    sink.dLength = 10;
    sink.DeleteOutline();
    EXPECT_EQ(sink.BuildOutline(), TOOL_BUILD_FAILED);
    EXPECT_EQ(sink.GetOutline().GetCount(), 0);
    file.clear();
    sink.WriteSilhouette(file);
    ExpectPoints(file, {{0, 0}, {2, 0}, {10, 10}, {5, 10}, {5, 60}, {0, 60}});

    // A zero nose angle: the flank never reaches the large diameter.
    sink.dNoseAngle = 0;
    // The small diameter is now above the large one as well, so the radius would have to shrink
    // along the flank. The record must still be made of ordinary numbers, because its readers
    // parse text.
    sink.dSmallDiameter = 30;
    file.clear();
    EXPECT_EQ(sink.WriteSilhouette(file), 1);
    EXPECT_EQ(file.find("inf"), std::string::npos);
    EXPECT_EQ(file.find("nan"), std::string::npos);
}

TEST_F(ToolModelRotating, CentreDrillCasesAndSilhouette)
{
    CToolCenterDrill cd;
    cd.dTipDiameter = 4;
    cd.dTipAngle = 118;
    cd.dTipLength = 5;
    cd.dPriChamferAngle = 60;
    cd.dSecChamferAngle = 120;
    cd.dShankDiameter = 10;
    cd.dLengthFromHolderFace = 50;
    cd.nMachineKind = 12;
    struct Case {
        double pca, sca;
        std::size_t lines;
    };
    // Each chamfer that is missing takes three lines away: 15 with both, 12 with the primary alone
    // and 9 with none.
    for (const Case& c : {Case{60, 120, 15}, Case{60, 0, 12}, Case{0, 0, 9}}) {
        cd.dPriChamferAngle = c.pca;
        cd.dSecChamferAngle = c.sca;
        cd.DeleteOutline();
        cd.BuildOutline();
        EXPECT_EQ(Lines(cd).size(), c.lines);
    }
    cd.dPriChamferAngle = 60;
    cd.dSecChamferAngle = 0;
    cd.DeleteOutline();
    cd.BuildOutline();
    // The single chamfer goes from radius 2 to 5 at half of 60 degrees: 3 / tan 30 = 5.1962, which
    // on top of the tip length of 5 gives 10.1962.
    ExpectSegment(Lines(cd)[3], 10.1962, 5, 50, 5);

    cd.dSecChamferAngle = 120;
    std::string file;
    cd.WriteSilhouette(file);
    // With two chamfers the change comes halfway, at radius 3.5. The first part rises 1.5 / tan 30
    // = 2.5981 to 7.5981, the second 1.5 / tan 60 = 0.8660 to 8.4641.
    ExpectPoints(file, {{0, 0}, {2, 1.2017}, {2, 5}, {3.5, 7.5981}, {5, 8.4641}, {5, 50}, {0, 50}});

    // Form A has no secondary chamfer angle: the silhouette follows the
    // single chamfer instead of a point billions of units away.
    cd.dSecChamferAngle = 0;
    file.clear();
    cd.WriteSilhouette(file);
    ExpectPoints(file, {{0, 0}, {2, 1.2017}, {2, 5}, {5, 10.1962}, {5, 50}, {0, 50}});
    cd.dTipAngle = 0;
    file.clear();
    cd.WriteSilhouette(file);
    // Without a tip angle the height of 1.2017 falls away and the tip is flat. The chamfer above
    // it stays where it was.
    ExpectPoints(file, {{0, 0}, {2, 0}, {2, 5}, {5, 10.1962}, {5, 50}, {0, 50}});
    // The answer is plain 0, where a bare CToolData would hand back the 10.
    EXPECT_EQ(cd.GetDepthWithPoint(10), 0.0);
}

TEST_F(ToolModelRotating, StraightHoleToolsOnTheirKeyNumbers)
{
    CToolTap tap;
    tap.dDiameter = 10;
    tap.dThreadPitch = 1.5;
    tap.dThreadLength = 20;
    tap.dLengthFromHolderFace = 60;
    tap.BuildOutline();
    // The lead of the thread is 3 long, twice the pitch of 1.5. Its start lies 3 * tan 20 = 1.0919
    // below the radius, at 3.9081.
    ExpectSegment(Lines(tap)[0], 0, 3.9081, 3, 5);

    CToolHolemill mill;
    mill.dDiameter = 10;
    CToolProfileList profile;
    mill.BuildCuttingProfile(&profile, 25);
    ASSERT_EQ(profile.size(), 2u);
    const auto& last = static_cast<CTavLine&>(*profile[1]);
    // Unlike the drill's, this profile ends at the depth passed in.
    EXPECT_EQ(last.EndPoint().x, 25.0);
    EXPECT_EQ(last.EndPoint().y, 5.0);

    toolmodeltest::RecordingParameterList rows;
    CToolReamer reamer;
    EXPECT_EQ(reamer.ListParameters(rows), 1);
    ASSERT_EQ(rows.rows.size(), 4u);
    EXPECT_EQ(rows.rows[3].label, "Hand of tool");
    // A hand that has not been set keeps its row but shows nothing, so the number of rows does not
    // depend on it.
    EXPECT_EQ(rows.rows[3].value, "");
    reamer.dDiameter = 12.346;
    reamer.nHand = 1;
    rows.rows.clear();
    reamer.ListParameters(rows);
    // Lengths are shown with two decimals, and 12.346 is rounded, not cut.
    EXPECT_EQ(rows.rows[0].value, "12.35");
    EXPECT_EQ(rows.rows[3].value, "Right");
}

TEST_F(ToolModelRotating, CombinationToolWireframeAndSilhouette)
{
    CToolCombination t;
    // Diameters, lengths and angles of the five steps. The lengths add up along the tool, so the
    // steps end at 10, 18, 24, 29 and 33.
    const double D[5] = {5, 8, 12, 16, 20}, L[5] = {10, 8, 6, 5, 4}, A[5] = {118, 90, 90, 90, 90};
    t.dStep1Diameter = D[0]; t.dStep2Diameter = D[1]; t.dStep3Diameter = D[2];
    t.dStep4Diameter = D[3]; t.dStep5Diameter = D[4];
    t.dStep1Length = L[0]; t.dStep2Length = L[1]; t.dStep3Length = L[2];
    t.dStep4Length = L[3]; t.dStep5Length = L[4];
    t.dStep1Angle = A[0]; t.dStep2Angle = A[1]; t.dStep3Angle = A[2];
    t.dStep4Angle = A[3]; t.dStep5Angle = A[4];
    t.dLengthFromHolderFace = 80;
    t.nMachineKind = 11;
    t.nNumOfSteps = 5;
    ASSERT_EQ(t.BuildOutline(), TOOL_BUILD_OK);
    // Circles (radius, height): each section adds its bottom and top circle.
    const auto circles = toolmodeltest::Circles(t);
    ASSERT_EQ(circles.size(), 22u);
    // Eleven sections: the point, five cylinders, the four cones between them and the shank. The
    // top of one is the bottom of the next, so inner circles appear twice. A cone lies inside the
    // length of the step it leads to: step 2 starts at 10, reaches its radius of 4 at 11.5 and
    // ends at 18.
    const double want[22][2] = {{0, 0},      {2.5, 1.5022}, {2.5, 1.5022}, {2.5, 10},
                                {2.5, 10},   {4, 11.5},     {4, 11.5},     {4, 18},
                                {4, 18},     {6, 20},       {6, 20},       {6, 24},
                                {6, 24},     {8, 26},       {8, 26},       {8, 29},
                                {8, 29},     {10, 31},      {10, 31},      {10, 33},
                                {10, 33},    {10, 80}};
    for (std::size_t i = 0; i < 22; ++i) {
        EXPECT_NEAR(circles[i].first, want[i][0], 1e-4) << i;
        EXPECT_NEAR(circles[i].second, want[i][1], 1e-4) << i;
    }
    std::string file;
    t.WriteSilhouette(file);
    // The same corners, each of them once, closed on the axis at the holder.
    ExpectPoints(file, {{0, 0}, {2.5, 1.5022}, {2.5, 10}, {4, 11.5}, {4, 18}, {6, 20}, {6, 24},
                        {8, 26}, {8, 29}, {10, 31}, {10, 33}, {10, 80}, {0, 80}});
    // The step index counts from 0, so 4 is the fifth step; 5 is out of range and gives 0.
    EXPECT_EQ(t.GetStepDiameter(0), 5.0);
    EXPECT_EQ(t.GetStepDiameter(4), 20.0);
    EXPECT_EQ(t.GetStepDiameter(5), 0.0);
    EXPECT_EQ(t.GetTotalStepLength(), 33.0);

    // Building draws what it can without rewriting the stored step count.
    t.nNumOfSteps = 3;
    t.DeleteOutline();
    t.BuildOutline();
    EXPECT_EQ(t.nNumOfSteps, 3);
    // With three steps the tool's diameter is that of the third, 12, although the fields of steps
    // 4 and 5 still hold larger values.
    EXPECT_EQ(t.GetDiameter(), 12.0);
}

TEST_F(ToolModelRotating, CombinationStepCountOutsideOneToFiveBuildsNothing)
{
    CToolCombination t;
    t.dStep1Diameter = 5;
    t.dStep1Length = 10;
    t.dLengthFromHolderFace = 50;
    // The fields of step 1 are valid, so the count alone is what stops the build. 0 and 6 are the
    // nearest values outside the range, and -1 shows that a negative count is caught as well.
    for (int count : {0, 6, -1}) {
        SCOPED_TRACE(count);
        t.nNumOfSteps = count;
        EXPECT_EQ(t.GetDiameter(), 0.0);
        std::string file;
        EXPECT_EQ(t.WriteSilhouette(file), 0);
        // A refused silhouette writes nothing, not even the Name line, so the file shared by
        // several tools stays readable.
        EXPECT_TRUE(file.empty());
        EXPECT_EQ(t.BuildView(3), TOOL_BUILD_FAILED);
        EXPECT_EQ(t.GetOutline().GetCount(), 0);
        EXPECT_EQ(t.GetBuildMessage(), kBuildFailed);
    }
}

TEST_F(ToolModelRotating, MillSilhouettesOnKeyNumbers)
{
    CToolEndMill end;
    end.dDiameter = 10;
    end.dFluteLength = 20;
    end.dLengthFromHolderFace = 50;
    std::string file;
    end.WriteSilhouette(file);
    ExpectPoints(file, {{0, 0}, {5, 0}, {5, 50}, {0, 50}});
    end.nMachineKind = 11;
    end.BuildOutline();
    ExpectSegment(Lines(end)[1], 5, 0, 5, 20);
    end.DeleteOutline();
    end.nMachineKind = 12;
    end.BuildOutline();
    // The same flute as on machine kind 11, laid down: (5, 0) to (5, 20) becomes (0, -5) to (20,
    // -5).
    ExpectSegment(Lines(end)[1], 0, -5, 20, -5);
    toolmodeltest::RecordingParameterList rows;
    end.ListParameters(rows);
    EXPECT_EQ(rows.rows.back().value, "Left");

    CToolSideAndFaceMill side;
    rows.rows.clear();
    side.ListParameters(rows);
    EXPECT_EQ(rows.rows[5].label, "Number of teeth");
    EXPECT_EQ(rows.rows[5].value, "-1");

    CToolBallNoseEndMill ball;
    ball.dDiameter = 10;
    ball.dLengthFromHolderFace = 50;
    file.clear();
    ball.WriteSilhouette(file);
    const auto points = Points(file);
    // Points 1 to 9 follow the ball from 280 to 360 degrees in eight steps. At 360 the cosine is
    // 1, so the last of them is at the full radius of 5 and at a height of one radius.
    ASSERT_EQ(points.size(), 13u);
    EXPECT_NEAR(points[1].first, 5 * std::cos(280 * M_PI / 180), 1e-5);
    EXPECT_NEAR(points[9].first, 5.0, 1e-5);
    EXPECT_NEAR(points[9].second, 5.0, 1e-5);

    CToolFaceMill face;
    face.dInsideDiameter = 40;
    face.dOutsideDiameter = 60;
    face.dShankDiameter = 20;
    face.dApproachAngle = 90;
    face.dBodyHeight = 40;
    face.dLengthFromHolderFace = 70;
    file.clear();
    face.WriteSilhouette(file);
    // An approach angle of 90 degrees keeps the flank upright, at radius 30 from 0 to 30. The
    // inside diameter gives the 20, the shank diameter the 10.
    ExpectPoints(file, {{0, 0}, {20, 0}, {30, 0}, {30, 30}, {26, 40}, {10, 40}, {10, 70}, {0, 70}});
}

TEST_F(ToolModelRotating, ChamferMillOfAFlatConeBuildsNothing)
{
    CToolChamferMill mill;
    mill.dDiameter = 10;
    mill.dChamferAngle = 90;
    mill.dHeight = 5;
    mill.dShankDiameter = 20;
    mill.dLengthFromHolderFace = 50;
    // The diameter asked for is that at the top of the chamfer: radius 5 + 5 * tan 45 = 10, so 20.
    EXPECT_NEAR(mill.GetDiameter(), 20.0, 1e-6);
    ASSERT_EQ(mill.BuildOutline(), TOOL_BUILD_OK);
    EXPECT_NEAR(toolmodeltest::Circles(mill)[1].first, 10.0, 1e-6);

    // Half of 180 is 90 degrees, whose tangent has no usable value. The diameter falls back to the
    // entered 10, while outline and silhouette refuse.
    mill.dChamferAngle = 180;
    EXPECT_EQ(mill.GetDiameter(), 10.0);
    EXPECT_EQ(mill.BuildOutline(), TOOL_BUILD_FAILED);
    EXPECT_EQ(mill.GetOutline().GetCount(), 0);
    std::string file;
    EXPECT_EQ(mill.WriteSilhouette(file), 0);
    EXPECT_TRUE(file.empty());
}

TEST_F(ToolModelRotating, DovetailCrossingBeyondTheSegmentFails)
{
    CToolDoveTailCutter dove;
    dove.dDiameter = 10;
    dove.dAngle = 90;
    dove.dHeight = 25;
    dove.dLengthFromHolderFace = 60;
    EXPECT_EQ(dove.BuildOutline(), TOOL_BUILD_FAILED);
    EXPECT_EQ(dove.GetOutline().GetCount(), 0);
    // Height is the one value that changes, from 25 to 20, which brings the crossing back onto the
    // segment and gives two sections of two circles each.
    dove.dHeight = 20;
    EXPECT_EQ(dove.BuildOutline(), TOOL_BUILD_OK);
    EXPECT_EQ(toolmodeltest::CountOfType(dove, ENTITY_ARC), 4);

    dove.dAngle = 120;
    dove.dHeight = 1;
    std::string file;
    dove.WriteSilhouette(file);
    const auto points = Points(file);
    // The neck is narrower than the cutting edge by the height times the tangent of half the
    // angle: 5 - 1 * tan 60 = 3.268.
    EXPECT_NEAR(points[2].first, 5 - std::tan(60 * M_PI / 180), 1e-4);
}

TEST_F(ToolModelRotating, ThreadMillSeveralTeeth)
{
    CToolThreadMill mill;
    mill.dDiameter = 20;
    mill.dThreadPitch = 2;
    mill.dThreadLength = 7;
    mill.dThreadAngle = 60;
    mill.dLengthFromHolderFace = 50;
    mill.nSingleOrMultiple = 1;
    std::string file;
    mill.WriteSilhouette(file);
    // Half a pitch is 1, and with a flank of 30 degrees the tooth is 1 / tan 30 = 1.732 deep, so
    // the root lies at 10 - 1.732 = 8.268. A length of 7 holds three whole pitches of 2, which
    // puts the crests at 1, 3 and 5.
    ExpectPoints(file, {{0, 0}, {8.268, 0}, {10, 1}, {8.268, 2}, {10, 3}, {8.268, 4}, {10, 5},
                        {8.268, 6}, {8.268, 50}, {0, 50}},
                 1e-3);
    ASSERT_EQ(mill.BuildOutline(), TOOL_BUILD_OK);
    // n = 3: two sections per tooth after the first, then shank, first tooth, tip.
    EXPECT_EQ(toolmodeltest::CountOfType(mill, ENTITY_ARC), 2 * 7);
    const auto circles = toolmodeltest::Circles(mill);
    EXPECT_NEAR(circles.back().first, 11.5, 1e-4);  // tip cone ends at T1

    mill.DeleteOutline();
    mill.dThreadLength = 3;  // the second crossing lies beyond the segment
    EXPECT_EQ(mill.BuildOutline(), TOOL_BUILD_FAILED);
    EXPECT_EQ(mill.GetOutline().GetCount(), 0);

    // A value that means neither one tooth nor several is not an error: the build reports success
    // and draws nothing.
    mill.nSingleOrMultiple = 2;
    EXPECT_EQ(mill.BuildOutline(), TOOL_BUILD_OK);
    EXPECT_EQ(mill.GetOutline().GetCount(), 0);
}

TEST_F(ToolModelRotating, ThreadMillWithoutAThreadBuildsNothing)
{
    // A pitch of nothing, or a length below zero (as a damaged tool record
    // may hold), gives no count of teeth: nothing is drawn, in any side view.
    const struct { double pitch, length; } cases[] = {
        {0, 7}, {1e-12, 7}, {-2, 7}, {2, -7}, {2, -3.9e40}, {1e-300, -1e300},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pitch << " " << c.length);
        CToolThreadMill mill;
        mill.dDiameter = 20;
        // The count of teeth comes from length over pitch. 7 / 1e-12 would ask for 7e12 teeth, and
        // -1e300 / 1e-300 overflows to minus infinity, which cannot be turned into an integer.
        // Both have to be caught before the count is used.
        mill.dThreadPitch = c.pitch;
        mill.dThreadLength = c.length;
        mill.dThreadAngle = 60;
        mill.dLengthFromHolderFace = 50;
        mill.nSingleOrMultiple = 1;
        EXPECT_EQ(mill.BuildOutline(), TOOL_BUILD_FAILED);
        EXPECT_EQ(mill.GetOutline().GetCount(), 0);
        EXPECT_EQ(mill.GetBuildMessage(), kBuildFailed);
        std::string file;
        EXPECT_EQ(mill.WriteSilhouette(file), 0);
        EXPECT_TRUE(file.empty());
        // The views go through the same check, so none of these three can leave a half-drawn tool.
        for (int view = 0; view <= 2; ++view) {
            EXPECT_EQ(mill.BuildView(view), TOOL_BUILD_FAILED);
            EXPECT_EQ(mill.GetOutline().GetCount(), 0);
        }
    }
}

TEST_F(ToolModelRotating, RoundedEndMillSweepsItsCornerArc)
{
    CToolRoundedEndMill mill;
    mill.dDiameter = 10;
    mill.dCornerRadius = 1;
    mill.dFluteLength = 20;
    mill.dLengthFromHolderFace = 50;
    ASSERT_EQ(mill.BuildView(1), TOOL_BUILD_OK);
    const auto circles = toolmodeltest::Circles(mill);
    ASSERT_GT(circles.size(), 6u);
    // The flat end stops one corner radius inside the side: 5 - 1 = 4. From there the arc climbs
    // to radius 5 at height 1.
    EXPECT_NEAR(circles[0].first, 4.0, 1e-9);  // the flat end
    // The last four circles are the two cylinders above the corner, so they stay out of the loop;
    // the circles before them have to keep within the corner's square of one by one.
    for (std::size_t i = 1; i + 4 < circles.size(); ++i) {
        EXPECT_GE(circles[i].first, 4.0 - 1e-6) << i;
        EXPECT_LE(circles[i].first, 5.0 + 1e-6) << i;
        EXPECT_GE(circles[i].second, -1e-6) << i;
        EXPECT_LE(circles[i].second, 1.0 + 1e-6) << i;
    }
    EXPECT_NEAR(circles[circles.size() - 4].second, 1.0, 1e-6);
    EXPECT_NEAR(circles.back().second, 50.0, 1e-9);

    // Too small a corner to round: the flat end and the two cylinders only.
    mill.dCornerRadius = 0.0;
    ASSERT_EQ(mill.BuildOutline(), TOOL_BUILD_OK);
    // One circle for the flat end and two for each of the two cylinders.
    EXPECT_EQ(toolmodeltest::Circles(mill).size(), 5u);
}

TEST_F(ToolModelRotating, EndViewIsTheCircleOfTheDiameter)
{
    CToolDrill drill;
    drill.dDiameter = 12;
    ASSERT_EQ(drill.BuildView(4), TOOL_BUILD_OK);
    const auto circles = toolmodeltest::Circles(drill);
    ASSERT_EQ(circles.size(), 1u);
    EXPECT_EQ(circles[0].first, 6.0);
    // The count is still 1 after a second view on the same tool, so the views do not pile up in
    // the outline.
    EXPECT_EQ(drill.BuildView(6), TOOL_BUILD_OK);
    EXPECT_EQ(drill.GetOutline().GetCount(), 1);
}

TEST_F(ToolModelRotating, ParameterRowsOfCombinationAndCentreDrill)
{
    CToolCombination comb;
    comb.dStep2Length = 8;
    comb.nHand = 0;
    toolmodeltest::RecordingParameterList rows;
    EXPECT_EQ(comb.ListParameters(rows), 1);
    // Two general rows and three for each of five steps make 17. Step 2 starts at index 2 + 3 = 5,
    // so its length is at 6.
    ASSERT_EQ(rows.rows.size(), 17u);
    EXPECT_EQ(rows.rows[0].label, "Hand of tool");
    EXPECT_EQ(rows.rows[0].value, "Left");
    EXPECT_EQ(rows.rows[2].label, "Step 1Diameter");
    EXPECT_EQ(rows.rows[6].label, "Step 2Length");
    EXPECT_EQ(rows.rows[6].value, "8.00");

    CToolCenterDrill cd;
    cd.nDrillType = 1;
    rows.rows.clear();
    cd.ListParameters(rows);
    // Type B has a row more than the type with number 0, namely the secondary chamfer angle, so
    // the rows after the type must not be read by a fixed position.
    ASSERT_EQ(rows.rows.size(), 9u);
    EXPECT_EQ(rows.rows[7].value, "B");
    EXPECT_EQ(rows.rows[8].label, "Secondary chamfer angle");
    cd.nDrillType = 0;
    rows.rows.clear();
    cd.ListParameters(rows);
    EXPECT_EQ(rows.rows.size(), 8u);
}

TEST_F(ToolModelRotating, ThreadMillSingleTooth)
{
    CToolThreadMill mill;
    mill.dDiameter = 20;
    mill.dThreadAngle = 60;
    mill.dLengthFromHolderFace = 50;
    // A single tooth needs no pitch or thread length; neither is set here and the build still
    // succeeds.
    mill.nSingleOrMultiple = 0;
    ASSERT_EQ(mill.BuildOutline(), TOOL_BUILD_OK);
    const auto circles = toolmodeltest::Circles(mill);
    ASSERT_EQ(circles.size(), 6u);
    EXPECT_NEAR(circles[1].first, 11.0, 1e-6);             // T1.x = r + 1
    EXPECT_NEAR(circles[1].second, std::tan(M_PI / 6), 1e-6);
    EXPECT_NEAR(circles[3].first, 10.0, 1e-6);             // T2 on the side
    EXPECT_NEAR(circles[3].second, 2 * std::tan(M_PI / 6), 1e-6);
    std::string file;
    mill.WriteSilhouette(file);
    const double s = std::tan(M_PI / 6) * 2;
    // The tooth stands 2 above a neck of radius 8. With flanks of 30 degrees it rises to its crest
    // over 2 * tan 30 = 1.1547 and falls back over the same height, so it ends at 2.3094.
    ExpectPoints(file, {{0, 0}, {8, 0}, {10, s}, {8, 2 * s}, {8, 50}, {0, 50}});
}

}  // namespace toolmodel_rotating_test
