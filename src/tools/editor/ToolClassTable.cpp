/*
 * Answers lookups from a fixed table whose rows stand in class order, so a class is found by its
 * index without a search. The entries are built on the first lookup and kept, so returned pointers
 * stay valid while the program runs.
 */
#include "tools/editor/ToolClassTable.h"
#include "tools/model/ToolClasses.h"

#include <cstddef>

namespace detail_ToolClassTable {

// class: tool type code, compact, in tree
const int kTable[28][3] = {
    {3, 1, 1},  {2, 1, 1},  {18, 1, 1}, {16, 1, 1}, {15, 1, 1}, {12, 1, 1}, {1, 1, 0},
    {6, 1, 1},  {5, 1, 0},  {19, 1, 0}, {10, 1, 0}, {11, 1, 0}, {7, 1, 1},  {8, 1, 0},
    {9, 1, 0},  {13, 1, 0}, {14, 1, 0}, {4, 1, 0},  {17, 1, 0}, {20, 0, 1}, {26, 0, 1},
    {21, 0, 1}, {22, 0, 1}, {27, 0, 1}, {23, 0, 1}, {25, 1, 1}, {24, 1, 1}, {28, 0, 1},
};

std::vector<tooleditor::ToolClassEntry> Build()
{
    std::vector<tooleditor::ToolClassEntry> entries;
    for (int c = 1; c <= 28; ++c) {
        // Class 21 takes row 20, {26, 0, 1}, and gets name id 25051.
        const int* row = kTable[c - 1];
        entries.push_back({c, 25030u + static_cast<unsigned>(c), row[0], row[1], row[2] != 0});
    }
    return entries;
}

}  // namespace detail_ToolClassTable

namespace tooleditor {

const ToolClassEntry* FindToolClass(int toolClass)
{
    static const std::vector<ToolClassEntry> entries = detail_ToolClassTable::Build();
    // Must come before the index: class 0 would wrap to a huge one.
    if (!toolclass::IsKnown(toolClass))
        return nullptr;
    return &entries[static_cast<size_t>(toolClass - 1)];
}

const std::vector<int>& TreeClassOrder()
{
    static const std::vector<int> order = {1, 2, 3, 4, 5, 6, 20, 21, 22, 23, 24, 25, 26, 27, 28, 13, 8};
    return order;
}

ToolTypeDefaults NewToolTypeDefaults(bool inchLibrary) { return {inchLibrary ? 0.1 : 3.0, 1.0}; }

}  // namespace tooleditor
