/*
 * Looks up turning holder styles in two fixed tables, one per holder kind, translating between a
 * style's position, its letter and its approach angle. The position just past the last entry
 * stands for the non-standard style, so a lookup that finds nothing falls back to the table's
 * count. Reordering or inserting entries therefore shifts the indexes that callers hold.
 */
#include "tools/editor/HolderStyles.h"

#include <cctype>

namespace detail_HolderStyles {

struct Style {
    char letter;
    double angle;
};

const Style kExternal[] = {{'A', 91},  {'B', 75},    {'C', 91}, {'D', 45}, {'E', 60}, {'F', 91},    {'G', 91},
                           {'H', 107.5}, {'J', 93},  {'K', 75}, {'L', 95}, {'M', 50}, {'N', 63},    {'Q', 117.5},
                           {'R', 75},  {'S', 45},    {'T', 60}, {'U', 93}, {'V', 72.5}};
const Style kBar[] = {{'F', 91}, {'L', 95}, {'J', 93}, {'Q', 107.5}, {'K', 75}, {'U', 93}};

const Style* Table(tooleditor::HolderKind kind, int& count)
{
    if (kind == tooleditor::HolderKind::External) {
        count = static_cast<int>(sizeof kExternal / sizeof kExternal[0]);
        return kExternal;
    }
    count = static_cast<int>(sizeof kBar / sizeof kBar[0]);
    return kBar;
}

}  // namespace detail_HolderStyles

namespace tooleditor {

int StandardStyleCount(HolderKind kind)
{
    int count = 0;
    detail_HolderStyles::Table(kind, count);
    return count;
}

int NonStandardStyleIndex(HolderKind kind) { return StandardStyleCount(kind); }

HolderStyleChoice ChooseHolderStyle(HolderKind kind, int index)
{
    int count = 0;
    const auto* table = detail_HolderStyles::Table(kind, count);
    HolderStyleChoice choice;
    choice.index = index;
    if (index >= 0 && index < count) {
        choice.letter = std::string(1, table[index].letter);
        choice.approachAngle = table[index].angle;
    } else {
        choice.index = count;
    }
    return choice;
}

// Compares just the first character, and in its exact case: for a bar "Q" gives 3, while "q" gives
// 6.
int HolderStyleIndex(HolderKind kind, const std::string& letter)
{
    int count = 0;
    const auto* table = detail_HolderStyles::Table(kind, count);
    if (!letter.empty())
        for (int i = 0; i < count; ++i)
            if (table[i].letter == letter[0])
                return i;
    return count;
}

unsigned CheckNonStandardStyle(HolderKind kind, std::string& entered)
{
    // Changes the caller's string in place, so it stays upper-cased even when the entry is then
    // refused.
    for (char& c : entered)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (entered.empty())
        return 40068;
    int count = 0;
    const auto* table = detail_HolderStyles::Table(kind, count);
    // One standard letter anywhere refuses the entry. H is refused for external tools but passes
    // for bars, whose table lacks it.
    for (char c : entered)
        for (int i = 0; i < count; ++i)
            if (table[i].letter == c)
                return 40069;
    return 0;
}

}  // namespace tooleditor
