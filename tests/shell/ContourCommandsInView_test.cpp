// The contour commands in the main view: the operations' part contour
// number across Delete part and its Undo, what the commands keep in the
// view, and Pick coordinate with the 'Selected points' dialog and the sheet
// that waits for the points.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <memory>
#include <vector>

#include "commands/PickedPoints.h"
#include "commands/ContourCommands.h"
#include "commands/UndercutDefinition.h"
#include "commands/ui/CSelectedPointsDlg.h"
#include "geometry/contour/Contour.h"
#include "job/CJob.h"
#include "machining/framework/operations/CMachiningData.h"
#include "machining/framework/setup/CWorkSetUp.h"
#include "machining/framework/ui/CMachLocationSheet.h"
#include "machining/framework/ui/CStandardBlankDlg.h"
#include "platform/base/MessageService.h"
#include "platform/ui/CommandWindows.h"
#include "shell/CMainFrame.h"
#include "shell/CTAVODoc.h"
#include "shell/CTAVOView.h"
#include "commands/ui/GeometryCommandIds.h"
#include "platform/ui/CommandIds.h"
#include "commands/ui/PickCoordinateUi.h"
#include "shell/ViewCommandContext.h"
#include "shell/ShellTestFolders.h"

namespace contour_command_glue_test {

// Sends contour command ids to a real main view on a real document and checks what they leave in
// the job, the view's public fields and the frame's command states. The fixture joins view and
// document; PartOperation is the least operation that can carry a part contour number. Questions
// are answered from the recorded messages, which must be queued before the command, and dialogs
// through a global runner that a test sets before the command and clears after it. The picking
// test also has to process Qt events before it looks at the results.
class PartOperation : public CMachiningData {
public:
    int GetKind() const override { return KIND_OPERATION; }
    int GetOperationType() const override { return 20134; }
};

class ContourGlueTest : public ::testing::Test {
protected:
    // The commands work on the view's document, so the two are joined before a test body runs.
    // Layers are reset only when the drawing has no current layer; a drawing that already has one
    // keeps what it holds.
    ContourGlueTest()
    {
        view.SetDocument(&doc);
        if (doc.Job().Drawing().GetCurrentLayer() == nullptr)
            doc.Job().Drawing().ResetLayers();
    }
    // The body runs before the members are destroyed, so view and document are both still alive
    // when they are parted.
    ~ContourGlueTest() override { view.SetDocument(nullptr); }

    // Members are built in this order and destroyed in reverse: the folders and the message
    // recorder are in place before the document and the view start, and outlast them.
    ShellTestFolders folders;
    platform::ScopedRecordingMessages messages;
    CTAVODoc doc;
    CTAVOView view;
};

TEST_F(ContourGlueTest, DeletePartClearsTheOperationsNumberUndoGivesItBackRedoClearsIt)
{
    auto part = std::make_unique<CContour>();
    part->AddLine(CLineRecord{{0, 10, 0}, {-20, 10, 0}}, 0, 1, 0);
    // Layer and number make this contour the part the operation refers to: 42 here must equal the
    // operation's m_nPickedContourId below.
    part->SetLayerId(CEntityList::LAYER_PART);
    part->SetId(42);
    // The drawing now owns the contour. The raw pointer stays usable after Delete part because
    // deleting marks the entity and keeps it, which is also what lets Undo bring it back.
    CTavEntity* contour = doc.Job().Drawing().Append(std::move(part));
    doc.Job().Operations().InsertOperation(std::make_unique<PartOperation>(), 9999);
    // Ownership went to the operation list, so the operation is fetched again from the end of the
    // sequence, where position 9999 put it.
    auto* operation = dynamic_cast<CMachiningData*>(doc.Job().Operations().GetSequence().back().get());
    ASSERT_NE(nullptr, operation);
    operation->m_nPickedContourId = 42;

    // Delete part asks for confirmation inside OnCommand, so Yes has to be waiting before the
    // call.
    messages->QueueAnswer(platform::IDYES);
    view.OnCommand(cmd::kDeletePart);
    EXPECT_TRUE(contour->IsDeleted());
    EXPECT_EQ(0, operation->m_nPickedContourId);

    view.OnCommand(cmd::kUndo);
    EXPECT_FALSE(contour->IsDeleted());
    EXPECT_EQ(42, operation->m_nPickedContourId);

    // Redo must clear the number a second time and the last Undo must restore it again, so 42 has
    // to survive more than one trip through the undo steps.
    view.OnCommand(cmd::kRedo);
    EXPECT_TRUE(contour->IsDeleted());
    EXPECT_EQ(0, operation->m_nPickedContourId);
    view.OnCommand(cmd::kUndo);
    EXPECT_EQ(42, operation->m_nPickedContourId);
}

TEST_F(ContourGlueTest, DeleteUndercutIsOfferedOnlyWhileThePartHoldsAnUndercut)
{
    // Six points give five lines. At y = 10 the contour drops to 5 between x = -20 and x = -30, so
    // the recess is already in the shape before any undercut is defined; Delete undercut must
    // depend on the definition and not on the geometry.
    auto part = std::make_unique<CContour>();
    const std::vector<rxyzcoord_record> points{
        {0, 10, 0}, {-20, 10, 0}, {-20, 5, 0}, {-30, 5, 0}, {-30, 10, 0}, {-40, 10, 0}};
    for (size_t i = 0; i + 1 < points.size(); ++i)
        part->AddLine(CLineRecord{points[i], points[i + 1]}, 0, 1, 0);
    part->SetLayerId(CEntityList::LAYER_PART);
    part->SetId(700);
    doc.Job().Drawing().Append(std::move(part));
    CMainFrame frame;
    frame.SetDocument(&doc);
    EXPECT_TRUE(frame.QueryCommandUI(cmd::kDeletePart).IsEnabled());
    EXPECT_FALSE(frame.QueryCommandUI(cmd::kDeleteUndercut).IsEnabled());

    // 700 is the contour's number, and the two points are the corners where the recess leaves y =
    // 10 and comes back to it.
    ASSERT_EQ(1, undercutdefinition::CreateUndercut(doc.Job().Drawing(), 700, {-20, 10, 0},
                                                    {-30, 10, 0}, nullptr));
    EXPECT_TRUE(frame.QueryCommandUI(cmd::kDeleteUndercut).IsEnabled());
    // An undercut is no groove: Delete groove stays off.
    EXPECT_FALSE(frame.QueryCommandUI(cmd::kDeleteGroove).IsEnabled());
    // Undo is called on the drawing itself, without the view, so the command state must follow
    // from what the drawing holds at the time of the query.
    doc.Job().Drawing().Undo(nullptr);
    EXPECT_FALSE(frame.QueryCommandUI(cmd::kDeleteUndercut).IsEnabled());
}

TEST_F(ContourGlueTest, DefinePartAndBlankAndTheFitsKeepTheirStateInTheView)
{
    // Define part: the next chain becomes the part, and a right click does
    // not repeat the command.
    view.OnCommand(cmd::kDefinePart);
    // Define part does not stay current under its own id: it runs as the automatic contour
    // command, and m_nContourTarget carries what the chain is to become.
    EXPECT_EQ(cmd::kAutoContour, view.m_nCurrentCommand);
    EXPECT_EQ(contourcommands::TARGET_PART, view.m_nContourTarget);
    EXPECT_EQ(-1, view.m_nLastCommand);
    view.OnDone();

    // A fit forgets the key typed for an earlier one.
    view.m_nFitSourceKey = 'C';
    view.OnCommand(cmd::kNurbsFit);
    EXPECT_EQ(cmd::kNurbsFit, view.m_nCurrentCommand);
    EXPECT_EQ(0, view.m_nFitSourceKey);
    view.OnDone();

    // Define blank: the 'Standard blank' dialog on the work set-up's values;
    // OK makes the blank the job's standard blank.
    doc.Job().WorkSetUp().m_dBlankDiameter = 40.0;
    doc.Job().WorkSetUp().m_dBlankLength = 100.0;
    // Counted inside the runner, to show that the command opened the dialog exactly once. The
    // runner holds a reference to this local, so it must be removed before the test returns.
    int dialogs = 0;
    commandwindows::SetDialogRunner([&dialogs](QWidget& widget) {
        auto* dialog = dynamic_cast<CStandardBlankDlg*>(&widget);
        // A window of another type is cancelled and not counted, so the check on the count fails
        // and the test does not wait for input.
        if (dialog == nullptr)
            return int(platform::IDCANCEL);
        ++dialogs;
        // The runner stands in for running the dialog, so it has to initialise the dialog itself
        // before it can press OK.
        dialog->InitDialog();
        dialog->PressButton(platform::IDOK);
        return dialog->GetResult();
    });
    // Starting from no blank, BLANK_STANDARD afterwards can only come from the command.
    doc.Job().SetBlankKind(CJob::BLANK_NONE);
    view.OnCommand(cmd::kDefineBlank);
    commandwindows::SetDialogRunner(nullptr);
    EXPECT_EQ(1, dialogs);
    EXPECT_EQ(CJob::BLANK_STANDARD, doc.Job().BlankKind());
    EXPECT_EQ(1, doc.Job().Drawing().CountContours(CEntityList::LAYER_BLANK));
    EXPECT_TRUE(messages->shown().empty());
}

// Define blank and Delete blank change the job besides its drawing (the
// set-up's blank values and mark, the blank kind the NC program's tool list
// keeps): one Undo takes all of a step back, one Redo makes it again.
TEST_F(ContourGlueTest, BlankStepsTakeTheSetUpAndTheBlankKindThroughUndoAndRedo)
{
    CWorkSetUp& setUp = doc.Job().WorkSetUp();
    setUp.m_dBlankDiameter = 40.0;
    setUp.m_dBlankLength = 100.0;
    setUp.m_dBlankFaceZ = 0.0;
    setUp.m_nStandardBlankState = 0;
    doc.Job().SetBlankKind(CJob::BLANK_NONE);
    commandwindows::SetDialogRunner([](QWidget& widget) {
        auto* dialog = dynamic_cast<CStandardBlankDlg*>(&widget);
        if (dialog == nullptr)
            return int(platform::IDCANCEL);
        dialog->m_dDiameter = 60.0;  // typed over the proposed 40
        dialog->InitDialog();
        dialog->PressButton(platform::IDOK);
        return dialog->GetResult();
    });
    view.OnCommand(cmd::kDefineBlank);
    commandwindows::SetDialogRunner(nullptr);
    ASSERT_EQ(60.0, setUp.m_dBlankDiameter);
    messages->QueueAnswer(platform::IDYES);
    view.OnCommand(cmd::kDeleteBlank);
    CEntityList& drawing = doc.Job().Drawing();
    // One row is the whole state a blank step may change: the drawing, two set-up values and the
    // job's blank kind. Checking them together catches a step that restores just some of them.
    struct Expected {
        int blanks;
        double diameter;
        int state;
        int kind;
    };
    const auto expect = [&](const Expected& e, const char* after) {
        EXPECT_EQ(e.blanks, drawing.CountContours(CEntityList::LAYER_BLANK)) << after;
        EXPECT_EQ(e.diameter, setUp.m_dBlankDiameter) << after;
        EXPECT_EQ(e.state, setUp.m_nStandardBlankState) << after;
        EXPECT_EQ(e.kind, doc.Job().BlankKind()) << after;
    };
    // Define blank goes from none to defined (diameter 40 to 60), Delete blank from defined to
    // deleted. Deleting leaves the diameter at 60 and sets the state to 1, so deleted and none
    // differ although neither has a blank contour.
    const Expected deleted{0, 60.0, 1, CJob::BLANK_NONE};
    const Expected defined{1, 60.0, 0, CJob::BLANK_STANDARD};
    const Expected none{0, 40.0, 0, CJob::BLANK_NONE};
    expect(deleted, "Delete blank");
    view.OnCommand(cmd::kUndo);
    expect(defined, "Undo of Delete blank");
    view.OnCommand(cmd::kUndo);
    expect(none, "Undo of Define blank");
    view.OnCommand(cmd::kRedo);
    expect(defined, "Redo of Define blank");
    view.OnCommand(cmd::kRedo);
    expect(deleted, "Redo of Delete blank");
}

TEST_F(ContourGlueTest, PickedPointsGoToTheDialogAndTheWaitingSheetResumesWithThem)
{
    auto sheet = std::make_unique<CMachLocationSheet>(doc.Job().WorkSetUp());
    // Kept only to compare identity later: ownership moves into AwaitPoints and comes back through
    // the callback.
    CMachLocationSheet* waiting = sheet.get();
    std::vector<rxyzcoord_record> resumedWith;
    std::unique_ptr<CMachLocationSheet> resumed;
    pickcoordinateui::AwaitPoints(
        view.Context(), std::move(sheet),
        [&](std::unique_ptr<CMachLocationSheet> again, const std::vector<rxyzcoord_record>& points) {
            resumed = std::move(again);
            resumedWith = points;
        });
    // The command and its dialog are looked for only after the pending events have run.
    QCoreApplication::processEvents();
    ASSERT_EQ(cmd::kPickCoordinate, view.m_nCurrentCommand);
    CSelectedPointsDlg* dialog = pickcoordinateui::RunningDialog(view.Context());
    ASSERT_NE(nullptr, dialog);
    EXPECT_TRUE(dialog->isVisible());

    view.DispatchPickedPoint({12.5, 3.25, 0.0}, nullptr, 1);
    view.DispatchPickedPoint({-4.0, 8.0, 0.0}, nullptr, 1);
    EXPECT_EQ(cmd::kPickCoordinate, view.m_nCurrentCommand);
    EXPECT_EQ(2, pickcoordinateui::RunningPointList(view.Context())->GetCount());
    ASSERT_EQ(2, dialog->GetCount(CSelectedPointsDlg::IDC_POINTS));
    // Row 0, column 0 is the x of the first point, shown with three decimals: 12.5 becomes
    // "12.500".
    EXPECT_EQ("12.500", dialog->GetItemText(CSelectedPointsDlg::IDC_POINTS, 0, 0));

    // OK of the dialog ends the command; the sheet then runs again.
    ASSERT_TRUE(dialog->PressButton(platform::IDOK));
    EXPECT_EQ(-1, view.m_nCurrentCommand);
    // The waiting sheet is handed back through the event loop, so the callback's results are read
    // after this call.
    QCoreApplication::processEvents();
    EXPECT_EQ(waiting, resumed.get());
    ASSERT_EQ(2u, resumedWith.size());
    EXPECT_DOUBLE_EQ(-4.0, resumedWith[1].x);
}

}  // namespace contour_command_glue_test
