// The single-motion commands with a host that answers the dialogs itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

#include <QListWidget>

#include "geometry/drawing/CEntityList.h"
#include "machining/framework/operations/COperationList.h"
#include "machining/framework/setup/CWorkSetUp.h"
#include "machining/motions/CSMCircularMotion.h"
#include "machining/motions/CSMFeedMotion.h"
#include "machining/motions/CSMRapidMotion.h"
#include "machining/motions/CSMSpindleSpeed.h"
#include "machining/motions/CSMToolOffSetNum.h"
#include "machining/motions/CSubProgramHoles.h"
#include "machining/motions/CSubProgramMotions.h"
#include "machining/motions/ui/CDefineSubProgramDlg.h"
#include "machining/motions/ui/CSubProgramDlg.h"
#include "geometry/entities/CTavPoint.h"
#include "machining/motions/ui/CSingleMotionCommands.h"
#include "machining/motions/ui/CSubprogramMotionsDlg.h"
#include "platform/base/MessageService.h"
#include "platform/ui/Dialog.h"
#include "tools/model/CToolData.h"

namespace detail_MotionCommands_test {

// Takes the place of the application around the commands: dialogs are answered in code, and what a
// command asks for (prompt, input mode, posted command) lands in public fields that the tests read
// back.
class Host : public CMotionCommandHost {
public:
    COperationList& Operations() override { return operations; }
    CWorkSetUp& WorkSetUp() override { return setUp; }
    CEntityList* Drawing() override { return &drawing; }
    double PickAperture() const override { return 1.0; }
    int Units() const override { return 0; }
    MiscFunctionChoices MiscFunctions() const override { return {}; }
    std::vector<int> WorkCoordNumbers() const override { return {54, 55}; }
    CToolData* SelectTool(CToolData*) override { return nullptr; }
    void Done() override { ++done; }
    void SetInputMode(int mode) override { inputMode = mode; }
    int GetInputMode() const override { return inputMode; }
    void SetPrompt(unsigned id) override { prompt = id; }
    void PostCommand(int id) override { posted = id; }
    int CheckPartAndBlank() override { return 1; }
    QWidget* DialogParent() override { return parent; }
    // InitDialog comes first, so that the controls are filled from the dialog's members and the
    // answer can read or overwrite them. A dialog that its answer leaves open, for example because
    // OK refused a field, is reported as IDCANCEL, so a refused input looks like a cancel to the
    // command.
    int RunDialog(platform::Dialog& dialog) override {
        dialog.InitDialog();
        if (answer) answer(dialog);
        return dialog.IsEnded() ? dialog.GetResult() : platform::IDCANCEL;
    }

    COperationList operations;
    CWorkSetUp setUp;
    CEntityList drawing;
    // Stays set until a test replaces it, so one answer serves each dialog that is run after it.
    // While it is empty a dialog comes back as cancelled.
    std::function<void(platform::Dialog&)> answer;
    QWidget* parent = nullptr;  // the main window
    // The input mode starts at -1, the value with which an open operation may be ended; the
    // bracket test sets it to 1 and back.
    int done = 0, inputMode = -1, posted = 0;
    unsigned prompt = 0;
};

// The sequence starts with a tool and, when asked, a spindle speed.
void Prepare(Host& host, bool spindle) {
    // Leaves one item in the sequence, or two with a spindle speed, and the tests count from
    // there: after Prepare(host, true) the first inserted motion has index 2 and makes the size 3.
    host.setUp.m_nProgramMode = 0;  // X as a radius
    auto* tool = new CToolData;
    // The record refers to the tool by the number that AddTool returns, so the tool has to be
    // added before its record is filled.
    const int number = host.operations.AddTool(tool);
    auto record = std::make_unique<CSMToolOffSetNum>();
    record->SetToolNumber(number);
    host.operations.InsertOperation(std::move(record), 9999);
    if (spindle) host.operations.InsertOperation(std::make_unique<CSMSpindleSpeed>(), 9999);
}

// Builds an answer that types one field and presses OK. The text is captured as a pointer and read
// when the dialog runs, so it has to outlive the answer; string literals do.
std::function<void(platform::Dialog&)> Type(int id, const char* text) {
    return [id, text](platform::Dialog& d) {
        d.SetDlgItemText(id, text);
        d.PressButton(platform::IDOK);
    };
}

}  // namespace detail_MotionCommands_test

using namespace detail_MotionCommands_test;

TEST(MotionCommands, RapidsGoToTheInsertPositionInRadiusValues) {
    platform::ScopedRecordingMessages messages;
    Host host;
    // A rapid needs the tool record but no spindle speed, unlike the feed in the next test.
    Prepare(host, false);
    host.setUp.m_nProgramMode = 1;  // X as a diameter
    CSingleMotionCommands commands(host);
    // The mode is a global that survives from dialog to dialog and test to test. Setting it here
    // keeps the result independent of what ran before; the last line puts it back.
    g_nLastEndPointMode = 0;
    host.answer = Type(5949, "50");
    ASSERT_TRUE(commands.Run(motioncmd::kRapid));
    // A reference to the live list, so the size checks further down see later insertions.
    const auto& seq = host.operations.GetSequence();
    ASSERT_EQ(seq.size(), 2u);
    const auto& rapid = dynamic_cast<const CSMRapidMotion&>(*seq[1]);
    // The typed 50 is a diameter and is halved on the way in: 50 / 2 = 25. X is held in y of the
    // end point, Z in x.
    EXPECT_EQ(rapid.GetEndPoint().y, 25.0);
    // The name turns the stored radius of 25 back into the diameter that was typed, and the Z that
    // was left empty stays blank instead of showing 0.
    EXPECT_EQ(rapid.GetName(), "Rapid ( X = 50.00000, Z = ,  ) [Absolute]");
    EXPECT_EQ(rapid.GetMainList().GetCount(), 3u);  // generated at once

    // Before the item with the insert position's id; polar angles are not halved.
    commands.m_nInsertPosition = seq[1]->GetId();
    // In mode 2 field 5949 holds an angle instead of an X, so the same 50 must arrive as 50
    // although the program is in diameters.
    g_nLastEndPointMode = 2;
    host.answer = [](platform::Dialog& d) {
        d.SetDlgItemText(5949, "50");
        d.SetDlgItemText(5901, "10");
        d.PressButton(platform::IDOK);
    };
    commands.Run(motioncmd::kRapid);
    ASSERT_EQ(seq.size(), 3u);
    // The new record takes index 1, the place of the first rapid, which moves on to index 2.
    const auto& polar = dynamic_cast<const CSMRapidMotion&>(*seq[1]);
    EXPECT_EQ(polar.GetEndPoint().y, 50.0);
    EXPECT_EQ(polar.GetInputMode(), 2);
    g_nLastEndPointMode = 0;
}

TEST(MotionCommands, PrerequisitesLookAtTheSequenceOnly) {
    platform::ScopedRecordingMessages messages;
    Host host;
    Prepare(host, false);
    CSingleMotionCommands commands(host);
    host.answer = Type(5949, "5");
    // The sequence holds a tool but no spindle speed, which a feed requires: the command reports
    // it and the size stays 1.
    commands.Run(motioncmd::kFeed);
    ASSERT_NE(messages->last(), nullptr);
    EXPECT_EQ(messages->last()->text, "Spindle speed not specified for single motion");
    EXPECT_EQ(host.operations.GetSequence().size(), 1u);

    Host empty;
    CSingleMotionCommands none(empty);
    // With an empty sequence the missing tool is what gets reported. This host has no answer yet,
    // and none is needed.
    none.Run(motioncmd::kRapid);
    EXPECT_EQ(messages->last()->text, "Tool not specified for single motion");

    // While a subprogram is defined nothing in the sequence is needed.
    auto sub = std::make_unique<CSubProgramMotions>("S");
    // Taken before the pointer is moved away. The object itself stays where it is, so the
    // reference can be used after the operation list has become its owner.
    CSubProgramMotions& motions = *sub;
    none.m_nSubprogramId = empty.operations.AddSubProgram(std::move(sub));
    // Sets by hand what the define command sets: the id names the subprogram, and a target of 1
    // sends new motions there instead of to the sequence.
    none.m_nInsertionTarget = 1;
    // Types no feed rate, and the feed is accepted all the same, because the subprogram is still
    // being defined.
    empty.answer = [](platform::Dialog& d) {
        d.SetDlgItemText(5949, "5");
        d.PressButton(platform::IDOK);
    };
    none.Run(motioncmd::kFeed);
    ASSERT_EQ(motions.GetMotions().size(), 1u);
    // Item numbers inside a subprogram count from 1.
    EXPECT_EQ(motions.GetMotions()[0]->GetSubprogramItemNumber(), 1);
}

TEST(MotionCommands, PickKeepsPendingValuesAndCancelEmptiesThem) {
    platform::ScopedRecordingMessages messages;
    Host host;
    Prepare(host, false);
    CSingleMotionCommands commands(host);
    // The point is given as (Z, X) while the pending values are kept as X, Z: {10, 3} becomes
    // end[0] = 3 and end[1] = 10.
    commands.OnMotionPointStep({10, 3, 0}, motioncmd::kRapid, 1);  // typed: taken as typed
    // The step does not open the dialog itself. It posts the command again, and here the test has
    // to run it by hand.
    EXPECT_EQ(host.posted, motioncmd::kRapid);
    EXPECT_EQ(commands.m_pending.end[0], 3.0);
    EXPECT_EQ(commands.m_pending.end[1], 10.0);
    // Button 5625 closes the dialog to pick a point in the drawing. The command then sets the
    // input mode and the prompt, and has to keep the pending values for the dialog that follows
    // the pick.
    host.answer = [](platform::Dialog& d) { d.PressButton(5625); };
    commands.Run(motioncmd::kRapid);
    EXPECT_EQ(host.inputMode, 2);
    EXPECT_EQ(host.prompt, 50000u);
    EXPECT_EQ(commands.m_pending.end[0], 3.0);
    std::string shown;
    // Reads the field before pressing a button, so it sees what the command put there from the
    // pending values.
    host.answer = [&](platform::Dialog& d) {
        shown = d.GetDlgItemText(5949);
        d.PressButton(platform::IDCANCEL);
    };
    commands.Run(motioncmd::kRapid);
    EXPECT_EQ(shown, "3");
    commands.Run(motioncmd::kRapid);
    // The string still held "3" from the run before, so an empty text proves that a dialog opened
    // again and that the cancel had emptied the pending values.
    EXPECT_EQ(shown, "");
    EXPECT_EQ(host.operations.GetSequence().size(), 1u);
}

TEST(MotionCommands, OperationBracketsAndModify) {
    platform::ScopedRecordingMessages messages;
    Host host;
    Prepare(host, true);
    CSingleMotionCommands commands(host);
    EXPECT_TRUE(commands.CanStartOperation());
    EXPECT_FALSE(commands.CanEndOperation());
    host.answer = Type(5208, "deburr");
    commands.Run(motioncmd::kStartOperation);
    EXPECT_FALSE(commands.CanStartOperation());
    EXPECT_TRUE(commands.CanEndOperation());
    // An input mode other than -1 means that another input is under way, and the operation cannot
    // be ended meanwhile, although it is open.
    host.inputMode = 1;
    EXPECT_FALSE(commands.CanEndOperation());
    host.inputMode = -1;
    commands.Run(motioncmd::kEndOperation);
    EXPECT_TRUE(commands.CanStartOperation());
    // Tool, spindle speed, start record and end record. Index 2 is the start record, whose name is
    // stored in capitals.
    ASSERT_EQ(host.operations.GetSequence().size(), 4u);
    EXPECT_EQ(host.operations.GetSequence()[2]->GetName(), "DEBURR");

    // Modifying a feed in the middle regenerates only that record.
    host.answer = [](platform::Dialog& d) {
        d.SetDlgItemText(5949, "4");
        d.SetDlgItemText(5770, "0.2");
        d.PressButton(platform::IDOK);
    };
    // The feed goes in front of the start record: it takes index 2 and the start record moves to
    // index 3.
    commands.m_nInsertPosition = host.operations.GetSequence()[2]->GetId();
    commands.Run(motioncmd::kFeed);
    auto* feed = dynamic_cast<CSMFeedMotion*>(host.operations.GetSequence()[2].get());
    ASSERT_NE(feed, nullptr);
    auto* after = host.operations.GetSequence()[3].get();
    // Counted before the change, to be compared afterwards: modifying the feed must not add
    // generated records to the item behind it.
    const std::size_t afterRecords = after->GetMainList().GetCount();
    // Types the end point but no feed rate. The 0.2 expected below can therefore only come from
    // the record, which fills the dialog when it is modified.
    host.answer = [](platform::Dialog& d) {
        d.SetDlgItemText(5949, "6");
        d.PressButton(platform::IDOK);
    };
    commands.ModifySingleMotion(*feed);
    EXPECT_EQ(feed->GetEndPoint().y, 6.0);
    EXPECT_EQ(feed->GetMotionFeedRate(), 0.2);
    EXPECT_EQ(host.operations.GetSequence().size(), 5u);
    EXPECT_EQ(after->GetMainList().GetCount(), afterRecords);
    // The modify state must not outlast the call.
    EXPECT_EQ(commands.m_nModify, 0);
}

TEST(MotionCommands, SubprogramDefinitionFillsTheSubprogramUntilDone) {
    platform::ScopedRecordingMessages messages;
    Host host;
    Prepare(host, true);
    CSingleMotionCommands commands(host);
    host.answer = Type(6002, "Groove");
    commands.Run(motioncmd::kSubprogramDefine);
    // The list dialog stays open after the command has returned, and the subprogram remains the
    // target for as long as it does.
    ASSERT_NE(commands.MotionListDialog(), nullptr);
    EXPECT_EQ(commands.m_nInsertionTarget, 1);
    host.answer = Type(5949, "7");
    commands.Run(motioncmd::kRapid);
    auto* sub = dynamic_cast<CSubProgramMotions*>(host.operations.FindSubProgram(commands.m_nSubprogramId));
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->GetMotions().size(), 1u);
    // The list has two rows more than the subprogram has motions: one motion gives 1 + 2 = 3.
    EXPECT_EQ(commands.MotionListDialog()->GetCount(5631), 3);
    // Done switches the target back, so the same rapid command now adds to the sequence: tool,
    // spindle speed and one rapid make 3.
    commands.MotionListDialog()->PressButton(platform::IDOK);  // Done
    EXPECT_EQ(commands.m_nInsertionTarget, 0);
    commands.Run(motioncmd::kRapid);
    EXPECT_EQ(host.operations.GetSequence().size(), 3u);

    // The call: inserted, counted, generated.
    host.answer = [](platform::Dialog& d) { d.PressButton(platform::IDOK); };
    commands.Run(motioncmd::kSubprogramCall);  // nothing chosen: stays open, cancelled
    EXPECT_EQ(host.operations.GetSequence().size(), 3u);
}

// The subprogram's list opens at the lower right of the main window, by
// the size of its list, and wholly inside it.
TEST(MotionCommands, TheSubprogramListOpensAtTheLowerRightOfTheMainWindow) {
    platform::ScopedRecordingMessages messages;
    for (const QSize size : {QSize(1400, 1000), QSize(700, 500)}) {
        QWidget frame;
        frame.resize(size);
        frame.show();
        Host host;
        // The parent must be set before the define command runs, since the list is placed relative
        // to it.
        host.parent = &frame;
        Prepare(host, true);
        CSingleMotionCommands commands(host);
        host.answer = Type(6002, "Groove");
        commands.Run(motioncmd::kSubprogramDefine);
        CSubprogramMotionsDlg* dialog = commands.MotionListDialog();
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(dialog->isVisible());
        // The place is worked out from the inner area of the list, not from the outer size of the
        // list widget.
        const QSize list = dialog->Item<QListWidget>(5631)->viewport()->size();
        const QSize outer = dialog->frameGeometry().size();
        // The smaller offset wins, so the window does not pass the right or lower edge, and max
        // keeps it from going left of or above the main window. With a list 300 wide in a window
        // 340 wide on a width of 1400: min(1400 - 300 - 25, 1400 - 340) = min(1075, 1060) = 1060.
        const QPoint expected = frame.mapToGlobal(
            QPoint(std::max(0, std::min(size.width() - list.width() - 25, size.width() - outer.width())),
                   std::max(0, std::min(size.height() - list.height() - 274, size.height() - outer.height()))));
        // A window manager may shift the window by its frame when it takes
        // it in; without one it stands exactly there.
        const QPoint shift = dialog->pos() - expected;
        // The tolerance is the width of the window frame plus one pixel. Without a window manager
        // the outer and inner sizes are equal and one pixel is left.
        EXPECT_LE(std::abs(shift.x()), outer.width() - dialog->width() + 1) << size.width();
        EXPECT_LE(std::abs(shift.y()), outer.height() - dialog->height() + 1) << size.width();
        const QRect main(frame.mapToGlobal(QPoint(0, 0)), frame.size());
        // Checks the side independently of the formula above, which the test and the code share.
        EXPECT_GT(dialog->frameGeometry().center().x(), main.center().x()) << "not on the right";
        dialog->PressButton(platform::IDOK);
    }
}

TEST(MotionCommands, ArcsArePickedInTheCommandsDirection) {
    platform::ScopedRecordingMessages messages;
    Host host;
    Prepare(host, true);
    // The arc runs over the zero angle, from 350 to 10 degrees, so the plain difference of its
    // angles, 10 - 350 = -340, has to be brought to 20.
    arctype_record arc;
    arc.cx = 0;
    arc.cy = 0;
    arc.radius = 10;
    arc.start_angle = 350;
    arc.end_angle = 10;
    host.drawing.ResetLayers();
    host.drawing.AddArcOnLayer(arc, 0, 0, 0);
    CSingleMotionCommands commands(host);
    g_nLastEndPointMode = 0;
    g_nLastCenterPointMode = 0;
    // Angle 0 on the circle, the middle of the 20 degree arc.
    const rxyzcoord_record onArc{10, 0, 0};
    // This point is about 42.4 from the centre and so about 32.4 from the arc, far outside the
    // pick aperture of 1.
    commands.OnMotionPointStep({30, 30, 0}, motioncmd::kArcCwCentreEnd, 2);
    EXPECT_EQ(messages->last()->text, "No object found");
    commands.OnMotionPointStep(onArc, motioncmd::kArcCwCentreEnd, 2);
    EXPECT_EQ(host.posted, motioncmd::kArcCwCentreEnd);
    EXPECT_NEAR(commands.m_pending.angle, 20.0, 1e-9);
    EXPECT_EQ(commands.m_pending.radius, 10.0);
    // Run clockwise, the arc ends at its start angle (350 degrees).
    EXPECT_NEAR(commands.m_pending.end[0], 10.0 * std::sin(350.0 * M_PI / 180.0), 1e-6);
    // The pending end is about X -1.74 (10 times the sine of 350 degrees) and Z 9.85 (10 times the
    // cosine). A counterclockwise command would end at 10 degrees, with X at +1.74.
    EXPECT_NEAR(commands.m_pending.end[1], 10.0 * std::cos(350.0 * M_PI / 180.0), 1e-6);
    EXPECT_EQ(commands.m_pending.centre[0], 0.0);

    host.drawing.AddLineOnLayer({20, 20, 0}, {30, 20, 0}, 0, 0, 0);
    // The point lies on the line, so an object is found but is of the wrong kind, which has to
    // give a different message from an empty spot.
    commands.OnMotionPointStep({25, 20, 0}, motioncmd::kArcCcwEndRadius, 2);
    EXPECT_EQ(messages->last()->text, "Selected object is not an arc.");
    // The middle of a line is its nearest key point for a rapid.
    commands.OnMotionPointStep({25.2, 20.1, 0}, motioncmd::kRapid, 2);
    // The click at (25.2, 20.1) is about 0.22 from the middle (25, 20) and roughly 5 from either
    // end. The key point is taken, not the clicked coordinates.
    EXPECT_EQ(commands.m_pending.end[1], 25.0);
    EXPECT_EQ(commands.m_pending.end[0], 20.0);
}

namespace detail_MotionCommands_test {

// A point pattern whose one member point lies on the pattern's own point.
class PatternStandIn : public CTavPoint {
public:
    // The member gets an id of its own, so that a test can tell an omitted hole from the pattern
    // it belongs to.
    PatternStandIn(double x, double y, int memberId) : CTavPoint(x, y, 0.0), member(x, y, 0.0) {
        member.SetId(memberId);
    }
    int GetType() const override { return ENTITY_POINT_PATTERN; }
    // Ignores the position and hands out the address of its own member, which lives and dies with
    // the pattern.
    CTavEntity* EntityAt(const rxyzcoord_record&, double) override { return &member; }
    CTavPoint member;
};

// Puts an entity on the current layer under a chosen id. Both are set before the entity is moved
// into the drawing; the pointer returned is for looking at it while the drawing keeps it.
CTavEntity* Put(CEntityList& drawing, std::unique_ptr<CTavEntity> entity, int id) {
    entity->SetId(id);
    entity->SetLayerId(drawing.GetCurrentLayerId());
    return drawing.Append(std::move(entity));
}

}  // namespace detail_MotionCommands_test

TEST(MotionCommands, HolePositionSubprogramsArePickedAndKept) {
    platform::ScopedRecordingMessages messages;
    Host host;
    host.drawing.ResetLayers();
    CTavEntity* pattern = Put(host.drawing, std::make_unique<PatternStandIn>(10.0, 10.0, 77), 7);
    Put(host.drawing, std::make_unique<CTavPoint>(40.0, 40.0, 0.0), 8);
    CSingleMotionCommands commands(host);
    host.answer = [](platform::Dialog& d) {
        // The type is set on the dialog's member instead of through its controls. The reference
        // cast throws if a different dialog is run, so a wrong command cannot pass unnoticed.
        dynamic_cast<CDefineSubProgramDlg&>(d).m_nType = CSubProgramEntry::KIND_HOLES;
        d.SetDlgItemText(6002, "Holes");
        d.PressButton(platform::IDOK);
    };
    // The sequence is empty here: defining a subprogram needs neither tool nor spindle speed.
    commands.Run(motioncmd::kSubprogramDefine);
    auto* holes = dynamic_cast<CSubProgramHoles*>(host.operations.FindSubProgram(commands.m_nSubprogramId));
    ASSERT_NE(holes, nullptr);
    EXPECT_EQ(host.prompt, 50103u);
    EXPECT_EQ(host.inputMode, 1);

    // Step 1 picks the pattern once; nothing under the aperture lowers the step.
    EXPECT_EQ(commands.SubProgramPickStep({10.0, 10.0, 0.0}, 1), 0);
    // Picking the same pattern again gives the same result but no second entry, as the size of 1
    // below shows.
    EXPECT_EQ(commands.SubProgramPickStep({10.0, 10.0, 0.0}, 1), 0);
    EXPECT_EQ(commands.SubProgramPickStep({25.0, 25.0, 0.0}, 1), 0);
    ASSERT_EQ(holes->GetSelected().size(), 1u);
    EXPECT_EQ(holes->GetSelected()[0]->GetEntityId(), 7);
    EXPECT_EQ(pattern->IsSelected(), 1);
    // Another object: refused, and the next input counts as the omission step.
    EXPECT_EQ(commands.SubProgramPickStep({40.0, 40.0, 0.0}, 1), 1);
    EXPECT_EQ(messages->last()->text, "Improper object. Select only points for hole machining.");
    // In the omission step the pick goes through the pattern to the point inside it: the omitted
    // id is 77, the member's, and not the pattern's 7.
    EXPECT_EQ(commands.SubProgramPickStep({10.0, 10.0, 0.0}, 2), 1);
    ASSERT_EQ(holes->GetOmitted().size(), 1u);
    EXPECT_EQ(holes->GetOmitted()[0]->GetOmittedIds(), std::vector<unsigned>{77u});
    EXPECT_EQ(commands.SubProgramPickStep({10.0, 10.0, 0.0}, 3), 3);

    // Modify takes the positions back into the pick lists and the subprogram keeps them.
    pattern->SetSelected(0);
    // The id is kept aside because the member is set to 0 before the modify command, so that
    // finding it there again proves the command restored it.
    const int id = commands.m_nSubprogramId;
    // Ends the dialog directly with the wanted id in its member, without going through the OK
    // button or the list.
    auto choose = [id](platform::Dialog& d) {
        dynamic_cast<CSubProgramDlg&>(d).m_nSubProgramId = id;
        d.EndDialog(platform::IDOK);
    };
    host.answer = choose;
    commands.m_nSubprogramId = 0;
    commands.Run(motioncmd::kSubprogramModify);
    EXPECT_EQ(commands.m_nSubprogramId, id);
    EXPECT_EQ(commands.m_pickedIds, std::vector<int>{7});
    EXPECT_EQ(commands.m_omitted.size(), 1u);
    EXPECT_EQ(pattern->IsSelected(), 1);
    // Still one of each: taking the positions back neither doubles nor empties what the subprogram
    // holds.
    EXPECT_EQ(holes->GetSelected().size(), 1u);
    EXPECT_EQ(holes->GetOmitted().size(), 1u);

    // A call of it marks its positions and inserts nothing.
    host.answer = choose;
    commands.Run(motioncmd::kSubprogramCall);
    EXPECT_TRUE(host.operations.GetSequence().empty());
    EXPECT_EQ(commands.m_nSelectionMade, 1);
}

TEST(MotionCommands, ACallChangedToAnotherSubprogramMovesItsUse) {
    platform::ScopedRecordingMessages messages;
    Host host;
    Prepare(host, true);
    const int first = host.operations.AddSubProgram(std::make_unique<CSubProgramMotions>("First"));
    const int second = host.operations.AddSubProgram(std::make_unique<CSubProgramMotions>("Second"));
    // Looks the subprogram up anew at each call, so it reads the current count.
    auto use = [&](int id) { return dynamic_cast<CSubProgram&>(*host.operations.FindSubProgram(id)).GetUseCount(); };
    CSingleMotionCommands commands(host);
    auto choose = [](int id) {
        return [id](platform::Dialog& d) {
            dynamic_cast<CSubProgramDlg&>(d).m_nSubProgramId = id;
            d.EndDialog(platform::IDOK);
        };
    };
    host.answer = choose(first);
    commands.Run(motioncmd::kSubprogramCall);
    ASSERT_EQ(use(first), 1);
    // The same record is edited twice through this reference, so a modification has to change it
    // in place and not replace it.
    auto& call = dynamic_cast<CSingleMotion&>(*host.operations.GetSequence().back());
    // Editing keeps the count; naming the other subprogram moves it.
    host.answer = choose(first);
    commands.ModifySingleMotion(call);
    EXPECT_EQ(use(first), 1);
    host.answer = choose(second);
    // The old subprogram gives up its use and the new one gains it: first goes from 1 to 0, second
    // from 0 to 1.
    commands.ModifySingleMotion(call);
    EXPECT_EQ(use(first), 0);
    EXPECT_EQ(use(second), 1);
    EXPECT_EQ(host.operations.GetSequence().size(), 3u);
}

// An end-and-radius arc starts where the motion before it ended: after a
// feed to X60 Z-1 (diameters), an arc to X70 Z-6 fits radii from half its
// chord up and is refused below; the arc is stored where it was typed.
TEST(MotionCommands, AnEndAndRadiusArcStartsAtTheEndOfTheMotionBefore) {
    platform::ScopedRecordingMessages messages;
    Host host;
    Prepare(host, true);
    host.setUp.m_nProgramMode = 1;  // X as a diameter
    CSingleMotionCommands commands(host);
    g_nLastEndPointMode = 0;
    host.answer = [](platform::Dialog& d) {
        d.SetDlgItemText(5949, "60");
        d.SetDlgItemText(5901, "-1");
        d.SetDlgItemText(5770, "0.2");
        d.PressButton(platform::IDOK);
    };
    commands.Run(motioncmd::kFeed);
    ASSERT_EQ(host.operations.GetSequence().size(), 3u);
    struct Case {
        const char* radius;
        bool fits;
    };
    // The chord from (Z-1, R30) to (Z-6, R35) is 7.07 long.
    for (const Case& c : {Case{"5", true}, Case{"8", true}, Case{"100", true}, Case{"3.5", false}}) {
        // Half of 7.07 is 3.54, so a radius of 3.5 falls just short, while 5, 8 and 100 reach.
        SCOPED_TRACE(c.radius);
        // Measured anew in each pass, because an accepted radius leaves two more arcs in the
        // sequence.
        const std::size_t before = host.operations.GetSequence().size();
        bool ended = false;
        host.answer = [&](platform::Dialog& d) {
            d.SetDlgItemText(5949, "70");
            d.SetDlgItemText(5901, "-6");
            d.SetDlgItemText(5772, c.radius);
            d.PressButton(platform::IDOK);
            // Noted inside the answer, while the dialog is at hand; afterwards a refused dialog
            // and a cancelled one look the same to the test.
            ended = d.IsEnded();
        };
        commands.Run(motioncmd::kArcCwEndRadius);
        EXPECT_EQ(ended, c.fits);
        ASSERT_EQ(host.operations.GetSequence().size(), before + (c.fits ? 1u : 0u));
        if (!c.fits) continue;
        const auto& arc = dynamic_cast<const CSMCircularMotion&>(*host.operations.GetSequence().back());
        EXPECT_EQ(arc.GetEndPoint().x, -6.0);
        EXPECT_EQ(arc.GetEndPoint().y, 35.0);
        // The next arc starts from this one's end: back to the feed's end.
        host.answer = [](platform::Dialog& d) {
            d.SetDlgItemText(5949, "60");
            d.SetDlgItemText(5901, "-1");
            d.SetDlgItemText(5772, "5");
            d.PressButton(platform::IDOK);
        };
        // The way back from (Z-6, R35) to (Z-1, R30) has the same chord of 7.07, so radius 5 fits,
        // and the next case starts from the same point as this one.
        commands.Run(motioncmd::kArcCcwEndRadius);
        EXPECT_EQ(host.operations.GetSequence().size(), before + 2u);
    }

    // In a subprogram the arc starts at the subprogram's feed before it,
    // whatever the sequence's last item is.
    host.answer = Type(6002, "Collar");
    commands.Run(motioncmd::kSubprogramDefine);
    ASSERT_EQ(commands.m_nInsertionTarget, 1);
    host.answer = [](platform::Dialog& d) {
        d.SetDlgItemText(5949, "20");
        d.SetDlgItemText(5901, "-40");
        d.SetDlgItemText(5770, "0.2");
        d.PressButton(platform::IDOK);
    };
    commands.Run(motioncmd::kFeed);
    bool ended = false;
    host.answer = [&](platform::Dialog& d) {
        d.SetDlgItemText(5949, "30");
        d.SetDlgItemText(5901, "-45");
        d.SetDlgItemText(5772, "5");
        d.PressButton(platform::IDOK);
        ended = d.IsEnded();
    };
    // From the subprogram's feed at (Z-40, R10) to (Z-45, R15) the chord is 7.07 and radius 5
    // fits. From the end of the sequence at (Z-1, R30) it would be about 46.5, needing a radius of
    // at least 23.2, so an accepted dialog proves which start was used.
    commands.Run(motioncmd::kArcCwEndRadius);
    EXPECT_TRUE(ended);
    auto* sub = dynamic_cast<CSubProgramMotions*>(host.operations.FindSubProgram(commands.m_nSubprogramId));
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->GetMotions().size(), 2u);
}
