// IGES files written by another program (see tests/data/iges/README): the
// parent entries come before their members, every circle and arc is placed
// by a transformation matrix that follows it, numbers come in the E form and
// records run over two parameter lines.
#include "curves/exchange/CIgesReader.h"
#include "geometry/contour/Contour.h"
#include "geometry/entities/CTavArc.h"
#include "geometry/entities/CTavLine.h"
#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"

#include "DxfTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace iges_real_files_test {

using exchangetest::CountLive;
using exchangetest::IgesFixture;

class IgesRealFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        exchangetest::EnsurePointPatternClass();
        list.ResetLayers();
        reader.SetDrawing(&list);
        reader.SetQuestionHandler(exchangetest::AskAsIgesCommand);
        reader.SetOptions(1, 1);
    }

    std::vector<arctype_record> Arcs() const
    {
        std::vector<arctype_record> arcs;
        for (const auto& e : list.Entities())
            if (const auto* a = dynamic_cast<const CTavArc*>(e.get()))
                arcs.push_back(a->GetArcData());
        return arcs;
    }

    const CContour* OnlyContour() const
    {
        const CContour* found = nullptr;
        for (const auto& e : list.Entities())
            if (const auto* c = dynamic_cast<const CContour*>(e.get()))
                found = c;
        return found;
    }

    platform::ScopedRecordingMessages messages;
    CEntityList list;
    CIgesReader reader;
};

// A rectangle written as one composite curve of four lines, two circles, a
// line, a quarter arc and a quarter arc whose circle faces down (a matrix
// that mirrors).
TEST_F(IgesRealFiles, DrawingInMillimetres)
{
    ASSERT_EQ(reader.ReadFile(IgesFixture("occt_drawing.igs"), 0), 1);
    EXPECT_TRUE(messages->shown().empty());  // 2HMM into a millimetre document
    const CExchangeSummary& s = reader.GetSummary();
    EXPECT_EQ(s.lines, 5);
    EXPECT_EQ(s.circles, 2);
    EXPECT_EQ(s.centrePoints, 2);
    EXPECT_EQ(s.arcs, 2);
    EXPECT_EQ(s.contours, 1);
    EXPECT_EQ(s.skipped, 0);
    EXPECT_EQ(s.ignoredKinds, (std::map<std::string, int>{{"type 402", 1}}));
    EXPECT_EQ(CountLive(list, ENTITY_LINE), 1);  // the four members went into the contour
    EXPECT_EQ(CountLive(list, ENTITY_CONTOUR), 1);

    const CContour* outline = OnlyContour();
    ASSERT_NE(outline, nullptr);
    EXPECT_EQ(outline->GetMemberCount(), 4);

    // Circles and arcs in file order, each placed by its own matrix.
    struct Expected {
        double cx, cy, r, start, end;
    };
    const Expected expected[] = {
        {30, 10, 5, 0, 360}, {10, 10, 2.5, 0, 360}, {50, 30, 6, 0, 90}, {70, 10, 4, 90, 180}};
    const std::vector<arctype_record> arcs = Arcs();
    ASSERT_EQ(arcs.size(), 4u);
    for (std::size_t i = 0; i < arcs.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(arcs[i].cx, expected[i].cx, 1e-9);
        EXPECT_NEAR(arcs[i].cy, expected[i].cy, 1e-9);
        EXPECT_NEAR(arcs[i].radius, expected[i].r, 1e-9);
        EXPECT_NEAR(arcs[i].start_angle, expected[i].start, 1e-9);
        EXPECT_NEAR(arcs[i].end_angle, expected[i].end, 1e-9);
    }
}

// The same kind of file in inches: "4HINCH", numbers in the E form, a
// matrix over two parameter lines.
TEST_F(IgesRealFiles, DrawingInInches)
{
    ASSERT_EQ(reader.ReadFile(IgesFixture("occt_inch.igs"), 1), 1);
    EXPECT_TRUE(messages->shown().empty());
    const CExchangeSummary& s = reader.GetSummary();
    EXPECT_EQ(s.lines, 3);
    EXPECT_EQ(s.circles, 1);
    EXPECT_EQ(s.contours, 1);
    EXPECT_EQ(s.skipped, 0);
    const std::vector<arctype_record> arcs = Arcs();
    ASSERT_EQ(arcs.size(), 1u);
    EXPECT_NEAR(arcs[0].cx, 1.5 / 25.4, 1e-9);
    EXPECT_NEAR(arcs[0].cy, 0.5 / 25.4, 1e-9);
    EXPECT_NEAR(arcs[0].radius, 0.25 / 25.4, 1e-9);
    const CContour* triangle = OnlyContour();
    ASSERT_NE(triangle, nullptr);
    EXPECT_EQ(triangle->GetMemberCount(), 3);

    // Into a millimetre document the user is asked first.
    CEntityList other;
    other.ResetLayers();
    CIgesReader second;
    second.SetQuestionHandler(exchangetest::AskAsIgesCommand);
    second.SetDrawing(&other);
    messages->clear();
    messages->QueueAnswer(platform::IDNO);
    ASSERT_EQ(second.ReadFile(IgesFixture("occt_inch.igs"), 0), 1);
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].text, platform::LoadString(50156));
    EXPECT_EQ(other.GetCount(), 0);
}

}  // namespace iges_real_files_test
