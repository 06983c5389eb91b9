// The form tool commands and their file list dialog: a profile exported
// about a reference point comes back at the import point; the dialog lists
// the folder's files and decides what OK does.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "common/TestSupport.h"
#include "geometry/entities/CTavLine.h"
#include "platform/base/MessageService.h"
#include "shell/CTAVODoc.h"
#include "shell/CTAVOView.h"
#include "commands/ui/GeometryCommandIds.h"
#include "shell/ShellTestFolders.h"
#include "shell/RegisteredCompletions.h"
#include "shell/ViewDrawingTools.h"
#include "tools/editor/ui/CFileListDlg.h"

namespace detail_FormToolCommands_test {

namespace fs = std::filesystem;

// Answers the file list dialog with a name in the test's folder.
drawtools::DialogRunner ChooseName(const fs::path& folder, const std::string& name, int* shown = nullptr)
{
    // Folder and name are captured by copy, because the runner is called after ChooseName has
    // returned. The counter is only pointed to and must live as long as the runner can be called.
    return [folder, name, shown](QWidget& widget) {
        auto& dialog = dynamic_cast<CFileListDlg&>(widget);
        if (shown != nullptr)
            ++*shown;
        // The folder has to be known before InitDialog, which fills the list from it.
        dialog.m_strFolder = folder.string();
        dialog.InitDialog();
        // An empty name stands for Cancel: the result is returned without pressing a button.
        if (name.empty())
            return static_cast<int>(platform::IDCANCEL);
        dialog.SetDlgItemText(CFileListDlg::IDC_NAME, name);
        dialog.PressButton(platform::IDOK);
        return dialog.GetResult();
    };
}

// Runs the commands on a view that is never shown. Clicks are given in drawing coordinates and go
// straight to the running command, and ChooseName answers the file dialog whenever a command opens
// it.
class FormToolCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // As at start-up: End selection reaches the registered commands.
        registeredcompletions::Install();
        view.SetDocument(&document);
        document.Job().Drawing().ResetLayers();
        view.m_dPickDistance = 2.0;
        view.m_nWorkingMode = 0;
        view.m_bSnap = 0;
    }
    void TearDown() override
    {
        drawtools::SetDialogRunner(nullptr);
        view.SetDocument(nullptr);
    }
    // Gives the lines that are not deleted, in the drawing's order, so a line imported later comes
    // after those already there. The pointers still belong to the drawing.
    std::vector<const CTavLine*> Lines()
    {
        std::vector<const CTavLine*> lines;
        for (auto& e : document.Job().Drawing().Entities())
            if (!e->IsDeleted())
                if (auto* l = dynamic_cast<const CTavLine*>(e.get()))
                    lines.push_back(l);
        return lines;
    }
    void Click(double x, double y) { view.DispatchPickedPoint({x, y, 0.0}, nullptr, 2); }

    ShellTestFolders folders;
    platform::ScopedRecordingMessages messages;
    CTAVODoc document;
    CTAVOView view;
    // Built from folders, so it must be declared after it. This only forms the path; each test
    // creates the folder itself.
    fs::path tools = folders.dir / "tools";
};

TEST_F(FormToolCommandsTest, AnExportedFormToolImportedAtQLiesAtQ)
{
    fs::create_directories(tools);
    document.Job().Drawing().AddLineOnLayer({10, 0, 0}, {20, 5, 0}, 0, 0, 0);
    view.OnCommand(20272);
    // (15, 2.5) is the middle of the line from (10, 0) to (20, 5), well within the pick distance
    // of 2.
    Click(15.0, 2.5);
    EXPECT_EQ(view.m_nStep, 0);
    EXPECT_EQ(document.Job().Drawing().GetPickCount(), 1);
    view.OnCommand(cmd::kEndSelection);  // the reference point is next
    EXPECT_EQ(view.m_nStep, 2);
    // On export the dialog opens at the click on the reference point, so the runner must be in
    // place before it.
    drawtools::SetDialogRunner(ChooseName(tools, "shaft"));
    Click(10.0, 0.0);
    EXPECT_EQ(view.m_nCurrentCommand, -1);
    // The name was given without an extension; the command's file has .ft added.
    ASSERT_TRUE(fs::exists(tools / "shaft.ft"));
    EXPECT_EQ(Lines().size(), 1u);

    int shown = 0;
    drawtools::SetDialogRunner(ChooseName(tools, "shaft", &shown));
    view.OnCommand(20273);
    // On import the dialog opens with the command itself, before the insertion point is clicked.
    EXPECT_EQ(shown, 1);
    Click(100.0, 50.0);
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    // The reference point (10, 0) lands on (100, 50), a shift of 90 and 50. The start therefore
    // lies at (100, 50), and the end moves from (20, 5) to (110, 55).
    EXPECT_NEAR(lines[1]->StartPoint().x, 100.0, 1e-6);
    EXPECT_NEAR(lines[1]->StartPoint().y, 50.0, 1e-6);
    EXPECT_NEAR(lines[1]->EndPoint().x, 110.0, 1e-6);
    EXPECT_NEAR(lines[1]->EndPoint().y, 55.0, 1e-6);
}

TEST_F(FormToolCommandsTest, AMillimetreFileInAnInchDocumentIsRefused)
{
    fs::create_directories(tools);
    tavotest::WriteText(tools / "mm.ft", "Formtool version 8.0\n0\n1 0 0 1 1\n");
    // Units 1 means inches, as the message expected below confirms.
    document.Job().WorkSetUp().m_nUnits = 1;
    drawtools::SetDialogRunner(ChooseName(tools, "mm"));
    view.OnCommand(20273);
    Click(0.0, 0.0);
    EXPECT_EQ(messages->last()->text, "Current setting is inches. Cannot open mm form tool");
    EXPECT_TRUE(Lines().empty());
    // Cancel ends the command without changes.
    drawtools::SetDialogRunner(ChooseName(tools, ""));
    view.OnCommand(20273);
    // After Cancel no command is left waiting for a click; -1 means that none is running.
    EXPECT_EQ(view.m_nCurrentCommand, -1);
}

TEST_F(FormToolCommandsTest, TheFileListDialogListsAndGuardsTheChoice)
{
    fs::create_directories(tools);
    tavotest::WriteText(tools / "a.ft", "kept");
    tavotest::WriteText(tools / "b.txt", "x");
    {
        CFileListDlg open;
        open.m_strFolder = tools.string();
        open.m_strExtension = "ft";
        open.m_bOpenMode = 1;
        open.m_strCaption = "Form tool file - Edit";
        open.InitDialog();
        // b.txt is left out by the extension, and the remaining file is listed without its own.
        EXPECT_EQ(open.GetCount(CFileListDlg::IDC_FILES), 1);
        EXPECT_EQ(open.GetItemText(CFileListDlg::IDC_FILES, 0), "a");
        EXPECT_FALSE(open.IsDlgItemEnabled(CFileListDlg::IDC_NAME));
        open.PressButton(platform::IDOK);  // no name: nothing happens
        EXPECT_FALSE(open.IsEnded());
        // The name field is disabled in open mode, but it can still be set from code, which is how
        // a name outside the list gets in.
        open.SetDlgItemText(CFileListDlg::IDC_NAME, "z");
        open.PressButton(platform::IDOK);
        EXPECT_EQ(messages->last()->text, "File not found");
        EXPECT_FALSE(open.IsEnded());
    }
    CFileListDlg save;
    save.m_strFolder = tools.string();
    save.m_strExtension = "ft";
    save.m_bOpenMode = 0;
    save.InitDialog();
    save.SetDlgItemText(CFileListDlg::IDC_NAME, std::string(40, 'n'));
    // The field takes 25 characters at most, so the 40 given are cut.
    EXPECT_EQ(save.GetDlgItemText(CFileListDlg::IDC_NAME).size(), 25u);
    save.SetDlgItemText(CFileListDlg::IDC_NAME, "a");
    // The question whether to replace a.ft is asked inside PressButton, so its answer has to be
    // queued first. No leaves the dialog open for another name.
    messages->QueueAnswer(platform::IDNO);
    save.PressButton(platform::IDOK);
    EXPECT_FALSE(save.IsEnded());
    EXPECT_EQ(tavotest::ReadText(tools / "a.ft"), "kept");
    messages->QueueAnswer(platform::IDYES);
    save.PressButton(platform::IDOK);
    EXPECT_TRUE(save.IsEnded());
    // The old file goes only when the new one is written.
    EXPECT_EQ(tavotest::ReadText(tools / "a.ft"), "kept");
    // The path is put together from the folder, the name and the extension: "a" becomes a.ft in
    // the tools folder.
    EXPECT_EQ(save.GetFilePath(), (tools / "a.ft").string());
}

}  // namespace detail_FormToolCommands_test
