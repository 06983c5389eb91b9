/*
 * Holds the fixed lists of record ids that the builder shows, one function for each page or tree
 * branch and one for the words of each kind of cycle. Every call builds a new vector, so a caller
 * may change its copy. The ids are those the name functions of the header turn into string ids by
 * adding an offset, for instance G code 24 into 2124.
 */
#include "machinedata/builder/QuillonLists.h"

namespace quillon {

namespace detail_lists {

// Both ends are included; a first above last gives an empty list.
std::vector<int> Range(int first, int last)
{
    std::vector<int> ids;
    for (int id = first; id <= last; ++id)
        ids.push_back(id);
    return ids;
}

}  // namespace detail_lists

std::vector<int> GCodePageIds()
{
    std::vector<int> ids = detail_lists::Range(1, 14);
    for (int id : {24, 25, 27, 28, 29, 30, 31, 32, 33, 43, 44, 45, 48})
        ids.push_back(id);
    return ids;
}

std::vector<int> MCodePageIds() { return detail_lists::Range(51, 63); }

std::vector<int> NCWordPageIds()
{
    std::vector<int> ids;
    for (int id = 101; id <= 125; ++id)
        if (id != 104 && id != 107 && id != 110 && id != 122 && id != 123 && id != 125)
            ids.push_back(id);
    return ids;
}

std::vector<int> DrillCycleTreeIds() { return detail_lists::Range(151, 157); }

std::vector<int> ZezaCycleTreeIds() { return detail_lists::Range(201, 213); }

std::vector<int> DrillCycleWordIds(int cycleId)
{
    switch (cycleId) {
    case 151:
    case 159:
        return {181, 182, 187};
    case 152:
    case 153:
        return {181, 182, 184, 185, 187};
    case 154:
    case 155:
    case 156:
    case 157:
        return {181, 182, 185, 187};
    // An id not named above gets this list, the only one with word 186, whereas ZezaCycleWordIds
    // answers an unknown id with an empty list.
    default:
        return {181, 182, 185, 186, 187};
    }
}

std::vector<int> ZezaCycleWordIds(int cycleId, bool multipleBlocks)
{
    switch (cycleId) {
    case 201:
    case 202:
    case 203:
        return {251, 252};
    case 204:
    case 205:
    case 206:
        return {251, 252, 253};
    case 207:
    case 208:
        // Only cycles 207 and 208 look at the flag: when set, word 277 takes the place of 260 and
        // 261.
        if (multipleBlocks)
            return {254, 255, 256, 257, 258, 277};
        return {254, 255, 256, 257, 258, 260, 261};
    case 209:
        return detail_lists::Range(262, 272);
    case 210:
        return {254, 255, 256, 257, 259, 260, 261};
    case 211:
    case 212:
        return detail_lists::Range(273, 278);
    case 213:
        return {254, 255, 256, 257};
    default:
        return {};
    }
}

}  // namespace quillon
