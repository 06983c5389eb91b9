/*
 * Checks how a property sheet moves between its pages and ends. Leaving a page, pressing OK and
 * pressing Apply all go through the active page's own check first, and a refusal keeps both page
 * and sheet where they are. The two small pages count the calls they receive, so the tests can
 * tell which page was activated, applied or reset.
 */
#include "platform/ui/FieldEntry.h"
#include "platform/base/MessageService.h"
#include "platform/ui/PropertyPage.h"
#include "platform/ui/PropertySheet.h"

#include <gtest/gtest.h>

#include <QTabWidget>

namespace propertysheet_test {

using namespace platform;

constexpr int kDepth = 6112;
constexpr int kFeed = 6243;

// A page that keeps the user on it until its field is a valid depth.
class DepthPage : public PropertyPage {
public:
    double depth = 0.0;
    int applied = 0;
    int resets = 0;

    DepthPage() : PropertyPage("Hole") { AddEdit(kDepth, "Depth"); }

    // The check also reads the field into depth, so the member is current once the page has let
    // go. A refusal shows the message and returns false, which holds the user here.
    bool OnKillActive() override
    {
        return GetDlgItemDouble(*this, kDepth, depth, 0.001, 500.0, "Depth must be positive");
    }
    bool OnApply() override
    {
        ++applied;
        return true;
    }
    void OnReset() override { ++resets; }
};

class FeedPage : public PropertyPage {
public:
    int activations = 0;
    int applied = 0;
    FeedPage() : PropertyPage("Feed") { AddEdit(kFeed, "Feed"); }
    bool OnSetActive() override
    {
        ++activations;
        return true;
    }
    bool OnApply() override
    {
        ++applied;
        return true;
    }
};

class SheetTest : public ::testing::Test {
protected:
    ScopedRecordingMessages messages;
    DepthPage depthPage;
    FeedPage feedPage;
    // The pages are handed over by address. Being declared before the sheet, they are destroyed
    // after it.
    PropertySheet sheet{"Drill", nullptr, true};

    void SetUp() override
    {
        // The order of adding gives the indexes used in the tests: 0 for the depth page and 1 for
        // the feed page.
        sheet.AddPage(&depthPage);
        sheet.AddPage(&feedPage);
        sheet.InitDialog();
    }
};

TEST_F(SheetTest, APageWithABadFieldCannotBeLeft)
{
    ASSERT_EQ(sheet.GetActiveIndex(), 0);
    depthPage.SetDlgItemText(kDepth, "-3");
    EXPECT_FALSE(sheet.SetActivePage(1));
    EXPECT_EQ(sheet.GetActiveIndex(), 0);

    // A click on the other tab is undone as well.
    sheet.Tabs()->setCurrentIndex(1);
    EXPECT_EQ(sheet.Tabs()->currentIndex(), 0);
    EXPECT_EQ(sheet.GetActiveIndex(), 0);
    // The tab widget had already switched when the check refused, yet the feed page must not have
    // been told that it became active.
    EXPECT_EQ(feedPage.activations, 0);
    // One message from SetActivePage and one from the tab click. Putting the tab back must not run
    // the check a third time.
    ASSERT_EQ(messages->shown().size(), 2u);
    EXPECT_EQ(messages->last()->text, "Depth must be positive");
    EXPECT_EQ(depthPage.GetFocusedControl(), kDepth);

    // OK runs the same check and keeps the sheet open.
    sheet.PressButton(IDOK);
    EXPECT_FALSE(sheet.IsEnded());
    EXPECT_EQ(depthPage.applied, 0);

    depthPage.SetDlgItemText(kDepth, "12.5");
    sheet.Tabs()->setCurrentIndex(1);
    EXPECT_EQ(sheet.GetActiveIndex(), 1);
    EXPECT_EQ(feedPage.activations, 1);
    EXPECT_DOUBLE_EQ(depthPage.depth, 12.5);
}

// While the page that refuses to be left shows its message, the sheet
// shows that page behind it, not the clicked page still empty.
TEST_F(SheetTest, TheRefusingPageStaysInFrontWhileItsMessageShows)
{
    class Watcher : public MessageService {
    public:
        explicit Watcher(QTabWidget* tabs) : tabs_(tabs) {}
        int Show(const std::string&, const std::string&, unsigned, unsigned) override
        {
            // Runs in the middle of the refusal, so it sees the page that is in front at that
            // moment; after the call it would be too late to tell.
            behind.push_back(tabs_->currentWidget());
            return IDOK;
        }
        std::vector<QWidget*> behind;

    private:
        QTabWidget* tabs_;
    } watcher(sheet.Tabs());
    SetMessageService(&watcher);
    depthPage.SetDlgItemText(kDepth, "-3");
    sheet.Tabs()->setCurrentIndex(1);
    // The watcher is a local object, so the recorder must be back in service before the test ends.
    // It comes before the assertion, which may leave early.
    SetMessageService(&*messages);
    ASSERT_EQ(watcher.behind.size(), 1u);
    EXPECT_EQ(watcher.behind.front(), &depthPage);
    EXPECT_EQ(sheet.Tabs()->currentIndex(), 0);
    EXPECT_EQ(feedPage.activations, 0);
}

TEST_F(SheetTest, OkAppliesEveryShownPageAndCancelResetsThem)
{
    depthPage.SetDlgItemText(kDepth, "4");
    sheet.PressButton(IDOK);
    EXPECT_TRUE(sheet.IsEnded());
    EXPECT_EQ(sheet.GetResult(), IDOK);
    EXPECT_EQ(depthPage.applied, 1);
    EXPECT_EQ(feedPage.applied, 0) << "a page never shown is not applied";

    // The fixture's sheet has already ended with OK, so Cancel needs a fresh sheet and page.
    PropertySheet second("Drill");
    DepthPage page;
    second.AddPage(&page);
    second.InitDialog();
    second.PressButton(IDCANCEL);
    EXPECT_EQ(second.GetResult(), IDCANCEL);
    EXPECT_EQ(page.resets, 1);
}

TEST_F(SheetTest, ApplyFollowsTheModifiedMark)
{
    EXPECT_FALSE(sheet.IsDlgItemEnabled(ID_APPLY_NOW));
    // The mark comes from a page that is not in front and still enables the sheet's button.
    feedPage.SetModified(true);
    EXPECT_TRUE(sheet.IsDlgItemEnabled(ID_APPLY_NOW));
    // Apply checks the active page like OK does, so its field needs a valid depth before the
    // press.
    depthPage.SetDlgItemText(kDepth, "3");
    EXPECT_TRUE(sheet.PressButton(ID_APPLY_NOW));
    EXPECT_FALSE(sheet.IsEnded());
    EXPECT_EQ(depthPage.applied, 1);
}

}  // namespace propertysheet_test
