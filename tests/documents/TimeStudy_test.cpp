/*
 * Checks how time study items become report rows, and how those rows are written to a database
 * file and read back. Small builders supply the header and items, with numbers simple enough to
 * work out each total by hand. The row tests call BuildTimeStudyRows directly and touch no file,
 * while the database tests run RebuildTimeStudy in a temporary folder and reopen the result
 * through a fresh CTimeStudyDatabase. The recompute flag goes in as 1, comes back 0 after a
 * successful rebuild and stays 1 after a failed one, so it must be set again after a success.
 */
#include "common/TestSupport.h"
#include "documents/CTimeStudyDatabase.h"
#include "documents/ShopDocuments.h"
#include "documents/TimeStudyRows.h"
#include "platform/base/MessageService.h"
#include "platform/services/Database.h"

#include <gtest/gtest.h>

namespace detail_timestudy_test {

// Builds a complete operation with its own tool, which gives one row by itself. Times are in
// minutes, and the row's total is the sum of the three: 1 + 0.25 + 0.1 = 1.35 for "Finish".
TimeStudyItem Operation(const std::string& name, double cut, double rapid, double change, int tool)
{
    TimeStudyItem item;
    item.kind = TimeStudyItem::Operation;
    item.name = name;
    item.cuttingTime = cut;
    item.rapidTime = rapid;
    item.toolChangeTime = change;
    // A turning tool: the speed follows from the cut, 250 per minute at 0.2
    // a revolution.
    item.cuttingLength = cut * 250;
    item.hasTool = true;
    item.toolNumber = tool;
    item.toolIdentification = "Tool " + std::to_string(tool);
    // The spindle speed is not set here but follows from length, time and feed: a cut of 2 has
    // length 500, 500 / 2 = 250 a minute, and 250 / 0.2 = 1250 revolutions, the text the database
    // test reads back.
    item.feed = 0.2;
    item.cuttingSpeed = 180;
    return item;
}

// Builds one single motion. Without times it only marks a boundary or sets a speed or feed for
// what follows. The length is ten times the cut, so a cut of 0.5 adds 5 to the length of its row.
TimeStudyItem Motion(int type, double cut = 0, double rapid = 0)
{
    TimeStudyItem item;
    item.kind = TimeStudyItem::SingleMotion;
    item.type = type;
    item.cuttingTime = cut;
    item.rapidTime = rapid;
    item.cuttingLength = cut * 10;
    return item;
}

TimeStudyHeader Header()
{
    TimeStudyHeader h;
    h.machineName = "Lathe 1";
    h.partName = "NONE";
    h.partNumber = "NONE";
    h.date = "2026-12-13 20:00:00";
    // These 90 seconds appear as 1.5 minutes in totalMiscTime, the base to which idle time is
    // added.
    h.loadUnloadSeconds = 90;
    return h;
}

}  // namespace detail_timestudy_test

using namespace detail_timestudy_test;

TEST(TimeStudyRows, TwoOperationsGiveTwoRowsWithOneHeaderAndTheTotals)
{
    const auto rows = BuildTimeStudyRows(Header(), {Operation("Rough", 2, 0.5, 0.1, 1), Operation("Finish", 1, 0.25, 0.1, 2)},
                                         TimeStudyMachine());
    // An ASSERT rather than an EXPECT, because the lines below index into rows and must not run
    // when the count is wrong.
    ASSERT_EQ(rows.size(), 2u);
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].serialNo, static_cast<long>(i + 1));
        EXPECT_EQ(rows[i].machineName, "Lathe 1");
        EXPECT_DOUBLE_EQ(rows[i].totalCuttingTime, 3);
        EXPECT_DOUBLE_EQ(rows[i].totalRapidTime, 0.75);
        EXPECT_DOUBLE_EQ(rows[i].totalATCTime, 0.2);
        EXPECT_DOUBLE_EQ(rows[i].totalMiscTime, 1.5);
        // The totals cover the whole study and are repeated on both rows: 3 + 0.75 + 0.2 + 1.5 =
        // 5.45, not the time of the single row.
        EXPECT_DOUBLE_EQ(rows[i].totalCycleTime, 3 + 0.75 + 0.2 + 1.5);
        EXPECT_EQ(rows[i].depthOfCut, 0);
        EXPECT_EQ(rows[i].numberOfPasses, 0);
    }
    EXPECT_EQ(rows[1].operationDescription, "Finish");
    EXPECT_EQ(rows[1].toolNumber, "2");
    EXPECT_DOUBLE_EQ(rows[1].totalTime, 1.35);
}

TEST(TimeStudyRows, AnOperationOfSingleMotionsIsOneRowWithSummedTimes)
{
    TimeStudyItem start = Motion(TimeStudyItem::StartOfOperation);
    start.name = "Face by hand";
    TimeStudyItem loose = Motion(TimeStudyItem::Linear, 4, 4);  // outside: idle time only
    const auto rows = BuildTimeStudyRows(
        Header(),
        {loose, start, Motion(TimeStudyItem::Linear, 0.5, 0.1), Motion(TimeStudyItem::Linear, 0.25),
         Motion(TimeStudyItem::Circular, 0.125, 0.2), Motion(TimeStudyItem::EndOfOperation)},
        TimeStudyMachine());
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].operationDescription, "Face by hand");
    // Linear and circular cuts are summed alike: 0.5 + 0.25 + 0.125. The loose motion's 4 minutes
    // stay out because it comes before the start mark.
    EXPECT_DOUBLE_EQ(rows[0].cuttingTime, 0.875);
    EXPECT_DOUBLE_EQ(rows[0].rapidTime, 0.3);
    EXPECT_DOUBLE_EQ(rows[0].totalTime, 1.175);
    EXPECT_DOUBLE_EQ(rows[0].cuttingLength, 8.75);
    // Both times of the loose motion, 4 + 4, join the 1.5 minutes of loading as idle time; the
    // next check shows that its cutting part is not counted as cutting as well.
    EXPECT_DOUBLE_EQ(rows[0].totalMiscTime, 1.5 + 8);
    EXPECT_DOUBLE_EQ(rows[0].totalCuttingTime, 0.875);
}

TEST(TimeStudyRows, SpeedsAndFeedsOfMotionsFollowEachOther)
{
    TimeStudyItem speed = Motion(TimeStudyItem::SpindleSpeed);
    speed.speed = 1000;
    TimeStudyItem feed = Motion(TimeStudyItem::FeedRate);
    feed.feedRate = 0.2;
    // The copy keeps the speed of 1000, so the feed per minute of 0 expected for it below comes
    // from the constant cutting speed flag and not from a missing speed.
    TimeStudyItem css = speed;
    css.constantCuttingSpeed = 1;
    TimeStudyItem start = Motion(TimeStudyItem::StartOfOperation);
    // Speed and feed stand before the start mark, yet the row shows them: they stay in force until
    // changed. The feed per minute is 1000 * 0.2 = 200.
    auto rows = BuildTimeStudyRows(Header(), {speed, feed, start, Motion(TimeStudyItem::EndOfOperation)},
                                   TimeStudyMachine());
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].spindleSpeedText, "1000.0000");
    EXPECT_DOUBLE_EQ(rows[0].feedPerMinute, 200);
    // A feed motion's own feed: the feed per minute follows it too.
    TimeStudyItem own = Motion(TimeStudyItem::Linear);
    own.ownFeed = 0.1;
    rows = BuildTimeStudyRows(Header(), {speed, feed, start, own, Motion(TimeStudyItem::EndOfOperation)},
                              TimeStudyMachine());
    EXPECT_DOUBLE_EQ(rows[0].feedPerRevolution, 0.1);
    // The speed of 1000 still holds while the motion's own feed replaces the 0.2, so 1000 * 0.1 =
    // 100.
    EXPECT_DOUBLE_EQ(rows[0].feedPerMinute, 100);
    rows = BuildTimeStudyRows(Header(), {css, feed, start, Motion(TimeStudyItem::EndOfOperation)}, TimeStudyMachine());
    EXPECT_EQ(rows[0].spindleSpeedText, "CSS");
    EXPECT_DOUBLE_EQ(rows[0].feedPerMinute, 0);
    // Only loose motions: still one row with the header.
    rows = BuildTimeStudyRows(Header(), {speed}, TimeStudyMachine());
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].serialNo, 1);
}

// A spindle speed motion under a constant cutting speed of 200 with a
// limit of 2500, after a feed of 0.1 a revolution: the line shows the
// cutting speed it sets and no feed per minute drawn from the limit (not
// 250 mm/min, nor the operation before's cutting speed).
TEST(TimeStudyRows, AConstantCuttingSpeedMotionShowsItsCuttingSpeedAndNoFeedFromTheLimit)
{
    TimeStudyItem feed = Motion(TimeStudyItem::FeedRate);
    feed.feedRate = 0.1;
    TimeStudyItem css = Motion(TimeStudyItem::SpindleSpeed);
    css.speed = 2500;
    css.constantCuttingSpeed = 1;
    css.motionCuttingSpeed = 200;
    TimeStudyItem start = Motion(TimeStudyItem::StartOfOperation);
    start.name = "By hand";
    // Here feed and speed are set inside the operation, after its start mark. The operation before
    // has a cutting speed of 180, so a value carried over by mistake would differ from the 200
    // expected.
    const auto rows = BuildTimeStudyRows(Header(),
                                         {Operation("Rough", 2, 0.5, 0.1, 1), start, feed, css,
                                          Motion(TimeStudyItem::Linear, 0.5), Motion(TimeStudyItem::EndOfOperation)},
                                         TimeStudyMachine());
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].spindleSpeedText, "CSS");
    EXPECT_DOUBLE_EQ(rows[1].cuttingSpeed, 200);
    EXPECT_DOUBLE_EQ(rows[1].feedPerRevolution, 0.1);
    EXPECT_DOUBLE_EQ(rows[1].feedPerMinute, 0);
}

// A subprogram called between operations is a line of its own, named by
// the subprogram, with its calls' time in the totals (not idle time).
TEST(TimeStudyRows, ASubprogramCallBetweenOperationsIsALineWithItsTime)
{
    TimeStudyItem call = Motion(TimeStudyItem::SubprogramCall, 0.75, 0.25);
    call.name = "Groove";
    const auto rows = BuildTimeStudyRows(Header(), {Operation("Rough", 2, 0.5, 0.1, 1), call}, TimeStudyMachine());
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].operationDescription, "Groove");
    EXPECT_DOUBLE_EQ(rows[1].cuttingTime, 0.75);
    EXPECT_DOUBLE_EQ(rows[1].rapidTime, 0.25);
    EXPECT_DOUBLE_EQ(rows[1].totalTime, 1.0);
    EXPECT_DOUBLE_EQ(rows[1].cuttingLength, 7.5);
    EXPECT_DOUBLE_EQ(rows[1].totalCuttingTime, 2.75);
    // Only the loading time remains here. Counted as a loose motion, the call's 0.75 + 0.25 would
    // have raised this to 2.5.
    EXPECT_DOUBLE_EQ(rows[1].totalMiscTime, 1.5);
}

TEST(TimeStudyDatabase, StoresSpeedTextsCutAtThePointAndReadsRowsBack)
{
    // The text is cut at the point only when something stands before it: "CSS" has no point, and
    // ".5" would become empty, so both stay whole.
    EXPECT_EQ(CTimeStudyDatabase::StoredSpeedText("1250.0000"), "1250");
    EXPECT_EQ(CTimeStudyDatabase::StoredSpeedText("CSS"), "CSS");
    EXPECT_EQ(CTimeStudyDatabase::StoredSpeedText(".5"), ".5");
    tavotest::TempDir dir;
    platform::ScopedRecordingMessages messages;
    int recompute = 1;
    ASSERT_EQ(shopdocs::RebuildTimeStudy(dir.path().string(), "pw", Header(),
                                         {Operation("Rough", 2, 0.5, 0.1, 1), Operation("Finish", 1, 0.25, 0.1, 2)},
                                         TimeStudyMachine(), recompute),
              1);
    EXPECT_EQ(recompute, 0);
    EXPECT_TRUE(messages->shown().empty());
    CTimeStudyDatabase db;
    // The rebuild was given a different password, so reading must not depend on the two being
    // equal.
    ASSERT_EQ(db.OpenForReading(dir.path().string(), "any"), 1);
    std::vector<TimeStudyRecord> rows;
    ASSERT_EQ(db.ReadAll(rows), 1);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].spindleSpeedText, "1250");
    EXPECT_EQ(rows[1].serialNo, 2);
    EXPECT_EQ(rows[1].operationDescription, "Finish");
    EXPECT_EQ(rows[0].fixtureName, "");
}

TEST(TimeStudyDatabase, AFailedWriteKeepsTheOldRowsAndTheFlag)
{
    tavotest::TempDir dir;
    platform::ScopedRecordingMessages messages;
    int recompute = 1;
    ASSERT_EQ(shopdocs::RebuildTimeStudy(dir.path().string(), "", Header(), {Operation("Old", 1, 0, 0, 1)},
                                         TimeStudyMachine(), recompute),
              1);
    // The first rebuild cleared the flag. Without setting it again, the check that a failure
    // leaves it at 1 would prove nothing.
    recompute = 1;
    // Set only now, so that the first rebuild stores its row undisturbed, and taken back with -1
    // before the file is read again.
    platform::Database::InjectWriteFault(2);
    const int result = shopdocs::RebuildTimeStudy(
        dir.path().string(), "", Header(),
        {Operation("A", 1, 0, 0, 1), Operation("B", 1, 0, 0, 1), Operation("C", 1, 0, 0, 1)}, TimeStudyMachine(),
        recompute);
    platform::Database::InjectWriteFault(-1);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(recompute, 1);
    EXPECT_EQ(messages->shown().size(), 1u);
    CTimeStudyDatabase db;
    ASSERT_EQ(db.OpenForReading(dir.path().string(), ""), 1);
    std::vector<TimeStudyRecord> rows;
    ASSERT_EQ(db.ReadAll(rows), 1);
    // The failed rebuild had three operations with other names, so a partly replaced table would
    // show in the count or in the description.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].operationDescription, "Old");
}

TEST(TimeStudyDatabase, EmptySequenceAndUnopenableDatabaseAreReported)
{
    tavotest::TempDir dir;
    platform::ScopedRecordingMessages messages;
    int recompute = 1;
    EXPECT_EQ(shopdocs::RebuildTimeStudy(dir.path().string(), "", Header(), {}, TimeStudyMachine(), recompute), 0);
    // Plain text takes the place of the database file, so this rebuild fails on opening although
    // its sequence has an operation.
    tavotest::WriteText(dir / CTimeStudyDatabase::kFileName, "not a database");
    EXPECT_EQ(shopdocs::RebuildTimeStudy(dir.path().string(), "", Header(), {Operation("A", 1, 0, 0, 1)},
                                         TimeStudyMachine(), recompute),
              0);
    EXPECT_EQ(recompute, 1);
    ASSERT_EQ(messages->shown().size(), 2u);
    EXPECT_EQ(messages->texts()[0], "No operations defined.");
    // A result of 0 from rfind searching at position 0 means the message begins with this text;
    // the rest of it is left open.
    EXPECT_EQ(messages->texts()[1].rfind("Please copy the file 'Timestudy.mdb'", 0), 0u);
}

namespace detail_timestudy_test {

// A sequence that notes what the rebuild asks of it, in order; its machine
// has no rapid traverse rate and says so as a machine does.
class NotingSequence : public shopdocs::TimeStudySequence {
public:
    explicit NotingSequence(std::vector<TimeStudyItem> items) : items_(std::move(items)) {}
    bool Empty() const override
    {
        // Empty() is const, which is why the list of notes is mutable.
        asked.push_back("empty");
        return items_.empty();
    }
    void PrepareRapidTraverse() override
    {
        asked.push_back("rapid");
        platform::ShowMessageId(40713, platform::MB_OK);
    }
    std::vector<TimeStudyItem> Items() override
    {
        asked.push_back("items");
        return items_;
    }
    mutable std::vector<std::string> asked;

private:
    std::vector<TimeStudyItem> items_;
};

}  // namespace detail_timestudy_test

// The machine's rapid traverse data are made ready before the times are
// taken, once the database opens and the sequence holds something: a
// machine without a rapid traverse rate says so (40713), and the rows are
// written all the same.
TEST(TimeStudyDatabase, TheMachinesRapidTraverseIsPreparedBeforeTheTimesAndTheRebuildGoesOn)
{
    tavotest::TempDir dir;
    platform::ScopedRecordingMessages messages;
    int recompute = 1;
    NotingSequence sequence({Operation("A", 1, 0, 0, 1), Operation("B", 2, 0, 0, 2)});
    ASSERT_EQ(shopdocs::RebuildTimeStudy(dir.path().string(), "", Header(), sequence, TimeStudyMachine(), recompute),
              1);
    // Comparing the whole list checks the order and also that each question is asked exactly once.
    EXPECT_EQ(sequence.asked, (std::vector<std::string>{"empty", "rapid", "items"}));
    EXPECT_EQ(recompute, 0);
    ASSERT_EQ(messages->texts().size(), 1u);
    EXPECT_EQ(messages->texts()[0], "Rapid traverse rate not specified.");
    CTimeStudyDatabase db;
    ASSERT_EQ(db.OpenForReading(dir.path().string(), ""), 1);
    std::vector<TimeStudyRecord> rows;
    ASSERT_EQ(db.ReadAll(rows), 1);
    EXPECT_EQ(rows.size(), 2u);

    // An empty sequence ends the rebuild before the machine is asked; so
    // does a database that does not open.
    messages->clear();
    // Set again after the successful rebuild above; both failures below must leave it at 1, as the
    // last check confirms.
    recompute = 1;
    NotingSequence empty({});
    EXPECT_EQ(shopdocs::RebuildTimeStudy(dir.path().string(), "", Header(), empty, TimeStudyMachine(), recompute), 0);
    EXPECT_EQ(empty.asked, (std::vector<std::string>{"empty"}));
    tavotest::WriteText(dir / CTimeStudyDatabase::kFileName, "not a database");
    NotingSequence unopened({Operation("A", 1, 0, 0, 1)});
    EXPECT_EQ(shopdocs::RebuildTimeStudy(dir.path().string(), "", Header(), unopened, TimeStudyMachine(), recompute),
              0);
    // No note at all, not even "empty": the database is opened before the sequence is asked
    // anything.
    EXPECT_TRUE(unopened.asked.empty());
    ASSERT_EQ(messages->texts().size(), 2u);
    EXPECT_EQ(messages->texts()[0], "No operations defined.");
    EXPECT_EQ(recompute, 1);
}
