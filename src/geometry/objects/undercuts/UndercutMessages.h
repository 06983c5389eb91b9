#pragma once
// The texts the undercut generations report, loaded from the string table and
// filled with their values. Internal to the undercut classes.
#include <cstdio>
#include <string>

#include "platform/base/StringTable.h"

namespace undercutgeom {

inline std::string Message(unsigned id)
{
    return platform::HasString(id) ? platform::LoadString(id) : std::string();
}

inline std::string MessageFormatted(unsigned id, double a)
{
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, Message(id).c_str(), a);
    return buffer;
}

inline std::string MessageFormatted(unsigned id, double a, double b)
{
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, Message(id).c_str(), a, b);
    return buffer;
}

}  // namespace undercutgeom
