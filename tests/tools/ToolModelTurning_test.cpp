// The turning tool model: the choice of outline builder by hand, holder
// style and insert shape, and the final mirror steps of the dispatch.
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "geometry/math/GeoMath.h"
#include "platform/base/MessageService.h"
#include "tools/model/rotating/CToolHolemill.h"
#include "tools/model/turning/CToolExtZeza.h"
#include "tools/model/turning/CToolIntZeza.h"
#include "ToolModelTestSupport.h"

namespace toolmodel_turning_test {

// Pins which outline builder the external and internal turning tools choose, and how BuildOutline
// mirrors the result. The first two tests set the selection fields and compare the member pointer
// ChooseBuilder returns, without drawing. The mirror tests place one line in the outline
// themselves and look at where it and the tip end up. The last test writes a silhouette under a
// comma-decimal locale.
enum Shape { C = 0, D = 1, R = 2, S = 3, T = 4, V = 5, W = 6 };

// A row that leaves out the nose angle gets 80, so the unknown shape -1 still ends at a rhombic
// builder; the angles 0 and 180 give none.
struct ExtCase {
    int hand;
    const char* style;
    int shape;
    CToolExtZeza::Builder builder;
    double noseAngle = 80.0;
};

TEST(ToolModelTurning, ExternalBuilderByHandStyleAndShape)
{
    using E = CToolExtZeza;
    // Hand 2 leads to the neutral builders whatever the style, so "L" with T gives the neutral
    // triangle there but "L" with hand 0 does not. For hands 0 and 1, style and shape decide
    // together: "V" has its own builder for shape V but falls back to the default rhombus for D.
    const ExtCase cases[] = {
        {2, "L", T, &E::BuildNeutralTriangle},
        {2, "", R, &E::BuildNeutralRound},
        {0, "b", T, &E::BuildDefaultTriangle},
        {1, "B", D, &E::BuildDefaultRhombic},
        {1, "V", D, &E::BuildDefaultRhombic},
        {1, "V", V, &E::BuildStyleVRhombic},
        {0, "M", W, &E::BuildStyleVRhombic},
        {0, "J", T, &E::BuildStyleGTriangle},
        {0, "L", C, &E::BuildDefaultRhombic},
        {0, "L", W, &E::BuildDefaultTrigon},
        {0, "L", S, &E::BuildDefaultSquare},
        {0, "S", S, &E::BuildDefaultSquare},
        {0, "S", R, &E::BuildStyleSRound},
        {1, "I", S, &E::BuildDefaultSquare},
        {1, "\xC3\x84", W, &E::BuildDefaultTrigon},
        {0, "", D, &E::BuildDefaultRhombic},
        {0, "C", W, &E::BuildStyleC},
        {0, "A", S, &E::BuildDefaultSquare},
        // A shape no table knows is a rhombus of its nose angle.
        {0, "A", 7, &E::BuildDefaultRhombic, 55.0},
        {1, "K", -1, &E::BuildDefaultRhombic},
        {2, "V", 9, &E::BuildNeutralRhombic, 35.0},
        {0, "A", 7, nullptr, 0.0},
        {2, "V", 9, nullptr, 180.0},
    };
    for (const ExtCase& c : cases) {
        // The trace holds style and shape only. The two "A" rows with shape 7 read alike, as do
        // the two "V" rows with shape 9; they differ in nose angle.
        SCOPED_TRACE(std::string(c.style) + " shape " + std::to_string(c.shape));
        CToolExtZeza tool;
        tool.iToolHand = c.hand;
        tool.strISOHolderStyle = c.style;
        tool.nInsertShape = c.shape;
        tool.dToolNoseAngle = c.noseAngle;
        EXPECT_TRUE(tool.ChooseBuilder() == c.builder);
    }
}

TEST(ToolModelTurning, InternalBuilderByBarStyleAndShape)
{
    using I = CToolIntZeza;
    struct Case {
        const char* style;
        int shape;
        CToolIntZeza::Builder builder;
        double noseAngle = 55.0;
    };
    // Style alone does not decide: "F" has its own builder for V, takes the default round for R,
    // and treats unknown shape 7 at 55 degrees as a rhombus.
    const Case cases[] = {
        {"G", C, &I::BuildDefaultRhombicC}, {"F", V, &I::BuildStyleFRhombicDV},
        {"F", R, &I::BuildDefaultRound},    {"L", W, &I::BuildStyleLTrigon},
        {"K", S, &I::BuildStyleKSquare},     {"U", T, &I::BuildStyleUTriangle},
        {"J", C, &I::BuildDefaultRhombicC},  {"", R, &I::BuildDefaultRound},
        {"F", 7, &I::BuildDefaultRhombicC},  {"L", -2, nullptr, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.style) + " shape " + std::to_string(c.shape));
        CToolIntZeza tool;
        tool.strISOBarStyle = c.style;
        tool.nInsertShape = c.shape;
        tool.dToolNoseAngle = c.noseAngle;
        EXPECT_TRUE(tool.ChooseBuilder() == c.builder);
    }
}

// The dispatch's final step acts on whatever the outline holds; an insert
// shape no builder knows leaves it as it was.
TEST(ToolModelTurning, FrontTurretMirrorOnlyWithoutRotation)
{
    platform::ScopedRecordingMessages messages;
    CToolExtZeza tool;
    tool.strISOHolderStyle = "B";
    tool.nInsertShape = 7;
    tool.nTurretPosition = 0;
    // Only rotation 0 mirrors: the line start (1, 2) moves to (1, -2) and the tip goes with it. At
    // -90 both stay at y 2.
    for (double rotation : {0.0, -90.0}) {
        // Line and tip are reset on each pass, since the build before may have flipped them and a
        // second line would break the count below.
        tool.DeleteOutline();
        tool.GetOutline().AddLine({1, 2, 0}, {3, 4, 0});
        tool.dTipX = 1;
        tool.dTipY = 2;
        tool.dRotationAngle = rotation;
        EXPECT_EQ(tool.BuildOutline(), TOOL_BUILD_OK);
        const auto lines = toolmodeltest::Lines(tool);
        ASSERT_EQ(lines.size(), 1u);
        const double sign = rotation == 0.0 ? -1.0 : 1.0;
        EXPECT_NEAR(lines[0].y1, sign * 2, 1e-6);
        EXPECT_NEAR(lines[0].x1, 1, 1e-6);
        EXPECT_EQ(tool.dTipX, 1.0);  // the reference point follows the drawing
        EXPECT_EQ(tool.dTipY, sign * 2);
    }
    EXPECT_TRUE(messages->shown().empty());
}

TEST(ToolModelTurning, InternalToolMirrorsWhenItsHandDiffersFromTheUse)
{
    CToolIntZeza bar;
    bar.strISOBarStyle = "J";
    bar.nInsertShape = C;  // no builder
    for (int useHand : {1, 0}) {
        bar.DeleteOutline();
        bar.GetOutline().AddLine({1, 2, 0}, {3, 4, 0});
        bar.iToolHand = 1;
        // The qualified name reaches the base field that the tool's own iToolHand hides. Own hand
        // 1 with use 1 keeps y at 2; with use 0 it becomes -2.
        bar.CToolData::iToolHand = useHand;
        bar.dTipX = 1;
        bar.dTipY = 2;
        bar.BuildOutline();
        EXPECT_NEAR(toolmodeltest::Lines(bar)[0].y1, useHand == 1 ? 2.0 : -2.0, 1e-6);
        EXPECT_EQ(bar.dTipX, 1.0);
        EXPECT_EQ(bar.dTipY, useHand == 1 ? 2.0 : -2.0);
    }
}

TEST(ToolModelTurning, SilhouetteNumbersIgnoreTheUsersLocale)
{
    // Copied into a string because a later setlocale call may overwrite the returned text.
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr)
        GTEST_SKIP() << "no comma-decimal locale";
    CToolHolemill mill;
    mill.strToolId = "HM";
    mill.dDiameter = 10.5;
    mill.dLengthFromHolderFace = 40;
    std::string file;
    mill.WriteSilhouette(file);
    std::setlocale(LC_NUMERIC, saved.c_str());
    // Half of 10.5 with six decimals and a point; a number formatted by the locale would read
    // 5,250000.
    EXPECT_NE(file.find("       Point 5.250000 0.000000\n"), std::string::npos) << file;
}

}  // namespace toolmodel_turning_test
