// Draw/Text in the main view: the dialog's values become the text that
// follows the cursor, the point places it; a font that cannot be read
// starts nothing; a running command ends first.
#include <gtest/gtest.h>

#include "curves/ttftext/CTavTextTTF.h"
#include "curves/ttftext/CTextTTFSettings.h"
#include "geometry/drawing/CEntityList.h"
#include "geometry/entities/CTavText.h"
#include "platform/base/MessageService.h"
#include "shell/CTAVODoc.h"
#include "shell/CTAVOView.h"
#include "shell/ShellTestFolders.h"
#include "commands/ui/TextCommandUi.h"

namespace detail_TextCommandInView_test {

// The text dialog is replaced by a function that records the settings it was offered, overwrites
// some of them and returns a chosen answer. Tests steer it through answer, machinable and
// fontPath, which are read at each call and so can change between commands. An accepted dialog
// leaves a temporary entity in the view, and the next dispatched point moves it into the drawing
// and ends the command.
class TextCommandInViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        view.SetDocument(&doc);
        textui::SetTextDialog([this](CommandContext&, CTextTTFSettings& s) {
            // Copied before the lines below overwrite the settings, so shown keeps what the
            // command offered.
            shown = s;
            s.m_strText = "AB";
            s.m_dHeight = 5.0;
            s.m_nMachinable = machinable;
            s.m_strFontPath = fontPath;
            return answer;
        });
    }
    // The function captures the fixture, so it must be removed before the fixture goes.
    void TearDown() override { textui::SetTextDialog(nullptr); }

    ShellTestFolders folders;
    platform::ScopedRecordingMessages messages;
    CTAVODoc doc;
    CTAVOView view;
    CTextTTFSettings shown;
    int answer = platform::IDOK;
    int machinable = 0;
    std::string fontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
};

TEST_F(TextCommandInViewTest, APlainTextFollowsTheCursorAndLandsOnATypedPoint)
{
    doc.Job().GeometryDefaults().m_nFontSize = 14;
    ASSERT_EQ(view.OnCommand(20054), 1);
    EXPECT_EQ(shown.m_strFaceName, "Arial");
    // The size comes from the job's geometry defaults set above.
    EXPECT_EQ(shown.m_nSize, 14);
    EXPECT_EQ(view.m_nCurrentCommand, 20054);
    EXPECT_EQ(view.GetInputMode(), 1);
    EXPECT_EQ(view.m_nCommandGroup, 3);
    ASSERT_NE(view.m_pTempEntity, nullptr);
    EXPECT_EQ(view.m_pTempEntity->GetType(), ENTITY_TEXT);

    // Counted while the text still follows the cursor, so the difference of one is due to the
    // point alone.
    const int before = doc.Job().Drawing().GetCount();
    view.DispatchPickedPoint({7.0, -3.0, 0.0}, nullptr, 1);
    ASSERT_EQ(doc.Job().Drawing().GetCount(), before + 1);
    auto* text = dynamic_cast<CTavText*>(doc.Job().Drawing().Entities().back().get());
    ASSERT_NE(text, nullptr);
    EXPECT_DOUBLE_EQ(text->GetInsertionPoint().x, 7.0);
    EXPECT_DOUBLE_EQ(text->GetInsertionPoint().y, -3.0);
    EXPECT_EQ(view.m_nCurrentCommand, -1);
    // Once placed, the text belongs to the drawing and the view no longer points to it.
    EXPECT_EQ(view.m_pTempEntity, nullptr);
}

TEST_F(TextCommandInViewTest, ATrueTypeTextIsBuiltAndPlacedFromTheOrigin)
{
    // This switch alone changes the entity type: 0 gives a plain text, 1 a text built from the
    // font file.
    machinable = 1;
    ASSERT_EQ(view.OnCommand(20054), 1);
    ASSERT_NE(view.m_pTempEntity, nullptr);
    EXPECT_EQ(view.m_pTempEntity->GetType(), ENTITY_TEXT_TTF);
    view.DispatchPickedPoint({10.0, 20.0, 0.0}, nullptr, 2);
    auto* text = dynamic_cast<CTavTextTTF*>(doc.Job().Drawing().Entities().back().get());
    ASSERT_NE(text, nullptr);
    EXPECT_DOUBLE_EQ(text->m_start.x, 10.0);
    // The glyphs are read from the font at fontPath, so the test needs that file on the machine.
    EXPECT_FALSE(text->m_glyphs.empty());
}

TEST_F(TextCommandInViewTest, AnUnreadableFontOrCancelStartsNothingButEndsTheRunningCommand)
{
    // A different command is left running, so that Cancel in the text dialog can be seen to end
    // it.
    view.StartCommand(20041, 1, 3);
    answer = platform::IDCANCEL;
    view.OnCommand(20054);
    EXPECT_EQ(view.m_nCurrentCommand, -1);

    answer = platform::IDOK;
    machinable = 1;
    // A path in the test's own folder where no font has been put, so opening it fails.
    fontPath = (folders.dir / "missing.ttf").string();
    messages->clear();
    view.OnCommand(20054);
    // OK was answered, yet the failed font leaves neither a running command nor a temporary
    // entity.
    EXPECT_EQ(view.m_nCurrentCommand, -1);
    EXPECT_EQ(view.m_pTempEntity, nullptr);
    ASSERT_NE(messages->last(), nullptr);
    EXPECT_NE(messages->last()->text.find("Unable to open the file"), std::string::npos);
}

}  // namespace detail_TextCommandInView_test
