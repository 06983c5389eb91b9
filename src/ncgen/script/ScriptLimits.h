#pragma once
// What a script may take before the host stops it: the memory the program
// may grow by while the script runs, and the time it may run. The user sets
// both in the profile, section "Config", entries "Script memory limit MB"
// and "Script time limit seconds"; 0 there means no limit.
namespace ncgen {

struct ScriptLimits {
    static constexpr int kDefaultMemoryMB = 512;
    static constexpr int kDefaultTimeSeconds = 300;

    int memoryMB = kDefaultMemoryMB;
    int timeSeconds = kDefaultTimeSeconds;

    // The limits the profile sets; a negative entry gives the default.
    static ScriptLimits FromProfile();
};

}  // namespace ncgen
