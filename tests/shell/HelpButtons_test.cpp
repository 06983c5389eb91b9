// The Help buttons that the program's windows lacked: each opens the topic
// of its window and leaves the window open.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "commands/ui/CSelectLayerDlg.h"
#include "commands/ui/CValueInputDlg.h"
#include "documents/ui/CPowerGraphDlg.h"
#include "ncgen/machines/MachineChoice.h"
#include "ncgen/engine/PostProcessor.h"
#include "ncgen/ui/CMachineDialogs.h"
#include "ncgen/ui/CProgramNumberDlg.h"
#include "platform/base/Help.h"
#include "platform/ui/Dialog.h"

namespace helpbuttons_test {

// Opens each listed dialog, presses its Help button and checks which help context was requested.
// This class stands in for the power graph's data: it has no bars, fixed ratings and an Apply that
// does nothing, which is enough to construct that dialog. The test walks a table of cases, each
// with a factory, a button id and the expected context.
class NoBars : public PowerGraphSource {
public:
    std::vector<Bar> Bars() override { return {}; }
    double ContinuousRating() const override { return 1.0; }
    double HalfHourRating() const override { return 1.0; }
    int Units() const override { return 0; }
    double PowerAt(int, const powerchart::CuttingParameters&) override { return 0.0; }
    void Apply(int, const powerchart::CuttingParameters&) override {}
};

TEST(HelpButtons, TheWindowsThatLackedOneOpenTheirTopic)
{
    NoBars bars;
    ncgen::CPostProcessor post;
    ncgen::DocumentMachine machine;
    struct Case {
        const char* window;
        // A factory rather than a dialog, so that each window is built inside the loop, after the
        // help recorder is in place.
        std::function<std::unique_ptr<platform::Dialog>()> make;
        int button;
        unsigned context;
    };
    // Some factories capture the locals above by reference, so those must outlive the loop.
    const Case cases[] = {
        {"Machines list", [&] { return std::make_unique<CMachinesListDlg>(post, machine, std::string()); },
         platform::IDHELP, 0x20000 + 3145},
        {"Program Number", [] { return std::make_unique<CProgramNumberDlg>(); }, CProgramNumberDlg::kHelpButton,
         0x20000 + 3050},
        {"Power graph", [&] { return std::make_unique<CPowerGraphDlg>(bars); }, platform::IDHELP, 0x20000 + 3103},
        {"Layers (copy to layer)",
         [] { return std::make_unique<CSelectLayerDlg>(nullptr, std::vector<const CLayer*>{}, 20089); },
         platform::IDHELP, 0x20000 + 3024},
        {"value input", [] { return std::make_unique<CValueInputDlg>(); }, platform::IDHELP, 0x20000 + 3010},
    };
    for (const Case& c : cases) {
        // A new recorder for each case, so the list must hold exactly this window's one context.
        platform::ScopedRecordingHelp help;
        std::unique_ptr<platform::Dialog> dialog = c.make();
        // A failure here ends the whole test, so the windows after it go unchecked.
        ASSERT_TRUE(dialog->PressButton(c.button)) << c.window << " has no Help button";
        EXPECT_EQ(help->contexts(), std::vector<unsigned>{c.context}) << c.window;
        EXPECT_FALSE(dialog->IsEnded()) << c.window;
    }
}

}  // namespace helpbuttons_test
