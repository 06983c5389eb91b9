/*
 * Reads the script's memory and time limits from the profile and replaces negative entries with
 * the defaults.
 */
#include "ncgen/script/ScriptLimits.h"

#include "platform/services/Profile.h"

namespace ncgen {

ScriptLimits ScriptLimits::FromProfile()
{
    ScriptLimits limits;
    const int memory = platform::GetProfileInt("Config", "Script memory limit MB", kDefaultMemoryMB);
    const int time = platform::GetProfileInt("Config", "Script time limit seconds", kDefaultTimeSeconds);
    // An entry of -1 gives 512; 0 passes the test and stays 0.
    limits.memoryMB = memory >= 0 ? memory : kDefaultMemoryMB;
    limits.timeSeconds = time >= 0 ? time : kDefaultTimeSeconds;
    return limits;
}

}  // namespace ncgen
