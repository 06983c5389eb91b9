// The single-motion commands in the shell: the document's post-processor
// gives the dialogs their lists, and the Tool command chooses its tool
// through the tool sheet (a stand-in sheet here).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "machining/motions/CSMToolOffSetNum.h"
#include "machining/motions/ui/SingleMotionCommandsUi.h"
#include "ncgen/PostFixture.h"
#include "platform/base/MessageService.h"
#include "shell/CTAVODoc.h"
#include "shell/CTAVOView.h"
#include "shell/ShellTestFolders.h"
#include "shell/ViewCommandContext.h"
#include "tools/model/turning/CToolExtZeza.h"

namespace detail_SingleMotionCommandsInView_test {

class SingleMotionCommandsInViewTest : public ::testing::Test {
protected:
    void SetUp() override { view.SetDocument(&document); }
    void TearDown() override {
        view.SetDocument(nullptr);
        motionui::ToolSheet() = &motionui::RunToolSheet;
    }

    ShellTestFolders folders;
    platform::ScopedRecordingMessages messages;
    CTAVODoc document;
    CTAVOView view;
};

}  // namespace detail_SingleMotionCommandsInView_test

using detail_SingleMotionCommandsInView_test::SingleMotionCommandsInViewTest;

TEST_F(SingleMotionCommandsInViewTest, TheMachinesPostProcessorFileFillsTheDialogLists) {
    EXPECT_TRUE(motionui::CommandsOf(view.Context())->MiscFunctions().empty());
    ncgen::CPostProcessor written;
    ncgentest::FillFixture(written);
    const std::string path = (folders.dir / "Lathe.gpt").string();
    ASSERT_EQ(written.WritePostFile(path), 1);

    // A machine data file is the interpreter's: the post-processor stays empty.
    document.Job().SetMachineFile((folders.dir / "Lathe.tfg").string());
    EXPECT_EQ(document.Job().LoadPostProcessor(1), 0);
    EXPECT_TRUE(document.Job().PostProcessor().m_miscFunctions.empty());

    document.Job().SetMachineFile(path);  // an absolute name stands for itself
    ASSERT_EQ(document.Job().LoadPostProcessor(0), 1);
    const MiscFunctionChoices functions = motionui::CommandsOf(view.Context())->MiscFunctions();
    ASSERT_EQ(functions.size(), 5u);
    EXPECT_EQ(functions[0].name, "Coolant on");
    EXPECT_EQ(functions[0].code, 7);
    EXPECT_EQ(functions[2].name, "Spindle on CW");
    EXPECT_EQ(functions[2].kind, 1);
    EXPECT_EQ(motionui::CommandsOf(view.Context())->WorkCoordNumbers(), (std::vector<int>{54, 55}));

    // A missing file keeps what was read and is reported when asked to.
    document.Job().SetMachineFile((folders.dir / "Missing.gpt").string());
    EXPECT_EQ(document.Job().LoadPostProcessor(0), 0);
    EXPECT_TRUE(messages->texts().empty());
    EXPECT_EQ(document.Job().LoadPostProcessor(1), 0);
    EXPECT_FALSE(messages->texts().empty());
    EXPECT_EQ(motionui::CommandsOf(view.Context())->MiscFunctions().size(), 5u);
}

TEST_F(SingleMotionCommandsInViewTest, TheToolCommandTakesTheToolTheSheetBuilds) {
    int offered = -1;  // the number of the tool the sheet opened on, 0 for none
    int lengthOffset = 4;
    motionui::ToolSheet() = [&](CommandContext&, const CToolData* current) -> std::unique_ptr<CToolData> {
        offered = current != nullptr ? current->nToolNumber : 0;
        auto tool = std::make_unique<CToolExtZeza>();
        tool->nToolNumber = current != nullptr ? current->nToolNumber : 0;
        tool->nLengthOffset = lengthOffset;
        tool->nDiameterOffset = 13;
        return tool;
    };
    motionui::CommandsOf(view.Context())->Run(20191);
    EXPECT_EQ(offered, 0);
    const auto& sequence = document.Job().Operations().GetSequence();
    ASSERT_EQ(sequence.size(), 1u);
    auto& record = dynamic_cast<CSMToolOffSetNum&>(*sequence[0]);
    ASSERT_EQ(document.Job().Operations().GetTools().size(), 1u);
    const int number = document.Job().Operations().GetTools()[0]->nToolNumber;
    EXPECT_EQ(record.GetItemNumber(), number);
    EXPECT_EQ(record.GetName(), "Tool change ( T = " + std::to_string(number) + ", L = 4, D = 13 )");

    // Modify opens the sheet on the record's tool; the new tool takes its place.
    lengthOffset = 6;
    motionui::CommandsOf(view.Context())->Modify(record);
    EXPECT_EQ(offered, number);
    ASSERT_EQ(document.Job().Operations().GetTools().size(), 1u);
    EXPECT_EQ(document.Job().Operations().GetTools()[0]->nLengthOffset, 6);
    EXPECT_EQ(record.GetName(), "Tool change ( T = " + std::to_string(number) + ", L = 6, D = 13 )");

    // Cancel chooses nothing: nothing changes.
    motionui::ToolSheet() = [](CommandContext&, const CToolData*) { return std::unique_ptr<CToolData>(); };
    motionui::CommandsOf(view.Context())->Run(20191);
    EXPECT_EQ(sequence.size(), 1u);
}
