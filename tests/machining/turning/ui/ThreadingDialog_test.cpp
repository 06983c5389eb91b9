// The threading dialog: fields in, checks, fields out, the thread standards
// and Save as default.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/TestSupport.h"
#include "machining/framework/defaults/CTavZezaThreadingDefaults.h"
#include "machining/framework/ui/CSaveAsDefaultDlg.h"
#include "machining/turning/CMachThread.h"
#include "machining/turning/ui/CStdSheet.h"
#include "machining/turning/ui/CThreadingDlg.h"
#include "machining/turning/ui/TurningDialogTestSupport.h"
#include "platform/base/MessageService.h"
#include "tools/database/ThreadStandards.h"
#include "tools/database/ToolDbLocation.h"
#include "tools/model/turning/CToolExtThread.h"
#include "tools/model/turning/CToolIntThread.h"
#include "machining/turning/ui/CAdvancedSettingsDlg.h"

namespace detail_ThreadingDialog_test {

using turning_ui_test::LastReported;

// The values make a thread the dialog accepts, so a test can spoil one field and know that the
// refusal comes from it. They are tied to the expected results: a pitch of 1.5 with 2 starts gives
// the lead of 3 checked below, and the depth of 0.92 is the bound for the finish allowance.
void FillThread(CMachThread& op)
{
    op.SetName("External thread");
    op.dSafeApproach = 1.0;
    op.dThreadPitch = 1.5;
    op.dThreadDepth = 0.92;
    op.nCuttingPasses = 5;
    op.nNumberOfStarts = 2;
    op.nThreadHand = 1;
    op.nInfeedMode = 0;
    op.dEntryDistance = 3.0;
    op.dExitDistance = 1.0;
    op.dCuttingSpeed = 100.0;
    op.nApproachMode = 1;
}

}  // namespace detail_ThreadingDialog_test

using namespace detail_ThreadingDialog_test;

// Values go from the operation into the fields by ReadOperation and InitDialog, are edited there,
// and come back by WriteOperation once OK has ended the dialog. The edits differ from what
// FillThread set, so a field that is not written back makes a check fail.
TEST(ThreadingDialog, LoadsChecksAndStoresTheLead)
{
    platform::ScopedRecordingMessages messages;
    CMachThread op;
    FillThread(op);
    CThreadingDlg dlg(nullptr, nullptr, 0, 1);
    dlg.ReadOperation(op);
    dlg.InitDialog();
    EXPECT_EQ(dlg.GetDlgItemText(5981), "1.5");
    EXPECT_EQ(dlg.GetDlgItemText(6400), "m/min");
    EXPECT_EQ(dlg.IsDlgButtonChecked(5123), platform::BST_CHECKED);
    // An empty entry distance is accepted and stored as 0, and the exit distance may be negative.
    // The entry distance may not: the table of the next test has -1 refused.
    dlg.SetDlgItemText(6191, "");
    dlg.SetDlgItemText(6227, "-2");
    dlg.PressButton(6477);
    dlg.PressButton(6472);
    dlg.PressButton(platform::IDOK);
    ASSERT_TRUE(dlg.IsEnded()) << LastReported(messages);
    dlg.WriteOperation(op);
    EXPECT_DOUBLE_EQ(op.dEntryDistance, 0.0);
    EXPECT_DOUBLE_EQ(op.dExitDistance, -2.0);
    EXPECT_EQ(op.nThreadHand, 0);
    EXPECT_EQ(op.nInfeedMode, 1);
    // The lead is the pitch times the number of starts, 1.5 x 2 = 3.0, and the feed gets the same
    // value.
    EXPECT_DOUBLE_EQ(op.dLead, 3.0);
    EXPECT_DOUBLE_EQ(op.dFeed, 3.0);
    EXPECT_EQ(op.nApproachMode, 1);
}

TEST(ThreadingDialog, RefusesBadFieldsWithTheirMessages)
{
    struct Case {
        int field;
        const char* text;
        const char* message;
    } cases[] = {
        {5721, "", "Operation name not specified"},
        {5828, "", "Invalid safe approach distance"},
        {6169, "1000", "Invalid number of idle passes"},
        {6191, "-1", "Invalid entry distance."},
        {5981, "", "Invalid thread pitch."},
        {6123, "0", "Invalid thread depth."},
        {6156, "21", "Invalid number of starts"},
        {6147, "0", "Invalid number of cutting passes."},
        {6250, "0", "Invalid cutting speed."},
        {6182, "0.93", "Invalid finish allowance"},
        {6182, "0.92", "Invalid finish allowance"},  // equal to the depth
    };
    for (const Case& c : cases) {
        // Recorder, operation and dialog are made anew for each case, so a message or a spoiled
        // field of one case cannot satisfy or disturb the next.
        platform::ScopedRecordingMessages messages;
        CMachThread op;
        FillThread(op);
        CThreadingDlg dlg(nullptr, nullptr, 0, 1);
        dlg.ReadOperation(op);
        dlg.InitDialog();
        dlg.SetDlgItemText(c.field, c.text);
        dlg.PressButton(platform::IDOK);
        EXPECT_FALSE(dlg.IsEnded()) << c.field << " " << c.text;
        EXPECT_EQ(LastReported(messages), c.message) << c.field << " " << c.text;
    }
    // The accepted side of the limit: 0.91 is just below the depth of 0.92 and passes, whereas the
    // table has 0.92 and 0.93 refused. The finish allowance must be strictly less than the depth.
    platform::ScopedRecordingMessages messages;
    CMachThread op;
    FillThread(op);
    CThreadingDlg below(nullptr, nullptr, 0, 1);
    below.ReadOperation(op);
    below.InitDialog();
    below.SetDlgItemText(6182, "0.91");
    below.PressButton(platform::IDOK);
    EXPECT_TRUE(below.IsEnded()) << LastReported(messages);
}

TEST(ThreadingDialog, InchStandardRowInAMetricDocumentAndSaveAsDefault)
{
    tavotest::TempDir dir;
    tooldb::ToolDbLocation::SetFolderForTesting(dir.path().string());
    tooldb::ToolDbLocation::SetPasswordSourceForTesting([] { return std::string("Pw-1"); });
    {
        CStdMachineDatabase database;
        // The folder is new and empty, so opening has to create the database; the callback agrees
        // to whatever is asked on the way.
        platform::Database* db = database.Open([](const platform::Question&) { return true; });
        ASSERT_NE(db, nullptr);
        long typeId = 0, rowId = 0;
        // The only type: the shipped metric threads go.
        for (const ThreadType& type : CStdMachTable(db).ListStandards())
            CStdMachTable(db).DeleteStandard(type.id);
        // The id of the new type comes back through typeId, and the row below needs it to belong
        // to that type, hence this order.
        CStdMachTable(db).AddStandard("UNC", true, true, typeId);
        ThreadRow row;
        row.typeId = typeId;
        row.pitch = 0.05;
        row.threadsPerInch = 20;
        row.depth = 0.03;
        row.cuts = 6;
        CThreadMachTable(db).AddThread(row, rowId);
    }
    platform::ScopedRecordingMessages messages;
    CToolExtThread tool;
    CTavZezaExternalThreadingDefaults defaults;
    CMachThread op;
    FillThread(op);
    op.nRetractPosition = 0;
    CThreadingDlg dlg(&tool, &defaults, 0, 1);
    dlg.ReadOperation(op);
    // Takes the place of a user working through the sheet, so it must be set before button 6806 is
    // pressed. With one type and one row, index 0 is the choice on both pages. The click handler
    // is called by hand after each selection, and the second Next completes the sheet.
    dlg.m_runStandardsSheet = [](CStdSheet& sheet) {
        sheet.InitDialog();
        sheet.m_page1.SetCurSel(5042, 0);
        sheet.m_page1.OnListClick();
        sheet.PressButton(CStdSheet::ID_WIZNEXT);
        sheet.m_page2.SetCurSel(5042, 0);
        sheet.m_page2.OnListClick();
        sheet.PressButton(CStdSheet::ID_WIZNEXT);
        return sheet.GetResult();
    };
    dlg.InitDialog();
    dlg.PressButton(6806);
    // The row is in inches and the fields are in millimetres: the pitch 0.05 x 25.4 = 1.27 and the
    // depth 0.03 x 25.4 = 0.762. The number of cuts is a count and stays 6.
    EXPECT_EQ(dlg.GetDlgItemText(5981), "1.27");
    EXPECT_EQ(dlg.GetDlgItemText(6123), "0.762");
    EXPECT_EQ(dlg.GetDlgItemText(6147), "6");
    EXPECT_EQ(dlg.GetDlgItemText(6888), "UNC");

    std::vector<std::string> rows;
    dlg.m_runSaveAsDefault = [&](CSaveAsDefaultDlg& save) {
        rows = save.GetRows();
        return platform::IDOK;
    };
    // Typed after the operation was read with 3.0, so the 4.0 found in the defaults shows that
    // they are taken from the fields and not from the operation.
    dlg.SetDlgItemText(6191, "4");
    dlg.PressButton(6600);
    const auto has = [&](const std::string& label, const std::string& value) {
        return turning_ui_test::HasRow(rows, label, value);
    };
    EXPECT_TRUE(has("Tool approach to operation", "Via clearance OD"));
    EXPECT_TRUE(has("Tool position after operation.", "At safe position"));
    EXPECT_TRUE(has("Hand of thread", "Right"));
    EXPECT_DOUBLE_EQ(defaults.m_dEntryDistance, 4.0);
    EXPECT_EQ(defaults.m_nApproach, 1);
    // The folder and the password source are static settings that outlive the test, so they are
    // replaced here, before the temporary folder goes away.
    tooldb::ToolDbLocation::SetFolderForTesting(std::string());
    tooldb::ToolDbLocation::SetPasswordSourceForTesting({});
}

// Advanced >> of an external and of an internal thread: the limiting
// spindle speed can be typed, and what was typed comes back to the thread;
// the retract distance stays 0 and disabled.
TEST(ThreadingDialog, AdvancedSettingsLetTheLimitingSpindleSpeedBeSet)
{
    platform::ScopedRecordingMessages messages;
    CToolExtThread external;
    CToolIntThread internal;
    for (CToolData* tool : {static_cast<CToolData*>(&external), static_cast<CToolData*>(&internal)}) {
        SCOPED_TRACE(tool == &external ? "external" : "internal");
        CMachThread op;
        FillThread(op);
        op.SetLimitingSpindleSpeed(1200.0);
        CThreadingDlg dlg(tool, nullptr, 0, 1);
        dlg.ReadOperation(op);
        bool opened = false;
        // One lambda serves both hooks because it takes the base Dialog. The flag proves that a
        // hook ran at all; without it the expectations inside could be skipped unnoticed.
        const auto answer = [&opened, &messages](platform::Dialog& advanced) {
            opened = true;
            advanced.InitDialog();
            EXPECT_TRUE(advanced.IsDlgItemEnabled(6112)) << "the limiting spindle speed cannot be typed";
            EXPECT_DOUBLE_EQ(std::stod(advanced.GetDlgItemText(6112)), 1200.0);
            EXPECT_FALSE(advanced.IsDlgItemEnabled(20309));
            advanced.SetDlgItemText(6112, "2500");
            advanced.PressButton(platform::IDOK);
            EXPECT_TRUE(advanced.IsEnded()) << LastReported(messages);
            return advanced.IsEnded() ? platform::IDOK : platform::IDCANCEL;
        };
        dlg.m_runAdvancedOD = answer;
        dlg.m_runAdvancedID = answer;
        dlg.InitDialog();
        // The typed speed travels in two steps: OK in the advanced dialog hands it to the
        // threading dialog, and OK there followed by WriteOperation brings it to the operation.
        dlg.PressButton(6017);
        EXPECT_TRUE(opened);
        dlg.PressButton(platform::IDOK);
        ASSERT_TRUE(dlg.IsEnded()) << LastReported(messages);
        dlg.WriteOperation(op);
        EXPECT_DOUBLE_EQ(op.GetLimitingSpindleSpeed(), 2500.0);
    }
}

// A new standards database offers the metric threads at once: M20 x 1.5
// chosen from the fine series fills pitch, depth and passes and names the
// type (the database used to be created empty).
TEST(ThreadingDialog, TheShippedMetricFineThreadIsChosenFromANewDatabase)
{
    tavotest::TempDir dir;
    tooldb::ToolDbLocation::SetFolderForTesting(dir.path().string());
    tooldb::ToolDbLocation::SetPasswordSourceForTesting([] { return std::string("Pw-1"); });
    {
        platform::ScopedRecordingMessages messages;
        messages->QueueAnswer(platform::IDYES);  // create the database
        CToolExtThread tool;
        CMachThread op;
        FillThread(op);
        CThreadingDlg dlg(&tool, nullptr, 0, 1);
        dlg.ReadOperation(op);
        // List entries count from 0, so index 1 on the first page is the second series and index 7
        // on the second page is the eighth pitch, 1.5.
        dlg.m_runStandardsSheet = [](CStdSheet& sheet) {
            sheet.InitDialog();
            // External types: the coarse series, then the fine one.
            sheet.m_page1.SetCurSel(5042, 1);
            sheet.m_page1.OnListClick();
            sheet.PressButton(CStdSheet::ID_WIZNEXT);
            // Fine pitches 0.2, 0.25, 0.35, 0.5, 0.75, 1, 1.25, 1.5, ...
            sheet.m_page2.SetCurSel(5042, 7);
            sheet.m_page2.OnListClick();
            sheet.PressButton(CStdSheet::ID_WIZNEXT);
            return sheet.GetResult();
        };
        dlg.InitDialog();
        dlg.PressButton(6806);
        EXPECT_EQ(dlg.GetDlgItemText(5981), "1.5");
        // The depth is 0.6134 times the pitch: 0.6134 x 1.5 = 0.9201. FillThread already has the
        // pitch of 1.5, so it is the depth changing from 0.92, the passes from 5 to 6 and the type
        // name that show the row was taken.
        EXPECT_EQ(dlg.GetDlgItemText(6123), "0.9201");
        EXPECT_EQ(dlg.GetDlgItemText(6147), "6");
        EXPECT_EQ(dlg.GetDlgItemText(6888), "ISO metric fine - external");
    }
    tooldb::ToolDbLocation::SetFolderForTesting(std::string());
    tooldb::ToolDbLocation::SetPasswordSourceForTesting({});
}
