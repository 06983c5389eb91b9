#pragma once
// Program-wide choices of the single-motion dialogs and commands, kept while
// the program runs and never stored: the input modes last chosen for an end
// point and for a centre point (0 absolute, 1 relative, 2 polar) and the last
// compensation (0 left, 1 right, 2 none).
#include <string>
#include <vector>

extern int g_nLastEndPointMode;
extern int g_nLastCenterPointMode;
extern int g_nLastCompensation;

// One of the machine's miscellaneous functions as the dialogs offer it.
struct MiscFunctionChoice {
    std::string name;
    int code = 0;
    int kind = 0;             // 0 standard, 1 machine dependent
    std::string reservedText; // the text the 'Tool' dialog shows
};
using MiscFunctionChoices = std::vector<MiscFunctionChoice>;
