// The rules the turning and form tool dialogs follow while open: insert
// shapes by holder style, nose angles, the cutting edge length from the
// inscribed circle, the position pictures, and the form tool's lists.
#include "tools/editor/ToolForms.h"
#include "tools/model/ToolClasses.h"


#include <algorithm>
#include <cstring>
#include <cmath>
#include <filesystem>
#include <map>

namespace detail_ToolFormRules {

// Turns letters into their positions in kInsertLetters and keeps the order of the argument, so the
// front of the result is the first letter listed. A letter missing from kInsertLetters is dropped.
std::vector<int> Shapes(const char* letters)
{
    std::vector<int> shapes;
    for (const char* p = letters; *p != '\0'; ++p)
        if (const char* at = std::strchr(tooleditor::kInsertLetters, *p))
            shapes.push_back(static_cast<int>(at - tooleditor::kInsertLetters));
    return shapes;
}

const std::map<std::string, const char*>& ExternalShapes()
{
    static const std::map<std::string, const char*> m = {
        {"A", "CDRTV"}, {"B", "CST"}, {"C", "T"},   {"D", "RST"}, {"E", "T"},  {"F", "CDTV"}, {"G", "CRT"},
        {"H", "DV"},    {"J", "DTV"}, {"K", "CS"},  {"L", "CDVW"}, {"M", "C"}, {"N", "CDT"},  {"Q", "DV"},
        {"R", "CST"},   {"S", "RST"}, {"T", "ST"},  {"U", "DV"},  {"V", "V"}};
    return m;
}

const std::map<std::string, const char*>& BarShapes()
{
    static const std::map<std::string, const char*> m = {{"F", "CDTV"}, {"L", "CDTVW"}, {"J", "DV"},
                                                         {"Q", "DV"},   {"K", "CST"},   {"U", "DTV"}};
    return m;
}

// External turning has its own table; any other class, the back bore tool included, goes to the
// bar table. The match is case-sensitive, and null means the style is non-standard, so callers
// test for it.
const char* StyleShapes(int toolClass, const std::string& style)
{
    const auto& m = toolClass == toolclass::kExternalTurning ? ExternalShapes() : BarShapes();
    const auto it = m.find(style);
    return it == m.end() ? nullptr : it->second;
}

bool Contains(const std::vector<int>& v, int x) { return std::find(v.begin(), v.end(), x) != v.end(); }

// The letter must occur in kInsertLetters, since the subtraction needs a pointer into that string.
int Letter(char c) { return static_cast<int>(std::strchr(tooleditor::kInsertLetters, c) - tooleditor::kInsertLetters); }

}  // namespace detail_ToolFormRules

namespace tooleditor {

std::vector<int> AllowedInsertShapes(int toolClass, const std::string& style)
{
    const char* letters = detail_ToolFormRules::StyleShapes(toolClass, style);
    // A non-standard style offers the full set of shapes.
    return detail_ToolFormRules::Shapes(letters != nullptr ? letters : kInsertLetters);
}

int CorrectedInsertShape(int toolClass, const std::string& style, int shape)
{
    namespace d = detail_ToolFormRules;
    const char* letters = d::StyleShapes(toolClass, style);
    if (letters == nullptr)
        return shape;  // non-standard: every shape stays
    const std::vector<int> allowed = d::Shapes(letters);
    if (toolClass == toolclass::kExternalTurning) {
        // A disallowed shape gives way to the first one listed for the style: B lists CST, so D
        // becomes C. The letter order in ExternalShapes therefore matters.
        if (shape >= 0)
            return d::Contains(allowed, shape) ? shape : allowed.front();
        // With no shape chosen (a negative value), styles A, F and L stay without one and the
        // other standard styles take their first listed shape.
        return style == "A" || style == "F" || style == "L" ? -1 : allowed.front();
    }
    // Bar style L lists CDTVW, so R and S are the shapes to replace. A negative shape passes
    // through here, whereas the other standard bar styles turn it into C or D below.
    if (style == "L")
        return shape == d::Letter('R') || shape == d::Letter('S') ? d::Letter('C') : shape;
    if (d::Contains(allowed, shape))
        return shape;
    return style == "F" || style == "K" ? d::Letter('C') : d::Letter('D');
}

double InsertNoseAngle(int shape)
{
    // The order is that of the insert radio's buttons, C, D, R, S, T, V, W: shape 5 is V and gives
    // 35.
    static const double angles[] = {80, 55, 90, 90, 60, 35, 80};
    return shape >= 0 && shape < 7 ? angles[shape] : 0.0;
}

double InscribedCircleFactor(int shape)
{
    // R and S, shapes 2 and 3, get 1.0 from the default, as does any index outside the radio.
    switch (shape) {
    case 0: return 1.0154346060113728;
    case 1: return 1.220703125;
    case 4: return 1.7319016279875303;
    case 5: return 1.0641694157709907;
    case 6: return 0.5958765343820761;
    default: return 1.0;
    }
}

int PositionBitmap(int rotation, int hand)
{
    // Rows follow the rotation radio (0, +90, -90 degrees), columns the hand: rotation 1 with hand
    // 2 gives 1304. An unset radio, -1, gives 0.
    static const int bitmaps[3][3] = {{1283, 1263, 1303}, {1306, 1264, 1304}, {1360, 1265, 1305}};
    if (rotation < 0 || rotation > 2 || hand < 0 || hand > 2)
        return 0;
    return bitmaps[rotation][hand];
}

int RotationOfAngle(double angle, double tolerance)
{
    const double angles[] = {0.0, 90.0, -90.0};
    // Angles are compared as they stand, without wrapping, so 270 does not match -90 and gives -1.
    for (int i = 0; i < 3; ++i)
        if (std::fabs(angle - angles[i]) <= tolerance)
            return i;
    return -1;
}

// Inverse of RotationOfAngle, except that -1 and other unknown values become 0 degrees.
double AngleOfRotation(int rotation) { return rotation == 1 ? 90.0 : rotation == 2 ? -90.0 : 0.0; }

const std::vector<int>& FormToolClasses()
{
    // The position here is the list entry, and FormToolClassString keeps its ids in the same
    // order: entry 2 is class 23 and string 25053. Change both together.
    static const std::vector<int> classes = {20, 21, 23, 24, 25, 26, 27};
    return classes;
}

unsigned FormToolClassString(int entry)
{
    static const unsigned ids[] = {25050, 25051, 25053, 25054, 25055, 25056, 25057};
    return entry >= 0 && entry < 7 ? ids[entry] : 0;
}

int FormToolClassEntry(int toolClass)
{
    const auto& classes = FormToolClasses();
    const auto it = std::find(classes.begin(), classes.end(), toolClass);
    return it == classes.end() ? -1 : static_cast<int>(it - classes.begin());
}

int FormToolClassOfEntry(int entry)
{
    const auto& classes = FormToolClasses();
    return entry >= 0 && entry < static_cast<int>(classes.size()) ? classes[static_cast<size_t>(entry)] : -1;
}

std::vector<std::string> FormShapeFiles(const std::string& folder)
{
    std::vector<std::string> names;
    std::error_code ec;
    // If the folder cannot be opened, the iterator starts at its end and the list comes back
    // empty.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (!entry.is_regular_file(ec))
            continue;
        const std::filesystem::path path = entry.path();
        // The comparison is case-sensitive, and the stem drops just the last extension: "a.b.ft"
        // is listed as "a.b".
        if (path.extension() == ".ft")
            names.push_back(path.stem().string());
    }
    // The folder's order is the file system's; a sorted list is the same every time.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace tooleditor
