// The outline of a text of 100 characters as the text command builds it:
// each character's glyph looked up, its outline read and its quadratic runs
// turned into B-spline points. The font is DejaVu Sans (fonts-dejavu-core).
#include "curves/truetype/CTrueTypeFontFile.h"
#include "curves/truetype/GlyphCurves.h"
#include "curves/truetype/TrueTypeTextState.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace detail_benchTruetype {

const char* const kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

const std::string& HundredCharacters()
{
    static const std::string text = [] {
        std::string t = "The quick brown fox jumps over the lazy dog; PACK MY BOX WITH FIVE DOZEN LIQUOR JUGS! 0123456789 &%$";
        t.resize(100, '@');
        return t;
    }();
    return text;
}

// Outline points of the whole text; 0 when a glyph could not be built.
std::size_t BuildText(const CTrueTypeFontFile& font, const std::string& text)
{
    std::size_t points = 0;
    for (const char c : text) {
        glyph_location_record location;
        if (font.GetGlyphLocation(font.GetGlyphIndex(static_cast<unsigned char>(c)), location) != 1)
            continue;
        CGlyphPointList outline;
        CGlyphPointList curves;
        double box[4];
        if (font.ReadGlyphOutline(location, outline, box) != 1)
            continue;
        if (BuildGlyphCurves(outline, curves) != 1)
            return 0;
        points += curves.size();
    }
    return points;
}

void BM_TrueTypeTextOutline(benchmark::State& state)
{
    SetTrueTypeTextHeight(10.0);
    SetTrueTypeSlantFactor(0.0);
    CTrueTypeFontFile font;
    if (font.Open(kFont) != 1) {
        state.SkipWithError("fonts-dejavu-core is not installed");
        return;
    }
    std::size_t points = 0;
    for (auto _ : state) {
        points = BuildText(font, HundredCharacters());
        benchmark::DoNotOptimize(points);
    }
    state.counters["points"] = static_cast<double>(points);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * 100);
}

// The same with the font file opened and its tables read for every text.
void BM_TrueTypeOpenAndTextOutline(benchmark::State& state)
{
    SetTrueTypeTextHeight(10.0);
    SetTrueTypeSlantFactor(0.3);
    for (auto _ : state) {
        CTrueTypeFontFile font;
        if (font.Open(kFont) != 1) {
            state.SkipWithError("fonts-dejavu-core is not installed");
            return;
        }
        benchmark::DoNotOptimize(BuildText(font, HundredCharacters()));
        font.Close();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * 100);
}

BENCHMARK(BM_TrueTypeTextOutline)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TrueTypeOpenAndTextOutline)->Unit(benchmark::kMicrosecond);

}  // namespace detail_benchTruetype

BENCHMARK_MAIN();
