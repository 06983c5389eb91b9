// The helical bore pages and dialog, the spotface and back spotface
// dialogs and the pocket mill dialog driven by control id.
#include <gtest/gtest.h>

#include <string>

#include "common/WidgetPlaces.h"
#include "machining/framework/defaults/CTavHoleDefaults.h"
#include "machining/holes/ui/HelicalBorePages.h"
#include "platform/base/MessageService.h"
#include "tools/model/rotating/CToolEndMill.h"

namespace detail_helicalBorePagesTest {

struct Mill : CToolEndMill {
    explicit Mill(double diameter)
    {
        dDiameter = diameter;
        dSafeHeight = 0.0;
    }
};

// A bore of 20 with 0.5 allowance leaves 20 - 2 x 0.5 = 19 for the roughing tool. The diameter is
// passed in as well as set on the Mill, and callers give both the same value.
void FillBore(CMillHelicalBorePage1& p, double toolDiameter)
{
    p.m_strName = "H";
    p.m_bRough = 1;
    p.m_bFinish = 1;
    p.m_dBoreDiameter = 20.0;
    p.m_dSideAllowance = 0.5;
    p.m_dBoreDepth = 10.0;
    p.m_dHelixAngle = 5.0;
    p.m_dExitDistance = 1.0;
    p.m_dReturnZ = -999999.999;
    p.m_dToolDiameter = toolDiameter;
}

}  // namespace detail_helicalBorePagesTest

TEST(HelicalBorePages, FirstPageChecksTheBoreAgainstTheTool)
{
    using namespace detail_helicalBorePagesTest;
    // One visit to page 1: the tool, an optional entry (field 0 means none) and whether the page
    // may be left. A message does not always hold the user back, so the two are listed separately.
    struct Case {
        double tool;
        int field;
        const char* text;
        bool left;
        const char* message;  // the first message shown, or null
    };
    // 19 is refused because the tool must be smaller than the limit of 19. 8 is below the bore's
    // radius of 10 and only brings a warning. 12 lies between the two and is silent, which leaves
    // the helix angle, refused at 90 and accepted at 89.9, as the only cause of a message.
    const Case cases[] = {
        {19.0, 0, "", false, "Tool diameter must be less than (Bore - 2 x side allowance after roughing)."},
        {8.0, 0, "", true, "Tool diameter is less then the radius of the hole to be bored."},
        {12.0, 5086, "90", false, "Invalid helix angle."},
        {12.0, 5086, "89.9", true, nullptr},
        {12.0, 7269, "", false, "Both Roughing and Finishing cannot be turned OFF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.tool) + " " + std::to_string(c.field) + " " + c.text);
        platform::ScopedRecordingMessages messages;
        Mill tool(c.tool);
        CHelicalBoreSheet sheet("Helical bore", &tool, 0, nullptr, 0);
        FillBore(sheet.m_page1, c.tool);
        // Finish is switched off before InitDialog, so the page opens with roughing alone;
        // pressing 7269 then takes away the last process.
        if (c.field == 7269)
            sheet.m_page1.m_bFinish = 0;
        sheet.InitDialog();
        if (c.field == 7269)
            sheet.m_page1.PressButton(7269);
        else if (c.field != 0)
            sheet.m_page1.SetDlgItemText(c.field, c.text);
        // Changing the page runs the checks of page 1, and the return value tells whether it let
        // go.
        EXPECT_EQ(sheet.SetActivePage(1), c.left);
        if (c.message == nullptr) {
            EXPECT_TRUE(messages->texts().empty());
        } else {
            ASSERT_FALSE(messages->texts().empty());
            // Only the beginning is compared, since a message may go on after the listed part; the
            // full text is printed on failure.
            EXPECT_EQ(messages->texts()[0].rfind(c.message, 0), 0u) << messages->texts()[0];
        }
    }
}

TEST(HelicalBorePages, HoleTypeAndProcessDriveWhatIsEditable)
{
    using namespace detail_helicalBorePagesTest;
    Mill tool(12.0);
    CHelicalBoreSheet sheet("Helical bore", &tool, 0, nullptr, 0);
    FillBore(sheet.m_page1, 12.0);
    // Has to come before InitDialog, because page 2 is expected to follow this choice later on.
    sheet.m_page1.m_bFinish = 0;
    sheet.InitDialog();
    CMillHelicalBorePage1& p1 = sheet.m_page1;
    EXPECT_TRUE(p1.IsDlgItemEnabled(7272));
    EXPECT_FALSE(p1.IsDlgItemEnabled(5784));
    // The other hole type swaps the editable fields, 5784 for 7272, and changes the picture.
    p1.PressButton(7254);
    EXPECT_FALSE(p1.IsDlgItemEnabled(7272));
    EXPECT_TRUE(p1.IsDlgItemEnabled(5784));
    EXPECT_EQ(p1.GetPictureId(), 460);
    // With finish off the second page leaves its finish pair empty and unread.
    ASSERT_TRUE(sheet.SetActivePage(1));
    CMillHelicalBorePage2& p2 = sheet.m_page2;
    EXPECT_FALSE(p2.IsDlgItemEnabled(5791));
    p2.SetDlgItemText(5776, "100");
    p2.SetDlgItemText(5787, "0.05");
    p2.SetDlgItemText(5791, "");
    // Called directly to run the page's checks and read its fields. The empty finish speed would
    // be an error if it were read, so success shows that the disabled field is passed over.
    EXPECT_TRUE(p2.OnKillActive());
    EXPECT_EQ(p2.m_dRoughSpeed, 100.0);
}

TEST(HelicalBorePages, HelicalDialogBoreMustSuitTheTool)
{
    // With a tool of 10 and an allowance of 2, a bore of 24 leaves 24 - 2 x 2 = 20, just twice the
    // tool, and passes; 25 leaves 21 and is refused.
    for (double bore : {24.0, 25.0}) {
        platform::ScopedRecordingMessages messages;
        CHelicalBoreOperationDlg dlg;
        dlg.m_dToolDiameter = 10.0;
        dlg.m_dSideAllowance = 2.0;
        dlg.m_dBoreDiameter = bore;
        dlg.InitDialog();
        EXPECT_FALSE(dlg.IsDlgItemEnabled(5976));
        dlg.PressButton(platform::IDOK);
        // A dialog that accepts OK ends; a refused one stays open. The exact comparison is sound
        // because bore only takes the two literals of the loop.
        EXPECT_EQ(dlg.IsEnded(), bore == 24.0);
        if (bore == 25.0) {
            ASSERT_EQ(messages->texts().size(), 1u);
            EXPECT_EQ(messages->texts()[0], "Invalide Tool for operation");
        }
    }
}

TEST(HelicalBorePages, SpotfaceFormsAndPocketMill)
{
    using namespace detail_helicalBorePagesTest;
    // The return Z is 10: a work face at the same height is accepted, one at 10.5 would lie above
    // the return plane and keeps the dialog open.
    for (double work : {10.0, 10.5}) {
        platform::ScopedRecordingMessages messages;
        CBackSpotfaceOperationDlg dlg(nullptr, 0, nullptr);
        dlg.m_strName = "B";
        dlg.m_dHoleDepth = 2.0;
        dlg.m_dCuttingSpeed = 50.0;
        dlg.m_dFeedRate = 0.1;
        dlg.m_dReturnZ = 10.0;
        dlg.m_dWorkFaceZ = work;
        dlg.InitDialog();
        dlg.PressButton(platform::IDOK);
        EXPECT_EQ(dlg.IsEnded(), work == 10.0);
    }
    Mill tool(10.0);
    // A spotface as wide as the tool can be made, a narrower one cannot, so 10 passes and 9.9 is
    // refused.
    for (double diameter : {10.0, 9.9}) {
        platform::ScopedRecordingMessages messages;
        CSpotfaceOperationDlg dlg(&tool, 0, nullptr);
        dlg.m_strName = "S";
        dlg.m_dDepth = 1.0;
        dlg.m_dDiameter = diameter;
        dlg.m_dCuttingSpeed = 50.0;
        dlg.m_dFeedRate = 0.1;
        dlg.m_dReturnZ = -999999.999;
        dlg.InitDialog();
        dlg.PressButton(platform::IDOK);
        EXPECT_EQ(dlg.IsEnded(), diameter == 10.0);
    }
    {
        // A spotface without a name is refused under a Help button.
        platform::ScopedRecordingMessages messages;
        // Nothing but the name is set, yet exactly one message is expected: the missing name ends
        // the checks.
        CSpotfaceOperationDlg dlg(&tool, 0, nullptr);
        dlg.m_strName = "";
        dlg.InitDialog();
        dlg.PressButton(platform::IDOK);
        EXPECT_FALSE(dlg.IsEnded());
        ASSERT_EQ(messages->shown().size(), 1u);
        EXPECT_EQ(messages->shown()[0].text, "Operation name not specified");
        EXPECT_NE(messages->shown()[0].type & platform::MB_HELP, 0u);
        EXPECT_EQ(messages->shown()[0].helpId, 40161u);
    }
    // With both flags set, 7258 is disabled from the start. Pressing 6762 must not open it, and it
    // must stay checked.
    CPocketMillDlg pocket;
    pocket.m_bSpecifyIslands = 1;
    pocket.m_bSelectAutomatically = 1;
    pocket.InitDialog();
    EXPECT_FALSE(pocket.IsDlgItemEnabled(7258));
    pocket.PressButton(6762);
    EXPECT_FALSE(pocket.IsDlgItemEnabled(7258));
    EXPECT_TRUE(pocket.IsDlgButtonChecked(7258));
}

// The spotface forms name each unit right after its field, on its line.
TEST(HelicalBorePages, SpotfaceUnitsStandBesideTheirFields)
{
    platform::ScopedRecordingMessages messages;
    // The second argument selects the units: 1 gives the inch texts, 0 the metric ones.
    CSpotfaceOperationDlg spotface(nullptr, 1, nullptr);
    CBackSpotfaceOperationDlg back(nullptr, 0, nullptr);
    // The rows hold references, so both dialogs must outlive the table. The references also let
    // the loop call changing methods although the rows are const. Each dialog appears twice and is
    // set up again for its second row.
    const struct {
        platform::Dialog& dialog;
        int field, unit;
        const char* text;
    } cases[] = {{spotface, 6340, 6339, "ft/min"}, {spotface, 6342, 6341, "inch/rev"},
                 {back, 6357, 6358, "m/min"},      {back, 6359, 6360, "mm/rev"}};
    for (const auto& c : cases) {
        c.dialog.InitDialog();
        // Positions mean nothing until the layout has run, so the dialog is laid out before fields
        // and units are compared.
        tavotest::ShowLaidOut(c.dialog);
        EXPECT_EQ(c.dialog.GetDlgItemText(c.unit), c.text);
        EXPECT_TRUE(tavotest::StandsRightOf(*c.dialog.GetDlgItem(c.unit), *c.dialog.GetDlgItem(c.field), c.dialog))
            << c.text << " apart from its field in " << c.dialog.windowTitle().toStdString();
    }
}

// The cutting data: "Rough" and "Finish" head two columns, the speeds on one
// row and the feeds on the next, each row ending with its unit.
TEST(HelicalBorePages, CuttingDataStandInRoughAndFinishColumns)
{
    platform::ScopedRecordingMessages messages;
    // The page is used on its own, without a sheet or a tool, since only its layout matters here.
    CMillHelicalBorePage2 page;
    page.InitDialog();
    tavotest::ShowLaidOut(page);
    // The headings are looked up by their text. The search can come back empty, so the pointers
    // are asserted before they are dereferenced below.
    QLabel* rough = tavotest::VisibleLabel(page, "Rough");
    QLabel* finish = tavotest::VisibleLabel(page, "Finish");
    ASSERT_NE(rough, nullptr);
    ASSERT_NE(finish, nullptr);
    QWidget* roughSpeed = page.GetDlgItem(5776);
    QWidget* roughFeed = page.GetDlgItem(5787);
    QWidget* finishSpeed = page.GetDlgItem(5791);
    QWidget* finishFeed = page.GetDlgItem(5802);
    // Each column is checked as a chain, heading over speed over feed, so the order of the rows is
    // fixed along with the column.
    EXPECT_TRUE(tavotest::StandsUnder(*roughSpeed, *rough, page));
    EXPECT_TRUE(tavotest::StandsUnder(*roughFeed, *roughSpeed, page));
    EXPECT_TRUE(tavotest::StandsUnder(*finishSpeed, *finish, page));
    EXPECT_TRUE(tavotest::StandsUnder(*finishFeed, *finishSpeed, page));
    // The speeds set the order of the two columns; the feeds follow because each stands under its
    // own speed.
    EXPECT_TRUE(tavotest::StandsRightOf(*finishSpeed, *roughSpeed, page));
    // The unit comes after the finish field, the last one of the row, so one unit serves both
    // columns.
    EXPECT_TRUE(tavotest::StandsRightOf(*page.GetDlgItem(7273), *finishSpeed, page));
    EXPECT_TRUE(tavotest::StandsRightOf(*page.GetDlgItem(7274), *finishFeed, page));
    QLabel* speed = tavotest::VisibleLabel(page, "Cutting speed");
    QLabel* feed = tavotest::VisibleLabel(page, "Feed rate");
    ASSERT_NE(speed, nullptr);
    ASSERT_NE(feed, nullptr);
    // The row captions stand before the rough fields, which completes each row: caption, rough,
    // finish, unit.
    EXPECT_TRUE(tavotest::StandsRightOf(*roughSpeed, *speed, page));
    EXPECT_TRUE(tavotest::StandsRightOf(*roughFeed, *feed, page));
}
