// 'Set temporary directory': folders that refuse the test file are reported
// and the browser comes back; a user's file in the folder is left alone;
// OK sets the working folder and the command writes the profile.
#include "platform/base/Folders.h"
#include "platform/base/MessageService.h"
#include "platform/services/Profile.h"
#include "shell/CSetTempDirDlg.h"
#include "shell/CTAVODoc.h"
#include "shell/CTAVOView.h"
#include "shell/ShellTestFolders.h"
#include "shell/ViewDrawingTools.h"

#include <QLineEdit>

#include <fstream>

#include <gtest/gtest.h>

namespace detail_WorkingFolderDialog_test {

TEST(WorkingFolderDialogTest, RefusedFoldersAskAgainAndAWritableOneIsTaken)
{
    ShellTestFolders folders;
    platform::ScopedRecordingMessages messages;
    const auto chosen = folders.dir / "chosen";
    std::filesystem::create_directories(chosen);
    // A file of the user's that must survive the test of the folder.
    std::ofstream(chosen / "tavo-write-test-keep") << "mine";

    CSetTempDirDlg dialog;
    std::vector<std::string> answers = {(folders.dir / "missing").string(), chosen.string() + "/"};
    std::vector<std::string> titles;
    dialog.m_browse = [&](QWidget*, const std::string& title) {
        titles.push_back(title);
        if (answers.empty())
            return std::string();
        const std::string next = answers.front();
        answers.erase(answers.begin());
        return next;
    };
    dialog.InitDialog();
    EXPECT_EQ(dialog.GetDlgItemText(CSetTempDirDlg::IDC_TEMP_DIR), folders.work.string());
    EXPECT_TRUE(dialog.Item<QLineEdit>(CSetTempDirDlg::IDC_TEMP_DIR)->isReadOnly());

    ASSERT_TRUE(dialog.PressButton(CSetTempDirDlg::IDC_BROWSE));
    ASSERT_EQ(titles.size(), 2u);
    EXPECT_EQ(titles[0], "Select a directory where you have read and write access.");
    ASSERT_EQ(messages->shown().size(), 1u);  // the missing folder, by its cause
    EXPECT_NE(messages->last()->text.find("missing"), std::string::npos);
    EXPECT_EQ(dialog.GetDlgItemText(CSetTempDirDlg::IDC_TEMP_DIR), chosen.string());
    // Only the user's file is left in the folder.
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(chosen))
        left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"tavo-write-test-keep"});

    // Cancel in the browser keeps the field.
    dialog.PressButton(CSetTempDirDlg::IDC_BROWSE);
    EXPECT_EQ(dialog.GetDlgItemText(CSetTempDirDlg::IDC_TEMP_DIR), chosen.string());
    ASSERT_TRUE(dialog.PressButton(platform::IDOK));
    EXPECT_EQ(platform::GetTempDirectorySetting(), chosen.string());
    EXPECT_EQ(CSetTempDirDlg::WithoutTrailingSeparators("/"), "/");
}

TEST(WorkingFolderDialogTest, TheCommandWritesTheProfileUnlessCancelled)
{
    ShellTestFolders folders;
    CTAVODoc doc;
    CTAVOView view;
    view.SetDocument(&doc);
    const auto other = folders.dir / "other";
    std::filesystem::create_directories(other);
    int result = platform::IDCANCEL;
    drawtools::SetDialogRunner([&](QWidget& widget) {
        auto& dialog = static_cast<CSetTempDirDlg&>(widget);
        dialog.m_browse = [&](QWidget*, const std::string&) { return other.string(); };
        dialog.InitDialog();
        dialog.PressButton(CSetTempDirDlg::IDC_BROWSE);
        if (result == platform::IDOK)
            dialog.PressButton(platform::IDOK);
        return result;
    });
    EXPECT_EQ(view.OnCommand(20403), 1);
    EXPECT_EQ(platform::GetProfileString("Config", "Temp directory"), folders.work.string());
    result = platform::IDOK;
    EXPECT_EQ(view.OnCommand(20403), 1);
    drawtools::SetDialogRunner(nullptr);
    EXPECT_EQ(platform::GetProfileString("Config", "Temp directory"), other.string());
}

}  // namespace detail_WorkingFolderDialog_test
