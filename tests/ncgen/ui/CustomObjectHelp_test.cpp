// Help in 'Select a custom object': without a chosen object it says to
// choose one; a chosen object's own help file beside it is shown, else our
// guide's topic of the dialog.
#include "ncgen/ui/CCustomObjectDlg.h"

#include "common/TestSupport.h"
#include "platform/base/Help.h"
#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace customobjecthelp_test {

namespace fs = std::filesystem;

TEST(CustomObjectHelp, NoChoiceAsksForOneThenTheObjectsOwnHelpElseOurTopic)
{
    // The folder stands in for the program's own: the library must lie in its customobjects folder
    // before InitDialog, since the list is expected to hold one entry straight afterwards.
    tavotest::TempDir program;
    fs::create_directories(program / "customobjects");
    const fs::path library = program.path() / "customobjects" / "Gear.so";
    fs::copy_file(TAVO_TEST_CUSTOM_OBJECT, library);

    platform::ScopedRecordingMessages messages;
    platform::ScopedRecordingHelp help;
    CCustomObjectDlg dialog(program.path().string(), (program / "Output.txt").string());
    dialog.InitDialog();
    ASSERT_EQ(dialog.GetCount(5707), 1);

    // Nothing has set m_nChosen yet, so this press must end in the message and leave the help
    // untouched.
    EXPECT_TRUE(dialog.PressButton(CCustomObjectDlg::kObjectHelp));
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].text, platform::LoadString(40873));
    EXPECT_EQ(messages->shown()[0].text, "Select a custom object for which you need help.");
    EXPECT_TRUE(help->contexts().empty());

    // Index 0 is the list's single entry. No Gear.html exists yet, so the press falls back to the
    // topic.
    dialog.m_nChosen = 0;
    EXPECT_TRUE(dialog.PressButton(CCustomObjectDlg::kObjectHelp));
    EXPECT_EQ(help->contexts(), std::vector<unsigned>{0x20000u + 3071u});

    // The page has the library's base name and is written while the dialog is open, so the lookup
    // must happen at each press.
    const fs::path own = program.path() / "customobjects" / "Gear.html";
    tavotest::WriteText(own, "<html><body><h1>Gear</h1></body></html>");
    EXPECT_TRUE(dialog.PressButton(CCustomObjectDlg::kObjectHelp));
    EXPECT_EQ(help->files(), std::vector<std::string>{own.string()});
    // Both recorders keep counting over the presses: still one topic and one message means the
    // third press added only the file.
    EXPECT_EQ(help->contexts().size(), 1u);
    EXPECT_EQ(messages->shown().size(), 1u);
    EXPECT_FALSE(dialog.IsEnded());
}

}  // namespace customobjecthelp_test
