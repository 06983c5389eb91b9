#pragma once
// The tool classes as the library editor's configuration page knows them:
// the order of the class nodes in its tree, the code and compact flag the
// holder details receive, and the values a new tool type starts with.
#include <vector>

namespace tooleditor {

struct ToolClassEntry {
    int toolClass = 0;
    unsigned nameId = 0;    // 25030 + class
    int toolTypeCode = 0;   // the holder details' own code of the class
    int compact = 1;        // 1: the cutting factors are not shown
    bool inTree = false;
};

// The entry of a class code 1 to 28; null for any other.
const ToolClassEntry* FindToolClass(int toolClass);
// The class nodes of the tree, in their order (17 of them).
const std::vector<int>& TreeClassOrder();

struct ToolTypeDefaults {
    double safeHeight = 0.0;
    double feedRatio = 1.0;
};
ToolTypeDefaults NewToolTypeDefaults(bool inchLibrary);

}  // namespace tooleditor
