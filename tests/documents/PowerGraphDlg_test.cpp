#include "documents/ui/CEditCuttingParametersDlg.h"
#include "documents/ui/CPowerGraphDlg.h"
#include "platform/base/MessageService.h"

#include <gtest/gtest.h>

namespace detail_powergraph_test {

class Source : public PowerGraphSource {
public:
    std::vector<Bar> Bars() override
    {
        Bar a;
        a.id = 7;
        a.name = "Rough";
        a.power = 4.0;
        a.modifiedPower = 4.0;
        a.values = {0.2, 180, 2, 0.5, true, false};
        return {a};
    }
    double ContinuousRating() const override { return 0.0; }
    double HalfHourRating() const override { return 0.0; }
    int Units() const override { return 0; }
    double PowerAt(int, const powerchart::CuttingParameters& v) override { return v.feed * 100; }
    void Apply(int id, const powerchart::CuttingParameters& v) override { applied.emplace_back(id, v.feed); }
    std::vector<std::pair<int, double>> applied;
};

}  // namespace detail_powergraph_test

using namespace detail_powergraph_test;

TEST(EditCuttingParameters, ChecksTheCurrentValuesInOrder)
{
    platform::ScopedRecordingMessages messages;
    struct Case { const char* speed; const char* shift; const char* message; };
    for (const Case& c : {Case{"0", "0.5", "Cutting speed must be more than 0.0"},
                          Case{"180", "1.5", "Improper cutter shift. Must be between 0 and 1.0"},
                          Case{"99999.999", "1", nullptr}}) {
        messages->clear();
        CEditCuttingParametersDlg dlg;
        dlg.m_current = {0.2, 180, 2, 0.5};
        dlg.InitDialog();
        dlg.SetDlgItemText(7143, c.speed);
        dlg.SetDlgItemText(7145, c.shift);
        dlg.PressButton(platform::IDOK);
        if (c.message) {
            EXPECT_FALSE(dlg.IsEnded());
            ASSERT_EQ(messages->shown().size(), 1u);
            EXPECT_EQ(messages->texts()[0], c.message);
        } else {
            EXPECT_TRUE(dlg.IsEnded());
            EXPECT_DOUBLE_EQ(dlg.m_current.cutterShift, 1.0);
        }
    }
    CEditCuttingParametersDlg turning;
    turning.m_current = {0.2, 180, 2, 0.5, true, false};
    turning.m_bFeedPerTooth = 0;
    turning.InitDialog();
    EXPECT_EQ(turning.GetDlgItemText(7145), "NA");
    EXPECT_FALSE(turning.IsDlgItemEnabled(7145));
    EXPECT_EQ(turning.GetDlgItemText(6919), "mm/rev");
}

TEST(PowerGraph, EditedValuesGoIntoTheOperationsOnlyWhenTheUserSaysYes)
{
    platform::ScopedRecordingMessages messages;
    for (int answer : {platform::IDCANCEL, platform::IDNO, platform::IDYES}) {
        Source source;
        CPowerGraphDlg dlg(source);
        dlg.InitDialog();
        dlg.runEditDialog = [](CEditCuttingParametersDlg& edit) {
            edit.m_current.feed = 0.3;
            return static_cast<int>(platform::IDOK);
        };
        dlg.EditBar(7);
        EXPECT_DOUBLE_EQ(dlg.Bars()[0].modifiedPower, 30.0);
        EXPECT_DOUBLE_EQ(dlg.Bars()[0].power, 4.0);
        messages->QueueAnswer(answer);
        dlg.PressButton(platform::IDOK);
        EXPECT_EQ(dlg.IsEnded(), answer != platform::IDCANCEL);
        EXPECT_EQ(source.applied.size(), answer == platform::IDYES ? 1u : 0u);
    }
}

// A turning operation's bar opens its cutting parameters with the feed per
// revolution; a bar whose feed is per tooth keeps the template's unit.
TEST(PowerGraph, TheEditDialogShowsTheFeedUnitOfTheOperation)
{
    for (bool perTooth : {false, true}) {
        SCOPED_TRACE(perTooth ? "per tooth" : "per revolution");
        class Turning : public Source {
        public:
            explicit Turning(bool perTooth) : perTooth_(perTooth) {}
            std::vector<Bar> Bars() override
            {
                std::vector<Bar> bars = Source::Bars();
                bars[0].values.feedPerTooth = perTooth_;
                return bars;
            }

        private:
            bool perTooth_;
        } source(perTooth);
        CPowerGraphDlg dlg(source);
        dlg.InitDialog();
        std::string units;
        dlg.runEditDialog = [&units](CEditCuttingParametersDlg& edit) {
            edit.InitDialog();
            units = edit.GetDlgItemText(6918) + " " + edit.GetDlgItemText(6919);
            return static_cast<int>(platform::IDCANCEL);
        };
        dlg.EditBar(7);
        EXPECT_EQ(units, perTooth ? "mm/tooth mm/tooth" : "mm/rev mm/rev");
    }
}
