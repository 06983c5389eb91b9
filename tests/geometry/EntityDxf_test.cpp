// The DXF records that the entities write.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "MathTestSupport.h"
#include "geometry/entities/CTavArc.h"
#include "geometry/entities/CTavLine.h"
#include "geometry/entities/CTavPoint.h"
#include "geometry/entities/CTavText.h"

namespace entdxf_test {

// Checks WriteDxf by comparing complete records with literal text, so a change in spacing, digits
// or group order fails. The helper writes an entity to a memory stream and returns what arrived.
// Closing the stream has to come before the copy, since that is what brings buffer and size up to
// date. The buffer then belongs to the caller, hence the free after the string is built.
std::string Dxf(const CTavEntity& entity, const std::string& layer)
{
    char* buffer = nullptr;
    std::size_t size = 0;
    std::FILE* file = open_memstream(&buffer, &size);
    entity.WriteDxf(file, layer);
    std::fclose(file);
    std::string text(buffer, size);
    std::free(buffer);
    return text;
}

using mathtest::Arc;

TEST(EntityDxf, Records)
{
    // The z values 7.0 and 9.0 come out as 0.000000 in groups 30 and 31. The closing "  0" is the
    // group code whose value the next record supplies.
    EXPECT_EQ(Dxf(CTavLine(1.5, -2.0, 7.0, 3.0, 4.0, 9.0), "Part"),
              "LINE\n  8\nPart\n 10\n1.500000\n 20\n-2.000000\n 30\n0.000000\n"
              " 11\n3.000000\n 21\n4.000000\n 31\n0.000000\n  0\n");
    // Built from a radius and a centre, the arc is a full circle, so the record has no angle
    // groups 50 and 51.
    EXPECT_EQ(Dxf(CTavArc(2.5, rxyzcoord_record{1.0, 2.0, 3.0}), "Blank"),
              "CIRCLE\n  8\nBlank\n 10\n1.000000\n 20\n2.000000\n 30\n0.000000\n"
              " 40\n2.500000\n  0\n");
    CTavArc arc(Arc(1.0, 2.0, 3.0, 30.0, 120.0));
    arc.SetOrientation(CTavArc::CLOCKWISE);  // the record's angles are written as stored
    EXPECT_EQ(Dxf(arc, "L"),
              "ARC\n  8\nL\n 10\n1.000000\n 20\n2.000000\n 30\n0.000000\n"
              " 40\n3.000000\n 50\n30.000000\n 51\n120.000000\n  0\n");
    EXPECT_EQ(Dxf(CTavPoint(-1.0, 0.25, 5.0), "Construction"),
              "POINT\n  8\nConstruction\n 10\n-1.000000\n 20\n0.250000\n 30\n0.000000\n  0\n");
    CTavText text("Shaft A", rxyzcoord_record{10.0, 20.0, 0.0}, rxyzcoord_record{});
    text.SetHeight(2.5);  // the record always says 8.0
    EXPECT_EQ(Dxf(text, "Fixture"),
              "TEXT\n  8\nFixture\n 10\n10.000000\n 20\n20.000000\n 40\n8.000000\n"
              " 1\nShaft A\n  0\n");
}

// A line break inside a value would end it and shift every group after it.
TEST(EntityDxf, LineBreaksInNamesAndTextsBecomeBlanks)
{
    // Characters are replaced one for one, so "\r\n" leaves two blanks.
    CTavText text("two\r\nlines", rxyzcoord_record{0.0, 0.0, 0.0}, rxyzcoord_record{});
    EXPECT_EQ(Dxf(text, "my\nlayer"),
              "TEXT\n  8\nmy layer\n 10\n0.000000\n 20\n0.000000\n 40\n8.000000\n"
              " 1\ntwo  lines\n  0\n");
    EXPECT_EQ(Dxf(CTavPoint(0.0, 0.0, 0.0), "a\rb"),
              "POINT\n  8\na b\n 10\n0.000000\n 20\n0.000000\n 30\n0.000000\n  0\n");
}

TEST(EntityDxf, NumbersIgnoreACommaDecimalLocale)
{
    // A null locale only queries. The returned string may be overwritten by the next setlocale
    // call, so it is copied before the switch.
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    const std::string saved = previous ? previous : "C";
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr)
        GTEST_SKIP() << "locale de_DE.UTF-8 is not installed";
    const std::string record = Dxf(CTavPoint(1.5, 2.25, 0.0), "P");
    // Restored before the check, because the locale belongs to the whole process and would reach
    // later tests.
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_EQ(record, "POINT\n  8\nP\n 10\n1.500000\n 20\n2.250000\n 30\n0.000000\n  0\n");
}

}  // namespace entdxf_test
