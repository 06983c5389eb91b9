// The form tool's shape file: versions, entity kinds, rotation, and files
// that are missing, malformed, empty or outside the program folder.
#include <gtest/gtest.h>

#include "../common/TestSupport.h"
#include "geometry/math/GeoMath.h"
#include "platform/base/MessageService.h"
#include "tools/model/form/CToolForm.h"
#include "ToolModelTestSupport.h"

namespace toolmodel_form_test {

// Each test gets its own temporary folder, form tool and message recorder. The shape name is set
// without an extension; the reader looks for profile.ft.
class ToolModelForm : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetGeometryTolerance(0.001);
        form.strShapeFileName = "profile";
    }
    // Writes the text as the shape file and reads it at once, returning the reader's 1 or 0. The
    // form tool stays the same between calls, so a test that reads several files empties the
    // outline itself.
    int Read(const std::string& text)
    {
        tavotest::WriteText(dir / "profile.ft", text);
        return form.ReadShapeFileFrom(dir.path().string());
    }
    tavotest::TempDir dir;
    CToolForm form;
    platform::ScopedRecordingMessages messages;
};

TEST_F(ToolModelForm, VersionDecidesTheHeaderLineAndTheEntityKinds)
{
    struct Case {
        const char* text;
    };
    // The three texts describe the same line and arc. With 8.0 one line follows the header, and 1
    // and 2 mean line and arc. With 7.5 there is a further line of four numbers and the kinds are
    // 2 and 3. With 8.1 the further line stays but the kinds are 1 and 2 again; this text also has
    // CR LF ends, a blank line and a kind 9 that is passed over.
    const Case cases[] = {
        {"Form tool 8.0\n0\n1 0 0 10 0\n2 1 10 5 5 270 360\n"},
        {"Form tool 7.5\n0 0 0 0\n0\n2 0 0 10 0\n3 1 10 5 5 270 360\n"},
        {"Form tool 8.1\r\n0 0 0 0\r\n0\r\n1 0 0 10 0\r\n\r\n2 1 10 5 5 270 360\r\n9 1 2\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        form.DeleteOutline();
        ASSERT_EQ(Read(c.text), 1);
        EXPECT_EQ(toolmodeltest::CountOfType(form, ENTITY_LINE), 1);
        ASSERT_EQ(toolmodeltest::CountOfType(form, ENTITY_ARC), 1);
        const auto lines = toolmodeltest::Lines(form);
        EXPECT_EQ(lines[0].x2, 10.0);
        EXPECT_EQ(toolmodeltest::Circles(form)[0].first, 5.0);
    }
    EXPECT_TRUE(messages->shown().empty());
}

TEST_F(ToolModelForm, FailuresAddNothingAndKeepTheirMessage)
{
    struct Case {
        const char* text;
        const char* message;
    };
    // The first text has its version as the fifth word, the second has no entity at all, and the
    // only entity of the third has a word in place of a number. Each ends without a usable entity,
    // which counts as a bad file and not as an empty shape.
    const Case cases[] = {
        {"a b c d 8.0\n0\n1 0 0 10 0\n", "Bad file format found."},
        {"Form tool 8.0\n0\n", "Bad file format found."},
        {"Form tool 8.0\n0\n1 0 0 ten 0\n", "Bad file format found."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Read(c.text), 0);
        EXPECT_EQ(form.GetOutline().GetCount(), 0);
        // The reason is stored in the tool for the caller to show. The recorder stays empty
        // through all the failures of this test.
        EXPECT_EQ(form.GetBuildMessage(), c.message);
    }
    form.strShapeFileName = "missing";
    EXPECT_EQ(form.ReadShapeFileFrom(dir.path().string()), 0);
    // The message names the file as the user typed it, without the extension.
    EXPECT_EQ(form.GetBuildMessage(), "File not found at specified location missing.");
    EXPECT_TRUE(messages->shown().empty());
}

TEST_F(ToolModelForm, ShapeFileNameStaysInsideTheFolder)
{
    std::filesystem::create_directories(dir / "inner" / "forms");
    tavotest::WriteText(dir / "inner" / "forms" / "cut.ft", "Form 8.0\n0\n1 0 0 10 0\n");
    // This file really exists outside the folder, so a 0 for ../outside means that the name was
    // refused and not that nothing was found there.
    tavotest::WriteText(dir / "outside.ft", "Form 8.0\n0\n1 0 0 10 0\n");
    const std::string folder = (dir / "inner").string();
    // Subfolders are allowed, with either slash.
    for (const char* name : {"forms/cut", "forms\\cut"}) {
        form.DeleteOutline();
        form.strShapeFileName = name;
        EXPECT_EQ(form.ReadShapeFileFrom(folder), 1) << name;
    }
    // The second name goes down into an existing folder first and then up twice, so a look at the
    // start of the name would not be enough.
    for (const char* name : {"../outside", "forms/../../outside", "/tmp/outside", ""}) {
        form.DeleteOutline();
        form.strShapeFileName = name;
        EXPECT_EQ(form.ReadShapeFileFrom(folder), 0) << name;
        EXPECT_EQ(form.GetOutline().GetCount(), 0);
    }
}

TEST_F(ToolModelForm, RotationTurnsTheShapeAboutTheOrigin)
{
    tavotest::WriteText(dir / "profile.ft", "Form tool 8.0\n0\n1 0 0 10 0\n");
    form.dRotationAngle = 90.0;
    // The rotation belongs to the build. The end point (10, 0) turned by 90 degrees becomes (0,
    // 10), so positive angles run counter-clockwise.
    ASSERT_EQ(form.BuildOutlineFrom(dir.path().string()), 1);
    const auto lines = toolmodeltest::Lines(form);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NEAR(lines[0].x2, 0.0, 1e-6);
    EXPECT_NEAR(lines[0].y2, 10.0, 1e-6);
}

}  // namespace toolmodel_form_test

namespace toolmodel_form_test {

TEST(ToolModelFormBase, SheetGeometryGoesIntoTheBaseTool)
{
    // One sheet carries values for tools of any kind. Each base tool takes what it has a use for,
    // and the cases below show what it leaves out.
    CFormBaseGeometry sheet;
    sheet.dDiameter = 12;
    sheet.dCuttingLength = 30;
    sheet.dLengthFromHolder = 70;
    sheet.nNumberOfTeeth = 4;
    sheet.nHand = 1;
    sheet.dNoseRadius = 0.4;
    sheet.dNoseAngle = 60;
    sheet.dSecondValue = 1.2;
    struct Case {
        int code;
        double diameter;
        double lengthFromHolder;
        int teeth;
    };
    // Both mills, codes 13 and 17, take the four teeth, while the drill and the countersink stay
    // at 1. The turning tools 24 and 26 have no diameter or length from the holder and answer 0
    // for them. The hand reaches all six.
    for (const Case& c : {Case{2, 12, 70, 1}, Case{13, 12, 70, 4}, Case{8, 12, 70, 1},
                          Case{17, 12, 70, 4}, Case{24, 0, 0, 1}, Case{26, 0, 0, 1}}) {
        SCOPED_TRACE(c.code);
        CToolForm form;
        form.lFormToolClass = c.code;
        ASSERT_EQ(form.CreateBaseTool(), 1);
        EXPECT_EQ(form.SetBaseToolGeometry(sheet), 1);
        EXPECT_EQ(form.GetDiameter(), c.diameter);
        EXPECT_EQ(form.GetLengthFromHolder(), c.lengthFromHolder);
        EXPECT_EQ(form.GetNumberOfTeeth(), c.teeth);
        EXPECT_EQ(form.GetHand(), 1);
    }
    CToolForm groove;
    groove.lFormToolClass = 25;
    groove.CreateBaseTool();
    groove.SetBaseToolGeometry(sheet);
    // For a grooving tool the nose radius of the sheet is kept as a radius of its own.
    EXPECT_EQ(groove.GetNoseRadius(), 0.4);
}

}  // namespace toolmodel_form_test
