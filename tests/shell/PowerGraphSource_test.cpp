// The power graph's source: the operations' powers from their own values,
// the modified power at edited values, and the edited values taken over.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <utility>

#include "common/TestSupport.h"
#include "machining/framework/operations/COperationList.h"
#include "ncgen/engine/PostData.h"
#include "ncgen/engine/PostProcessor.h"
#include "machining/turning/CMachContourZeza.h"
#include "machining/holes/CMachDrill.h"
#include "machining/turning/CMachGroove.h"
#include "machining/turning/CMachParting.h"
#include "machining/turning/CMachThread.h"
#include "platform/base/MessageService.h"
#include "shell/CTAVODoc.h"
#include "shell/CTAVOView.h"
#include "documents/ui/ShopDocumentsUi.h"
#include "documents/ui/DocumentCommandIds.h"
#include "shell/ShellTestFolders.h"
#include "tools/model/turning/CToolExtGroove.h"
#include "tools/model/turning/CToolExtZeza.h"

namespace detail_PowerGraphSource_test {

// Checks the power source between a job's operations and the power graph. The fixture puts one
// contour turning operation with its tool into the job, and the tests build a source over that job
// and the three cutting forces. Powers are computed into bars, tried at edited values without
// touching the operation, and written back only by Apply. Other tests cover the machine's ratings,
// the messages that stop the graph command, and the values that further operation kinds show and
// take back.
class PowerGraphSourceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto* tool = new CToolExtZeza;
        tool->dCuttingAngle = 95.0;
        const int number = doc.Job().Operations().AddTool(tool);
        auto operation = std::make_unique<CMachContourZeza>();
        operation->SetName("Rough");
        operation->m_nOperationType = 20208;
        operation->m_dRoughFeedRate = 0.3;
        operation->m_dRoughCuttingSpeed = 200.0;
        operation->m_dDepthOfCut = 2.0;
        operation->AssignToolNumber(number);
        // Taken before the move, which leaves the unique_ptr empty; the tests use this pointer to
        // read the operation's fields after the list owns it.
        turn = operation.get();
        doc.Job().Operations().InsertOperation(std::move(operation), COperationList::APPEND);
    }
    ShellTestFolders folders;
    platform::ScopedRecordingMessages messages;
    CTAVODoc doc;
    CMachContourZeza* turn = nullptr;
    // The grooving test works with the second value, 2200, as its force.
    const double forces[3] = {2000.0, 2200.0, 1800.0};
};

}  // namespace detail_PowerGraphSource_test

using namespace detail_PowerGraphSource_test;

TEST_F(PowerGraphSourceTest, EditedValuesChangeOnlyTheModifiedPowerUntilTheyAreApplied)
{
    shopdocumentsui::JobPowerSource source(doc.Job(), forces);
    // Bars are read after this call, which works out the powers. With nothing edited yet, the
    // modified power equals the power.
    source.ComputeAll();
    const auto bars = source.Bars();
    ASSERT_EQ(bars.size(), 1u);
    EXPECT_EQ(bars[0].name, "Rough");
    EXPECT_GT(bars[0].power, 0.0);
    EXPECT_DOUBLE_EQ(bars[0].modifiedPower, bars[0].power);
    EXPECT_DOUBLE_EQ(bars[0].values.cuttingSpeed, 200.0);
    EXPECT_FALSE(bars[0].values.cutterShiftApplies);

    powerchart::CuttingParameters edited = bars[0].values;
    edited.cuttingSpeed = 400.0;
    // Power is proportional to the cutting speed, so going from 200 to 400 doubles it. The two
    // checks below show that asking for a power stores nothing, neither in the bar nor in the
    // operation.
    EXPECT_NEAR(source.PowerAt(bars[0].id, edited), 2.0 * bars[0].power, 1e-9);
    EXPECT_DOUBLE_EQ(source.Bars()[0].power, bars[0].power);
    EXPECT_DOUBLE_EQ(turn->m_dRoughCuttingSpeed, 200.0);

    // Only this step reaches the operation, and it also marks the operation list as modified.
    source.Apply(bars[0].id, edited);
    EXPECT_DOUBLE_EQ(turn->m_dRoughCuttingSpeed, 400.0);
    EXPECT_EQ(doc.Job().Operations().IsModified(), 1);
}

// The reference lines are the job's machine's ratings, in the work set-up's
// unit; a machine without them (or with nonsense there) draws none.
TEST_F(PowerGraphSourceTest, TheRatingsAreTheMachinesInTheWorkSetUpsUnit)
{
    // Built before the post file is read and the unit is set, so the ratings have to be fetched at
    // each call and not kept from construction.
    shopdocumentsui::JobPowerSource source(doc.Job(), forces);
    ncgen::CPostProcessor& post = doc.Job().PostProcessor();
    ASSERT_EQ(post.ReadPostFile((tavotest::BinDir() / "gpost" / "FanucLathe.gpt").string()), 1);
    struct Row {
        int units;
        int continuous, halfHour;
    } rows[] = {{0, ncgen::gpt::kRatingContinuousKw, ncgen::gpt::kRatingHalfHourKw},
                {1, ncgen::gpt::kRatingContinuousHp, ncgen::gpt::kRatingHalfHourHp}};
    for (const Row& row : rows) {
        doc.Job().WorkSetUp().m_nUnits = row.units;
        // Guards the comparisons below: a post file without a continuous rating would otherwise
        // pass as 0 equal to 0.
        EXPECT_GT(source.ContinuousRating(), 0.0) << row.units;
        EXPECT_DOUBLE_EQ(source.ContinuousRating(), post.m_post.F64(row.continuous));
        EXPECT_DOUBLE_EQ(source.HalfHourRating(), post.m_post.F64(row.halfHour));
    }
    // The unit is still 1 from the last row, so the horsepower fields are the ones read.
    // Not-a-number and a negative rating both come back as 0, the value for no line.
    post.m_post.SetF64(ncgen::gpt::kRatingContinuousHp, std::nan(""));
    post.m_post.SetF64(ncgen::gpt::kRatingHalfHourHp, -3.0);
    EXPECT_EQ(source.ContinuousRating(), 0.0);
    EXPECT_EQ(source.HalfHourRating(), 0.0);
}

TEST_F(PowerGraphSourceTest, TheCommandNeedsAMachineAndOperations)
{
    CTAVOView view;
    view.SetDocument(&doc);
    // An operation is present but no machine is selected, so the first message can only come from
    // the machine check.
    view.OnCommand(cmd::kPowerGraph);
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->texts()[0], "First select a machine from the menu option \"Machine\".");
    // The machine is now selected and the list emptied, which leaves the missing operations as the
    // one reason to stop.
    doc.Job().SetMachineSelected(1);
    doc.Job().Operations().DeleteAll();
    view.OnCommand(cmd::kPowerGraph);
    ASSERT_EQ(messages->shown().size(), 2u);
    EXPECT_EQ(messages->texts()[1], "No operations defined.");
}

TEST_F(PowerGraphSourceTest, AGroovingOperationCutsTheToolsWidthAtItsRoughingValues)
{
    auto* insert = new CToolExtGroove;
    insert->dToolTipWidth = 3.0;
    const int number = doc.Job().Operations().AddTool(insert);
    auto operation = std::make_unique<CMachGroove>();
    operation->SetName("Groove");
    operation->dRoughFeed = 0.1;
    operation->dRoughCuttingSpeed = 120.0;
    // Differs from the roughing feed, so that the checks can tell which of the two was read and
    // which was written.
    operation->dFinishFeed = 0.05;
    operation->dDepthOfCut = 1.5;
    operation->AssignToolNumber(number);
    CMachGroove* groove = operation.get();
    doc.Job().Operations().InsertOperation(std::move(operation), COperationList::APPEND);

    shopdocumentsui::JobPowerSource source(doc.Job(), forces);
    source.ComputeAll();
    const auto bars = source.Bars();
    // The fixture's turning operation comes first and this one was appended, so the groove is bar
    // 1.
    ASSERT_EQ(bars.size(), 2u);
    EXPECT_EQ(bars[1].name, "Groove");
    // (0.4 / f)^0.29 x vc x kc x f x b / 60000, kc the grooving force.
    const double power = std::pow(0.4 / 0.1, 0.29) * 120.0 * 2200.0 * 0.1 * 3.0 / 60000.0;
    // With these values the product is 1.32 and the feed factor 4^0.29 is about 1.49, which gives
    // about 1.97. The width of 3 comes from the tool, and the depth of cut of 1.5 plays no part.
    EXPECT_NEAR(bars[1].power, power, 1e-9);
    EXPECT_DOUBLE_EQ(bars[1].values.feed, 0.1);

    powerchart::CuttingParameters edited = bars[1].values;
    edited.feed = 0.2;
    edited.cuttingSpeed = 60.0;
    // Twice the feed at half the speed leaves the product at 1.32, so only the feed factor
    // changes: 2^0.29 is about 1.22 and the power about 1.61. A rule that left out this factor
    // would show no difference.
    EXPECT_NEAR(source.PowerAt(bars[1].id, edited),
                std::pow(0.4 / 0.2, 0.29) * 60.0 * 2200.0 * 0.2 * 3.0 / 60000.0, 1e-9);
    EXPECT_NEAR(source.Bars()[1].power, power, 1e-9);
    source.Apply(bars[1].id, edited);
    EXPECT_DOUBLE_EQ(groove->dRoughFeed, 0.2);
    EXPECT_DOUBLE_EQ(groove->dRoughCuttingSpeed, 60.0);
    // Depth and finishing feed keep their values, since Apply writes only the roughing feed and
    // speed here.
    EXPECT_DOUBLE_EQ(groove->dDepthOfCut, 1.5);
    EXPECT_DOUBLE_EQ(groove->dFinishFeed, 0.05);
}

// Each kind with a power rule shows its own feed, speed and depth, says
// whether the depth is the graph's to edit, and takes edited values back
// into its own fields; a single motion shows nothing.
TEST_F(PowerGraphSourceTest, EachKindShowsAndTakesBackItsOwnCuttingValues)
{
    auto thread = std::make_unique<CMachThread>();
    thread->dFeed = 1.5;
    thread->dCuttingSpeed = 90.0;
    thread->dFirstCutDepth = 0.3;
    auto parting = std::make_unique<CMachParting>();
    parting->dFeed = 0.08;
    parting->dCuttingSpeed = 110.0;
    auto drill = std::make_unique<CMachDrill>();
    drill->SetCuttingData(0.12, 70.0);
    // The kinds keep feed and speed in differently named fields, so each row brings its own
    // function to read them back. The thread shows its first cut depth of 0.3 but does not offer
    // it for editing; parting and drill show 0.
    struct Case {
        const char* what;
        CMachiningData* operation;
        double feed, speed, depth;
        bool depthApplies;
        std::function<std::pair<double, double>()> taken;  // feed and speed after Apply
    } cases[] = {
        {"contour turn", turn, 0.3, 200.0, 2.0, true,
         [this] { return std::make_pair(turn->m_dRoughFeedRate, turn->m_dRoughCuttingSpeed); }},
        {"thread", thread.get(), 1.5, 90.0, 0.3, false,
         [t = thread.get()] { return std::make_pair(t->dFeed, t->dCuttingSpeed); }},
        {"parting", parting.get(), 0.08, 110.0, 0.0, false,
         [p = parting.get()] { return std::make_pair(p->dFeed, p->dCuttingSpeed); }},
        {"drill", drill.get(), 0.12, 70.0, 0.0, false,
         [d = drill.get()] { return std::make_pair(d->m_dFeedRate, d->m_dCuttingSpeed); }},
    };
    // Ownership passes to the job only after the table is built, because get() returns null once
    // release() has run. The casts give the three pointers one common type, which the braced list
    // needs. The raw pointers in the table stay usable while the list holds the operations.
    for (auto* owned : {static_cast<CMachiningBase*>(thread.release()), static_cast<CMachiningBase*>(parting.release()),
                        static_cast<CMachiningBase*>(drill.release())})
        doc.Job().Operations().InsertOperation(std::unique_ptr<CMachiningBase>(owned), COperationList::APPEND);
    shopdocumentsui::JobPowerSource source(doc.Job(), forces);
    for (const Case& c : cases) {
        const powerchart::CuttingParameters values = shopdocumentsui::CuttingValuesOf(*c.operation);
        EXPECT_DOUBLE_EQ(values.feed, c.feed) << c.what;
        EXPECT_DOUBLE_EQ(values.cuttingSpeed, c.speed) << c.what;
        EXPECT_DOUBLE_EQ(values.depthOfCut, c.depth) << c.what;
        EXPECT_EQ(values.depthApplies, c.depthApplies) << c.what;
        EXPECT_FALSE(values.cutterShiftApplies) << c.what;
        powerchart::CuttingParameters edited = values;
        edited.feed = 2.0 * c.feed;
        edited.cuttingSpeed = c.speed + 10.0;
        // The operation is found by its id, so it has to be in the job's list by now. No
        // ComputeAll is needed before it.
        source.Apply(c.operation->GetId(), edited);
        // Compared without a tolerance, which holds because both sides come from the same
        // arithmetic. For the thread, feed 1.5 becomes 3 and speed 90 becomes 100.
        EXPECT_EQ(c.taken(), std::make_pair(2.0 * c.feed, c.speed + 10.0)) << c.what;
    }
}
