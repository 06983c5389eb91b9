#include "tools/selection/ToolSheetRules.h"
#include "tools/model/ToolClasses.h"

#include <algorithm>
#include <cmath>

namespace detail_ToolSheetRules {

struct KindRow {
    int kind;
    std::vector<int> classes;
    std::vector<unsigned> formBases;
};

const std::vector<KindRow>& Rows()
{
    static const std::vector<KindRow> rows = {
        {20065, {21, 2}, {}},
        {20068, {2, 8}, {}},
        {20082, {1, 2, 5, 3, 6}, {}},
        {20083, {2}, {}},
        {20084, {2}, {}},
        {20085, {5, 3}, {}},
        {20086, {4}, {}},
        {20087, {7, 28}, {7}},
        {20106, {2, 5, 13}, {}},
        {20107, {10, 28}, {10}},
        {20436, {1, 2}, {}},
        {20176, {24, 25, 28}, {24, 25}},
        {20177, {23, 28}, {23}},
        {20178, {26, 27, 28}, {26, 27}},
        {20233, {24, 28}, {24}},
        {20191,
         {20, 21, 22, 23, 24, 25, 26, 27, 1, 2, 5, 3, 6, 4, 28},
         {20, 21, 22, 23, 24, 25, 26, 27, 1, 2, 5, 3, 6, 4}},
    };
    return rows;
}

bool IsTurningKind(int kind)
{
    return (kind >= 20171 && kind <= 20175) || (kind >= 20207 && kind <= 20209);
}

bool Binary(int v)
{
    return v == 0 || v == 1;
}

}  // namespace detail_ToolSheetRules

namespace toolselection {

std::vector<int> AllowedToolClasses(int operationKind)
{
    if (detail_ToolSheetRules::IsTurningKind(operationKind))
        return {20, 21, 22, 28};
    for (const auto& row : detail_ToolSheetRules::Rows())
        if (row.kind == operationKind)
            return row.classes;
    return {};
}

std::vector<unsigned> FormBaseClasses(int operationKind)
{
    if (detail_ToolSheetRules::IsTurningKind(operationKind))
        return {20, 21, 22};
    for (const auto& row : detail_ToolSheetRules::Rows())
        if (row.kind == operationKind)
            return row.formBases;
    return {};
}

int DefaultsKindOf(int operationKind)
{
    static const int table[][2] = {
        {20065, 70}, {20068, 65}, {20082, 62}, {20083, 63}, {20084, 64}, {20085, 71},
        {20086, 69}, {20087, 67}, {20106, 66}, {20107, 68}, {20171, 80}, {20172, 79},
        {20173, 75}, {20174, 78}, {20175, 76}, {20233, 84}, {20176, 83}, {20177, 81},
        {20178, 85}, {20191, 52}, {20207, 77}, {20208, 73}, {20209, 74}, {20436, 96},
    };
    for (const auto& row : table)
        if (row[0] == operationKind)
            return row[1];
    return -1;
}

int GetToolClassImage(int toolClass)
{
    static const int images[] = {57, 58, 64, 65, 62, 66, 59, 61, -1, 60, 67, 69, 68, 73,
                                 72, 74, 71, 70, 75, 76, 77, 78, 81, 79, 80, 82, 83, 84};
    if (!toolclass::IsKnown(toolClass))
        return -1;
    return images[toolClass - 1];
}

unsigned SheetHelpContext(int kind)
{
    switch (kind) {
    case 20082: case 20083: case 20084: case 20085: case 20086: case 20106: case 20436:
        return 134327;
    case 20176: case 20233:
        return 134328;
    case 20177:
        return 134329;
    case 20065: case 20178:
        return 134181;
    default:
        return detail_ToolSheetRules::IsTurningKind(kind) ? 134181 : 0;
    }
}

int IsValidHandMounting(int mounting, int turret, int hand, int toolClass)
{
    using detail_ToolSheetRules::Binary;
    if (toolClass != toolclass::kInternalTurning && toolClass != toolclass::kBackBore && toolClass != toolclass::kInternalGroove && toolClass != toolclass::kInternalThread)
        return 1;
    if (!Binary(hand) || !Binary(mounting) || !Binary(turret))
        return 1;
    return (hand + mounting + turret) % 2 == 1 ? 1 : 0;
}

int ComputeEffectiveHand(int mounting, int turret, int hand, int toolClass)
{
    using detail_ToolSheetRules::Binary;
    if (hand == 2)
        return 2;
    if (toolclass::IsDrilling(toolClass))
        return hand;
    if (toolClass == toolclass::kExternalTurning || toolClass == toolclass::kFaceGroove || toolClass == toolclass::kExternalGroove || toolClass == toolclass::kExternalThread) {
        if (!Binary(hand) || !Binary(mounting) || !Binary(turret))
            return 0;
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

PictureLimits FitSheetPicture(double maxX, double maxY, double minX, double minY)
{
    const double margin = 0.1 * std::max(std::fabs(maxX - minX), std::fabs(maxY - minY));
    return {minX - margin, minY - margin, -100.0, maxX, maxY, 100.0};
}

PictureLimits FitShapePicture(double maxX, double maxY, double minX, double minY)
{
    const double x = minX - std::fabs(0.2 * minX);
    const double y = minY - std::fabs(0.2 * minY) - std::fabs(0.2 * maxY);
    return {x, y, -100.0, maxX, maxY, 100.0};
}

}  // namespace toolselection
