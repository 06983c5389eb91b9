/*
 * Holds a fixed table that tells, for an operation kind, which tool classes its list and its sheet
 * offer, and with which defaults, help numbers and form bases. The rows are built and sorted by
 * kind on first use, then kept unchanged for the rest of the program. A lookup searches that
 * sorted table and hands out a pointer into it, or null for a kind without a row. Callers
 * therefore do not own or free the result.
 */
#include "tools/model/OperationToolRules.h"

#include <algorithm>

namespace detail_OperationToolRules {

using toolselection::OperationToolRule;
using F = toolselection::ToolListFamily;

// Two patterns hold across the rows and should be kept when one is added. Form bases are filled
// exactly where the sheet classes include 28, and they repeat those classes without the 28: row
// 20233 has {24, 28} and {24}. Rows whose defaults kind is -1 have no sheet classes, no form bases
// and 0 for both help numbers. A row that omits the last value keeps the record's default for it;
// only 20436 sets it.
std::vector<OperationToolRule> Build()
{
    // kind, list classes, list family, upright external only, sheet classes,
    // form bases, defaults kind, sheet help, data dialog help, whether the
    // single dialog has its own tree, and that tree's classes and form
    // bases[, pointed tip]
    std::vector<OperationToolRule> rules = {
        {20065, {2, 21}, F::Turning, false, {21, 2}, {}, 70, 134181, 134181, false, {}, {}},
        {20066, {13}, F::Plain, false, {}, {}, -1, 0, 0, false, {}, {}},
        {20067, {9, 28}, F::Plain, false, {}, {}, -1, 0, 0, false, {}, {}},
        {20068, {2, 8, 28}, F::Plain, false, {2, 8}, {}, 65, 0, 0, true, {2, 8, 28}, {2, 8}},
        {20082, {1, 2, 3, 5, 6, 28}, F::Plain, false, {1, 2, 5, 3, 6}, {}, 62, 134327, 134327, false, {}, {}},
        {20083, {2, 28}, F::Plain, false, {2}, {}, 63, 134327, 134327, false, {}, {}},
        {20084, {2, 28}, F::Plain, false, {2}, {}, 64, 134327, 134327, false, {}, {}},
        {20085, {3, 5, 28}, F::Plain, false, {5, 3}, {}, 71, 134327, 134327, false, {}, {}},
        {20086, {4, 28}, F::Plain, false, {4}, {}, 69, 134327, 134327, false, {}, {}},
        {20087, {7, 28}, F::Plain, false, {7, 28}, {7}, 67, 0, 0, false, {}, {}},
        {20092, {17}, F::Plain, false, {}, {}, -1, 0, 0, false, {}, {}},
        {20093, {13, 14, 15, 28}, F::Plain, false, {}, {}, -1, 0, 0, false, {}, {}},
        {20094, {11, 13, 28}, F::Plain, false, {}, {}, -1, 0, 0, false, {}, {}},
        {20095, {11, 13, 14, 15, 18, 19, 28}, F::Plain, false, {}, {}, -1, 0, 0, false, {}, {}},
        {20103, {12, 16, 28}, F::Plain, false, {}, {}, -1, 0, 0, false, {}, {}},
        {20104, {16, 19, 28}, F::Plain, false, {}, {}, -1, 0, 0, false, {}, {}},
        {20105, {18, 28}, F::Plain, false, {}, {}, -1, 0, 0, false, {}, {}},
        {20106, {2, 5, 13, 28}, F::Plain, false, {2, 5, 13}, {}, 66, 134327, 134327, false, {}, {}},
        {20107, {10, 28}, F::Plain, false, {10, 28}, {10}, 68, 0, 0, false, {}, {}},
        {20114, {13, 14, 15, 28}, F::Plain, false, {}, {}, -1, 0, 0, false, {}, {}},
        {20115, {13}, F::Plain, false, {}, {}, -1, 0, 0, false, {}, {}},
        {20171, {20, 21, 22, 28}, F::Turning, false, {20, 21, 22, 28}, {20, 21, 22}, 80, 134181, 134181, false, {}, {}},
        {20172, {20, 21, 22, 28}, F::Turning, false, {20, 21, 22, 28}, {20, 21, 22}, 79, 134181, 134181, false, {}, {}},
        {20173, {20, 21, 22, 28}, F::Turning, false, {20, 21, 22, 28}, {20, 21, 22}, 75, 134181, 134181, false, {}, {}},
        {20174, {20, 21, 22, 28}, F::Turning, true, {20, 21, 22, 28}, {20, 21, 22}, 78, 134181, 134181, false, {}, {}},
        {20175, {20, 21, 22, 28}, F::Turning, false, {20, 21, 22, 28}, {20, 21, 22}, 76, 134181, 134181, false, {}, {}},
        {20176, {23, 24, 25, 28}, F::Grooving, false, {24, 25, 28}, {24, 25}, 83, 134328, 134328, false, {}, {}},
        {20177, {23, 24, 25, 28}, F::Grooving, false, {23, 28}, {23}, 81, 134329, 134329, false, {}, {}},
        {20178, {26, 27, 28}, F::Threading, false, {26, 27, 28}, {26, 27}, 85, 134181, 134181, false, {}, {}},
        {20191, {}, F::Plain, false, {20, 21, 22, 23, 24, 25, 26, 27, 1, 2, 5, 3, 6, 4, 28}, {20, 21, 22, 23, 24, 25, 26, 27, 1, 2, 5, 3, 6, 4}, 52, 0, 134181, false, {}, {}},
        {20207, {20, 21, 22, 28}, F::Turning, true, {20, 21, 22, 28}, {20, 21, 22}, 77, 134181, 134181, false, {}, {}},
        {20208, {20, 21, 22, 28}, F::Turning, true, {20, 21, 22, 28}, {20, 21, 22}, 73, 134181, 134181, false, {}, {}},
        {20209, {20, 21, 22, 28}, F::Turning, false, {20, 21, 22, 28}, {20, 21, 22}, 74, 134181, 134181, false, {}, {}},
        {20233, {23, 24, 25, 28}, F::Grooving, false, {24, 28}, {24}, 84, 134328, 134328, false, {}, {}},
        {20329, {11, 13, 14, 15, 18, 19, 28}, F::Plain, false, {}, {}, -1, 0, 0, false, {}, {}},
        {20436, {1, 2}, F::Plain, false, {1, 2}, {}, 96, 134327, 0, true, {}, {}, true},
        {20437, {11, 13}, F::Plain, false, {}, {}, -1, 0, 0, false, {}, {}},
    };
    // The lookup is a binary search and needs ascending kinds, so a new row may be written
    // anywhere in the list. Each kind must appear once: the sort does not keep equal kinds in
    // their written order, so which duplicate a lookup finds would be uncertain.
    std::sort(rules.begin(), rules.end(),
              [](const OperationToolRule& a, const OperationToolRule& b) { return a.kind < b.kind; });
    return rules;
}

}  // namespace detail_OperationToolRules

namespace toolselection {

const std::vector<OperationToolRule>& OperationToolRules()
{
    // A local static is built on the first call only, and other threads calling at that moment
    // wait for it. Since the vector is const and lives until the program ends, pointers to its
    // rows stay valid.
    static const std::vector<OperationToolRule> rules = detail_OperationToolRules::Build();
    return rules;
}

const OperationToolRule* FindOperationToolRule(int kind)
{
    const auto& rules = OperationToolRules();
    // Finds the first row whose kind is not below the one asked for, which need not be an exact
    // match.
    const auto it = std::lower_bound(rules.begin(), rules.end(), kind,
                                     [](const OperationToolRule& r, int k) { return r.kind < k; });
    // The end test must come first, because there is no row to read there. Kind 20070 lands on row
    // 20082, which does not match, and 20500 lands on the end; both give null.
    return it != rules.end() && it->kind == kind ? &*it : nullptr;
}

}  // namespace toolselection
