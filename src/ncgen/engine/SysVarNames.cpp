/*
 * Gives the string-table name of a system variable by index: names 1 to 243 are loaded together on
 * first use, and any other index gives an empty string.
 */
#include "ncgen/engine/SysVarNames.h"

#include <vector>

#include "ncgen/engine/SysVar.h"
#include "platform/base/StringTable.h"

namespace ncgen {

const std::string& SysVarName(int index) {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all(244);
        for (int i = 1; i < 244; ++i) all[i] = platform::LoadString(static_cast<unsigned>(kSysVarBase + i));
        return all;
    }();
    static const std::string none;
    return index > 0 && index < static_cast<int>(names.size()) ? names[index] : none;
}

}  // namespace ncgen
