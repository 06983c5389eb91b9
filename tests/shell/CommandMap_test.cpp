// Every command id and pane message of the view's table reaches a handler;
// those whose handlers are not in the program say that they are not
// available yet.
#include <gtest/gtest.h>

#include <QPrinter>

#include <algorithm>
#include <memory>
#include <set>

#include "platform/base/ErrorLog.h"
#include "ncgen/ui/OutsidePrograms.h"
#include "platform/base/MessageService.h"
#include "shell/CTAVOView.h"
#include "shell/CommandMap.h"
#include "shell/PrintWithoutDialog.h"
#include "shell/ShellTestFolders.h"
#include "shell/ViewDrawingTools.h"

namespace commandmaptest {

TEST(CommandMapTest, EveryIdReachesAHandler)
{
    ShellTestFolders folders;
    platform::ScopedRecordingMessages messages;
    CTAVOView view;
    // The view's session lines go to the working folder, not the build tree.
    EXPECT_EQ(std::filesystem::path(platform::GetErrorLogPath()).parent_path(), folders.work);
    EXPECT_TRUE(std::filesystem::exists(folders.work / "RORI80_ErrorLog.txt"));
    // The settings dialogs, file dialogs and outside programs are answered:
    // Cancel. The answers go when the test ends, however it ends: left in
    // place, a later test's File/Open showed no dialog, and its timer
    // waiting for one fired in the test after it.
    struct Answered {
        ~Answered()
        {
            drawtools::SetDialogRunner(nullptr);
            drawtools::SetFileAsker(nullptr);
            drawtools::SetColourAsker(nullptr);
            outsideprograms::SetProgramStarter(nullptr);
            printdirect::SetDefaultPrinterSource(nullptr);
        }
    } answered;
    drawtools::SetDialogRunner([](QWidget&) { return 2; });
    drawtools::SetFileAsker([](const drawtools::FileRequest&, std::string&) { return false; });
    drawtools::SetColourAsker([](unsigned&) { return false; });
    outsideprograms::SetProgramStarter(
        [](const std::string&, const std::vector<std::string>&, std::string&) { return true; });
    // No default printer: printing without the dialog only says so.
    printdirect::SetDefaultPrinterSource([] { return std::unique_ptr<QPrinter>(); });
    const std::vector<int> ids = CommandMap::CommandIds();
    EXPECT_EQ(ids.size(), std::set<int>(ids.begin(), ids.end()).size()) << "an id twice";
    // The view's own ids of the step dispatcher are all in the table.
    for (int id = 20000; id < 20500; ++id) {
        if (CTAVOView::IsDispatchedCommand(id)) {
            EXPECT_TRUE(CommandMap::Answers(id)) << id;
        }
    }
    EXPECT_TRUE(CommandMap::Answers(59410));  // List, beyond that range

    for (int id : ids) {
        messages->clear();
        ASSERT_EQ(1, view.OnCommand(id)) << id;
        const bool notAvailable = CommandMap::Find(id) == &CommandMap::NotAvailable;
        if (notAvailable) {
            ASSERT_EQ(1u, messages->shown().size()) << id;
            EXPECT_EQ("This command is not available yet.", messages->last()->text) << id;
        }
    }
    for (int message : CommandMap::PaneMessages())
        EXPECT_EQ(1, view.OnPaneMessage(message, 3, 2)) << message;
    EXPECT_EQ(0, view.OnCommand(12345));
}

TEST(CommandMapTest, SilentAndOwnCommands)
{
    ShellTestFolders folders;
    platform::ScopedRecordingMessages messages;
    CTAVOView view;
    // Milling items, combination hole, back spotface, engrave, the flip and
    // rotate buttons and Modify form tool are answered and do nothing.
    for (int id : {20094, 20107, 20067, 20437, 20329, 20361, 20362, 20343})
        EXPECT_EQ(1, view.OnCommand(id));
    EXPECT_TRUE(messages->shown().empty());

    view.m_nCurrentCommand = 20041;
    view.m_nStep = 2;
    EXPECT_EQ(1, view.OnCommand(20292));
    EXPECT_EQ(-1, view.m_nCurrentCommand);
    EXPECT_EQ(0, view.m_nStep);

    EXPECT_EQ(1, view.OnPaneMessage(0x0400 + 103, 9999, 2));
    EXPECT_EQ(9999, view.m_nInsertPosition);

    // A subsystem takes an id over.
    static int calls = 0;
    CommandMap::Register(20215, [](CTAVOView&) { ++calls; });
    EXPECT_EQ(1, view.OnCommand(20215));
    EXPECT_EQ(1, calls);
    EXPECT_TRUE(messages->shown().empty());
    CommandMap::Register(20215, nullptr);
}

}  // namespace commandmaptest
