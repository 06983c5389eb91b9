// Copying a tool library into a new one, on a fresh tool database.
#include "tools/ToolDbTestFixture.h"
#include "tools/database/CopyIdMaps.h"
#include "tools/editor/LibraryCopy.h"

#include <future>

using namespace tooleditor;

namespace detail_LibraryCopyTest {

// Keeps the AddRow reports and drops the table names and counts, which these tests do not look at.
class Progress : public LibraryCopyProgress {
public:
    void SetTable(const std::string&) override {}
    void SetCount(long) override {}
    void AddRow(const std::string& label, long processed, long added) override
    {
        rows.push_back({label, processed, added});
    }
    struct R {
        std::string label;
        long processed;
        long added;
    };
    std::vector<R> rows;
    // Returns the first report with the label, or null. The pointer goes into rows, so another
    // AddRow may invalidate it; the test calls this after the copy has returned.
    const R* Find(const std::string& label) const
    {
        for (const auto& r : rows)
            if (r.label == label)
                return &r;
        return nullptr;
    }
};

class LibraryCopyTest : public tooldbtest::ToolDbTest {
protected:
    // Adds a metric library and returns its id.
    long NewLibrary(const std::string& name)
    {
        db_.Execute("INSERT INTO ToolManufacturerTbl (strManufacturerName, bIsUnitsInInch) VALUES (?, 0)", {name});
        // The highest id is the row just inserted as long as ids keep rising and nothing else
        // writes in between. AddToolType relies on the same.
        return Count("SELECT max(nManufacturerId) FROM ToolManufacturerTbl");
    }
    long AddToolType(long library, const std::string& name, int toolClass)
    {
        db_.Execute("INSERT INTO ToolTypeTbl (strToolType, lToolClass, dMMSafeHeight, dFeedRatio, nManufacturerId, "
                    "dInchSafeHeight) VALUES (?, ?, 3, 1, ?, 0.1)",
                    {name, toolClass, library});
        return Count("SELECT max(nToolTypeId) FROM ToolTypeTbl");
    }
    // The tool type id is stored as given, without a lookup, which is what lets the orphan test
    // pass 9999.
    void AddReamer(long library, long toolType, const std::string& name, int coolant)
    {
        db_.Execute("INSERT INTO ReamerTbl (nToolTypeId, strToolId, dDiameter, dFluteLength, dLengthFromHolderFace, "
                    "nHand, nManufacturerId, bIsUnitsInInch, nCoolantType) VALUES (?, ?, 10, 20, 50, 0, ?, 0, ?)",
                    {toolType, name, library, coolant});
    }
};

}  // namespace detail_LibraryCopyTest

using detail_LibraryCopyTest::LibraryCopyTest;

TEST_F(LibraryCopyTest, CopiesRowsWithNewIdsAndTheCoolant)
{
    const long source = NewLibrary("Source");
    const long a = AddToolType(source, "Reamers", 3);
    // Differs from the first type in letter case alone, so the copy should treat it as a duplicate
    // name within the target.
    AddToolType(source, "REAMERS", 3);
    AddReamer(source, a, "R10", 2);
    const long target = NewLibrary("Target");

    detail_LibraryCopyTest::Progress progress;
    const LibraryCopyResult result = CopyLibrary(db_, target, source, &progress);
    ASSERT_TRUE(result.committed);
    EXPECT_TRUE(result.messages.empty());

    const auto* types = progress.Find("Tool type");
    ASSERT_NE(types, nullptr);
    // Two types are read and one is added, the second spelling being folded into the first.
    EXPECT_EQ(types->processed, types->added + 1);
    const auto* reamers = progress.Find("Tool - Ream");
    ASSERT_NE(reamers, nullptr);
    EXPECT_EQ(reamers->added, 1);

    // Works as a single value because the target holds one tool type after the copy.
    const long newType = Count("SELECT nToolTypeId FROM ToolTypeTbl WHERE nManufacturerId = ?", {target});
    EXPECT_GT(newType, a);
    // Checks the link as well as the row: the reamer must point at the target's new type id, not
    // at the source's, and keep coolant 2.
    EXPECT_EQ(Count("SELECT count(*) FROM ReamerTbl WHERE nManufacturerId = ? AND nToolTypeId = ? AND "
                    "strToolId = 'R10' AND nCoolantType = 2",
                    {target, newType}),
              1);
}

TEST_F(LibraryCopyTest, AFaultMidCopyLeavesNoRowsAndIsReported)
{
    const long source = NewLibrary("Source");
    const long a = AddToolType(source, "Reamers", 3);
    AddReamer(source, a, "R10", 0);
    AddReamer(source, a, "R12", 0);
    const long target = NewLibrary("Target");
    // Taken after the setup, so the later comparison covers the copy's writes and not the rows
    // inserted here.
    const std::string before = tooldbtest::Dump(db_);

    platform::Database::InjectWriteFault(2);  // the tool type and one reamer, then a fault
    const LibraryCopyResult result = CopyLibrary(db_, target, source, nullptr);
    // The setting is static and not tied to db_, so it has to be switched off again before later
    // writes, including those of other tests.
    platform::Database::InjectWriteFault(-1);
    EXPECT_FALSE(result.committed);
    // Asserted because back() on an empty vector is undefined.
    ASSERT_FALSE(result.messages.empty());
    EXPECT_NE(result.messages.back().find("Failed to update reamer table"), std::string::npos);
    // The type and the reamer written before the fault must be gone too, which shows the copy is
    // undone as a whole.
    EXPECT_EQ(tooldbtest::Dump(db_), before);
}

TEST_F(LibraryCopyTest, ToolsWithoutAToolTypeAreReportedNotCopied)
{
    const long source = NewLibrary("Source");
    const long known = AddToolType(source, "Reamers", 3);
    AddReamer(source, 9999, "Orphan", 0);
    const long target = NewLibrary("Target");
    // A pair an earlier copy left for the orphan's tool type does not answer.
    tooldb::ProgramCopyIdMaps().toolTypes.Add(9999, known);
    const LibraryCopyResult result = CopyLibrary(db_, target, source, nullptr);
    // An orphan is left out and reported, but it does not make the copy fail.
    EXPECT_TRUE(result.committed);
    ASSERT_EQ(result.messages.size(), 1u);
    EXPECT_NE(result.messages[0].find("Tool - Ream: 1 row(s) not copied"), std::string::npos);
    EXPECT_EQ(Count("SELECT count(*) FROM ReamerTbl WHERE nManufacturerId = ?", {target}), 0);
    // The copy leaves the shared id map empty, so neither the pair seeded above nor its own pairs
    // reach the next copy.
    EXPECT_EQ(tooldb::ProgramCopyIdMaps().toolTypes.Size(), 0u);
}

TEST_F(LibraryCopyTest, RunsOnItsOwnThreadOneAtATime)
{
    const long source = NewLibrary("Source");
    AddReamer(source, AddToolType(source, "Reamers", 3), "R10", 0);
    const long target = NewLibrary("Target");
    db_.Close();  // the job opens its own connection

    // Takes the same exclusive slot a takeover would hold. The slot is shared through static
    // functions, so the job below sees it without being told.
    ASSERT_TRUE(ExclusiveLibraryWork::TryBegin());  // a takeover is running
    LibraryCopyJob refused;
    EXPECT_FALSE(refused.Start(Path(), tooldbtest::kPassword, target, source, nullptr, nullptr));
    ExclusiveLibraryWork::End();

    // Declared before the job, and so destroyed after it, because the completion callback writes
    // to it by reference.
    std::promise<LibraryCopyResult> done;
    LibraryCopyJob job;
    ASSERT_TRUE(job.Start(Path(), tooldbtest::kPassword, target, source, nullptr,
                          [&](const LibraryCopyResult& r) { done.set_value(r); }));
    // Blocks until the callback has delivered the result.
    const LibraryCopyResult result = done.get_future().get();
    // The callback can run before the job's thread is finished, so the exclusive slot is looked at
    // after waiting for the thread.
    job.Wait();
    EXPECT_TRUE(result.committed);
    EXPECT_FALSE(ExclusiveLibraryWork::IsRunning());
    // Reopened because the connection was closed for the job; the count then reads what the job
    // committed to the file.
    ASSERT_EQ(platform::DB_OK, db_.Open(Path(), tooldbtest::kPassword));
    EXPECT_EQ(Count("SELECT count(*) FROM ReamerTbl WHERE nManufacturerId = ?", {target}), 1);
}
