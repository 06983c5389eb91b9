#pragma once
// The choices of one cycle data set that shape its words: sign characters,
// diameter modes, the depth reference, the degression switch and the tapping
// codes. The post-processor file keeps them in bytes whose places it does
// not fix, so a post-processor starts from the conventions of a common lathe
// control (below) and a caller may change them in memory; they are not
// written to the file.
#include <string>

namespace ncgen {

// A pair of sign characters: a '-' in the character a rule selects makes the
// word's address end with '-'.
struct SignPair {
    char first = ' ';
    char second = ' ';
};

struct CycleSetRules {
    // Turning and grooving words.
    SignPair depthOfCut;
    SignPair allowanceX{' ', '-'};  // an internal cut leaves its allowance below the contour
    SignPair allowanceZ;
    SignPair safeHeight;
    SignPair grooveDepth;
    // 0 value unchanged, 1 doubled, 2 times the diameter factor.
    int depthOfCutDiameterMode = 0;  // depths of cut are given per side
    int allowanceXDiameterMode = 2;  // allowances follow the X programming mode
    int safeHeightDiameterMode = 2;
    int diameterDiameterMode = 2;    // groove top and base diameters
    int grooveDepthDiameterMode = 0;
    // Threading words.
    SignPair threadFirstCut, threadDepth, threadFinish;
    // Hole words: 2 the depth is absolute, 1 from the work surface, 0 from the safe height.
    int depthReference = 2;
    int degressionAsFactor = 0;
    // Tapping: the code of the second cycle choice (empty: the set's cycle
    // code), the spindle codes (empty: the machine's spindle codes) and the
    // texts that follow them.
    std::string secondCycleCode;
    std::string spindleCw, spindleCcw;
    std::string infeedText, retractText;
};

}  // namespace ncgen
