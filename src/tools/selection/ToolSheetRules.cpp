/*
 * Holds the tool selection's fixed rules as stateless functions: what an operation kind offers,
 * which image or string belongs to a class or direction, and how hand, mounting, turret and
 * spindle fit together. The lookups by operation kind go through FindOperationToolRule and return
 * an empty or neutral value when the kind has no rule. Where the turret counts, the hand is
 * decided by parity, so flipping one input flips the answer.
 */
#include "tools/selection/ToolSheetRules.h"

#include "tools/model/ToolClasses.h"
#include "tools/model/OperationToolRules.h"

#include <algorithm>
#include <cmath>

namespace detail_ToolSheetRules {

// Guards the sums below: an unset -1 still has a parity and would give a plausible but meaningless
// answer.
bool Binary(int v)
{
    return v == 0 || v == 1;
}

}  // namespace detail_ToolSheetRules

namespace toolselection {

std::vector<int> AllowedToolClasses(int operationKind)
{
    const OperationToolRule* rule = FindOperationToolRule(operationKind);
    return rule != nullptr ? rule->sheetClasses : std::vector<int>{};
}

std::vector<unsigned> FormBaseClasses(int operationKind)
{
    const OperationToolRule* rule = FindOperationToolRule(operationKind);
    return rule != nullptr ? rule->formBases : std::vector<unsigned>{};
}

int DefaultsKindOf(int operationKind)
{
    const OperationToolRule* rule = FindOperationToolRule(operationKind);
    return rule != nullptr ? rule->defaultsKind : -1;
}

int GetToolClassImage(int toolClass)
{
    static const int images[] = {57, 58, 64, 65, 62, 66, 59, 61, -1, 60, 67, 69, 68, 73,
                                 72, 74, 71, 70, 75, 76, 77, 78, 81, 79, 80, 82, 83, 84};
    if (!toolclass::IsKnown(toolClass))
        return -1;
    // Classes count from 1, so class 1 reads entry 0 and gets image 57. A class added to IsKnown
    // needs an entry here too, or this reads past the table.
    return images[toolClass - 1];
}

unsigned SheetHelpContext(int kind)
{
    const OperationToolRule* rule = FindOperationToolRule(kind);
    return rule != nullptr ? rule->sheetHelp : 0u;
}

int IsValidHandMounting(int mounting, int turret, int hand, int toolClass)
{
    using detail_ToolSheetRules::Binary;
    if (!toolclass::IsBarTurning(toolClass) && toolClass != toolclass::kInternalGroove &&
        toolClass != toolclass::kInternalThread)
        return 1;
    if (!Binary(hand) || !Binary(mounting) || !Binary(turret))
        return 1;
    // Odd sums are valid: hand 1, mounting 0, turret 0 gives 1 and passes; changing the mounting
    // to 1 gives 2 and fails.
    return (hand + mounting + turret) % 2 == 1 ? 1 : 0;
}

int ComputeEffectiveHand(int mounting, int turret, int hand, int toolClass)
{
    using detail_ToolSheetRules::Binary;
    // Hand 2 has to leave before the 0 and 1 tests, which would turn it into 0.
    if (hand == 2)
        return 2;
    if (toolclass::IsDrilling(toolClass))
        return hand;
    if (toolClass == toolclass::kExternalTurning || toolClass == toolclass::kFaceGroove || toolClass == toolclass::kExternalGroove || toolClass == toolclass::kExternalThread) {
        if (!Binary(hand) || !Binary(mounting) || !Binary(turret))
            return 0;
        // Even sums give 1: hand 0, mounting 0, turret 0 yields 1, and flipping the turret alone
        // yields 0.
        return (hand + mounting + turret) % 2 == 0 ? 1 : 0;
    }
    if (!Binary(hand) || !Binary(mounting))
        return 0;
    return (hand == 0 && mounting == 1) || (hand == 1 && mounting == 0) ? 1 : 0;
}

int CheckSpindleForHand(int toolClass, int hand, int spindle)
{
    if (!toolclass::IsKnown(toolClass) || (toolclass::IsLatheInsert(toolClass)))
        return 1;
    // A hand other than 0 or 1 is never wrong here. Spindle 2 is wrong for hand 0 and for hand 1,
    // as it matches neither direction.
    const bool wrong = (hand == 1 && spindle != 0) || (hand == 0 && spindle != 1);
    if (!wrong)
        return 1;
    return toolClass <= toolclass::kCombination ? 0 : -1;
}

int SpindleDirectionForHand(int hand)
{
    return hand == 0 ? 1 : 0;
}

int DeriveSpindleDirection(int toolClass, int hand, int mounting, int turret, int current)
{
    if ((toolclass::IsRotating(toolClass)) || toolClass == toolclass::kForm) {
        if (hand == 0)
            return 1;
        if (hand == 1)
            return 0;
        return current;
    }
    if (toolclass::IsLatheInsert(toolClass)) {
        if (!detail_ToolSheetRules::Binary(mounting) || !detail_ToolSheetRules::Binary(turret))
            return current;
        return mounting == turret ? 0 : 1;
    }
    return current;
}

int HolderStyleIndex(int toolClass, const std::string& styleText)
{
    const char c = styleText.empty() ? '@' : styleText[0];
    if (toolClass == toolclass::kExternalTurning) {
        if (c >= 'A' && c <= 'H')
            return c - 'A';
        static const char letters[] = {'J', 'K', 'L', 'M', 'N', 'Q', 'R', 'S', 'T', 'U', 'V'};
        // The letters carry on after H at 7: J gives 8, K 9 and V 18, which leaves 19 for an empty
        // or unlisted style.
        for (int i = 0; i < 11; ++i)
            if (letters[i] == c)
                return 8 + i;
        return 19;
    }
    static const char bars[] = {'F', 'L', 'J', 'Q', 'K', 'U'};
    for (int i = 0; i < 6; ++i)
        if (bars[i] == c)
            return i;
    return 6;
}

unsigned SpindleClipStringId(int spindleDirection)
{
    if (spindleDirection == 0)
        return 25526;
    if (spindleDirection == 1)
        return 25535;
    return 25527;
}

PictureLimits FitToolPicture(double maxX, double maxY, double minX, double minY)
{
    double margin = 0.1 * std::max(std::fabs(maxX - minX), std::fabs(maxY - minY));
    // The negated test also catches NaN, which a plain "margin <= 0" would let through.
    if (!(margin > 0.0))
        margin = 1.0;
    return {minX - margin, minY - margin, -100.0, maxX + margin, maxY + margin, 100.0};
}

}  // namespace toolselection
