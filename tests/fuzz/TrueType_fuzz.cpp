// TrueType font files: the table directory, character map, head, maxp and
// loca tables, and the outlines of glyphs turned into on-curve chains, as
// the TrueType text entity builds its characters. Glyphs are reached through
// the character map for a few characters and by index for the first ones.
#include <cstddef>
#include <cstdint>

#include "curves/truetype/CGlyphPoint.h"
#include "curves/truetype/CTrueTypeFontFile.h"
#include "curves/truetype/GlyphCurves.h"
#include "curves/truetype/TrueTypeTextState.h"
#include "fuzz/FuzzSupport.h"

namespace detail_truetype_fuzz {

constexpr std::uint32_t kCodes[] = {0x41, 0x67, 0x30, 0x40, 0x20, 0xE9, 0x20AC, 0xFFFF};
constexpr std::uint32_t kIndexes = 16;

void BuildGlyph(const CTrueTypeFontFile& font, std::uint32_t index)
{
    glyph_location_record location;
    if (!font.GetGlyphLocation(index, location))
        return;
    CGlyphPointList points;
    double box[4] = {0.0, 0.0, 0.0, 0.0};
    if (!font.ReadGlyphOutline(location, points, box))
        return;
    CGlyphPointList chains;
    BuildGlyphCurves(points, chains);
}

}  // namespace detail_truetype_fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace detail_truetype_fuzz;
    if (size > tavofuzz::kMaxInput)
        return 0;
    tavofuzz::InputRun run;
    SetTrueTypeTextHeight(10.0);
    SetTrueTypeSlantFactor(0.2);
    CTrueTypeFontFile font;
    if (!font.Open(tavofuzz::WriteInput("font.ttf", data, size)))
        return 0;
    for (const std::uint32_t code : kCodes)
        BuildGlyph(font, font.GetGlyphIndex(code));
    for (std::uint32_t index = 0; index < kIndexes; ++index)
        BuildGlyph(font, index);
    return 0;
}
