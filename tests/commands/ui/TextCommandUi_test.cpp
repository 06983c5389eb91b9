// Draw/Text as registered, in a context without a view: the dialog starts
// from the job's geometry defaults in its unit, the text is carried at the
// cursor and lands on the typed point; cancel or an unreadable font starts
// nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "commands/DraggedObject.h"
#include "commands/FakeCommandContext.h"
#include "commands/TextCommand.h"
#include "commands/ui/TextCommandUi.h"
#include "curves/ttftext/CTextTTFSettings.h"
#include "geometry/entities/CTavText.h"
#include "machining/framework/defaults/CTAVGeometryDefaults.h"
#include "machining/framework/setup/CWorkSetUp.h"
#include "platform/base/MessageService.h"

namespace detail_textcommandui_test {

// Stands in for the object carried at the cursor and draws nothing. It owns what it carries until
// Take hands it over.
class FakeDrag : public CDraggedObject {
public:
    // The returned pointer is only borrowed; the object stays owned here and remembers where it
    // was carried to.
    CTavEntity* Carry(std::unique_ptr<CTavEntity> object, const rxyzcoord_record& at) override
    {
        carried = std::move(object);
        end = at;
        return carried.get();
    }
    // Moving out of the unique_ptr leaves it null, so Carried reports nothing afterwards, which is
    // how the tests see that the drag is over.
    std::unique_ptr<CTavEntity> Take() override { return std::move(carried); }
    const CTavEntity* Carried() const override { return carried.get(); }
    rxyzcoord_record DragEnd() const override { return end; }
    void SetAnchor(const rxyzcoord_record& at) override { anchor = at; }
    void ErasePickBox() override {}
    void DrawPickBox() override {}
    double CurrentZ() const override { return 0.0; }

    std::unique_ptr<CTavEntity> carried;
    rxyzcoord_record end{};
    rxyzcoord_record anchor{};
};

class TextCommandUiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        textui::RegisterTextCommand(registry);
        // The type is named explicitly so that the drag is offered as its base class; deduction
        // would offer it as FakeDrag.
        context.Offer<CDraggedObject>(drag);
        context.Offer(defaults);
        context.Offer(setUp);
        // The settings are copied before they are overwritten, so a test can see what the command
        // filled in. The answers are read through this when the dialog runs, so a test may change
        // them between runs.
        textui::SetTextDialog([this](CommandContext&, CTextTTFSettings& s) {
            shown = s;
            s.m_strText = "AB";
            s.m_nMachinable = machinable;
            s.m_strFontPath = fontPath;
            return answer;
        });
    }
    // The dialog function captures the fixture, so it is removed before the fixture goes away.
    void TearDown() override { textui::SetTextDialog(nullptr); }

    platform::ScopedRecordingMessages messages;
    CommandRegistry registry;
    FakeCommandContext context;
    FakeDrag drag;
    CTAVGeometryDefaults defaults;
    CWorkSetUp setUp;
    CTextTTFSettings shown;
    int answer = platform::IDOK;
    int machinable = 0;
    std::string fontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
};

TEST_F(TextCommandUiTest, ThePlainTextStartsFromTheDefaultsOfTheUnitAndLandsOnATypedPoint)
{
    defaults.m_nFontSize = 14;
    defaults.m_dValue4 = 5.0;   // height, metric
    defaults.m_dValue6 = 0.25;  // height, inch
    // Unit 1 selects the inch default, so the dialog must open with 0.25 and not with 5.
    setUp.m_nUnits = 1;
    context.Run(registry, textcommand::kText);
    EXPECT_EQ(shown.m_nSize, 14);
    EXPECT_DOUBLE_EQ(shown.m_dHeight, 0.25);
    EXPECT_EQ(shown.m_nUnits, 1);
    EXPECT_EQ(context.CurrentCommand(), textcommand::kText);
    EXPECT_EQ(context.CommandGroup(), 3);
    EXPECT_EQ(context.host.GetInputMode(), 1);
    ASSERT_NE(drag.Carried(), nullptr);
    EXPECT_EQ(drag.Carried()->GetType(), ENTITY_TEXT);

    // Counting before the click shows that exactly one entity is added by it, which is then the
    // last in the drawing.
    const int before = context.host.drawing.GetCount();
    context.Click(registry, {7.0, -3.0, 0.0}, 1);
    ASSERT_EQ(context.host.drawing.GetCount(), before + 1);
    auto* text = dynamic_cast<CTavText*>(context.host.drawing.Entities().back().get());
    ASSERT_NE(text, nullptr);
    EXPECT_DOUBLE_EQ(text->GetInsertionPoint().x, 7.0);
    EXPECT_DOUBLE_EQ(text->GetInsertionPoint().y, -3.0);
    // Placing the text ends the command, shown as -1, and leaves nothing at the cursor.
    EXPECT_EQ(context.CurrentCommand(), -1);
    EXPECT_EQ(drag.Carried(), nullptr);
}

TEST_F(TextCommandUiTest, CancelOrAnUnreadableFontStartsNothingButEndsTheRunningCommand)
{
    // Another command is running first, so that -1 after the cancelled dialog proves it was ended
    // and not merely absent.
    context.StartCommand(20041, 1, 3, true, 0);
    answer = platform::IDCANCEL;
    context.Run(registry, textcommand::kText);
    EXPECT_EQ(context.CurrentCommand(), -1);

    answer = platform::IDOK;
    // The dialog is now accepted, but the font path names a file expected not to exist, so the
    // command fails after the dialog and must still leave nothing carried.
    machinable = 1;
    fontPath = (std::filesystem::temp_directory_path() / "tavo-no-such-font.ttf").string();
    context.Run(registry, textcommand::kText);
    EXPECT_EQ(context.CurrentCommand(), -1);
    EXPECT_EQ(drag.Carried(), nullptr);
    ASSERT_NE(messages->last(), nullptr);
    // Only part of the message is compared, so the rest of its wording is left open.
    EXPECT_NE(messages->last()->text.find("Unable to open the file"), std::string::npos);
}

}  // namespace detail_textcommandui_test
