// The shared geometry helpers, the main view accessor and the document's
// profile settings.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "common/TestSupport.h"
#include "platform/base/CTextShift.h"
#include "platform/services/DatabasePassword.h"
#include "platform/base/Folders.h"
#include "platform/base/MessageService.h"
#include "platform/services/Profile.h"
#include "shell/CTAVODoc.h"
#include "shell/CTAVODocFrameServices.h"
#include "shell/CTAVOView.h"
#include "shell/ShellTestFolders.h"

namespace dochelperstest {

// Checks how the document is reached and what it keeps: the main view is found only by way of the
// frame services and the frame's document, the database password passes through the profile, and a
// tool change position outlives unreadable machine data. The frame services, the profile file and
// the temp directory are global, so each test that redirects them puts them back at its end. Where
// the profile matters, it is redirected before the document is built. Messages are recorded, so
// their number and text can be compared.
TEST(DocHelpersTest, MainViewOnlyThroughFrameAndDocument)
{
    SetFrameServices(nullptr);
    EXPECT_EQ(nullptr, GetActiveTAVOView());
    CTAVOFrameServices frameWithoutDocument;
    SetFrameServices(&frameWithoutDocument);
    EXPECT_EQ(nullptr, GetActiveTAVOView());

    struct OneDocumentFrame : CTAVOFrameServices {
        CTAVODoc* GetActiveDocument() override { return document; }
        CTAVODoc* document = nullptr;
    } frame;
    ShellTestFolders folders;
    platform::ScopedRecordingMessages messages;
    SetFrameServices(&frame);
    {
        auto view = std::make_unique<CTAVOView>();
        auto document = std::make_unique<CTAVODoc>();
        frame.document = document.get();
        EXPECT_EQ(nullptr, GetActiveTAVOView()) << "a document without a view";
        view->SetDocument(document.get());
        EXPECT_EQ(view.get(), GetActiveTAVOView());
        document.reset();  // the view is told its document is gone
        // The frame holds a raw pointer that dangles from the reset on, so it is cleared before
        // anything asks for the active view again.
        frame.document = nullptr;
        EXPECT_EQ(nullptr, view->GetDocument());
    }
    // The frame is a local object; the global pointer to it must be gone before it leaves scope.
    SetFrameServices(nullptr);
}

TEST(DocHelpersTest, BuiltInPasswordIsASettingAndNeverStoredInTheClear)
{
    tavotest::TempDir dir;
    platform::SetProfileFileForTesting((dir / "profile.ini").string());
    platform::WriteProfileString("Config", "Temp directory", dir.path().string());
    platform::ScopedRecordingMessages messages;
    {
        CTAVODoc document;
        EXPECT_EQ(platform::DefaultDatabasePassword(), document.Job().DatabasePassword());
        document.Job().SaveSettings();
        EXPECT_EQ("", platform::GetProfileString("Config", "PWD"))
            << "the default stays a setting of its own";
        // No SaveSettings follows, so the value read below was stored by the setter or by the
        // document's end at the closing brace.
        document.Job().SetDatabasePassword("changed");
    }
    const std::string stored = platform::GetProfileString("Config", "PWD");
    EXPECT_NE("changed", stored);
    // The inequality above would also hold for an empty or lost value; shifting the stored text
    // back to "changed" rules that out.
    EXPECT_EQ("changed", platform::CTextShift(platform::DatabasePasswordShift()).Unshift(stored));
    {
        CTAVODoc document;
        EXPECT_EQ("changed", document.Job().DatabasePassword());
    }
    platform::SetProfileFileForTesting(std::string());
    platform::SetTempDirectory(std::string());
}

}  // namespace dochelperstest

namespace dochelperstest {

// The interpreter plug-in is looked for beside the program; the test program
// lies in its own folder, so the plug-in of this build is linked in there.
bool PlugInBesideTheProgram()
{
    namespace fs = std::filesystem;
    std::string folder;
    if (!platform::GetAppDirectory(folder))
        return false;
    const fs::path target = fs::path(folder) / "libTAVOFanuc.so";
    std::error_code ec;
    // The error_code overloads report a failure in ec instead of throwing.
    if (!fs::exists(target, ec))
        fs::create_symlink(tavotest::BinDir() / "libTAVOFanuc.so", target, ec);
    // exists follows the link, so a link whose target was never built gives false, just like a
    // link that could not be made.
    return fs::exists(target, ec);
}

TEST(DocHelpersTest, ToolChangePositionStaysWhenTheMachineDataCannotBeRead)
{
    if (!PlugInBesideTheProgram())
        GTEST_SKIP() << "no interpreter plug-in in this build";
    tavotest::TempDir dir;
    platform::SetProfileFileForTesting((dir / "profile.ini").string());
    platform::WriteProfileString("Config", "Temp directory", dir.path().string());
    platform::ScopedRecordingMessages messages;
    {
        CTAVODoc document;
        document.Job().WorkSetUp().m_nDefaultTurret = 1;
        document.Job().WorkSetUp().m_dRearToolChangeX = 180.0;
        document.Job().WorkSetUp().m_dRearToolChangeZ = 40.0;
        document.Job().SetMachineFile((dir / "missing.tfg").string());
        document.LoadToolChangePosition(1);
        // A failed count stops the test here, before last() is used on a list that may be empty.
        ASSERT_EQ(1u, messages->shown().size());
        EXPECT_EQ("Machine data file must be specified", messages->last()->text);

        tavotest::WriteText(dir / "broken.tfg", "not machine data");
        document.Job().SetMachineFile((dir / "broken.tfg").string());
        // This time the file exists but holds no machine data, and the argument is 0: the position
        // stays and the message count remains 1.
        document.LoadToolChangePosition(0);
        EXPECT_EQ(180.0, document.Job().WorkSetUp().m_dRearToolChangeX);
        EXPECT_EQ(40.0, document.Job().WorkSetUp().m_dRearToolChangeZ);
        // The position's x takes the rear Z value, 40, and not the X value, 180.
        EXPECT_EQ(40.0, document.Job().WorkSetUp().GetCurrentToolPosition().x);
        EXPECT_EQ(1u, messages->shown().size());
    }
    platform::SetProfileFileForTesting(std::string());
    platform::SetTempDirectory(std::string());
}

}  // namespace dochelperstest
