// Draw > Custom objects is in the menu only while a custom object is
// installed in the program folder.
#include <gtest/gtest.h>

#include <QAction>

#include <filesystem>

#include "ncgen/customobjects/CustomObjects.h"
#include "platform/base/Folders.h"
#include "platform/base/MessageService.h"
#include "shell/CMainFrame.h"
#include "shell/CSplashWnd.h"
#include "shell/CommandIds.h"
#include "shell/NCGenerationGlue.h"
#include "shell/ShellTestFolders.h"

TEST(NCGenerationGlue, CustomObjectsItemFollowsTheInstalledObjects)
{
    namespace fs = std::filesystem;
    ShellTestFolders folders;
    platform::ScopedRecordingMessages messages;
    CSplashWnd::EnableSplashScreen(false);
    std::string programFolder;
    ASSERT_TRUE(platform::GetAppDirectory(programFolder));
    const fs::path objects = ncgen::CustomObjectFolder(programFolder);
    std::error_code ec;
    if (fs::exists(objects, ec))
        GTEST_SKIP() << "the program folder holds custom objects already";
    CMainFrame frame;
    ASSERT_EQ(frame.OnCreate(), 0);
    EXPECT_FALSE(frame.ActionFor(cmd::kCustomObjects)->isVisible());
    ASSERT_EQ(1, ncgen::InstallCustomObject(TAVO_TEST_CUSTOM_OBJECT, programFolder));
    ncgenerationglue::ShowCustomObjectsItem(frame);
    EXPECT_TRUE(frame.ActionFor(cmd::kCustomObjects)->isVisible());
    fs::remove_all(objects, ec);
    ncgenerationglue::ShowCustomObjectsItem(frame);
    EXPECT_FALSE(frame.ActionFor(cmd::kCustomObjects)->isVisible());
}
