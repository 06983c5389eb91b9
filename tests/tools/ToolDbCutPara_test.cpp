// Cutting parameters: the diameter-range lookups, lookups that find nothing,
// and saving the values of a key.
#include "ToolDbTestFixture.h"

#include "platform/base/StringTable.h"
#include "tools/database/CutParaTable.h"


using platform::DbValue;
using tooldb::ToolDbRecord;
using tooldbtest::ToolDbTest;

namespace detail_tooldb_cutpara_test {

// Library 1, drill tool type 2, tool material 3, work material 5.
constexpr long kLib = 1;
constexpr long kType = 2;
constexpr long kMat = 3;
constexpr long kWp = 5;

ToolDbRecord DrillRanges()
{
    // Feed rows up to 10, 20, 30; speed rows up to 10, 20, 30.
    ToolDbRecord v;
    for (int k = 1; k <= 3; ++k) {
        const std::string n = std::to_string(k);
        v.Set("dDiaRangeFeed" + n, 10.0 * k);
        v.Set("dCuttingFeed" + n, 0.1 * k);
        v.Set("dDiaRangeSpeed" + n, 10.0 * k);
        v.Set("dCuttingSpeed" + n, 100.0 * k);
    }
    return v;
}

TEST_F(ToolDbTest, DrillLookupTakesTheRowWhoseRangeHoldsTheDiameter)
{
    ASSERT_EQ(1, CDrillParaTable().SaveParameters(kLib, kType, kWp, kMat, false, DrillRanges()));
    struct Case {
        double diameter;
        int result;
        double speed;
        double feed;
    };
    const Case cases[] = {
        {10.0, CUTPARA_FOUND, 100.0, 0.1},       // the upper end belongs to the row
        {20.0, CUTPARA_FOUND, 200.0, 0.2},
        {20.001, CUTPARA_FOUND, 300.0, 0.3},     // just above a range: the next row
        {0.0, CUTPARA_OUT_OF_RANGE, -1.0, -1.0},  // no row: the outputs keep their values
        {35.0, CUTPARA_OUT_OF_RANGE, -1.0, -1.0},
    };
    CDrillParaTable table;  // one accessor for all lookups, as a combination tool uses it
    for (const auto& c : cases) {
        SCOPED_TRACE(c.diameter);
        double speed = -1.0;
        double feed = -1.0;
        EXPECT_EQ(c.result, table.GetCuttingParameters(kType, kMat, kWp, kLib, c.diameter, c.diameter, &speed, &feed));
        EXPECT_DOUBLE_EQ(c.speed, speed);
        EXPECT_DOUBLE_EQ(c.feed, feed);
    }
    EXPECT_TRUE(messages_->shown().empty());
}

TEST_F(ToolDbTest, ALookupAfterAMissStartsAgainFromTheFirstRecord)
{
    ASSERT_EQ(1, CDrillParaTable().SaveParameters(kLib, kType, kWp, kMat, false, DrillRanges()));
    CDrillParaTable table;
    double speed = -1.0;
    double feed = -1.0;
    EXPECT_EQ(CUTPARA_NOT_FOUND, table.GetCuttingParameters(kType, kMat, kWp + 1, kLib, 5, 5, &speed, &feed));
    EXPECT_EQ(platform::LoadString(50186), messages_->last()->text);
    EXPECT_EQ(0.0, speed);
    EXPECT_EQ(0.0, feed);
    // The miss left the walk at its end; the next lookup still finds its record.
    EXPECT_EQ(CUTPARA_FOUND, table.GetCuttingParameters(kType, kMat, kWp, kLib, 5, 5, &speed, &feed));
    EXPECT_EQ(100.0, speed);
}

TEST_F(ToolDbTest, EndFaceBlocksChooseTheirRowsIndependently)
{
    ToolDbRecord v;
    for (int k = 1; k <= 3; ++k) {
        const std::string n = std::to_string(k);
        for (const char* range : {"dDiaRangeFeed", "dDiaRangeSpeed", "dDiaRangeCut"})
            v.Set(range + n, 10.0 * k);
        v.Set("dRoughCuttingFeed" + n, 1.0 * k);
        v.Set("dFinishCuttingFeed" + n, 1.5 * k);
        v.Set("dRoughCuttingSpeed" + n, 10.0 * k);
        v.Set("dFinishCuttingSpeed" + n, 15.0 * k);
        v.Set("dDepthCut" + n, 0.5 * k);
    }
    ASSERT_EQ(1, CEndFaceParaTable().SaveParameters(kLib, 13, kWp, kMat, false, v));
    double out[5] = {-1, -1, -1, -1, -1};
    EXPECT_EQ(CUTPARA_FOUND, CEndFaceParaTable().GetCuttingParameters(13, kMat, kWp, kLib, 15, 25, 5, &out[0],
                                                                      &out[1], &out[2], &out[3], &out[4]));
    EXPECT_EQ((std::vector<double>{30.0, 45.0, 2.0, 3.0, 0.5}), std::vector<double>(out, out + 5));
}

TEST_F(ToolDbTest, EmptyTablesAnswerAsTheirRulesSay)
{
    double speed = -1.0;
    double feed = -1.0;
    // Drilling and turning: nothing to search, nothing said.
    EXPECT_EQ(CUTPARA_NOT_FOUND, CDrillParaTable().GetCuttingParameters(kType, kMat, kWp, kLib, 5, 5, &speed, &feed));
    EXPECT_EQ(CUTPARA_NOT_FOUND, CZezaParaTable().GetCuttingParameters(20, kMat, kWp, kLib, &speed, &feed));
    EXPECT_EQ(-1.0, speed);
    EXPECT_TRUE(messages_->shown().empty());
    // Tapping: the message, and the output zeroed.
    EXPECT_EQ(CUTPARA_NOT_FOUND, CTapTrdTable().GetCuttingParameters(4, kMat, kWp, kLib, 5, &speed));
    EXPECT_EQ(0.0, speed);
    EXPECT_EQ(platform::LoadString(50186), messages_->last()->text);
}

TEST_F(ToolDbTest, SavingRewritesTheKeysRecordsAndReportsItsOutcome)
{
    ToolDbRecord turning;
    turning.Set("dCutSpeed", 180.0);
    turning.Set("dFeedRate", 0.25);
    // Two turning records of one key (as an old database may hold): both rewritten.
    for (int i = 0; i < 2; ++i)
        ASSERT_EQ(platform::DB_OK,
                  db_.Execute("INSERT INTO ZezaCutParamTbl (nWPMaterialId, nToolMaterialId, nToolTypeId, dCutSpeed, "
                              "dFeedRate, nManufacturerId, bIsUnitsInInch) VALUES (?, ?, ?, 1, 1, ?, 1)",
                              {DbValue(kWp), DbValue(kMat), DbValue(20L), DbValue(kLib)}));
    ASSERT_EQ(1, CZezaParaTable().SaveParameters(kLib, 20, kWp, kMat, false, turning));
    EXPECT_EQ(2, Count("SELECT count(*) FROM ZezaCutParamTbl WHERE dCutSpeed = 180 AND dFeedRate = 0.25 AND "
                       "bIsUnitsInInch = 0"));
    double speed = 0;
    double feed = 0;
    EXPECT_EQ(CUTPARA_FOUND, CZezaParaTable().GetCuttingParameters(20, kMat, kWp, kLib, &speed, &feed));
    EXPECT_EQ(180.0, speed);

    // Drilling: only the first record of the key; an empty row stored as 0;
    // the stored units flag stays.
    ASSERT_EQ(1, CDrillParaTable().SaveParameters(kLib, kType, kWp, kMat, true, DrillRanges()));
    ToolDbRecord changed = DrillRanges();
    changed.Remove("dCuttingFeed2");
    ASSERT_EQ(1, CDrillParaTable().SaveParameters(kLib, kType, kWp, kMat, false, changed));
    ToolDbRecord read;
    ASSERT_EQ(1, CDrillParaTable().ReadParameters(kLib, kType, kWp, kMat, read));
    EXPECT_EQ(0.0, read.GetDouble("dCuttingFeed2"));
    EXPECT_EQ(0.0, read.GetDouble("dDiaRangeFeed10"));
    EXPECT_EQ(1, Count("SELECT count(*) FROM DrillCutParaTbl WHERE bIsUnitsInInch = 1"));

    // A failed store is a failed save.
    platform::Database::InjectWriteFault(0);
    EXPECT_EQ(0, CDrillParaTable().SaveParameters(kLib, kType, kWp + 1, kMat, false, changed));
    platform::Database::InjectWriteFault(-1);
    EXPECT_EQ(1, Count("SELECT count(*) FROM DrillCutParaTbl"));

    ToolDbRecord defaults;
    CCutParaTable::DefaultParameters(CCutParaTable::SlotDove, false, defaults);
    EXPECT_EQ(0.1, defaults.GetDouble("dRoughCuttingSpeed1"));
    CCutParaTable::DefaultParameters(CCutParaTable::Drill, true, defaults);
    EXPECT_EQ(0.006, defaults.GetDouble("dCuttingFeed1"));
}

}  // namespace detail_tooldb_cutpara_test
