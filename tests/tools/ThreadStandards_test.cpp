// The thread standards database: creation on request, types and rows, the
// deletion of a type with its rows, names unique without regard to case and
// the units of inch rows in a metric document.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/ScriptedDecisions.h"
#include "common/TestSupport.h"
#include "platform/base/MessageService.h"
#include "tools/database/ThreadStandards.h"
#include "tools/database/ToolDbLocation.h"

namespace detail_threadStandardsTest {

struct StandardsFolder {
    tavotest::TempDir dir;
    StandardsFolder()
    {
        tooldb::ToolDbLocation::SetFolderForTesting(dir.path().string());
        tooldb::ToolDbLocation::SetPasswordSourceForTesting([] { return std::string("Pw-1"); });
    }
    ~StandardsFolder()
    {
        tooldb::ToolDbLocation::SetFolderForTesting(std::string());
        tooldb::ToolDbLocation::SetPasswordSourceForTesting({});
    }
};

TEST(ThreadStandards, MissingFileIsCreatedOnYesOnly)
{
    StandardsFolder folder;
    platform::ScopedRecordingMessages messages;
    tavotest::ScriptedDecisions user{false, true};
    CStdMachineDatabase refused;
    EXPECT_EQ(refused.Open(), nullptr);
    EXPECT_EQ(refused.Open(user.Decision()), nullptr);
    EXPECT_FALSE(std::filesystem::exists(CStdMachineDatabase::GetMachStdPath()));
    ASSERT_EQ(user.Asked().size(), 1u);
    EXPECT_EQ(user.Asked()[0].stringId, 40698u);
    EXPECT_NE(user.Asked()[0].text.find(CStdMachineDatabase::GetMachStdPath()), std::string::npos);
    EXPECT_EQ(user.Asked()[0].type, platform::MB_YESNO | platform::MB_ICONQUESTION);

    CStdMachineDatabase created;
    ASSERT_NE(created.Open(user.Decision()), nullptr);
    EXPECT_TRUE(std::filesystem::exists(CStdMachineDatabase::GetMachStdPath()));
    EXPECT_TRUE(messages->shown().empty());
    // It comes with the ISO metric coarse and fine threads, each for bolts
    // and for nuts, a row per pitch with the depth a single-point tool cuts
    // and its passes (it was created empty).
    CStdMachTable types(&created.database());
    CThreadMachTable rows(&created.database());
    const std::vector<ThreadType> shipped = types.ListStandards();
    ASSERT_EQ(shipped.size(), 4u);
    struct Expected {
        const char* name;
        bool external;
        std::size_t rows;
        double depthOf15;  // the depth of the row of pitch 1.5
    } expected[] = {{"ISO metric coarse - external", true, 22, 0.9201},
                    {"ISO metric coarse - internal", false, 22, 0.8119},
                    {"ISO metric fine - external", true, 12, 0.9201},
                    {"ISO metric fine - internal", false, 12, 0.8119}};
    for (std::size_t i = 0; i < shipped.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(shipped[i].name, expected[i].name);
        EXPECT_EQ(shipped[i].external, expected[i].external);
        EXPECT_FALSE(shipped[i].inch);
        const std::vector<ThreadRow> pitches = rows.ListThreads(shipped[i].id, true);
        EXPECT_EQ(pitches.size(), expected[i].rows);
        int found = 0;
        for (const ThreadRow& row : pitches) {
            EXPECT_GT(row.depth, 0.5 * row.pitch);
            EXPECT_LT(row.depth, 0.62 * row.pitch);
            EXPECT_GE(row.cuts, 3);
            EXPECT_DOUBLE_EQ(row.threadsPerInch, 0.0);
            if (row.pitch == 1.5) {
                ++found;
                EXPECT_DOUBLE_EQ(row.depth, expected[i].depthOf15);
                EXPECT_EQ(row.cuts, 6);
            }
        }
        EXPECT_EQ(found, 1);
    }
}

// The tests of editing start from a database without the shipped threads.
void RemoveShippedThreads(platform::Database& db)
{
    CStdMachTable types(&db);
    for (const ThreadType& type : types.ListStandards())
        ASSERT_EQ(types.DeleteStandard(type.id), 1);
}

TEST(ThreadStandards, TypesAndRowsAndDeletionTogether)
{
    StandardsFolder folder;
    platform::ScopedRecordingMessages messages;
    CStdMachineDatabase connection;
    tavotest::ScriptedDecisions user{true};
    ASSERT_NE(connection.Open(user.Decision()), nullptr);
    RemoveShippedThreads(connection.database());
    CStdMachTable types(&connection.database());
    CThreadMachTable rows(&connection.database());

    long metric = 0, unified = 0, empty = 0;
    ASSERT_EQ(types.AddStandard("ISO metric", true, false, metric), 1);
    ASSERT_EQ(types.AddStandard("UNC", true, true, unified), 1);
    ASSERT_EQ(types.AddStandard("Spare", false, false, empty), 1);
    EXPECT_EQ(types.IsTypeNameUnique("iso METRIC"), 0);
    EXPECT_EQ(types.IsTypeNameUnique("ISO fine"), 1);
    ThreadType read;
    ASSERT_EQ(types.GetStandard(metric, read), 1);
    EXPECT_TRUE(read.external);
    EXPECT_FALSE(read.inch);
    EXPECT_EQ(types.ListStandards(1, false).size(), 1u);

    long id = 0;
    ASSERT_EQ(rows.AddThread({0, metric, 1.23, 2.0, 0.0, 8}, id), 1);
    ASSERT_EQ(rows.AddThread({0, metric, 0.92, 1.5, 0.0, 6}, id), 1);
    ASSERT_EQ(rows.AddThread({0, unified, 0.0325, 0.05, 20.0, 7}, id), 1);
    const std::vector<ThreadRow> sorted = rows.ListThreads(metric, true);
    ASSERT_EQ(sorted.size(), 2u);
    EXPECT_DOUBLE_EQ(sorted[0].pitch, 1.5);
    EXPECT_EQ(rows.ListThreads(0, false).size(), 3u);

    // A 20 TPI row in a metric document.
    const ThreadRow inMetric = ThreadRowInDocumentUnits(rows.ListThreads(unified, true)[0], true,
                                                        false);
    EXPECT_NEAR(inMetric.pitch, 1.27, 1e-12);
    EXPECT_NEAR(inMetric.depth, 0.8255, 1e-12);

    // A type and its rows go together; a type without rows is no error.
    ASSERT_EQ(types.DeleteStandard(metric), 1);
    EXPECT_TRUE(rows.ListThreads(metric, false).empty());
    EXPECT_EQ(rows.ListThreads(0, false).size(), 1u);
    ASSERT_EQ(types.DeleteStandard(empty), 1);
    EXPECT_TRUE(messages->shown().empty());
    EXPECT_EQ(types.ListStandards().size(), 1u);

    // A row or type that disappeared: "Record not found".
    EXPECT_EQ(types.DeleteStandard(metric), 0);
    EXPECT_EQ(rows.DeleteThread(9999), 0);
    ASSERT_EQ(messages->shown().size(), 2u);
    EXPECT_EQ(messages->shown()[0].text, "Record not found");
}

}  // namespace detail_threadStandardsTest
