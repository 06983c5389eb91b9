/*
 * Loads and saves the simulation settings as entries of one profile section, and converts between
 * the dialog's radio indexes and the stored colour numbers. Load and Save spell each entry name
 * separately, so a change to a name must be made in both or the saved value is not read back.
 * ApplySettingsChoice changes only the settings object; saving it and posting the returned command
 * are left to the caller.
 */
#include "simulation/settings/SimulationSettings.h"

#include <cerrno>
#include <cstdlib>
#include <string>

#include "platform/services/Profile.h"

namespace simulation {

namespace detail_SimulationSettings {

const char* const kSection = "Sim";

// Indexed by radio index, so the order must match the dialog's buttons. A missing name would leave
// a null pointer that ToolPathColourName would turn into a string.
const char* const kColourNames[kToolPathColourCount] = {
    "Yellow", "Orange", "Violet", "Green", "Gray", "Blue", "Cyan", "Magenta", "Tan", "Lime"};

// The whole text must be one decimal number from 0 to 16777215. "65535" is accepted, while
// "65535x", "-1" and "16777216" give the fallback.
std::uint32_t ReadColour(const char* entry, std::uint32_t fallback) {
    const std::string text = platform::GetProfileString(kSection, entry, std::string());
    if (text.empty()) return fallback;
    // strtoll sets errno on overflow but does not clear it on success, so an old error would
    // otherwise reject a good value.
    errno = 0;
    char* end = nullptr;
    const long long v = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || end == text.c_str() || *end != '\0' || v < 0 || v > 0xFFFFFFLL)
        return fallback;
    return static_cast<std::uint32_t>(v);
}

}  // namespace detail_SimulationSettings

SimulationSettings SimulationSettings::Load() {
    using namespace detail_SimulationSettings;
    SimulationSettings s;
    auto get = [](const char* entry, int fallback) {
        return platform::GetProfileInt(kSection, entry, fallback);
    };
    // Each member's current value serves as the fallback, which keeps the defaults in the struct
    // alone.
    s.toolDisplayMode = get("Tool display mode", s.toolDisplayMode);
    s.solidMode = get("Simulation mode", s.solidMode);
    s.viewPlane = get("View plane", s.viewPlane);
    s.stepMode = get("Simulate till", s.stepMode);
    s.showToolChangePosition = get("Show tool change position", s.showToolChangePosition);
    s.toolInLineMode = get("Display tool in line mode", s.toolInLineMode);
    s.toolAtEveryMotion = get("Display tool at previous position", s.toolAtEveryMotion);
    s.checkBlankCollision = get("Check collision with blank", s.checkBlankCollision);
    s.checkClampCollision = get("Check collision with clamp", s.checkClampCollision);
    s.showPartOutline = get("Display part outline", s.showPartOutline);
    s.showBlankOutline = get("Display blank outline", s.showBlankOutline);
    s.showClamps = get("Display fixture", s.showClamps);
    s.lineDelay = get("Delay between motions in linemode", s.lineDelay);
    s.solidDelay = get("Delay between motions in solidmode", s.solidDelay);
    s.blankColour = ReadColour("Sim blank color", s.blankColour);
    s.partColour = ReadColour("Sim part color", s.partColour);
    s.clampColour = ReadColour("Sim clamp color", s.clampColour);
    s.toolPathColour = get("Tool path color", s.toolPathColour);
    // Keeps the colour within 1 to 10, so that RadioFromToolPathColour always finds a button for a
    // loaded value.
    if (s.toolPathColour < 1 || s.toolPathColour > kToolPathColourCount) s.toolPathColour = 7;
    return s;
}

bool SimulationSettings::Save() const {
    using namespace detail_SimulationSettings;
    bool ok = true;
    auto put = [&ok](const char* entry, int value) {
        // The write stands before "&& ok" so that it still runs after an earlier entry has failed;
        // the other way round, one failure would skip all later entries.
        ok = platform::WriteProfileInt(kSection, entry, value) && ok;
    };
    // Colours are written as decimal text because ReadColour parses them from a string.
    auto putColour = [&ok](const char* entry, std::uint32_t value) {
        ok = platform::WriteProfileString(kSection, entry, std::to_string(value)) && ok;
    };
    put("Tool display mode", toolDisplayMode);
    put("Simulation mode", solidMode);
    put("View plane", viewPlane);
    put("Simulate till", stepMode);
    put("Show tool change position", showToolChangePosition);
    put("Display tool in line mode", toolInLineMode);
    put("Display tool at previous position", toolAtEveryMotion);
    put("Check collision with blank", checkBlankCollision);
    put("Check collision with clamp", checkClampCollision);
    put("Display part outline", showPartOutline);
    put("Display blank outline", showBlankOutline);
    put("Display fixture", showClamps);
    put("Delay between motions in linemode", lineDelay);
    put("Delay between motions in solidmode", solidDelay);
    putColour("Sim blank color", blankColour);
    putColour("Sim part color", partColour);
    putColour("Sim clamp color", clampColour);
    put("Tool path color", toolPathColour);
    return ok;
}

std::string ToolPathColourName(int radioIndex) {
    if (radioIndex < 0 || radioIndex >= kToolPathColourCount) return std::string();
    return detail_SimulationSettings::kColourNames[radioIndex];
}

// Valid colours start at 1, which leaves 0 free to mean no choice; ApplySettingsChoice relies on
// that. Radio index 6, "Cyan", becomes colour 7.
int ToolPathColourFromRadio(int radioIndex) {
    return radioIndex >= 0 && radioIndex < kToolPathColourCount ? radioIndex + 1 : 0;
}

int RadioFromToolPathColour(int colour) {
    return colour >= 1 && colour <= kToolPathColourCount ? colour - 1 : -1;
}

int ApplySettingsChoice(SimulationSettings& settings, const SimulationSettingsChoice& choice) {
    // Taken before any change, since the returned command depends on comparing the old mode with
    // the new one.
    const int before = settings.solidMode;
    // Other values, such as the -1 of an unset radio, keep the current mode. The mode must be
    // settled first because the wire-frame rule below tests the new one.
    if (choice.solidMode == 0 || choice.solidMode == 1) settings.solidMode = choice.solidMode;
    if (choice.toolDisplayMode == 0 || choice.toolDisplayMode == 1)
        settings.toolDisplayMode = choice.toolDisplayMode;
    // The wire-frame tool is a solid-mode display only.
    if (choice.wireFrameTool == 1 && settings.solidMode == 1) settings.toolDisplayMode = 2;
    if (const int colour = ToolPathColourFromRadio(choice.toolPathRadio)) settings.toolPathColour = colour;
    if (before == 1 && settings.solidMode == 0) return kCommandLineMode;
    if (before == 0 && settings.solidMode == 1) return kCommandSolidMode;
    return 0;
}

}  // namespace simulation
