// The entity text file: records written from the chain list, read back onto
// the current layer, and lines that hold no record skipped and counted.
#include "geometry/drawing/CEntityList.h"

#include <gtest/gtest.h>

#include <clocale>
#include <sstream>

#include "DrawingTestSupport.h"
#include "geometry/drawing/CLayer.h"
#include "geometry/entities/CTavArc.h"
#include "geometry/entities/CTavLine.h"

namespace drawing_text_file_test {

using drawing_test::P;

// Checks the text form of a drawing in both directions on one list. Writing consumes the working
// copies in the chain list, while reading adds new entities to the drawing itself, so the two
// sides do not mix and the count after a read covers only what was read. Coordinates are made
// relative to a reference point on the way out and shifted by an offset on the way in.
class DrawingTextFile : public ::testing::Test {
protected:
    void SetUp() override { list.ResetLayers(); }

    // Fixes the mode at 1, the one that reads records, and passes a null skip counter unless a
    // test wants the number.
    int Read(const std::string& text, double dx = 0, double dy = 0, int* skipped = nullptr)
    {
        std::istringstream in(text);
        return list.ReadProfileText(in, dx, dy, 1, skipped);
    }

    CEntityList list;
};

TEST_F(DrawingTextFile, WritesLinesAndArcsRelativeToTheReference)
{
    list.GetChainList().push_back(std::make_unique<CTavLine>(P(10, 5), P(20, 5)));
    list.GetChainList().push_back(
        std::make_unique<CTavArc>(drawing_test::Arc(10, 0, 5, 0, 90)));
    std::ostringstream out;
    EXPECT_EQ(list.WriteProfileText(out, P(10, 0)), 1);
    // With reference (10, 0) the line's start (10, 5) becomes (0, 5) and the arc's centre (10, 0)
    // becomes (0, 0). Radius and angles are not shifted. Each record ends in CR LF.
    EXPECT_EQ(out.str(),
              "1 0.000000 5.000000 10.000000 5.000000\r\n"
              "2 2 0.000000 0.000000 5.000000 0.000000 90.000000\r\n");
    // Writing empties the chain, so a second write would need it filled again.
    EXPECT_TRUE(list.GetChainList().empty());
}

TEST_F(DrawingTextFile, NumbersAreLocaleFree)
{
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // The name is copied because a later setlocale call may overwrite the string it returned.
    const std::string saved = previous ? previous : "C";
    // German uses a decimal comma, so locale-dependent output would read 1,500000 and parsing
    // would stop at the point.
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr)
        GTEST_SKIP() << "locale de_DE.UTF-8 is not installed";
    list.GetChainList().push_back(std::make_unique<CTavLine>(P(1.5, 2.25), P(3, 4)));
    std::ostringstream out;
    list.WriteProfileText(out, P(0, 0));
    EXPECT_EQ(Read("1 0.5 0.25 1.5 2.5\n"), 1);
    // Restored before the ASSERT below, which would leave the function on failure and let the
    // locale leak into later tests.
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_EQ(out.str(), "1 1.500000 2.250000 3.000000 4.000000\r\n");
    ASSERT_EQ(list.GetCount(), 1);
    auto* line = static_cast<CTavLine*>(list.Entities().front().get());
    EXPECT_DOUBLE_EQ(line->StartPoint().y, 0.25);
}

TEST_F(DrawingTextFile, ReadsArcsWithTheConstructorsOrientation)
{
    EXPECT_EQ(Read("2 1 0.000000 0.000000 5.000000 0.000000 90.000000\r\n", 100), 1);
    ASSERT_EQ(list.GetCount(), 1);
    auto* arc = dynamic_cast<CTavArc*>(list.Entities().front().get());
    ASSERT_NE(arc, nullptr);
    EXPECT_DOUBLE_EQ(arc->GetArcData().cx, 100);
    EXPECT_DOUBLE_EQ(arc->GetRadius(), 5);
    EXPECT_DOUBLE_EQ(arc->GetEndAngle(), 90);
    // Compared with a default-constructed arc rather than a literal, so the test follows the
    // constructor if its default changes.
    EXPECT_EQ(arc->GetOrientation(), CTavArc().GetOrientation());
    EXPECT_EQ(arc->GetLayerId(), CEntityList::LAYER_CONSTRUCTION);
    EXPECT_EQ(list.GetUndoCount(), 1) << "each entity read opens its own record";
}

TEST_F(DrawingTextFile, KindThreeAndPointsCreateNothing)
{
    // Starts at -1 so that a 0 afterwards proves the reader wrote the counter.
    int skipped = -1;
    // Both lines are complete records, so they count as understood although no entity results, and
    // the read still returns 1.
    EXPECT_EQ(Read("3 2 0 0 5 0 90\n4096 1.0 2.0\n", 0, 0, &skipped), 1);
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(skipped, 0);
}

TEST_F(DrawingTextFile, OtherModesReadNothing)
{
    std::istringstream in("1 0 0 1 1\n");
    // The line itself is valid; the mode 2 alone makes the read return 0 and add nothing.
    EXPECT_EQ(list.ReadProfileText(in, 0, 0, 2), 0);
    EXPECT_EQ(list.GetCount(), 0);
}

// A line without a complete record must not repeat the record before it.
TEST_F(DrawingTextFile, UnreadableLinesAreSkippedAndCounted)
{
    int skipped = 0;
    Read("1 0 0 10 0\n"
         "\n"
         "garbage here\n"
         "1 5 5\n"
         "2 2 0 0 5\n"
         "1 0 1 10 x\n"
         "1 0 2 10 2\n",
         0, 0, &skipped);
    // The five are the blank line, the words, the two records that stop short and the one with x
    // as its last number. Only the first and last lines give entities.
    EXPECT_EQ(skipped, 5);
    ASSERT_EQ(list.GetCount(), 2);
    auto* last = static_cast<CTavLine*>(list.Entities().back().get());
    EXPECT_DOUBLE_EQ(last->StartPoint().y, 2);
}

TEST_F(DrawingTextFile, RoundTripThroughTheChain)
{
    list.GetChainList().push_back(std::make_unique<CTavLine>(P(0, 0), P(10, 0)));
    list.GetChainList().push_back(std::make_unique<CTavArc>(drawing_test::Arc(10, 5, 5, 270, 360)));
    std::ostringstream out;
    list.WriteProfileText(out, P(0, 0));
    // The offset (1, 2) takes the line's end from (10, 0) to (11, 2).
    EXPECT_EQ(Read(out.str(), 1, 2), 1);
    ASSERT_EQ(list.GetCount(), 2);
    auto* line = static_cast<CTavLine*>(list.Entities().front().get());
    EXPECT_DOUBLE_EQ(line->EndPoint().x, 11);
    EXPECT_DOUBLE_EQ(line->EndPoint().y, 2);
}

}  // namespace drawing_text_file_test
