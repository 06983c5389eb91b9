// The job's tool list file and defaults file without a window: what went
// wrong comes back as a status, nothing the user made is lost (a damaged
// file is moved or copied aside), and a written file reads back as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "common/TestSupport.h"
#include "job/CJob.h"
#include "platform/base/Folders.h"
#include "platform/base/MessageService.h"

namespace detail_JobToolListAndDefaults_test {

namespace fs = std::filesystem;

void WriteText(const fs::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

}  // namespace detail_JobToolListAndDefaults_test

using namespace detail_JobToolListAndDefaults_test;

TEST(JobToolList, StatusesOfAReadAndTheBlankCarriedThroughAWrite)
{
    RegisterJobClasses();
    tavotest::TempDir dir;
    platform::ScopedRecordingMessages messages;
    const std::string path = CJob::ToolListPathFor((dir / "part.nc").string());
    EXPECT_EQ(fs::path(path).filename(), "part.ttl");

    CJob job;
    EXPECT_EQ(job.ReadToolList(path).status, ToolListResult::NO_FILE);
    EXPECT_EQ(job.m_ConfigureToolList.GetCount(), 128);

    job.m_WorkSetUp.m_dBlankDiameter = 40.0;
    job.m_WorkSetUp.m_dBlankLength = 75.0;
    job.m_WorkSetUp.m_dBlankFaceZ = 2.0;
    ASSERT_FALSE(job.WriteToolList(path, 1).Failed());
    CJob again;
    const ToolListResult read = again.ReadToolList(path);
    EXPECT_EQ(read.status, ToolListResult::READ);
    EXPECT_EQ(read.blankKind, 1);
    EXPECT_DOUBLE_EQ(again.m_WorkSetUp.m_dBlankDiameter, 40.0);
    EXPECT_DOUBLE_EQ(again.m_WorkSetUp.m_dBlankLength, 75.0);
    EXPECT_DOUBLE_EQ(again.m_WorkSetUp.m_dBlankFaceZ, 2.0);
    EXPECT_EQ(again.m_ConfigureToolList.GetCount(), 128);

    // Cut short: moved aside under a backup name, the defaults in use.
    const std::string whole = tavotest::ReadText(path);
    WriteText(path, whole.substr(0, whole.size() / 2));
    const ToolListResult damaged = again.ReadToolList(path);
    EXPECT_EQ(damaged.status, ToolListResult::DAMAGED);
    EXPECT_EQ(damaged.backup, path + ".bak");
    EXPECT_FALSE(fs::exists(path));
    EXPECT_EQ(tavotest::ReadText(damaged.backup), whole.substr(0, whole.size() / 2));
    EXPECT_EQ(again.m_ConfigureToolList.GetCount(), 128);
    EXPECT_TRUE(messages->shown().empty());
}

TEST(JobDefaults, ADamagedDefaultsFileIsKeptAsABackupAndTheBuiltInDefaultsServe)
{
    tavotest::TempDir dir;
    platform::ScopedRecordingMessages messages;
    const std::string savedFolder = platform::GetTempDirectorySetting();
    platform::SetTempDirectory(dir.path().string());
    CJob job;
    EXPECT_EQ(job.DefaultsPath(), (dir / "Tavo.dft").string());
    ASSERT_EQ(job.WriteDefaultsFile(), 1);
    CJob reader;
    EXPECT_TRUE(reader.ReadDefaultsFile(job.DefaultsPath()).read);

    WriteText(dir / "Tavo.dft", "not defaults");
    const DefaultsFileResult damaged = reader.ReadDefaultsFile(job.DefaultsPath());
    EXPECT_FALSE(damaged.read);
    EXPECT_TRUE(damaged.opened);
    EXPECT_EQ(damaged.backup, (dir / "Tavo.dft.bak").string());
    EXPECT_EQ(tavotest::ReadText(damaged.backup), "not defaults");

    const DefaultsFileResult missing = reader.ReadDefaultsFile((dir / "none.dft").string());
    EXPECT_FALSE(missing.read);
    EXPECT_FALSE(missing.opened);
    EXPECT_TRUE(missing.backup.empty());
    // A file that could not be kept aside is never written over.
    reader.m_strDefaultsFile = "none.dft";
    EXPECT_EQ(reader.WriteDefaultsFile(), 0);
    EXPECT_EQ(reader.WriteDefaultsOnClose(), 1);
    EXPECT_FALSE(fs::exists(dir / "none.dft"));
    EXPECT_TRUE(messages->shown().empty());
    platform::SetTempDirectory(savedFolder);
}
