// File > Save defaults and File > Load defaults as registered commands, run
// on a job with the file dialog answered here.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <typeindex>
#include <vector>

#include "common/TestSupport.h"
#include "common/NoViewContext.h"
#include "job/CJob.h"
#include "machining/framework/defaults/DefaultsFileInUse.h"
#include "machining/framework/defaults/DefaultsFile.h"
#include "machining/framework/ui/DefaultsCommandsUi.h"
#include "platform/base/Folders.h"
#include "platform/base/MessageService.h"
#include "platform/services/Profile.h"
#include "machining/framework/ui/MachiningCommandIds.h"
#include "platform/ui/CommandRegistry.h"
#include "platform/ui/CommandWindows.h"

namespace detail_defaultscommands_test {

namespace fs = std::filesystem;

// A context whose only services are the job's defaults and their file.
class JobContext : public NoViewContext {
public:
    explicit JobContext(CJob& job)
    {
        file_.name = &job.DefaultsFileName();
        Offer(job.Defaults());
        Offer(job.GeometryDefaults());
        Offer(file_);
    }

private:
    DefaultsFileInUse file_;
};

class DefaultsCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::SetProfileFileForTesting((dir / "profile.ini").string());
        platform::WriteProfileString("Config", "Temp directory", dir.path().string());
        defaultsui::RegisterDefaultsCommands(registry);
        commandwindows::SetFileAsker([this](const commandwindows::FileRequest& request, std::string& path) {
            requests.push_back(request);
            path = answer;
            return true;
        });
    }
    void TearDown() override
    {
        commandwindows::SetFileAsker({});
        platform::SetProfileFileForTesting(std::string());
        platform::SetTempDirectory(std::string());
    }
    void Run(CJob& job, int id)
    {
        JobContext context(job);
        registry.Find(id)->handler(context);
    }
    std::string Path(const std::string& name) const { return (dir / name).string(); }

    tavotest::TempDir dir;
    platform::ScopedRecordingMessages messages;
    CommandRegistry registry;
    std::string answer;
    std::vector<commandwindows::FileRequest> requests;
};

// A file that does not read: the defaults in use and the remembered file
// stay, so closing writes the user's values to the user's file and never
// built-in values over the bad one.
TEST_F(DefaultsCommandsTest, FailedLoadChangesNothing)
{
    CTavDefaultsList list;
    list.CreateFactoryDefaults(0);
    CTAVGeometryDefaults geometry;
    geometry.m_strFontName = "Courier";
    tavotest::WriteBytes(dir / "Tavo.dft", DefaultsFile::Store(list, geometry));
    CJob job;
    job.LoadSettings();
    ASSERT_EQ("Courier", job.GeometryDefaults().m_strFontName);

    tavotest::WriteBytes(dir / "bad.dft", {7, 7, 7});
    answer = Path("bad.dft");
    Run(job, cmd::kLoadDefaults);
    ASSERT_EQ(1u, requests.size());
    EXPECT_FALSE(requests[0].save);
    EXPECT_EQ(dir.path().string(), requests[0].folder) << "the dialog opens in the working folder";
    EXPECT_EQ("TAVO defaults files(*.dft)", requests[0].filter);
    EXPECT_EQ("Courier", job.GeometryDefaults().m_strFontName);
    EXPECT_FALSE(messages->shown().empty()) << "the failure is reported";
    EXPECT_EQ(1, job.WriteDefaultsOnClose());
    EXPECT_EQ((std::vector<unsigned char>{7, 7, 7}), tavotest::ReadBytes(dir / "bad.dft"));
    EXPECT_EQ(DefaultsFile::Store(job.Defaults(), job.GeometryDefaults()), tavotest::ReadBytes(dir / "Tavo.dft"));

    // A good file is read and becomes the one written at close.
    geometry.m_strFontName = "Arial";
    tavotest::WriteBytes(dir / "good.dft", DefaultsFile::Store(list, geometry));
    answer = Path("good.dft");
    Run(job, cmd::kLoadDefaults);
    EXPECT_EQ("Arial", job.GeometryDefaults().m_strFontName);
    EXPECT_EQ("good.dft", job.DefaultsFileName());
}

// A write that cannot be made (the folder is a file, or is not there) is
// reported with the file's name; a name with another extension gets the
// defaults one and the user is told; an existing file is replaced only on Yes.
TEST_F(DefaultsCommandsTest, SaveReportsAFailedWriteAndAsksBeforeReplacing)
{
    CJob job;
    job.Defaults().CreateFactoryDefaults(0);
    tavotest::WriteText(dir / "plain", "a file, not a folder");
    for (const fs::path& target : {dir / "plain" / "mine.dft", dir / "missing" / "mine.dft"}) {
        messages->clear();
        answer = target.string();
        Run(job, cmd::kSaveDefaults);
        ASSERT_EQ(1u, messages->shown().size()) << target;
        EXPECT_NE(std::string::npos, messages->last()->text.find(target.string())) << messages->last()->text;
        EXPECT_FALSE(fs::exists(target));
    }
    EXPECT_TRUE(requests.back().save);
    EXPECT_EQ("TAVO defaults files(*.dft)", requests.back().filter);

    messages->clear();
    answer = Path("mine.txt");
    Run(job, cmd::kSaveDefaults);
    ASSERT_EQ(1u, messages->shown().size()) << "the changed extension is said";
    EXPECT_NE(std::string::npos, messages->last()->text.find("mine.dft"));
    EXPECT_GT(tavotest::ReadBytes(dir / "mine.dft").size(), 3u);

    tavotest::WriteText(dir / "mine.dft", "keep");
    messages->clear();
    messages->QueueAnswer(platform::IDNO);
    answer = Path("mine.dft");
    Run(job, cmd::kSaveDefaults);
    ASSERT_EQ(1u, messages->shown().size()) << "one question before the file is replaced";
    EXPECT_EQ(std::vector<unsigned char>({'k', 'e', 'e', 'p'}), tavotest::ReadBytes(dir / "mine.dft"));
    messages->QueueAnswer(platform::IDYES);
    Run(job, cmd::kSaveDefaults);
    EXPECT_GT(tavotest::ReadBytes(dir / "mine.dft").size(), 4u);
}

}  // namespace detail_defaultscommands_test
