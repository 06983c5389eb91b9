// The single-motion commands in the shell: the document's post-processor
// gives the dialogs their lists, and the Tool command chooses its tool
// through the tool sheet (a stand-in sheet here).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "machining/motions/CSMToolOffSetNum.h"
#include "ncgen/PostFixture.h"
#include "platform/base/MessageService.h"
#include "shell/CTAVODoc.h"
#include "shell/CTAVOView.h"
#include "shell/ShellTestFolders.h"
#include "shell/SingleMotionGlue.h"
#include "tools/model/turning/CToolExtZeza.h"

namespace detail_SingleMotionGlue_test {

class SingleMotionGlueTest : public ::testing::Test {
protected:
    void SetUp() override { view.SetDocument(&document); }
    void TearDown() override {
        view.SetDocument(nullptr);
        singlemotionglue::ToolSheet() = &singlemotionglue::RunToolSheet;
    }

    ShellTestFolders folders;
    platform::ScopedRecordingMessages messages;
    CTAVODoc document;
    CTAVOView view;
};

}  // namespace detail_SingleMotionGlue_test

using detail_SingleMotionGlue_test::SingleMotionGlueTest;

TEST_F(SingleMotionGlueTest, TheMachinesPostProcessorFileFillsTheDialogLists) {
    EXPECT_TRUE(view.SingleMotions().MiscFunctions().empty());
    ncgen::CPostProcessor written;
    ncgentest::FillFixture(written);
    const std::string path = (folders.dir / "Lathe.gpt").string();
    ASSERT_EQ(written.WritePostFile(path), 1);

    // A machine data file is the interpreter's: the post-processor stays empty.
    document.m_strPostprocessor = (folders.dir / "Lathe.tfg").string();
    EXPECT_EQ(document.LoadPostProcessor(1), 0);
    EXPECT_TRUE(document.m_PostProcessor.m_miscFunctions.empty());

    document.m_strPostprocessor = path;  // an absolute name stands for itself
    ASSERT_EQ(document.LoadPostProcessor(0), 1);
    const MiscFunctionChoices functions = view.SingleMotions().MiscFunctions();
    ASSERT_EQ(functions.size(), 5u);
    EXPECT_EQ(functions[0].name, "Coolant on");
    EXPECT_EQ(functions[0].code, 7);
    EXPECT_EQ(functions[2].name, "Spindle on CW");
    EXPECT_EQ(functions[2].kind, 1);
    EXPECT_EQ(view.SingleMotions().WorkCoordNumbers(), (std::vector<int>{54, 55}));

    // A missing file keeps what was read and is reported when asked to.
    document.m_strPostprocessor = (folders.dir / "Missing.gpt").string();
    EXPECT_EQ(document.LoadPostProcessor(0), 0);
    EXPECT_TRUE(messages->texts().empty());
    EXPECT_EQ(document.LoadPostProcessor(1), 0);
    EXPECT_FALSE(messages->texts().empty());
    EXPECT_EQ(view.SingleMotions().MiscFunctions().size(), 5u);
}

TEST_F(SingleMotionGlueTest, TheToolCommandTakesTheToolTheSheetBuilds) {
    int offered = -1;  // the number of the tool the sheet opened on, 0 for none
    int lengthOffset = 4;
    singlemotionglue::ToolSheet() = [&](CTAVOView&, const CToolData* current) -> std::unique_ptr<CToolData> {
        offered = current != nullptr ? current->nToolNumber : 0;
        auto tool = std::make_unique<CToolExtZeza>();
        tool->nToolNumber = current != nullptr ? current->nToolNumber : 0;
        tool->nLengthOffset = lengthOffset;
        tool->nDiameterOffset = 13;
        return tool;
    };
    view.SingleMotions().Run(20191);
    EXPECT_EQ(offered, 0);
    const auto& sequence = document.m_OperationList.GetSequence();
    ASSERT_EQ(sequence.size(), 1u);
    auto& record = dynamic_cast<CSMToolOffSetNum&>(*sequence[0]);
    ASSERT_EQ(document.m_OperationList.GetTools().size(), 1u);
    const int number = document.m_OperationList.GetTools()[0]->nToolNumber;
    EXPECT_EQ(record.GetItemNumber(), number);
    EXPECT_EQ(record.GetName(), "Tool change ( T = " + std::to_string(number) + ", L = 4, D = 13 )");

    // Modify opens the sheet on the record's tool; the new tool takes its place.
    lengthOffset = 6;
    view.SingleMotions().Modify(record);
    EXPECT_EQ(offered, number);
    ASSERT_EQ(document.m_OperationList.GetTools().size(), 1u);
    EXPECT_EQ(document.m_OperationList.GetTools()[0]->nLengthOffset, 6);
    EXPECT_EQ(record.GetName(), "Tool change ( T = " + std::to_string(number) + ", L = 6, D = 13 )");

    // Cancel chooses nothing: nothing changes.
    singlemotionglue::ToolSheet() = [](CTAVOView&, const CToolData*) { return std::unique_ptr<CToolData>(); };
    view.SingleMotions().Run(20191);
    EXPECT_EQ(sequence.size(), 1u);
}
