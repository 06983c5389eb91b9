// The import reads the later part of a large ENTITIES section ahead, on a
// thread of its own, while it reads the part before. Whatever the file, the
// drawing must be the one the import makes reading it all itself: the same
// entities in the same order, on the same layers, with the same counts and
// the same reasons for what it skipped. The tests read each file both ways
// (the read ahead forced on a file of any size) and compare the drawings'
// archives byte for byte.
#include "curves/exchange/CDxfReader.h"
#include "platform/base/Archive.h"

#include "DxfTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace dxf_read_ahead_test {

using exchangetest::DxfFixture;

struct Reading {
    int result = 0;
    std::vector<unsigned char> drawing;  // the entity list archived
    CExchangeSummary summary;
    int readAhead = 0;
};

Reading Read(const std::string& text, bool ahead, int insertPoints, int convertPolylines)
{
    exchangetest::EnsurePointPatternClass();
    exchangetest::FakeDC dc;
    exchangetest::FakeView view;
    CActiveEntityViewScope active{&view};
    CEntityList list;
    list.ResetLayers();
    CDxfReader reader;
    reader.SetDrawing(&list);
    reader.SetOptions(insertPoints, convertPolylines, 0);
    reader.SetReadAheadFrom(ahead ? 0 : static_cast<std::size_t>(-1));
    // A thread may take a while to start on a busy machine: the reader is
    // waited for here, so that its records are taken.
    reader.SetReadAheadPatience(std::chrono::seconds(20));
    Reading reading;
    reading.result = reader.ReadBytes(text, "drawing", &dc, 0);
    platform::Archive out;
    list.Serialize(out);
    reading.drawing = out.GetBuffer();
    reading.summary = reader.GetSummary();
    reading.readAhead = reader.GetReadAheadCount();
    return reading;
}

// Reads the text both ways; the number of entities read ahead.
int ExpectTheSameDrawingReadAhead(const std::string& text, int insertPoints = 1, int convertPolylines = 1)
{
    const Reading alone = Read(text, false, insertPoints, convertPolylines);
    const Reading ahead = Read(text, true, insertPoints, convertPolylines);
    EXPECT_EQ(alone.readAhead, 0);
    EXPECT_EQ(ahead.result, alone.result);
    EXPECT_TRUE(ahead.drawing == alone.drawing) << "the drawings differ";
    const CExchangeSummary& a = ahead.summary;
    const CExchangeSummary& b = alone.summary;
    EXPECT_EQ(a.lines, b.lines);
    EXPECT_EQ(a.arcs, b.arcs);
    EXPECT_EQ(a.circles, b.circles);
    EXPECT_EQ(a.points, b.points);
    EXPECT_EQ(a.centrePoints, b.centrePoints);
    EXPECT_EQ(a.texts, b.texts);
    EXPECT_EQ(a.contours, b.contours);
    EXPECT_EQ(a.skipped, b.skipped);
    EXPECT_EQ(a.reasons, b.reasons);
    EXPECT_EQ(a.ignoredKinds, b.ignoredKinds);
    return ahead.readAhead;
}

// The same numbers for the same seed on every platform.
class Dice {
public:
    explicit Dice(std::uint32_t seed) : state_(seed * 2654435761u + 1) {}
    std::uint32_t operator()(std::uint32_t n)
    {
        state_ = state_ * 1664525u + 1013904223u;
        return (state_ >> 8) % n;
    }
    std::string Coordinate()
    {
        const int thousandths = static_cast<int>((*this)(200000)) - 100000;
        return std::to_string(thousandths / 1000) + "." + std::to_string(std::abs(thousandths % 1000));
    }

private:
    std::uint32_t state_;
};

// A drawing of `count` entities of every kind the import meets, good and
// bad, on layers of the layer table, of names repeated in other cases, of
// reserved names and of a name for each entity, with group codes written
// as other programs write them (blank-padded, CR LF line ends at times).
std::string Drawing(int count, std::uint32_t seed, bool twoSections = false)
{
    Dice dice(seed);
    std::string text =
        "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n  9\n$MEASUREMENT\n 70\n     1\n  0\nENDSEC\n"
        "  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\nLAYER\n 70\n     2\n"
        "  0\nLAYER\n  2\nWalls\n 70\n     0\n 62\n     1\n  6\nCONTINUOUS\n"
        "  0\nLAYER\n  2\nHoles\n 70\n     0\n 62\n     5\n  6\nDASHED\n"
        "  0\nENDTAB\n  0\nENDSEC\n"
        "  0\nSECTION\n  2\nENTITIES\n";
    const char* const names[] = {"0", "Walls", "WALLS", "Holes", "holes", "Blank", "PART", "Schnitt-\xC3\x84",
                                 "schnitt-\xC3\xA4"};
    for (int i = 0; i < count; ++i) {
        if (twoSections && i == count / 2)
            text += "  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n";
        const std::string layer =
            dice(3) == 0 ? "E" + std::to_string(i) : names[dice(sizeof names / sizeof names[0])];
        const char* end = dice(8) == 0 ? "\r\n" : "\n";
        const auto group = [&](const char* code, const std::string& value) {
            text += code;
            text += end;
            text += value;
            text += end;
        };
        const auto point = [&](const char* x, const char* y) {
            group(x, dice.Coordinate());
            group(y, dice.Coordinate());
        };
        const std::uint32_t kind = dice(20);
        if (kind < 7) {
            group("  0", "LINE");
            group("  8", layer);
            point(" 10", " 20");
            group(" 30", "0.0");
            point(" 11", " 21");
            group(" 31", "0.0");
        } else if (kind < 11) {
            group("  0", kind == 10 ? "CIRCLE" : "ARC");
            group("  5", std::to_string(100 + i));
            group("  8", layer);
            point(" 10", " 20");
            group(" 40", std::to_string(1 + dice(50)) + ".25");
            group(" 50", std::to_string(dice(720)) + ".5");
            group(" 51", std::to_string(dice(360)));
            if (kind == 9) {  // seen from below
                group("210", "0.0");
                group("220", "0.0");
                group("230", "-1.0");
            }
        } else if (kind == 11) {
            group("  0", "POINT");
            group("  8", layer);
            point(" 10", " 20");
        } else if (kind == 12) {
            group("  0", "LWPOLYLINE");
            group("  8", layer);
            group(" 90", "3");
            group(" 70", std::to_string(dice(2)));
            point(" 10", " 20");
            group(" 42", "0.5");
            point(" 10", " 20");
            point(" 10", " 20");
        } else if (kind == 13) {
            group("  0", "TEXT");
            group("  8", layer);
            point(" 10", " 20");
            group(" 40", "2.5");
            group("  1", dice(2) == 0 ? "LINE" : "0");
        } else if (kind == 14) {
            group("  0", "SPLINE");
            group("  8", layer);
            group(" 70", "8");
        } else if (kind == 15) {  // no end point
            group("  0", "LINE");
            group("  8", layer);
            point(" 10", " 20");
            group(" 11", dice.Coordinate());
        } else if (kind == 16) {  // no radius
            group("  0", "ARC");
            group("  8", layer);
            point(" 10", " 20");
            group(" 40", "0");
        } else if (kind == 17) {  // in a tilted plane
            group("  0", "CIRCLE");
            group("  8", layer);
            point(" 10", " 20");
            group(" 40", "3");
            group("210", "1.0");
            group("220", "0.0");
            group("230", "0.0");
        } else if (kind == 18) {  // no layer
            group("  0", "LINE");
            point(" 10", " 20");
            point(" 11", " 21");
        } else {
            group("  0", "ARC");
            group("  8", layer);
            point(" 10", " 20");
            group(" 40", "2");
            group(" 50", "nan");
            group(" 51", "90");
        }
    }
    text += "  0\nENDSEC\n  0\nEOF\n";
    return text;
}

TEST(DxfReadAhead, MakesTheDrawingTheImportMakesReadingAlone)
{
    for (int count : {12, 301, 2500})
        for (std::uint32_t seed : {1u, 2u, 3u})
            for (bool twoSections : {false, true})
                for (int insertPoints : {0, 1})
                    for (int convertPolylines : {0, 1}) {
                        SCOPED_TRACE("count " + std::to_string(count) + ", seed " + std::to_string(seed) +
                                     (twoSections ? ", two sections" : "") + ", insert points " +
                                     std::to_string(insertPoints) + ", convert polylines " +
                                     std::to_string(convertPolylines));
                        const int ahead =
                            ExpectTheSameDrawingReadAhead(Drawing(count, seed, twoSections), insertPoints,
                                                          convertPolylines);
                        // A longer drawing has lines and arcs after its first third.
                        if (count > 100) {
                            EXPECT_GT(ahead, 0);
                        }
                    }
}

// Lines taken out, doubled, swapped or put in anywhere: wherever the read
// ahead starts, a place that is no entity's start in the import's own
// reading makes no difference, nor does a damaged entity among those read
// ahead.
TEST(DxfReadAhead, DamagedFilesReadAsTheImportReadsThemAlone)
{
    const std::string whole = Drawing(300, 7);
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < whole.size();) {
        const std::size_t end = whole.find('\n', at);
        lines.push_back(whole.substr(at, end - at + 1));
        at = end + 1;
    }
    Dice dice(11);
    for (int damage = 0; damage < 120; ++damage) {
        std::vector<std::string> damaged = lines;
        // Most of the damage where the read ahead starts.
        const std::size_t span = damaged.size() / 6;
        const std::size_t at = damaged.size() / 3 - span / 2 + dice(static_cast<std::uint32_t>(span));
        switch (damage % 4) {
        case 0: damaged.erase(damaged.begin() + static_cast<std::ptrdiff_t>(at)); break;
        case 1: damaged.insert(damaged.begin() + static_cast<std::ptrdiff_t>(at), damaged[at]); break;
        case 2: std::swap(damaged[at], damaged[at + 1]); break;
        default:
            damaged.insert(damaged.begin() + static_cast<std::ptrdiff_t>(at), {"  0\n", "LINE\n"});
            break;
        }
        std::string text;
        for (const std::string& line : damaged)
            text += line;
        SCOPED_TRACE("damage " + std::to_string(damage) + " at line " + std::to_string(at));
        ExpectTheSameDrawingReadAhead(text);
    }
}

TEST(DxfReadAhead, FilesOfOtherProgramsReadAsTheImportReadsThemAlone)
{
    for (const char* name : {"ezdxf_r12.dxf", "ezdxf_r2000.dxf", "ezdxf_r2000_inch.dxf", "potrace_shapes.dxf",
                             "entities.dxf", "polylines.dxf", "hostile.dxf", "ansi_1252.dxf"}) {
        SCOPED_TRACE(name);
        ExpectTheSameDrawingReadAhead(tavotest::ReadText(DxfFixture(name)));
    }
}

}  // namespace dxf_read_ahead_test
