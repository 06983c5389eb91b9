#pragma once
// Finds the TrueType font files installed on the system through fontconfig,
// where the program once read the font list of the system registry.
#include <string>
#include <vector>

class CFontLocator {
public:
    // The file of the TrueType face of the family (compared without regard
    // to case) with the given weight and slant; "" when the family has no
    // such face. fontconfig's substitutes for other families are not taken.
    static std::string FindFontFile(const std::string& family, bool bold, bool italic);
    // The families that have at least one TrueType face, sorted, each once.
    static std::vector<std::string> ListTrueTypeFamilies();
};
