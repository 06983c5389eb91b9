#pragma once
// The simulation settings that the main view keeps, their profile entries
// (section "Sim") with the values used when the profile holds none, the
// toolpath colour names of the settings dialog, and what the dialog's OK
// asks the view to do.
#include <cstdint>
#include <string>

namespace simulation {

struct SimulationSettings {
    int toolDisplayMode = 0;  // 0 point to point, 1 continuous, 2 wire frame
    int solidMode = 1;
    int viewPlane = 3;
    int stepMode = 3;
    int showToolChangePosition = 0;
    int toolInLineMode = 1;
    int toolAtEveryMotion = 0;
    int checkBlankCollision = 0;
    int checkClampCollision = 0;
    int showPartOutline = 1;
    int showBlankOutline = 1;
    int showClamps = 0;
    int lineDelay = 0;
    int solidDelay = 0;
    std::uint32_t blankColour = 10074438;
    std::uint32_t partColour = 65535;
    std::uint32_t clampColour = 16448250;
    int toolPathColour = 7;  // 1 .. 10

    // Reads section "Sim"; entries that are missing or unreadable keep the
    // defaults above.
    static SimulationSettings Load();
    // Writes every entry; false when the profile could not be written.
    bool Save() const;
};

// The dialog's toolpath colour buttons in order (radio index 0 .. 9); the
// stored colour is the index plus 1.
constexpr int kToolPathColourCount = 10;
// The colour names of the buttons, "Yellow" ... "Lime"; empty for a bad index.
std::string ToolPathColourName(int radioIndex);
int ToolPathColourFromRadio(int radioIndex);  // 1 .. 10; 0 for a bad index
int RadioFromToolPathColour(int colour);      // 0 .. 9; -1 outside 1 .. 10

// Commands posted after the dialog's OK.
constexpr int kCommandLineMode = 20215;
constexpr int kCommandSolidMode = 20217;

// The dialog's values as the controls give them on OK.
struct SimulationSettingsChoice {
    int solidMode = -1;        // radio index
    int toolDisplayMode = -1;  // radio index
    int wireFrameTool = 0;
    int toolPathRadio = -1;
};

// Applies the dialog's choice to the settings and returns the command to
// post (20215 solid to line, 20217 line to solid, 0 no change of mode).
int ApplySettingsChoice(SimulationSettings& settings, const SimulationSettingsChoice& choice);

}  // namespace simulation
