// The job's tool list file and defaults file without a window: what went
// wrong comes back as a status, nothing the user made is lost (a damaged
// file is moved or copied aside), and a written file reads back as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "common/TestSupport.h"
#include "geometry/entities/CTavEntity.h"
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
    EXPECT_EQ(job.ToolAssignments().GetCount(), 128);
    // The missing file is made at once, empty; read again it is no damage.
    ASSERT_TRUE(fs::exists(path));
    EXPECT_EQ(fs::file_size(path), 0u);
    EXPECT_EQ(job.ReadToolList(path).status, ToolListResult::NO_FILE);
    EXPECT_EQ(job.ToolAssignments().GetCount(), 128);
    EXPECT_FALSE(fs::exists(path + ".bak"));

    job.WorkSetUp().m_dBlankDiameter = 40.0;
    job.WorkSetUp().m_dBlankLength = 75.0;
    job.WorkSetUp().m_dBlankFaceZ = 2.0;
    job.SetBlankKind(CJob::BLANK_STANDARD);
    ASSERT_FALSE(job.WriteToolList(path).Failed());
    CJob again;
    const ToolListResult read = again.ReadToolList(path);
    EXPECT_EQ(read.status, ToolListResult::READ);
    EXPECT_EQ(again.BlankKind(), CJob::BLANK_STANDARD);
    EXPECT_DOUBLE_EQ(again.WorkSetUp().m_dBlankDiameter, 40.0);
    EXPECT_DOUBLE_EQ(again.WorkSetUp().m_dBlankLength, 75.0);
    EXPECT_DOUBLE_EQ(again.WorkSetUp().m_dBlankFaceZ, 2.0);
    EXPECT_EQ(again.ToolAssignments().GetCount(), 128);

    // Cut short: moved aside under a backup name, the defaults in use.
    const std::string whole = tavotest::ReadText(path);
    WriteText(path, whole.substr(0, whole.size() / 2));
    const ToolListResult damaged = again.ReadToolList(path);
    EXPECT_EQ(damaged.status, ToolListResult::DAMAGED);
    EXPECT_EQ(damaged.backup, path + ".bak");
    EXPECT_FALSE(fs::exists(path));
    EXPECT_EQ(tavotest::ReadText(damaged.backup), whole.substr(0, whole.size() / 2));
    EXPECT_EQ(again.ToolAssignments().GetCount(), 128);
    EXPECT_TRUE(messages->shown().empty());
}

TEST(JobToolList, AStandardBlankReadIsMadeAgainFromItsValuesOnce)
{
    RegisterJobClasses();
    tavotest::TempDir dir;
    const std::string standard = (dir / "standard.ttl").string(), none = (dir / "none.ttl").string();
    CJob job;
    job.WorkSetUp().m_dBlankDiameter = 50.0;
    job.WorkSetUp().m_dBlankLength = 100.0;
    job.WorkSetUp().m_dBlankFaceZ = 2.0;
    job.SetBlankKind(CJob::BLANK_STANDARD);
    ASSERT_FALSE(job.WriteToolList(standard).Failed());
    job.SetBlankKind(CJob::BLANK_NONE);
    ASSERT_FALSE(job.WriteToolList(none).Failed());
    // Without a blank the section is the kind alone.
    EXPECT_EQ(fs::file_size(standard), fs::file_size(none) + 3 * sizeof(double));

    CJob again;
    again.Drawing().ResetLayers();
    ASSERT_EQ(again.ReadToolList(standard).status, ToolListResult::READ);
    EXPECT_EQ(again.BlankKind(), CJob::BLANK_STANDARD);
    EXPECT_DOUBLE_EQ(again.WorkSetUp().m_dBlankDiameter, 50.0);
    ASSERT_EQ(again.Drawing().CountContours(CEntityList::LAYER_BLANK), 1);
    CTavEntity* blank = again.Drawing().GetBlankContour();
    ASSERT_NE(blank, nullptr);
    rxyzcoord_record lower{}, upper{};
    blank->GetExtents(lower, upper);
    EXPECT_DOUBLE_EQ(lower.x, -98.0);
    EXPECT_DOUBLE_EQ(upper.x, 2.0);
    EXPECT_DOUBLE_EQ(upper.y, 25.0);
    ASSERT_NE(again.Drawing().GetReservedBlank(), nullptr);

    // Reading again updates the reserved blank instead of adding another.
    const int entities = again.Drawing().GetCount();
    ASSERT_EQ(again.ReadToolList(standard).status, ToolListResult::READ);
    EXPECT_EQ(again.Drawing().GetCount(), entities + 1);

    // A file without a blank leaves the drawing alone.
    ASSERT_EQ(again.ReadToolList(none).status, ToolListResult::READ);
    EXPECT_EQ(again.BlankKind(), CJob::BLANK_NONE);
    EXPECT_EQ(again.Drawing().GetCount(), entities + 1);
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
    reader.DefaultsFileName() = "none.dft";
    EXPECT_EQ(reader.WriteDefaultsFile(), 0);
    EXPECT_EQ(reader.WriteDefaultsOnClose(), 1);
    EXPECT_FALSE(fs::exists(dir / "none.dft"));

    // Too large to be a defaults file (a sparse 2 GB): not read, not copied
    // aside, and never written over.
    WriteText(dir / "Huge.dft", "x");
    fs::resize_file(dir / "Huge.dft", 2ull * 1024 * 1024 * 1024);
    const DefaultsFileResult huge = reader.ReadDefaultsFile((dir / "Huge.dft").string());
    EXPECT_FALSE(huge.read);
    EXPECT_FALSE(huge.opened);
    EXPECT_TRUE(huge.backup.empty());
    EXPECT_FALSE(fs::exists(dir / "Huge.dft.bak"));
    reader.DefaultsFileName() = "Huge.dft";
    EXPECT_EQ(reader.WriteDefaultsFile(), 0);
    EXPECT_EQ(fs::file_size(dir / "Huge.dft"), 2ull * 1024 * 1024 * 1024);
    EXPECT_TRUE(messages->shown().empty());
    platform::SetTempDirectory(savedFolder);
}
