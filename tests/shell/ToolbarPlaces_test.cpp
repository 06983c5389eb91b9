// The toolbars and accelerators the frame builds: every bar's buttons in
// order with their texts and whether the start-up takes them off, and every
// key with its command, exactly as the frame always had them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "common/TestSupport.h"
#include "shell/MenuTables.h"

namespace toolbarplacestest {

bool Contains(const std::vector<unsigned>& ids, unsigned id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// One line per button, "-" a separator, then the keys sorted by their text
// (the frame installs each on its own, so their order means nothing).
std::string DumpBarsAndKeys()
{
    std::string out;
    const std::pair<unsigned, const std::vector<unsigned>*> tailored[] = {
        {shellmenus::kToolbarMain, &shellmenus::TailoredMainButtons()},
        {shellmenus::kToolbarSimulation, &shellmenus::TailoredSimulationButtons()},
    };
    for (unsigned bar : {unsigned(shellmenus::kToolbarMain), unsigned(shellmenus::kToolbarSimulation),
                         unsigned(shellmenus::kToolbarView)}) {
        out += "toolbar " + std::to_string(bar) + "\n";
        std::vector<unsigned> off;
        for (const auto& [tailoredBar, ids] : tailored) {
            if (tailoredBar == bar)
                off = *ids;
        }
        for (unsigned id : shellmenus::ToolbarButtons(bar)) {
            if (id == 0) {
                out += "  -\n";
                continue;
            }
            out += "  " + std::to_string(id) + " " + shellmenus::ButtonTextOf(id) +
                   (Contains(off, id) ? " [tailored]" : "") + "\n";
        }
        for (unsigned id : off) {
            if (!Contains(shellmenus::ToolbarButtons(bar), id))
                out += "  tailored but not on the bar: " + std::to_string(id) + "\n";
        }
    }
    std::vector<std::string> keys;
    for (const shellmenus::Accelerator& accelerator : shellmenus::Accelerators())
        keys.push_back("  " + std::string(accelerator.keys) + " " + std::to_string(accelerator.id) + "\n");
    std::sort(keys.begin(), keys.end());
    out += "accelerators\n";
    for (const std::string& line : keys)
        out += line;
    return out;
}

TEST(ToolbarPlacesTest, BuiltBarsAndKeysAreTheFramesButtonForButton)
{
    EXPECT_EQ(DumpBarsAndKeys(), tavotest::ReadText(tavotest::DataDir() / "shell" / "toolbars.txt"));
}

}  // namespace toolbarplacestest
