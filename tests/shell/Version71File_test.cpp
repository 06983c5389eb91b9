// Reading a version 7.1 document into the document, and the update rule of
// the shop documents.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "common/TestSupport.h"
#include "documents/LegacyFixture.h"
#include "geometry/contour/Contour.h"
#include "geometry/drawing/CLayer.h"
#include "geometry/math/MathCore.h"
#include "machining/framework/operations/COperationList.h"
#include "platform/base/MessageService.h"
#include "platform/ui/CommandRegistry.h"
#include "platform/ui/CommandWindows.h"
#include "shell/CTAVODoc.h"
#include "shell/CTAVODocFrameServices.h"
#include "documents/ui/DocumentCommandIds.h"
#include "platform/ui/CommandIds.h"
#include "shell/CTAVOView.h"
#include "shell/ShellTestFolders.h"
#include "shell/ViewCommandContext.h"
#include "documents/ui/ShopDocumentsUi.h"
#include "documents/ui/Version71FileUi.h"
#include "shell/MenuTables.h"
#include "shell/ProgramClasses.h"
#include "shell/UpdateUI.h"

namespace detail_version71file_test {

// Each test makes its own view as a local, so the view is gone before the document it points to.
// The fixture's members go in reverse order, so the document goes before the message recorder.
class Version71 : public ::testing::Test {
protected:
    void SetUp() override { RegisterProgramClasses(); }
    std::string Write(const std::string& name, const std::vector<unsigned char>& bytes)
    {
        tavotest::WriteBytes(dir / name, bytes);
        return (dir / name).string();
    }
    // Through the main view's command context, as the command reads it.
    int Read(CTAVOView& view, const std::string& path)
    {
        return version71fileui::ReadVersion71Into(view.Context(), path);
    }
    tavotest::TempDir dir;
    platform::ScopedRecordingMessages messages;
    CTAVODoc doc;
};

}  // namespace detail_version71file_test

using namespace detail_version71file_test;

// The path is checked on a successful read: result 1, one entity from the fixture's single segment
// and no message. With the path empty, the document no longer carries the name of the old file.
TEST_F(Version71, AReadDocumentIsUntitledSoSavingNeverOverwritesTheOldFile)
{
    ShellTestFolders folders;
    CTAVOView view;
    view.SetDocument(&doc);
    const std::string path = Write("old.tvt", legacyfixture::File(10, 25, 2, {{0, 10, 20, 10}}));
    ASSERT_EQ(Read(view, path), 1);
    EXPECT_EQ(doc.GetPathName(), "");
    EXPECT_DOUBLE_EQ(doc.Job().WorkSetUp().m_dClearanceOd, 50);
    EXPECT_EQ(doc.Job().Drawing().GetCount(), 1);
    EXPECT_TRUE(messages->shown().empty());
}

// A missing file must be noticed before anything in the document is replaced: result 0 and one
// message, while path and part name stay. The older file in the next test also gives 0, but leaves
// a new untitled document.
TEST_F(Version71, AFileThatCannotBeOpenedLeavesTheDocumentAsItWas)
{
    ShellTestFolders folders;
    CTAVOView view;
    view.SetDocument(&doc);
    doc.SetPathName((dir / "job.tav").string());
    doc.Job().WorkSetUp().m_strPartName = "Kept";
    EXPECT_EQ(Read(view, (dir / "missing.tvt").string()), 0);
    EXPECT_EQ(doc.GetPathName(), (dir / "job.tav").string());
    EXPECT_EQ(doc.Job().WorkSetUp().m_strPartName, "Kept");
    EXPECT_EQ(messages->shown().size(), 1u);
}

TEST_F(Version71, AnOlderFileLeavesANewUntitledDocument)
{
    ShellTestFolders folders;
    CTAVOView view;
    view.SetDocument(&doc);
    // The first argument is 9 here, where the files read with result 1 have 10. The expected
    // message calls this file older than 7.1.
    const std::string path = Write("older.tvt", legacyfixture::File(9, 25, 2, {}));
    EXPECT_EQ(Read(view, path), 0);
    EXPECT_EQ(doc.GetTitle(), "Untitled");
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_NE(messages->texts()[0].find("older than 7.1"), std::string::npos);
}

TEST_F(Version71, TheFilesViewBlockIsAppliedToTheViewAndTakenBackWhenTheReadFails)
{
    ShellTestFolders folders;
    CTAVOView view;
    view.SetDocument(&doc);
    const auto whole = legacyfixture::File(10, 25, 2, {{0, 10, 20, 10}});
    ASSERT_EQ(Read(view, Write("old.tvt", whole)), 1);
    double minX = 0, minY = 0, minZ = 0, maxX = 0, maxY = 0, maxZ = 0;
    view.GetWindowLimits(minX, minY, minZ, maxX, maxY, maxZ);
    EXPECT_DOUBLE_EQ(minX, -10);
    EXPECT_DOUBLE_EQ(maxY, 60);
    EXPECT_EQ(view.m_bGrid, 1);
    EXPECT_DOUBLE_EQ(view.m_dGridSize, 5);
    EXPECT_EQ(view.m_nArcResolution, 32);

    // Cut inside the work set-up: the block was applied, then the profile's settings return.
    view.m_dGridSize = 7;
    // Saved as the settings to return to. The 7 differs from the file's 5, so a block left in
    // place after the failed read would show as 5.
    view.SaveViewSettings();
    // The fixture has to yield at least 200 bytes for this range to be valid, and a change to its
    // layout can move the cut to another part of the file.
    const std::vector<unsigned char> cut(whole.begin(), whole.begin() + 200);
    EXPECT_EQ(Read(view, Write("cut.tvt", cut)), 0);
    EXPECT_DOUBLE_EQ(view.m_dGridSize, 7);
    EXPECT_EQ(doc.GetTitle(), "Untitled");
    ASSERT_FALSE(messages->shown().empty());
    EXPECT_EQ(messages->texts().back(), "Invalid file or file may be corrupt");
}

// The command on a document with unsaved changes: Cancel keeps it, No
// reads the file over it.
TEST_F(Version71, TheCommandAsksAboutUnsavedChangesFirst)
{
    ShellTestFolders folders;
    CTAVOView view;
    view.SetDocument(&doc);
    CommandRegistry registry;
    version71fileui::RegisterVersion71FileCommand(registry);
    const std::string path = Write("old.tvt", legacyfixture::File(10, 25, 2, {{0, 10, 20, 10}}));
    commandwindows::FileRequest asked;
    // Takes the place of the file dialog: it records the request, supplies the path and returns
    // true for a chosen file. It captures two locals by reference, so it must be removed before
    // this test ends.
    commandwindows::SetFileAsker([&path, &asked](const commandwindows::FileRequest& request, std::string& chosen) {
        asked = request;
        chosen = path;
        return true;
    });
    doc.Job().WorkSetUp().m_strPartName = "Kept";
    doc.SetModifiedFlag(1);
    messages->QueueAnswer(platform::IDCANCEL);
    registry.Find(cmd::kReadVersion71File)->handler(view.Context());
    EXPECT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(doc.Job().WorkSetUp().m_strPartName, "Kept");
    EXPECT_EQ(doc.Job().Drawing().GetCount(), 0);
    // An open dialog for version 7.1 files, in the folder last used.
    EXPECT_FALSE(asked.save);
    // These checks come after the cancelled run and before the second one, so the file dialog is
    // expected to have been shown although the question was answered with Cancel.
    EXPECT_EQ(asked.title, "Open");
    EXPECT_EQ(asked.filter, "TAVOturn file (*.tvt)");
    EXPECT_EQ(asked.extension, "tvt");
    EXPECT_EQ(asked.folder, "");

    // The document is still modified after the cancelled run, so the second run asks again. The
    // recorder keeps counting, hence two messages in all.
    messages->QueueAnswer(platform::IDNO);
    registry.Find(cmd::kReadVersion71File)->handler(view.Context());
    commandwindows::SetFileAsker({});
    EXPECT_EQ(messages->shown().size(), 2u);
    EXPECT_EQ(doc.Job().Drawing().GetCount(), 1);
    EXPECT_EQ(doc.GetPathName(), "");
}

// Records the status panes and the working modes the frame is given.
class PaneFrame : public CTAVOFrameServices {
public:
    void SetStatusPaneText(int pane, const std::string& text) override { panes[pane] = text; }
    // Keeps the modes in the order they are set, so a detour through another mode stays visible;
    // the second argument is ignored.
    void SetWorkingMode(int mode, int) override { modes.push_back(mode); }
    std::map<int, std::string> panes;
    std::vector<int> modes;
};

TEST_F(Version71, TheStatusBarShowsTheFilesUnitsAndTheFrameVisitsGeometryAndComesBack)
{
    struct Case { int inch, programMode; const char* units; const char* mode; double tolerance; };
    // One row for inches and one for millimetres, each with a different programming mode. Frame
    // and view are new for each row but the document is shared, so the second read must replace
    // the units left by the first.
    for (const Case& c : {Case{1, 0, "INCH", "RAD.", 5e-05}, Case{0, 1, "MM", "DIA.", 0.001}}) {
        ShellTestFolders folders;
        PaneFrame frame;
        SetFrameServices(&frame);
        CTAVOView view;
        view.SetDocument(&doc);
        // Starts away from Geometry, so that coming back to the starting mode can be told from
        // simply staying in Geometry.
        view.m_nWorkingMode = cmd::kModeMachining;
        const auto file = legacyfixture::File(10, 25, 2, {{0, 10, 20, 10}}, c.inch, c.programMode);
        const int result = Read(view, Write("units.tvt", file));
        // Taken away before the assertion: ASSERT_EQ returns from the test on failure, and the
        // services would then point to a frame that no longer exists.
        SetFrameServices(nullptr);
        ASSERT_EQ(result, 1);
        EXPECT_EQ(frame.panes[3], c.units);
        EXPECT_EQ(frame.panes[4], c.mode);
        EXPECT_DOUBLE_EQ(GetGeometryTolerance(), c.tolerance);
        EXPECT_EQ(frame.modes, (std::vector<int>{cmd::kModeGeometry, cmd::kModeMachining}));
    }
}

TEST_F(Version71, TheMembersOfAReadPartContourTakeTheirLayersColour)
{
    // Old layer 2 becomes the part layer, coloured like the old layer, with its lines in one contour.
    ShellTestFolders folders;
    CTAVOView view;
    view.SetDocument(&doc);
    // The two lines meet at (20, 10), so they can form one contour with two members.
    const auto file = legacyfixture::File(10, 25, 2, {{0, 10, 20, 10}, {20, 10, 20, 0}});
    ASSERT_EQ(Read(view, Write("old.tvt", file)), 1);
    const CLayer* layer = doc.Job().Drawing().GetLayer(CEntityList::LAYER_PART);
    ASSERT_NE(layer, nullptr);
    int members = 0;
    for (auto& e : doc.Job().Drawing().Entities()) {
        ASSERT_EQ(e->GetType(), static_cast<unsigned>(ENTITY_CONTOUR));
        for (auto& member : static_cast<CContour&>(*e).GetMemberList().Entities()) {
            EXPECT_EQ(member->GetColor(), layer->GetColor2());
            ++members;
        }
    }
    // Without this count the colour check would also pass on a drawing with no contour members.
    EXPECT_EQ(members, 2);
}

TEST(ShopDocumentRule, NeedsAJobAndNoRunningSimulation)
{
    struct Case { bool job, running; int enable; };
    // Each row expecting 0 breaks one condition only: no job, or a running simulation. The row
    // that meets both expects -1.
    for (const Case& c : {Case{true, false, -1}, Case{false, false, 0}, Case{true, true, 0}}) {
        UpdateUIContext context;
        context.jobLoaded = c.job;
        context.simulationRunning = c.running;
        CmdUI ui(20138);
        shopdocumentsui::ShopDocument(context, ui);
        EXPECT_EQ(ui.enableState(), c.enable);
    }
}

TEST(ShopDocumentMenu, PowerTimeStudyToolListAndLayoutSheetInThisOrderWithTheirMnemonics)
{
    // Searched by text and not by position, so items added around the popup do not disturb the
    // test. It stays null if the popup is missing.
    const shellmenus::MenuItem* documents = nullptr;
    for (const auto& top : shellmenus::Menu(shellmenus::kMenuJob))
        for (const auto& item : top.children)
            if (item.IsPopup() && item.text == "&Documents")
                documents = &item;
    ASSERT_NE(documents, nullptr);
    std::vector<std::pair<unsigned, std::string>> items;
    for (const auto& item : documents->children)
        items.emplace_back(item.id, item.text);
    // Order, ids and texts must match exactly, including the space after Power. The ampersand
    // marks the mnemonic letter: W, T, O and L, so no two items share one.
    EXPECT_EQ(items, (std::vector<std::pair<unsigned, std::string>>{{20199, "Po&wer "},
                                                                   {20138, "&Time study sheet..."},
                                                                   {20200, "T&ool list"},
                                                                   {20355, "Tool &layout sheet"}}));
}
