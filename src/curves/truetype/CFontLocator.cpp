/*
 * Asks fontconfig for the installed faces, keeps those in TrueType format and answers with one
 * file path or a sorted list of family names. Both queries build a pattern and an object set, list
 * the matching faces, and free the query before they walk the result. Strings got from a pattern
 * belong to that pattern, so they are copied into std::string before the font set is destroyed.
 */
#include "curves/truetype/CFontLocator.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <strings.h>

namespace detail_fontlocator {

bool IsTrueType(FcPattern* pattern)
{
    FcChar8* format = nullptr;
    if (FcPatternGetString(pattern, FC_FONTFORMAT, 0, &format) != FcResultMatch || !format)
        return false;
    return std::strcmp(reinterpret_cast<const char*>(format), "TrueType") == 0;
}

// A face can carry several family names, so each index is tried until fontconfig reports no
// further value.
bool HasFamily(FcPattern* pattern, const std::string& family)
{
    FcChar8* name = nullptr;
    for (int i = 0; FcPatternGetString(pattern, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
        if (name && strcasecmp(reinterpret_cast<const char*>(name), family.c_str()) == 0)
            return true;
    }
    return false;
}

// fontconfig leaves value alone when the property is absent, so the fallback survives.
int IntOf(FcPattern* pattern, const char* object, int fallback)
{
    int value = fallback;
    FcPatternGetInteger(pattern, object, 0, &value);
    return value;
}

// The TrueType faces of one family, as (pattern) a font set owns.
FcFontSet* FacesOf(const std::string& family)
{
    FcPattern* query = FcPatternCreate();
    FcPatternAddString(query, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    // The listed patterns carry only the properties named here. Without weight, slant or width in
    // this list, IntOf would give its fallback for every face.
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_FILE, FC_FONTFORMAT, FC_WEIGHT, FC_SLANT, FC_WIDTH, nullptr);
    FcFontSet* set = FcFontList(nullptr, query, objects);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(query);
    return set;
}

}  // namespace detail_fontlocator

std::string CFontLocator::FindFontFile(const std::string& family, bool bold, bool italic)
{
    if (family.empty() || !FcInit())
        return {};
    FcFontSet* set = detail_fontlocator::FacesOf(family);
    if (!set)
        return {};
    const int wantWeight = bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR;
    const int wantSlant = italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN;
    std::string best;
    int bestWidthGap = 0;
    for (int i = 0; i < set->nfont; ++i) {
        FcPattern* face = set->fonts[i];
        if (!detail_fontlocator::IsTrueType(face) || !detail_fontlocator::HasFamily(face, family))
            continue;
        const int weight = detail_fontlocator::IntOf(face, FC_WEIGHT, FC_WEIGHT_REGULAR);
        const int slant = detail_fontlocator::IntOf(face, FC_SLANT, FC_SLANT_ROMAN);
        // An italic request accepts every slant but roman, oblique included; an upright request
        // accepts roman only.
        const bool slantMatches = italic ? slant != FC_SLANT_ROMAN : slant == wantSlant;
        FcChar8* file = nullptr;
        if (weight != wantWeight || !slantMatches || FcPatternGetString(face, FC_FILE, 0, &file) != FcResultMatch)
            continue;
        // Normal width first (a family may hold its condensed faces too),
        // then the file name, so that every call gives the same answer.
        const int widthGap = std::abs(detail_fontlocator::IntOf(face, FC_WIDTH, FC_WIDTH_NORMAL) - FC_WIDTH_NORMAL);
        const std::string path(reinterpret_cast<const char*>(file));
        // An empty best means nothing is chosen yet, so the first fitting face is taken whatever
        // its gap. After that a condensed face (width 75, gap 25) loses to a normal one (width
        // 100, gap 0).
        if (best.empty() || widthGap < bestWidthGap || (widthGap == bestWidthGap && path < best)) {
            best = path;
            bestWidthGap = widthGap;
        }
    }
    FcFontSetDestroy(set);
    return best;
}

std::vector<std::string> CFontLocator::ListTrueTypeFamilies()
{
    std::vector<std::string> families;
    if (!FcInit())
        return families;
    // A pattern without properties matches every installed font.
    FcPattern* query = FcPatternCreate();
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_FONTFORMAT, nullptr);
    FcFontSet* set = FcFontList(nullptr, query, objects);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(query);
    if (!set)
        return families;
    for (int i = 0; i < set->nfont; ++i) {
        FcChar8* name = nullptr;
        // Only the first family name of a face is listed, while FindFontFile accepts its other
        // names too.
        if (detail_fontlocator::IsTrueType(set->fonts[i]) &&
            FcPatternGetString(set->fonts[i], FC_FAMILY, 0, &name) == FcResultMatch && name)
            families.emplace_back(reinterpret_cast<const char*>(name));
    }
    FcFontSetDestroy(set);
    std::sort(families.begin(), families.end());
    // unique removes only neighbouring duplicates, so it depends on the sort before it.
    families.erase(std::unique(families.begin(), families.end()), families.end());
    return families;
}
