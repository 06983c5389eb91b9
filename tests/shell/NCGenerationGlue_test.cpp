// Draw > Custom objects is in the menu only while a custom object is
// installed in the program folder; the NC program command offers the
// document's name with the machine's extension.
#include <gtest/gtest.h>

#include <QAction>

#include <filesystem>
#include <memory>
#include <string>

#include "geometry/contour/Contour.h"
#include "geometry/drawing/CEntityList.h"
#include "ncgen/customobjects/CustomObjects.h"
#include "ncgen/engine/PostData.h"
#include "ncgen/ui/CProgramNumberDlg.h"
#include "platform/base/Folders.h"
#include "platform/base/MessageService.h"
#include "shell/CMainFrame.h"
#include "shell/CSplashWnd.h"
#include "shell/CTAVODoc.h"
#include "shell/CTAVOView.h"
#include "shell/CommandIds.h"
#include "shell/NCGenerationGlue.h"
#include "shell/ShellTestFolders.h"
#include "shell/ViewDrawingTools.h"

// Checks the functions of ncgenerationglue by direct calls, without sending commands through the
// frame or the view. The first test installs and removes a real custom object and has the menu
// item refreshed after each change. The second prepares a document with part, blank and machine,
// then catches the 'Program Number' dialog to read what it was offered.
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
    // The test ends by deleting this whole folder, so it must not run where objects are already
    // installed.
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

TEST(NCGenerationGlue, TheProgramNumberDialogIsOfferedTheJobsNameInItsFolder)
{
    ShellTestFolders folders;
    platform::ScopedRecordingMessages messages;
    CTAVODoc doc;
    CTAVOView view;
    view.SetDocument(&doc);
    if (doc.m_EntityList.GetCurrentLayer() == nullptr)
        doc.m_EntityList.ResetLayers();
    // Both the part and the blank get a contour, so the job has geometry on each of the two
    // layers.
    for (int layer : {CEntityList::LAYER_PART, CEntityList::LAYER_BLANK}) {
        auto contour = std::make_unique<CContour>();
        contour->AddLine(CLineRecord{{0, 10, 0}, {-20, 10, 0}}, 0, 1, 0);
        contour->SetLayerId(layer);
        doc.m_EntityList.Append(std::move(contour));
    }
    doc.m_bMachineSelected = 1;
    doc.m_PostProcessor.m_post.SetText(ncgen::gpt::kExtension, 5, "NC");
    std::string name, folder;
    // The runner stands in for showing the dialog: it copies the offered values and answers
    // Cancel, so no program is generated.
    drawtools::SetDialogRunner([&](QWidget& dialog) {
        if (auto* numbers = dynamic_cast<CProgramNumberDlg*>(&dialog)) {
            name = numbers->m_strFileName;
            folder = numbers->m_strOutputFolder;
        }
        return static_cast<int>(platform::IDCANCEL);
    });
    struct Case {
        std::string path, folder, name;
    } cases[] = {{"/jobs/shaft.tav", "/jobs", "shaft.NC"},
                 {"", std::filesystem::current_path().string(), "Untitled.NC"}};
    for (const Case& c : cases) {
        doc.SetPathName(c.path);
        // Cleared for each case, so a dialog that never came up cannot pass with the name from the
        // case before.
        name.clear();
        ncgenerationglue::OnNCProgram(view);
        EXPECT_EQ(folder, c.folder) << c.path;
        EXPECT_EQ(name, c.name) << c.path;
    }
    // The runner refers to local variables of this test and must be gone before they are.
    drawtools::SetDialogRunner(nullptr);
    view.SetDocument(nullptr);
}
