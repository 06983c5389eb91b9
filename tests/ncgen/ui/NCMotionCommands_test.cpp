// The NC-program mode's single motions: dialog values become NC text at the
// editor's caret; picked points and arcs fill the pending values.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QPalette>

#include "../PostFixture.h"
#include "geometry/drawing/CEntityList.h"
#include "ncgen/engine/FanucLathePost.h"
#include "ncgen/engine/SysVarIds.h"
#include "ncgen/motiontext/NCTextEditor.h"
#include "ncgen/ui/CNCArcCenterEndDlg.h"
#include "ncgen/ui/CNCArcEndRadiusDlg.h"
#include "ncgen/ui/CNCLinearMotionDlg.h"
#include "ncgen/ui/CNCMotionCommands.h"
#include "platform/base/MessageService.h"
#include "platform/ui/Dialog.h"

namespace detail_NCMotionCommands_test {

// Stands in for the NC editor: each text the commands paste is kept in order, so a test can count
// the blocks and compare them.
class Editor : public NCTextEditor {
public:
    void ReplaceSelection(const std::string& text) override { pasted.push_back(text); }
    std::vector<std::string> pasted;
};

// Gives the commands all they ask of their surroundings: a post with a few formats and templates,
// an editor, a drawing and a way to run dialogs. What the commands send back is stored in plain
// members for the tests to read.
class Host : public CNCMotionHost {
public:
    Host() {
        ncgentest::FillFixture(post);
        post.m_post.SetFormat(ncgen::gpt::kFmtXAbs, ncgentest::Fmt("X", 2, 1, 4, 3, 0));
        post.m_post.SetFormat(ncgen::gpt::kFmtYAbs, ncgentest::Fmt("Y", 2, 1, 4, 3, 0));
        post.m_post.SetTemplate(ncgen::gpt::kTplRapid, "G00 <#X_COORD> <#Y_COORD>");
        post.m_post.SetTemplate(ncgen::gpt::kTplCircular, "<#CIRCULAR_MOTION_CODE> <#X_COORD> <#Y_COORD> <#ARC_RADIUS>");
        post.ResetOutputState(0, 0, 0);
        // Set after ResetOutputState, so that this value stands when the first motion runs.
        post.m_state.coordinatesKnown = 1;
        drawing.ResetLayers();
    }
    ncgen::CPostProcessor& Post() override { return post; }
    NCTextEditor& Editor() override { return editor; }
    int ArcOutputForm() const override { return form; }
    int ProgramMode() const override { return programMode; }
    CEntityList* Drawing() override { return &drawing; }
    double PickAperture() const override { return 1.0; }
    void Done() override { ++done; }
    void SetInputMode(int mode) override { inputMode = mode; }
    void SetPrompt(unsigned id) override { prompt = id; }
    void PostCommand(int id) override { posted = id; }
    QWidget* DialogParent() override { return nullptr; }
    // Runs a dialog without an event loop: answer fills the fields and presses the buttons. A
    // dialog still open afterwards, for example because OK refused its input, counts as cancelled,
    // so the test cannot hang.
    int RunDialog(platform::Dialog& dialog) override {
        dialog.InitDialog();
        if (answer) answer(dialog);
        return dialog.IsEnded() ? dialog.GetResult() : platform::IDCANCEL;
    }

    ncgen::CPostProcessor post;
    // The word class is needed because the member function Editor() hides the type of the same
    // name inside Host.
    class Editor editor;
    CEntityList drawing;
    std::function<void(platform::Dialog&)> answer;
    // inputMode starts at -1, so a mode set by a command can be told from none set at all.
    int form = 1, done = 0, inputMode = -1, posted = 0, programMode = 1;
    unsigned prompt = 0;
};

}  // namespace detail_NCMotionCommands_test

using namespace detail_NCMotionCommands_test;

TEST(NCMotionCommands, StraightMotionsGoToTheEditorAtOnce) {
    platform::ScopedRecordingMessages messages;
    Host host;
    CNCMotionCommands commands(host);
    host.answer = [](platform::Dialog& d) {
        d.SetDlgItemText(5949, "12.5");
        d.PressButton(platform::IDOK);
    };
    commands.Run(CNCMotionCommands::kRapid);
    ASSERT_EQ(host.editor.pasted.size(), 1u);
    EXPECT_EQ(host.editor.pasted[0], "G00 X12.5\r\n");  // Y stays unset and prints nothing
    // -999999.999 marks a coordinate that was not given. After the block is written the pending
    // end is back at this mark, so the point cannot slip into the next motion. Exact comparison
    // works because the value is stored, not calculated.
    EXPECT_EQ(commands.m_pendingEnd.x, -999999.999);
    double y = 0;
    host.post.GetSysVarValue(ncgen::var::Y_COORD, y);
    EXPECT_EQ(y, -999999.999);

    host.answer = [](platform::Dialog& d) {
        d.PressButton(5840);  // relative
        d.SetDlgItemText(5949, "3");
        d.PressButton(platform::IDOK);
    };
    commands.Run(CNCMotionCommands::kFeed);
    // An empty Y in a relative motion means no movement, so it reads 0 here, where the absolute
    // motion above kept the unset mark.
    host.post.GetSysVarValue(ncgen::var::Y_COORD, y);
    EXPECT_EQ(y, 0.0);

    host.answer = [](platform::Dialog& d) {
        d.PressButton(platform::IDOK);  // both fields empty
    };
    commands.Run(CNCMotionCommands::kRapid);
    EXPECT_EQ(messages->last()->text, "Either X or Y coord. must be specified");
}

TEST(NCMotionCommands, PickedArcsRunInTheCommandsDirection) {
    platform::ScopedRecordingMessages messages;
    Host host;
    arctype_record data;
    data.radius = 10;
    data.start_angle = 0;
    data.end_angle = 90;  // counter-clockwise from (10, 0) to (0, 10)
    host.drawing.AddArcOnLayer(data, 0, 0, 0);
    CNCMotionCommands commands(host);
    // The point (50, 50) is about 70.7 from the centre and so 60.7 off the arc of radius 10, far
    // outside the aperture of 1.
    commands.NCMotionPickStep({50, 50, 0}, CNCMotionCommands::kCircularCw, 2);
    EXPECT_EQ(messages->last()->text, "No object found");
    commands.NCMotionPickStep({10, 0, 0}, CNCMotionCommands::kCircularCw, 2);
    // A successful pick posts the command again, so that its dialog can open with the picked
    // values filled in.
    EXPECT_EQ(host.posted, CNCMotionCommands::kCircularCw);
    EXPECT_NEAR(commands.m_pendingEnd.x, 10.0, 1e-6);  // the clockwise run ends at the start angle
    EXPECT_NEAR(commands.m_pendingEnd.y, 0.0, 1e-6);
    EXPECT_EQ(commands.m_dPendingRadius, 10.0);

    std::string shown;
    host.answer = [&](platform::Dialog& d) {
        shown = d.GetDlgItemText(5772);
        d.PressButton(platform::IDOK);
    };
    commands.Run(CNCMotionCommands::kCircularCw);
    EXPECT_EQ(shown, "10");
    ASSERT_EQ(host.editor.pasted.size(), 1u);
    EXPECT_EQ(host.editor.pasted[0].substr(0, 3), "G02");
    // The pasted block used up the picked radius; left at 10 it would appear in the next arc's
    // dialog.
    EXPECT_EQ(commands.m_dPendingRadius, 0.0);

    // This button leaves the dialog for picking in the drawing: the command must set the input
    // mode and prompt instead of pasting a block.
    host.answer = [](platform::Dialog& d) { d.PressButton(5627); };
    commands.Run(CNCMotionCommands::kCircularCcw);
    EXPECT_EQ(host.inputMode, 2);
    EXPECT_EQ(host.prompt, 50019u);
}

// A lathe job's motions through the shipped post: the dialogs ask for X (a
// diameter) and Z as the machining single motions do, and each block says
// its motion and every word given, X as a diameter and Z, wherever it is
// pasted. Radius programming writes the radius.
TEST(NCMotionCommands, ALatheJobsMotionsWriteXAsADiameterAndZ) {
    platform::ScopedRecordingMessages messages;
    Host host;
    // Replaces the simple formats and templates from the constructor; the state is reset after it,
    // before the earlier block's motion code is put in.
    ncgen::SetFanucLathePost(host.post);
    host.post.ResetOutputState(0, 0, 0);
    host.post.m_state.lastMotionCode = "G00";  // what an earlier block left
    CNCMotionCommands commands(host);
    // The second row repeats the first: a post that left out unchanged words would write an
    // incomplete block. In both program modes the number typed is the number written, 81 as X81.
    // and 20 as X20.
    struct Case {
        const char* what;
        int command;
        int programMode;
        std::vector<std::pair<int, std::string>> fields;
        const char* block;
    } cases[] = {
        {"rapid X 81 Z 7", CNCMotionCommands::kRapid, 1, {{5949, "81"}, {5901, "7"}}, "G00 X81. Z7."},
        {"the same again", CNCMotionCommands::kRapid, 1, {{5949, "81"}, {5901, "7"}}, "G00 X81. Z7."},
        {"feed to Z only", CNCMotionCommands::kFeed, 1, {{5901, "-20"}}, "G99 G01 Z-20."},
        {"circular CW X 50 Z -5 R 5", CNCMotionCommands::kCircularCw, 1, {{5949, "50"}, {5901, "-5"}, {5772, "5"}},
         "G02 X50. Z-5. R5."},
        {"radius programming", CNCMotionCommands::kRapid, 0, {{5949, "20"}, {5901, "2"}}, "G00 X20. Z2."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host.programMode = c.programMode;
        host.editor.pasted.clear();
        std::string secondLabel;
        host.answer = [&](platform::Dialog& d) {
            // The label is read while the dialog is still open, because the dialog is gone once
            // Run returns.
            secondLabel = d.GetDlgItemText(5879);
            for (const auto& [id, text] : c.fields)
                d.SetDlgItemText(id, text);
            d.PressButton(platform::IDOK);
        };
        commands.Run(c.command);
        EXPECT_EQ(secondLabel, "Z");
        // If the dialog refused the input nothing was pasted, and the recorded messages printed
        // here tell why.
        ASSERT_EQ(host.editor.pasted.size(), 1u) << ::testing::PrintToString(messages->texts());
        std::string block = host.editor.pasted[0];
        // The block number and the end of block are the post's own.
        ASSERT_EQ(block.substr(0, 1), "N") << block;
        // Drops the first word, which the check above showed to begin with N, and then the line
        // end: N10 G00 X81. Z7. with its CR and LF becomes G00 X81. Z7.
        block = block.substr(block.find(' ') + 1);
        block = block.substr(0, block.find_last_not_of("\r\n") + 1);
        EXPECT_EQ(block, c.block);
    }
}

// The three dialogs draw their fields and groups as the window system
// does: no group caption in blue, no field on yellow while it is typed in.
TEST(NCMotionCommands, TheDialogsKeepTheWindowSystemsColours) {
    platform::ScopedRecordingMessages messages;
    const QColor blue(0, 0, 255), yellow(255, 255, 0);
    struct Case {
        std::unique_ptr<platform::Dialog> dialog;
        std::vector<int> groups;
        int field;
    };
    Case cases[3];
    cases[0] = {std::make_unique<CNCLinearMotionDlg>("Rapid traverse"), {6344, 6684}, 5949};
    cases[1] = {std::make_unique<CNCArcCenterEndDlg>(), {6346, 6348}, 5926};
    cases[2] = {std::make_unique<CNCArcEndRadiusDlg>(), {6344}, 5772};
    for (Case& c : cases) {
        SCOPED_TRACE(c.dialog->windowTitle().toStdString());
        c.dialog->InitDialog();
        c.dialog->show();
        for (int group : c.groups) {
            ASSERT_NE(c.dialog->GetDlgItem(group), nullptr) << group;
            EXPECT_NE(c.dialog->GetDlgItem(group)->palette().color(QPalette::WindowText), blue) << group;
        }
        // The field must have the focus, since a colour for the field being typed in would show
        // only then.
        c.dialog->GotoDlgCtrl(c.field);
        QApplication::processEvents();
        EXPECT_NE(c.dialog->GetDlgItem(c.field)->palette().color(QPalette::Base), yellow);
        // The palette may not tell what is really painted, so a pixel is read too, 6 from the
        // right edge at half height, away from text at the left.
        const QImage shown = c.dialog->GetDlgItem(c.field)->grab().toImage();
        EXPECT_NE(shown.pixelColor(shown.width() - 6, shown.height() / 2), yellow);
        c.dialog->hide();
    }
}
