/*
 * Checks how CMotionNCText turns drawing entities and single motions into NC blocks, using the
 * templates and formats of a CPostProcessor. Entities go in as a list and come out as one text
 * with a line per block; a motion gives one block with the post's end-of-block text. Either can be
 * returned as a string or pasted into an editor. Coordinates travel through the processor's system
 * variables, so the state left by one block influences the next, and tests reset it where that
 * would matter.
 */
#include <gtest/gtest.h>

#include "PostFixture.h"
#include "geometry/entities/CTavArc.h"
#include "geometry/entities/CTavLine.h"
#include "geometry/entities/CTavPoint.h"
#include "machining/motions/CSMCircularMotion.h"
#include "machining/motions/CSMRapidMotion.h"
#include "ncgen/engine/FanucLathePost.h"
#include "ncgen/engine/SysVarIds.h"
#include "ncgen/motiontext/CMotionNCText.h"
#include "ncgen/motiontext/NCTextEditor.h"

using namespace ncgen;

namespace detail_MotionNCText_test {

// Stands in for a text editor and keeps each paste as a separate entry, so a test can tell one
// paste from several.
class Editor : public NCTextEditor {
public:
    void ReplaceSelection(const std::string& text) override { pasted.push_back(text); }
    std::vector<std::string> pasted;
};

// The X, Y and J formats and the three motion templates are set after FillFixture, so that they
// replace what the fixture provides. The result is a plain milling-style output in which every
// coordinate can be read off directly.
class MotionTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        ncgentest::FillFixture(pp);
        pp.m_post.SetFormat(gpt::kFmtXAbs, ncgentest::Fmt("X", 2, 1, 4, 3, 0));
        pp.m_post.SetFormat(gpt::kFmtYAbs, ncgentest::Fmt("Y", 2, 1, 4, 3, 0));
        pp.m_post.SetFormat(gpt::kFmtCentreY, ncgentest::Fmt("J", 2, 1, 4, 3, 0));
        pp.m_post.SetTemplate(gpt::kTplRapid, "G00 <#X_COORD> <#Y_COORD>");
        pp.m_post.SetTemplate(gpt::kTplLinear, "G01 <#X_COORD> <#Y_COORD>");
        pp.m_post.SetTemplate(gpt::kTplCircular, "<#CIRCULAR_MOTION_CODE> <#X_COORD> <#Y_COORD> <#CENTER_X> <#CENTER_Y>");
        pp.m_post.SetText(gpt::kEndOfBlock, 60, ";");
        pp.ResetOutputState(0, 0, 0);
        pp.m_state.coordinatesKnown = 1;
    }
    CPostProcessor pp;
};

}  // namespace detail_MotionNCText_test

using namespace detail_MotionNCText_test;

TEST_F(MotionTextTest, ContoursAndPointsBecomeBlocks) {
    CTavLine first(0, 10, 0, -10, 10, 0);
    arctype_record data;
    data.cx = -10;
    data.cy = 5;
    data.radius = 5;
    data.start_angle = 90;
    data.end_angle = 270;
    CTavArc arc(data);
    CTavLine last(-10, 0, 0, -20, 0, 0);
    // The list holds plain pointers, so the entities have to outlive the text object that reads
    // them.
    std::vector<const CTavEntity*> contour{&first, &arc, &last};
    CMotionNCText text(&contour, pp);
    text.SetInsertZ(1);
    Editor editor;
    text.InsertEntities(editor);
    ASSERT_EQ(editor.pasted.size(), 1u);
    // The Z reminder stands once, ahead of the first block. The texts fetched with EntitiesText
    // below have none, although SetInsertZ is on for them too.
    EXPECT_EQ(editor.pasted[0],
              "(**INSERT Z HERE)\nG00 X0 Y10\nG01 X-10 Y10\nG03 X-10 Y0 I0 J-5\nG01 X-20 Y0\n");

    CTavPoint a(1, 2, 0), b(3, 4, 0), c(5, 6, 0);
    std::vector<const CTavEntity*> points{&a, &b, &c};
    CMotionNCText holes(&points, pp);
    // Points are positions to visit, so each becomes a rapid block of its own and no linear motion
    // joins them.
    holes.SetInsertZ(1);
    EXPECT_EQ(holes.EntitiesText(), "G00 X1 Y2\nG00 X3 Y4\nG00 X5 Y6\n");

    pp.ResetOutputState(0, 0, 0);  // the arc code is modal
    // A contour that begins with an arc still needs a rapid to the arc's start, (-10, 10), before
    // the arc itself.
    std::vector<const CTavEntity*> startsWithArc{&arc};
    CMotionNCText arcFirst(&startsWithArc, pp);
    arcFirst.SetInsertZ(1);
    EXPECT_EQ(arcFirst.EntitiesText(), "G00 X-10 Y10\nG03 X-10 Y0 I0 J-5\n");

    CMotionNCText swapped(nullptr, pp);
    swapped.SetAxisSwap(1);
    std::string block;
    // Swapping exchanges the two coordinates before they reach the variables: the point (3, 7) is
    // stored as X 7 and Y 3.
    swapped.PointBlock(3, 7, 0, block);
    double x = 0, y = 0;
    pp.GetSysVarValue(var::X_COORD, x);
    pp.GetSysVarValue(var::Y_COORD, y);
    EXPECT_EQ(x, 7.0);
    EXPECT_EQ(y, 3.0);
    // A missing entity list counts as an empty one and gives an empty text.
    EXPECT_EQ(CMotionNCText(nullptr, pp).EntitiesText(), "");
}

TEST_F(MotionTextTest, CentreModesAndForms) {
    // The arc runs from (10, 0) to (10, 10) around (10, 5). Mode 0 with form 0 gives the centre
    // seen from the start, (0, 5), and form 1 gives (0, -5). Mode 2 gives the centre's own
    // coordinates, (10, 5).
    struct Case {
        int mode, form;
        double cx, cy;
    } cases[] = {{0, 0, 0, 5}, {0, 1, 0, -5}, {1, 2, 0, 5}, {2, 0, 10, 5}};
    for (const Case& c : cases) {
        pp.m_post.SetI16(gpt::kArcCentreMode, static_cast<std::int16_t>(c.mode));
        pp.m_post.SetI16(gpt::kArcCentreForm, static_cast<std::int16_t>(c.form));
        // The arc's start is taken from the current X and Y, not from an argument, so each row
        // puts it back to (10, 0).
        pp.SetSysVarValue(var::X_COORD, 10);
        pp.SetSysVarValue(var::Y_COORD, 0);
        CMotionNCText text(nullptr, pp);
        std::string block;
        text.ArcBlock({10, 10, 0}, {10, 5, 0}, 5, block);
        double cx = 0, cy = 0;
        pp.GetSysVarValue(var::CENTER_X, cx);
        pp.GetSysVarValue(var::CENTER_Y, cy);
        EXPECT_EQ(cx, c.cx) << c.mode << c.form;
        EXPECT_EQ(cy, c.cy) << c.mode << c.form;
    }
}

TEST_F(MotionTextTest, OneMotionGoesToTheEditorWithItsEndOfBlock) {
    CSMRapidMotion rapid;
    rapid.SetEndPoint(12.5, kUnsetValue, 0, 0);
    rapid.SetCompensation(2);
    Editor editor;
    CMotionNCText(nullptr, pp).InsertMotion(rapid, editor);
    ASSERT_EQ(editor.pasted.size(), 1u);
    EXPECT_EQ(editor.pasted[0], "G00 X12.5;");  // an unset Y prints nothing
    // The motion's compensation is passed on to the processor even though this template prints no
    // word for it. The -1 would show a variable that was not written.
    int crc = -1;
    pp.GetSysVarInteger(var::CRC_CODE, crc);
    EXPECT_EQ(crc, 2);

    CSMCircularMotion arc;
    arc.SetDirection(1);
    arc.SetEndPoint(0, 10, 0, 0);
    arc.SetCenter(0, 0, 0, 0);
    // In this mode the centre prints as absolute coordinates, so the origin gives I0 J0; direction
    // 1 gives G02.
    pp.m_post.SetI16(gpt::kArcCentreMode, 2);
    EXPECT_EQ(CMotionNCText(nullptr, pp).MotionText(arc), "G02 X0 Y10 I0 J0;");
}

// A lathe job through the shipped post: the drawing's y is X (a diameter)
// and its x Z. A polar end point goes out as the increments it makes; an
// arc's radius word takes its sign from the arc's own sweep, never from
// what the post formatted before.
TEST(MotionTextLathe, PolarMotionsAndArcsThroughTheShippedPost) {
    CPostProcessor pp;
    SetFanucLathePost(pp);
    pp.ResetOutputState(0, 0, 0);
    // Strips the block number up to the first blank and the line end, so the comparisons do not
    // depend on numbering.
    const auto words = [](std::string block) {
        block = block.substr(block.find(' ') + 1);  // the block number
        return block.substr(0, block.find_last_not_of("\r\n") + 1);
    };
    CSMRapidMotion polar;
    // The last argument, 2, marks the end point as polar: length 10 at 90 degrees is 10 along y
    // and 0 along x. On the lathe y is a diameter, so U is 2 x 10 = 20 and W is 0.
    polar.SetEndPoint(10.0, 90.0, kUnsetValue, 2);  // 10 long, straight up
    polar.SetCompensation(2);
    CMotionNCText text(nullptr, pp);
    text.SetLathe(1);
    EXPECT_EQ(words(text.MotionText(polar)), "G00 U20. W0.");

    pp.m_state.arcSweptAngle = 270.0;  // left by the last generation
    arctype_record data;
    data.cx = -10;
    data.cy = 20;
    data.radius = 5;
    data.start_angle = 0;
    data.end_angle = 90;  // a quarter from (-5, 20) to (-10, 25)
    CTavArc quarter(data);
    // Counter-clockwise from 270 through 360 to 180 is 270 degrees. That is more than half a turn,
    // so the radius word has to be negative.
    data.start_angle = 270;
    data.end_angle = 180;  // three quarters, clockwise from (-10, 15) to (-15, 20)
    CTavArc large(data);
    large.SetOrientation(1);
    // The quarter goes first, while the 270 degrees set above are still in the state; using them
    // would give it R-5.
    for (const CTavArc* arc : {&quarter, &large}) {
        std::vector<const CTavEntity*> one{arc};
        CMotionNCText contour(&one, pp);
        contour.SetLathe(1);
        const std::string out = contour.EntitiesText();
        // The first line is the rapid to the arc's start, so the radius word is looked for in the
        // text after it.
        const std::string second = out.substr(out.find('\n') + 1);
        EXPECT_NE(words(second).find(arc == &quarter ? " R5." : " R-5."), std::string::npos) << out;
    }
}
