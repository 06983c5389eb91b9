// The lathe hole sheets driven by control id: the values copied in and
// back only after OK, the checks when a page is left, and the work face
// against a blank that lies anywhere along Z.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "geometry/contour/Contour.h"
#include "machining/framework/defaults/CTavHoleDefaults.h"
#include "machining/framework/defaults/SaveAsDefaultRows.h"
#include "machining/holes/CMachCenterDrill.h"
#include "machining/holes/CMachCounterSink.h"
#include "machining/holes/CMachDeepDrill.h"
#include "machining/holes/CMachDrill.h"
#include "machining/holes/CMachFinishBore.h"
#include "machining/holes/CMachPeckDrill.h"
#include "machining/holes/CMachReam.h"
#include "machining/holes/ui/HoleSheets.h"
#include "platform/base/Help.h"
#include "platform/base/MessageService.h"
#include "platform/ui/Dialog.h"

#include <QLabel>
#include <QPushButton>

#include "common/WidgetPlaces.h"
#include "tools/model/rotating/CToolCenterDrill.h"
#include "tools/model/rotating/CToolCountersink.h"
#include "tools/model/rotating/CToolDrill.h"

namespace detail_holeSheetsTest {

// Builds the blank's upper half section, the first coordinate running along Z and the second being
// the radius: up the face to radius 25, back 100 along the outside, and down to the axis again.
// Blank(350.0) therefore spans Z250 to Z350. The caller owns the contour, and since the tests hand
// the sheet a raw pointer through args.blank, the returned pointer has to outlive the sheet.
std::unique_ptr<CContour> Blank(double faceZ)
{
    auto blank = std::make_unique<CContour>();
    blank->AppendLineFromPoints({faceZ, 0, 0}, {faceZ, 25, 0});
    blank->AppendLineFromPoints({faceZ, 25, 0}, {faceZ - 100, 25, 0});
    blank->AppendLineFromPoints({faceZ - 100, 25, 0}, {faceZ - 100, 0, 0});
    return blank;
}

// The tool shared by most tests here, with just its diameter and nose angle set. A test that needs
// another size changes the public member afterwards, as the Ø25 case does.
struct Drill {
    CToolDrill tool;
    Drill()
    {
        tool.dDiameter = 10.0;
        tool.dNoseAngle = 118.0;
    }
};

}  // namespace detail_holeSheetsTest

// Runs the same sheet twice on one operation, first cancelled and then accepted. Cancel has to
// come first: the second run relies on the operation being untouched, and the values written by OK
// would otherwise spoil the expectations for Cancel.
TEST(HoleSheets, DrillingValuesGoBackOnlyAfterOk)
{
    using namespace detail_holeSheetsTest;
    platform::ScopedRecordingMessages messages;
    Drill d;
    auto blank = Blank(0.0);
    HoleSheetArgs args;
    args.commandId = holecmd::kDrilling;
    args.blank = blank.get();
    CMachDrill op;
    op.SetName("D1");
    op.m_dCuttingSpeed = 80.0;
    op.m_dFeedRate = 0.1;
    op.SetSpindleSpeedLimit(2000.0);
    for (int ok = 0; ok < 2; ++ok) {
        // The last argument drives the sheet in place of a user. It builds the controls, types,
        // presses a button and hands back the sheet's result, which RunHoleSheet returns to the
        // test.
        const int result = RunHoleSheet(op, d.tool, args, nullptr, [&](CHoleSheet& sheet) {
            sheet.InitDialog();
            EXPECT_EQ(sheet.GetPageCount(), 2);
            CZezaHolePage& page = *sheet.MainPage();
            EXPECT_EQ(page.GetDlgItemText(CZezaHolePage::kNameId), "D1");
            // The operation's return Z is still kUnset at this point, and the field shows that as
            // empty text instead of a number. This holds in the second run too, because the
            // cancelled one wrote nothing.
            EXPECT_EQ(page.GetDlgItemText(6178), "");
            // The three values agree with one another, so no page check objects: hole depth 5 is
            // not more than tool tip depth 8, and return Z 10 lies above the work surface at Z0.
            page.SetDlgItemText(6186, "5");
            page.SetDlgItemText(6195, "8");
            page.SetDlgItemText(6178, "10");
            sheet.PressButton(ok != 0 ? platform::IDOK : platform::IDCANCEL);
            return sheet.GetResult();
        });
        // The loop counter doubles as the expected result, 0 after Cancel and 1 after OK.
        EXPECT_EQ(result, ok);
        EXPECT_EQ(op.m_dToolTipDepth, ok != 0 ? 8.0 : 0.0);
        EXPECT_EQ(op.m_dReturnZ, ok != 0 ? 10.0 : CMachHoleMachining::kUnset);
    }
    // Silence also covers the work face question: the blank's face is at Z0, where the operation's
    // work surface already lies, so there is nothing to ask.
    EXPECT_TRUE(messages->texts().empty());
}

// Starts from a valid peck drilling operation and spoils one field per case, so that the first
// message can be put down to that field. The sheet has to refuse OK, stay open and still be
// cancellable.
TEST(HoleSheets, PageChecksRefuseAndKeepTheSheetOpen)
{
    using namespace detail_holeSheetsTest;
    struct Case {
        int field;
        const char* text;
        const char* message;
    };
    // The texts are chosen against the operation set up below, whose work surface is Z0, hole
    // depth 4 and tool tip depth 8. Return Z 0 is not above the surface, tip depth 3 is less than
    // 4, and peck depth 9 is more than 8. Changing those depths can make a case valid and its
    // message disappear.
    const Case cases[] = {
        {5858, "", "Operation name not specified"},
        {6178, "0", "Return Z must be more than work surface Z"},
        {6195, "3", "Tool tip depth must be more than or equal to hole depth."},
        {6250, "0", "Cutting speed must be more than 0.0"},
        {6237, "9", "Peck depth must be more than 0.0 and less than or equal to tool tip depth"},
    };
    Drill d;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        platform::ScopedRecordingMessages messages;
        HoleSheetArgs args;
        args.commandId = holecmd::kPeckDrilling;
        // A fresh operation for each case, with a peck depth of 2 inside the tool tip depth of 8,
        // so the one typed text is what breaks the rules.
        CMachPeckDrill op;
        op.SetName("P1");
        op.m_dCuttingSpeed = 80.0;
        op.m_dFeedRate = 0.1;
        op.m_dHoleDepth = 4.0;
        op.m_dToolTipDepth = 8.0;
        op.m_dPeckDepth = 2.0;
        const int result = RunHoleSheet(op, d.tool, args, nullptr, [&](CHoleSheet& sheet) {
            sheet.InitDialog();
            sheet.MainPage()->SetDlgItemText(c.field, c.text);
            sheet.PressButton(platform::IDOK);
            // A refused OK must not end the sheet. The Cancel that follows is what ends it, which
            // is why the result expected below is 0.
            EXPECT_FALSE(sheet.IsEnded());
            sheet.PressButton(platform::IDCANCEL);
            return sheet.GetResult();
        });
        EXPECT_EQ(result, 0);
        // Must stop the test when nothing was reported, because front() on an empty list is
        // undefined. Just the first message is compared, so a further one would not fail the case.
        ASSERT_FALSE(messages->texts().empty());
        EXPECT_EQ(messages->texts().front(), c.message);
    }
}

// Puts the blank's face once far out at Z350 and once on the negative side at Z-20, with the
// operation's work surface half a unit below it. Answering Yes has to move the surface onto the
// face itself.
TEST(HoleSheets, WorkFaceIsFoundOnABlankBeyondZ300)
{
    using namespace detail_holeSheetsTest;
    Drill d;
    for (double face : {350.0, -20.0}) {
        SCOPED_TRACE(face);
        platform::ScopedRecordingMessages messages;
        // The answer is queued before the sheet runs, because the question comes up inside the OK
        // press and is answered from this queue.
        messages->QueueAnswer(platform::IDYES);
        auto blank = Blank(face);
        HoleSheetArgs args;
        args.commandId = holecmd::kDrilling;
        args.blank = blank.get();
        CMachDrill op;
        op.SetName("D1");
        // Gives 349.5 for the face at 350 and -20.5 for the one at -20, close to the face but not
        // on it, so the question has a reason to appear.
        op.m_dWorkSurfaceZ = face - 0.5;
        op.m_dCuttingSpeed = 80.0;
        op.m_dFeedRate = 0.1;
        const int result = RunHoleSheet(op, d.tool, args, nullptr, [&](CHoleSheet& sheet) {
            sheet.InitDialog();
            sheet.PressButton(platform::IDOK);
            return sheet.GetResult();
        });
        EXPECT_EQ(result, 1);
        ASSERT_EQ(messages->texts().size(), 1u);
        EXPECT_NE(messages->texts()[0].find("Should it be modified"), std::string::npos);
        // An exact comparison is intended: the surface takes over the face's own coordinate, so
        // 350.0 must come back without a remainder from a search or an intersection.
        EXPECT_EQ(op.m_dWorkSurfaceZ, face);
    }
}

// The work face under the stock's face: asked once per editing (No keeps
// it also when the user goes to the other tab and back, and then presses
// OK); the centre drilling sheet asks as the drilling sheets do.
TEST(HoleSheets, TheWorkSurfaceQuestionIsAskedOnceAndByCentreDrillingToo)
{
    using namespace detail_holeSheetsTest;
    // The face is at Z1 while the operations in the first two blocks keep their initial work
    // surface of Z0, one unit below it. Both blocks use this blank, so it is built outside them.
    auto blank = Blank(1.0);
    {
        platform::ScopedRecordingMessages messages;
        messages->QueueAnswer(platform::IDNO);
        Drill d;
        HoleSheetArgs args;
        args.commandId = holecmd::kPeckDrilling;
        args.blank = blank.get();
        CMachPeckDrill op;
        op.SetName("P1");
        op.m_dCuttingSpeed = 80.0;
        op.m_dFeedRate = 0.1;
        op.m_dHoleDepth = 4.0;
        op.m_dToolTipDepth = 8.0;
        op.m_dPeckDepth = 2.0;
        op.m_dRetractAfterPeck = 0.5;
        op.SetSpindleSpeedLimit(2000.0);
        const int result = RunHoleSheet(op, d.tool, args, nullptr, [&](CHoleSheet& sheet) {
            sheet.InitDialog();
            // Leaving the main page is what could raise the question again. These two round trips
            // and the move after them leave it three times, and OK is then pressed from the
            // advanced page. One recorded message in total shows that the first No was remembered.
            for (int i = 0; i < 2; ++i) {
                EXPECT_TRUE(sheet.SetActivePage(sheet.AdvancedPage()));
                EXPECT_TRUE(sheet.SetActivePage(sheet.MainPage()));
            }
            EXPECT_TRUE(sheet.SetActivePage(sheet.AdvancedPage()));
            sheet.PressButton(platform::IDOK);
            return sheet.GetResult();
        });
        EXPECT_EQ(result, 1);
        ASSERT_EQ(messages->texts().size(), 1u);
        EXPECT_NE(messages->texts()[0].find("Should it be modified"), std::string::npos);
        // No leaves the surface at its initial Z0, although the sheet itself is accepted and its
        // values are written back.
        EXPECT_EQ(op.m_dWorkSurfaceZ, 0.0);
    }
    // Both commands get the same centre drill and the same kind of operation, so the command id is
    // the one thing that differs between the two runs.
    for (int command : {holecmd::kCenterDrilling, holecmd::kCountersinking}) {
        SCOPED_TRACE(command);
        platform::ScopedRecordingMessages messages;
        messages->QueueAnswer(platform::IDYES);
        CToolCenterDrill centre;
        centre.dTipDiameter = 3.0;
        centre.dTipLength = 4.0;
        centre.dTipAngle = 118.0;
        centre.dPriChamferAngle = 60.0;
        centre.dShankDiameter = 8.0;
        HoleSheetArgs args;
        args.commandId = command;
        args.blank = blank.get();
        CMachCenterDrill op;
        op.SetName("C1");
        op.m_dCuttingSpeed = 30.0;
        op.m_dFeedRate = 0.05;
        op.m_dHoleDepth = 3.0;
        op.m_dToolTipDepth = 4.0;
        op.m_dSafeApproach = 1.0;
        op.SetSpindleSpeedLimit(2000.0);
        const int result = RunHoleSheet(op, centre, args, nullptr, [&](CHoleSheet& sheet) {
            sheet.InitDialog();
            sheet.PressButton(platform::IDOK);
            return sheet.GetResult();
        });
        EXPECT_EQ(result, 1);
        ASSERT_EQ(messages->texts().size(), 1u);
        EXPECT_EQ(op.m_dWorkSurfaceZ, 1.0);
    }
    // A countersink wider than the bar finds the face where it cuts its
    // chamfer (Ø10 on a Ø16 bar), not at its large diameter of 20.
    {
        platform::ScopedRecordingMessages messages;
        messages->QueueAnswer(platform::IDYES);
        // A bar of radius 8 with its face at Z1. The countersink's large radius of 10 misses that
        // face entirely, whereas the chamfer's radius of 5 meets it, so the diameter used for the
        // search decides whether the face is found.
        auto bar = std::make_unique<CContour>();
        bar->AppendLineFromPoints({1, 0, 0}, {1, 8, 0});
        bar->AppendLineFromPoints({1, 8, 0}, {-60, 8, 0});
        bar->AppendLineFromPoints({-60, 8, 0}, {-60, 0, 0});
        CToolCountersink sink;
        sink.dLargeDiameter = 20.0;
        sink.dSmallDiameter = 4.0;
        sink.dNoseAngle = 90.0;
        sink.dLength = 20.0;
        HoleSheetArgs args;
        args.commandId = holecmd::kCountersinking;
        args.blank = bar.get();
        CMachCounterSink op;
        op.SetName("S1");
        op.m_dCuttingSpeed = 30.0;
        op.m_dFeedRate = 0.05;
        // For a countersink this member carries the chamfer diameter, here the Ø10 that lies
        // within the bar, and not a depth.
        op.m_dHoleDepth = 10.0;
        op.m_dToolTipDepth = 5.0;
        op.m_dSafeApproach = 1.0;
        op.SetSpindleSpeedLimit(2000.0);
        const int result = RunHoleSheet(op, sink, args, nullptr, [&](CHoleSheet& sheet) {
            sheet.InitDialog();
            sheet.PressButton(platform::IDOK);
            return sheet.GetResult();
        });
        EXPECT_EQ(result, 1);
        ASSERT_EQ(messages->texts().size(), 1u) << messages->texts().front();
        EXPECT_EQ(op.m_dWorkSurfaceZ, 1.0);
    }
}

// Checks what the constructor alone sets up from the command id: the number of pages, the window
// title and the peck fields flag. No operation is read and InitDialog is not called.
TEST(HoleSheets, BoringSheetShowsItsBorePagesAndPeckSheetShowsBothPeckFields)
{
    using namespace detail_holeSheetsTest;
    Drill d;
    HoleSheetArgs args;
    args.commandId = holecmd::kBoring;
    CHoleSheet bore(holecmd::kBoring, &d.tool, args);
    EXPECT_EQ(bore.GetPageCount(), 2);
    EXPECT_EQ(bore.windowTitle().toStdString(), "Bore");
    // The argument block is reused, so its command has to be changed along with the one passed to
    // the constructor.
    args.commandId = holecmd::kPeckDrilling;
    CHoleSheet peck(holecmd::kPeckDrilling, &d.tool, args);
    EXPECT_EQ(peck.AdvancedPage()->m_bPeckFields, 1);
    EXPECT_EQ(peck.windowTitle().toStdString(), "Peck drill");
}

// Presses the button that saves the defaults twice, refusing the confirmation the first time and
// accepting it the second. The defaults may change in the second case alone, and the operation in
// neither.
TEST(HoleSheets, SaveAsDefaultStoresOnlyAfterTheConfirmation)
{
    using namespace detail_holeSheetsTest;
    platform::ScopedRecordingMessages messages;
    Drill d;
    for (int confirm = 0; confirm < 2; ++confirm) {
        CTavPeckDrillDefaults defaults;
        // The initial value is read instead of assumed, so the refused pass still holds if the
        // built-in default changes.
        const double before = defaults.m_dSafeApproach;
        HoleSheetArgs args;
        args.commandId = holecmd::kPeckDrilling;
        args.defaults = &defaults;
        CHoleSheet sheet(holecmd::kPeckDrilling, &d.tool, args);
        CMachPeckDrill op;
        // The sheet is driven directly here, without RunHoleSheet, so the operation has to be read
        // into the pages by hand before InitDialog shows them.
        sheet.ReadOperation(op);
        sheet.InitDialog();
        sheet.MainPage()->SetDlgItemText(6165, "4.5");
        sheet.MainPage()->SetDlgItemText(6083, "1");
        sheet.AdvancedPage()->m_dRetractAfterPeck = 0.7;
        sheet.AdvancedPage()->m_dPeckReduction = 0.25;
        int rows = 0;
        // Takes the place of showing the confirmation, and has to be set before the button is
        // pressed. The cast to a reference throws if the sheet passes a different dialog, so it
        // checks the dialog's type as well.
        sheet.runConfirmation = [&](platform::Dialog& dialog) {
            rows = static_cast<int>(dynamic_cast<SaveAsDefaultRows&>(dialog).GetRows().size());
            return confirm != 0 ? platform::IDOK : platform::IDCANCEL;
        };
        sheet.PressButton(6389);
        // Proves that the confirmation was reached and had something to show. Without it, the
        // refused pass would also succeed if the button did nothing.
        EXPECT_GT(rows, 0);
        EXPECT_EQ(defaults.m_dSafeApproach, confirm != 0 ? 4.5 : before);
        EXPECT_EQ(defaults.m_dRetractAfterPeck, confirm != 0 ? 0.7 : defaults.m_dRetractAfterPeck);
        // The operation itself is not changed.
        EXPECT_EQ(op.m_dSafeApproach, 0.0);
    }
}

// Drilling keeps its safe approach, tool approach and cycle choice as the
// other kinds do; it moves no dwell, so none is offered or kept.
TEST(HoleSheets, DrillingSavesItsDefaultsWithoutADwell)
{
    using namespace detail_holeSheetsTest;
    platform::ScopedRecordingMessages messages;
    Drill d;
    for (int confirm = 0; confirm < 2; ++confirm) {
        CTavDrillDefaults drillDefaults;
        drillDefaults.m_dSafeApproach = 2.0;
        // Starts the dwell at a value other than zero so that its removal can be seen: a confirmed
        // save must bring it down to 0, while a refused one leaves the 3.
        drillDefaults.m_dDwell = 3.0;
        HoleSheetArgs args;
        args.commandId = holecmd::kDrilling;
        args.defaults = &drillDefaults;
        CHoleSheet drilling(holecmd::kDrilling, &d.tool, args);
        drilling.InitDialog();
        drilling.MainPage()->SetDlgItemText(6165, "9");
        // These two choices are set in the page's members instead of through its controls, and the
        // save has to pick them up from there.
        drilling.AdvancedPage()->m_nApproachMode = 1;
        drilling.AdvancedPage()->m_bNoCycle = 1;
        std::vector<std::string> rows;
        drilling.runConfirmation = [&](platform::Dialog& dialog) {
            rows = dynamic_cast<SaveAsDefaultRows&>(dialog).GetRows();
            return confirm != 0 ? platform::IDOK : platform::IDCANCEL;
        };
        drilling.PressButton(6389);
        std::vector<std::string> labels;
        // GetRows returns one flat list in which a label and its value alternate, so the even
        // positions are the labels. Three settings give six strings, with labels at 0, 2 and 4.
        for (std::size_t i = 0; i < rows.size(); i += 2) labels.push_back(rows[i]);
        EXPECT_EQ(labels, (std::vector<std::string>{"Safe approach distance", "Tool approach to operation",
                                                    "Do not output as cycle"}));
        EXPECT_EQ(drillDefaults.m_dSafeApproach, confirm != 0 ? 9.0 : 2.0);
        EXPECT_EQ(drillDefaults.m_nApproach, confirm != 0 ? 1 : 0);
        EXPECT_EQ(drillDefaults.m_nDoNotOutputAsCycle, confirm != 0 ? 1 : 0);
        EXPECT_EQ(drillDefaults.m_dDwell, confirm != 0 ? 0.0 : 3.0);
    }
}

// The confirmation's rows in each kind's order: deep drilling names each
// dwell's mode before its value; the one-dwell kinds carry "( mode )" in the
// label, countersinking does not.
TEST(HoleSheets, SaveAsDefaultRowsNameTheDwellModes)
{
    using namespace detail_holeSheetsTest;
    platform::ScopedRecordingMessages messages;
    Drill d;
    CTavPeckDrillDefaults peck;
    CTavDeepDrillDefaults deep;
    CTavCounterSinkDefaults sink;
    // The defaults are held through their common base pointer, so one loop can serve three
    // classes. Labels are compared in order and repeats count: deep drilling lists the same text
    // twice in a row, once for the mode and once for the value.
    const struct {
        int command;
        CTavDefaults* defaults;
        std::vector<std::string> labels;
        std::string dwellMode;
    } kinds[] = {
        {holecmd::kPeckDrilling, &peck,
         {"Safe approach distance", "Dwell at hole bottom", "Dwell at hole bottom ( mode )",
          "Tool approach to operation", "Retract distance at each cut", "Reduce peck depth after each peck by",
          "Do not output as cycle"},
         "seconds"},
        {holecmd::kDeepDrilling, &deep,
         {"Safe approach distance", "Dwell at hole start", "Dwell at hole start", "Dwell at hole bottom",
          "Dwell at hole bottom", "Tool approach to operation", "Reduce peck depth after each peck by",
          "Do not output as cycle"},
         "seconds ( mode )"},
        {holecmd::kCountersinking, &sink,
         {"Safe approach distance", "Dwell at hole bottom", "Dwell at hole bottom", "Tool approach to operation",
          "Do not output as cycle"},
         "seconds"},
    };
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.command);
        HoleSheetArgs args;
        args.commandId = k.command;
        args.defaults = k.defaults;
        CHoleSheet sheet(k.command, &d.tool, args);
        sheet.InitDialog();
        std::vector<std::string> rows;
        sheet.runConfirmation = [&](platform::Dialog& dialog) {
            rows = dynamic_cast<SaveAsDefaultRows&>(dialog).GetRows();
            // Refusing is enough, since the rows are complete by the time the confirmation runs,
            // and it leaves the defaults as they were.
            return platform::IDCANCEL;
        };
        sheet.PressButton(6389);
        std::vector<std::string> labels;
        for (std::size_t i = 0; i < rows.size(); i += 2) labels.push_back(rows[i]);
        EXPECT_EQ(labels, k.labels);
        // The bottom dwell's mode row: its unit text.
        const std::size_t modeRow = k.command == holecmd::kDeepDrilling ? 3 : 2;
        // A row number counts pairs, so its value sits at twice the number plus one: string 7 for
        // row 3 of deep drilling and string 5 for row 2 of the others. The size is checked first
        // because indexing past the end is undefined.
        ASSERT_GT(rows.size(), 2 * modeRow + 1);
        EXPECT_EQ(rows[2 * modeRow + 1], k.dwellMode);
    }
}

// Each kind's own values (those only some kinds have) land in the fields of
// its pages and go back into the same members, none into another's.
TEST(HoleSheets, EachKindsOwnValuesGoIntoItsPagesAndBack)
{
    using namespace detail_holeSheetsTest;
    // The blocks below use ReadOperation and WriteOperation on the page members alone, with no
    // controls created. Page values are changed between the two calls, so a member that is read
    // but not written back shows up.
    Drill d;
    HoleSheetArgs args;
    {
        args.commandId = holecmd::kFinishBoring;
        CMachFinishBore op;
        op.m_dBoreDiameter = 21.0;
        op.m_dRadialShift = 0.2;
        op.m_dLateralShift = 0.7;
        op.m_dDwellAtBottom = 1.5;
        op.m_nDwellUnit = 1;
        CHoleSheet sheet(args.commandId, &d.tool, args);
        sheet.ReadOperation(op);
        CZezaHolePage& p = *sheet.MainPage();
        EXPECT_EQ(p.m_dBoreDiameter, 21.0);
        EXPECT_EQ(p.m_dRadialShift, 0.2);
        EXPECT_EQ(p.m_dDwell, 1.5);
        EXPECT_EQ(p.m_nDwellUnit, 1);
        p.m_dBoreDiameter = 22.0;
        p.m_dRadialShift = 0.3;
        p.m_dDwell = 2.5;
        sheet.WriteOperation(op);
        EXPECT_EQ(op.m_dBoreDiameter, 22.0);
        EXPECT_EQ(op.m_dRadialShift, 0.3);
        EXPECT_EQ(op.m_dDwellAtBottom, 2.5);
        EXPECT_EQ(op.m_dLateralShift, 0.7) << "the sheet has no field for it";
    }
    {
        args.commandId = holecmd::kDeepDrilling;
        CMachDeepDrill op;
        op.m_dToolTipDepth = 30.0;
        op.m_dPeckDepth = 5.0;
        op.m_dPeckReduction = 0.4;
        op.m_dDwellAtStart = 0.6;
        op.m_nDwellAtStartUnit = 1;
        CHoleSheet sheet(args.commandId, &d.tool, args);
        sheet.ReadOperation(op);
        CZezaHolePage& p = *sheet.MainPage();
        CZezaAdvanceHolePage& a = *sheet.AdvancedPage();
        EXPECT_EQ(p.m_dToolTipDepth, 30.0);
        EXPECT_EQ(p.m_dPeckDepth, 5.0);
        EXPECT_EQ(p.m_dDwellAtStart, 0.6);
        EXPECT_EQ(p.m_nDwellAtStartUnit, 1);
        EXPECT_EQ(a.m_dPeckReduction, 0.4);
        p.m_dToolTipDepth = 31.0;
        p.m_dPeckDepth = 6.0;
        p.m_dDwellAtStart = 0.8;
        a.m_dPeckReduction = 0.5;
        // Sets the neighbouring retract distance to a value far from the rest, so a mix-up on
        // writing would show: the peck reduction must come back as 0.5 and not as 9.
        a.m_dRetractAfterPeck = 9.0;
        sheet.WriteOperation(op);
        EXPECT_EQ(op.m_dToolTipDepth, 31.0);
        EXPECT_EQ(op.m_dPeckDepth, 6.0);
        EXPECT_EQ(op.m_dDwellAtStart, 0.8);
        EXPECT_EQ(op.m_dPeckReduction, 0.5);
    }
    {
        args.commandId = holecmd::kPeckDrilling;
        CMachPeckDrill op;
        op.m_dRetractAfterPeck = 0.9;
        CHoleSheet sheet(args.commandId, &d.tool, args);
        sheet.ReadOperation(op);
        EXPECT_EQ(sheet.AdvancedPage()->m_dRetractAfterPeck, 0.9);
        sheet.AdvancedPage()->m_dRetractAfterPeck = 1.1;
        sheet.WriteOperation(op);
        EXPECT_EQ(op.m_dRetractAfterPeck, 1.1);
    }
    {
        args.commandId = holecmd::kReaming;
        CMachReam op;
        op.m_dRetractFeedRate = 0.05;
        CHoleSheet sheet(args.commandId, &d.tool, args);
        sheet.ReadOperation(op);
        // The retract feed rate belongs to the main page, unlike the retract distance of peck
        // drilling above, which is on the advanced one.
        EXPECT_EQ(sheet.MainPage()->m_dRetractFeedRate, 0.05);
        sheet.MainPage()->m_dRetractFeedRate = 0.07;
        sheet.WriteOperation(op);
        EXPECT_EQ(op.m_dRetractFeedRate, 0.07);
    }
}

// A drill on the turning axis wider than the part's bore: OK asks, naming
// where it cuts in; No keeps the sheet open on the values typed (the tool
// tip depth to change focused), Yes closes it and the values go into the
// operation. A sheet given no part asks nothing.
TEST(HoleSheets, ADrillThatCutsIntoThePartIsAskedAboutAndNoKeepsTheValues)
{
    using namespace detail_holeSheetsTest;
    // Ø30 bored 20 deep from the face at Z0, then Ø24 through.
    CContour part;
    // The second coordinate is a radius, so 12 and 15 stand for the Ø24 and Ø30 bores. The step
    // between them is at Z-20, and the profile then runs up the face to the outside at radius 30.
    part.AppendLineFromPoints({-45, 12, 0}, {-20, 12, 0});
    part.AppendLineFromPoints({-20, 12, 0}, {-20, 15, 0});
    part.AppendLineFromPoints({-20, 15, 0}, {0, 15, 0});
    part.AppendLineFromPoints({0, 15, 0}, {0, 30, 0});
    part.AppendLineFromPoints({0, 30, 0}, {-45, 30, 0});
    Drill d;
    // Chosen to lie between the two bores: a radius of 12.5 passes through the 15 but not the 12,
    // so the drill first touches the part at the step, Z-20.
    d.tool.dDiameter = 25.0;
    auto blank = Blank(0.0);
    const CContour* const givens[] = {&part, nullptr};
    for (const CContour* given : givens) {
        SCOPED_TRACE(given != nullptr ? "with the part" : "without a part");
        platform::ScopedRecordingMessages messages;
        // The answers are used in this order, No for the first OK and Yes for the second. In the
        // pass without a part they stay unused.
        messages->QueueAnswer(platform::IDNO);
        messages->QueueAnswer(platform::IDYES);
        HoleSheetArgs args;
        args.commandId = holecmd::kDrilling;
        args.blank = blank.get();
        args.part = given;
        CMachDrill op;
        op.SetName("D1");
        op.m_dCuttingSpeed = 80.0;
        op.m_dFeedRate = 0.1;
        const int result = RunHoleSheet(op, d.tool, args, nullptr, [&](CHoleSheet& sheet) {
            sheet.InitDialog();
            CZezaHolePage& page = *sheet.MainPage();
            page.SetDlgItemText(6186, "40");
            // Takes the tip to Z-48, well past the step at Z-20, so the drill does reach the
            // narrower bore.
            page.SetDlgItemText(CZezaHolePage::kToolTipId, "48");
            sheet.PressButton(platform::IDOK);
            // With a part, the first OK was answered No and has to be pressed again. Without one,
            // that first press has already closed the sheet.
            if (given != nullptr) {
                EXPECT_FALSE(sheet.IsEnded());
                EXPECT_EQ(page.GetDlgItemText(6186), "40");
                EXPECT_EQ(page.GetDlgItemText(CZezaHolePage::kToolTipId), "48");
                EXPECT_EQ(op.m_dToolTipDepth, 0.0) << "the operation changed before OK";
                sheet.PressButton(platform::IDOK);
            }
            return sheet.GetResult();
        });
        EXPECT_EQ(result, 1);
        EXPECT_EQ(op.m_dToolTipDepth, 48.0);
        if (given == nullptr) {
            EXPECT_TRUE(messages->texts().empty());
            continue;
        }
        // One question for each press of OK: a No here is not remembered, unlike the answer to the
        // work surface question.
        ASSERT_EQ(messages->texts().size(), 2u);
        const std::string asked = messages->texts().front();
        // The text has to give diameters, not the contour's radii, so the bore at radius 12 must
        // read 24.000. Numbers are expected with three decimals.
        for (const char* said : {"operation D1", "at Z-20.000", "diameter 25.000", "bore is diameter 24.000"})
            EXPECT_NE(asked.find(said), std::string::npos) << said << " in " << asked;
        // The mask keeps just the button set of the message type, so an icon or default button
        // flag does not affect the comparison.
        EXPECT_EQ(messages->shown().front().type & platform::MB_TYPEMASK, platform::MB_YESNO);
    }
}

// Each sheet has a Help button beside OK and Cancel; it opens what F1 opens,
// the topic of the page in front (the counterbore one its own).
TEST(HoleSheets, TheHelpButtonOpensTheActivePagesTopic)
{
    using namespace detail_holeSheetsTest;
    platform::ScopedRecordingMessages messages;
    platform::RecordingHelpService help;
    // The service is global and holds a pointer to the local recorder, so it has to be taken out
    // again before this function ends.
    platform::SetHelpService(&help);
    Drill d;
    // The topic numbers are offsets: the context recorded for drilling is kDialogHelpBase + 3153.
    const std::pair<int, unsigned> cases[] = {{holecmd::kDrilling, 3153},    {holecmd::kPeckDrilling, 3159},
                                              {holecmd::kDeepDrilling, 3243}, {holecmd::kCounterboring, 3260},
                                              {holecmd::kFinishBoring, 3152}, {holecmd::kReaming, 3151},
                                              {holecmd::kTapping, 3147}};
    for (const auto& [command, page] : cases) {
        SCOPED_TRACE(command);
        HoleSheetArgs args;
        args.commandId = command;
        CHoleSheet sheet(command, &d.tool, args);
        sheet.InitDialog();
        auto* button = sheet.Item<QPushButton>(platform::IDHELP);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text().toStdString(), "&Help");
        // Drops whatever was recorded earlier, so the comparison below requires exactly one topic
        // from this click.
        help.clear();
        button->click();
        EXPECT_EQ(help.contexts(), (std::vector<unsigned>{platform::kDialogHelpBase + page}));
    }
    // Has to come before the recorder is destroyed, or later help requests would go through a
    // dangling pointer.
    platform::SetHelpService(nullptr);
}

// "Return to Z [..] after this operation" reads as one line on the lathe
// pages and on the boring sheet's bore page.
TEST(HoleSheets, ReturnZReadsAsOneLine)
{
    using namespace detail_holeSheetsTest;
    platform::ScopedRecordingMessages messages;
    Drill d;
    for (int command : {holecmd::kDrilling, holecmd::kTapping, holecmd::kBoring}) {
        SCOPED_TRACE(command);
        HoleSheetArgs args;
        args.commandId = command;
        CHoleSheet sheet(command, &d.tool, args);
        sheet.InitDialog();
        // The sheet has to be shown and laid out first. Until then isVisible() is false for its
        // labels, and their positions mean nothing.
        tavotest::ShowLaidOut(sheet);
        QLabel* before = nullptr;
        // findChildren searches the whole sheet, including pages that are not in front, so the
        // visibility test is what limits the match to the page shown.
        for (QLabel* label : sheet.findChildren<QLabel*>())
            if (label->isVisible() && label->text().startsWith("Return to"))
                before = label;
        QLabel* after = tavotest::VisibleLabel(sheet, "after this operation");
        // Both labels are dereferenced below, so a missing one has to end the test here.
        ASSERT_NE(before, nullptr);
        ASSERT_NE(after, nullptr);
        EXPECT_TRUE(tavotest::StandsRightOf(*after, *before, sheet));
    }
}
