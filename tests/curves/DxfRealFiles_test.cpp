// Drawings written by another program (see tests/data/dxf/README): the
// import must read them whole, give the entity counts they hold and name
// the kinds it passed over.
#include "curves/exchange/CDxfReader.h"
#include "geometry/contour/Contour.h"
#include "geometry/entities/CTavArc.h"
#include "geometry/entities/CTavText.h"
#include "platform/base/ErrorLog.h"
#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"

#include "DxfTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

namespace dxf_real_files_test {

using exchangetest::CountLive;
using exchangetest::DxfFixture;

struct Counts {
    int lines, arcs, circles, points, centrePoints, texts, contours, skipped;
    std::map<std::string, int> notRead;
};

struct RealFile {
    const char* name;
    unsigned question;  // asked of a millimetre document, 0 none
    Counts standalone;  // polylines as lines and arcs
};

class DxfRealFiles : public ::testing::TestWithParam<RealFile> {
protected:
    void SetUp() override
    {
        exchangetest::EnsurePointPatternClass();
        list.ResetLayers();
        reader.SetDrawing(&list);
        reader.SetQuestionHandler(exchangetest::AskAsDxfCommand);
    }

    int Read(int convertPolylines)
    {
        reader.SetOptions(1, convertPolylines, 0);
        if (GetParam().question != 0)
            messages->QueueAnswer(platform::IDYES);
        return reader.ReadFile(DxfFixture(GetParam().name), &dc, 0);
    }

    platform::ScopedRecordingMessages messages;
    CEntityList list;
    CDxfReader reader;
    exchangetest::FakeDC dc;
    exchangetest::FakeView view;
    CActiveEntityViewScope active{&view};
};

TEST_P(DxfRealFiles, EntityCountsAndWhatWasNotRead)
{
    ASSERT_EQ(Read(0), 1);
    if (GetParam().question == 0) {
        EXPECT_TRUE(messages->shown().empty());
    } else {
        ASSERT_EQ(messages->shown().size(), 1u);
        EXPECT_EQ(messages->shown()[0].text, platform::LoadString(GetParam().question));
    }
    const Counts& want = GetParam().standalone;
    const CExchangeSummary& s = reader.GetSummary();
    EXPECT_EQ(s.lines, want.lines);
    EXPECT_EQ(s.arcs, want.arcs);
    EXPECT_EQ(s.circles, want.circles);
    EXPECT_EQ(s.points, want.points);
    EXPECT_EQ(s.centrePoints, want.centrePoints);
    EXPECT_EQ(s.texts, want.texts);
    EXPECT_EQ(s.contours, 0);
    EXPECT_EQ(s.skipped, want.skipped);
    EXPECT_EQ(s.ignoredKinds, want.notRead);
    // What was not read is named in the error log as well.
    if (!want.notRead.empty()) {
        const std::string log = tavotest::ReadText(platform::GetErrorLogPath());
        EXPECT_NE(log.find("Not read: " + s.IgnoredKindsText()), std::string::npos) << log;
    }
    EXPECT_EQ(CountLive(list, ENTITY_LINE), want.lines);
    EXPECT_EQ(CountLive(list, ENTITY_ARC), want.arcs + want.circles);
    EXPECT_EQ(CountLive(list, ENTITY_TEXT), want.texts);
    // Nothing but what the summary counts was added to the drawing.
    EXPECT_EQ(list.GetCount(), s.Created());
}

TEST_P(DxfRealFiles, PolylinesBecomeOneContourEach)
{
    ASSERT_EQ(Read(1), 1);
    const Counts& want = GetParam().standalone;
    const CExchangeSummary& s = reader.GetSummary();
    EXPECT_EQ(s.contours, want.contours);
    EXPECT_EQ(CountLive(list, ENTITY_CONTOUR), want.contours);
    // The segments are counted as before, now as contour members.
    EXPECT_EQ(s.lines, want.lines);
    EXPECT_EQ(s.arcs, want.arcs);
    int members = 0;
    for (const auto& e : list.Entities())
        if (const auto* c = dynamic_cast<const CContour*>(e.get()))
            members += c->GetMemberCount();
    const int standaloneSegments = CountLive(list, ENTITY_LINE) + CountLive(list, ENTITY_ARC) - want.circles;
    EXPECT_EQ(members + standaloneSegments, want.lines + want.arcs);
}

// The file's bytes held in memory read as the file does: the same
// questions, counts and drawing.
TEST_P(DxfRealFiles, BytesInMemoryReadAsTheFile)
{
    ASSERT_EQ(Read(1), 1);
    CEntityList fromBytes;
    fromBytes.ResetLayers();
    CDxfReader bytesReader;
    bytesReader.SetDrawing(&fromBytes);
    bytesReader.SetQuestionHandler(exchangetest::AskAsDxfCommand);
    bytesReader.SetOptions(1, 1, 0);
    if (GetParam().question != 0)
        messages->QueueAnswer(platform::IDYES);
    const std::string path = DxfFixture(GetParam().name);
    ASSERT_EQ(bytesReader.ReadBytes(tavotest::ReadText(path), path, &dc, 0), 1);
    EXPECT_EQ(messages->shown().size(), GetParam().question != 0 ? 2u : 0u);
    const CExchangeSummary& file = reader.GetSummary();
    const CExchangeSummary& bytes = bytesReader.GetSummary();
    EXPECT_EQ(bytes.lines, file.lines);
    EXPECT_EQ(bytes.arcs, file.arcs);
    EXPECT_EQ(bytes.circles, file.circles);
    EXPECT_EQ(bytes.points, file.points);
    EXPECT_EQ(bytes.texts, file.texts);
    EXPECT_EQ(bytes.contours, file.contours);
    EXPECT_EQ(bytes.ignoredKinds, file.ignoredKinds);
    EXPECT_EQ(bytesReader.GetFileUnits(), reader.GetFileUnits());
    EXPECT_EQ(fromBytes.GetCount(), list.GetCount());
}

// LINE 4 (one of them on the reserved layer Part), ARC 2, CIRCLE 3, POINT 1,
// two polylines (a closed slot of two lines and two half circles, an open
// pair of a clockwise arc and a line), TEXT 2, INSERT 2; the R2000 drawing
// adds an MTEXT, an ELLIPSE and a SPLINE.
INSTANTIATE_TEST_SUITE_P(
    Files, DxfRealFiles,
    ::testing::Values(
        RealFile{"ezdxf_r12.dxf", 50237, {7, 5, 3, 1, 3, 2, 2, 0, {{"INSERT", 2}}}},
        RealFile{"ezdxf_r2000.dxf",
                 0,
                 {7, 5, 3, 1, 3, 3, 2, 0, {{"ELLIPSE", 1}, {"INSERT", 2}, {"SPLINE", 1}}}},
        RealFile{"ezdxf_r2000_inch.dxf", 50183, {3, 1, 1, 0, 1, 0, 1, 0, {}}},
        // A ring and a framed rectangle traced from a bitmap: four closed R10
        // POLYLINEs of 64 vertices, the curves as bulges.
        RealFile{"potrace_shapes.dxf", 0, {8, 56, 0, 0, 0, 0, 4, 0, {}}}),
    [](const ::testing::TestParamInfo<RealFile>& info) {
        std::string name = info.param.name;
        for (char& c : name)
            if (c == '.')
                c = '_';
        return name;
    });

TEST(DxfRealFileGeometry, BulgesLayersAndTextsOfTheR2000Drawing)
{
    exchangetest::EnsurePointPatternClass();
    platform::ScopedRecordingMessages messages;
    CEntityList list;
    list.ResetLayers();
    CDxfReader reader;
    reader.SetDrawing(&list);
    reader.SetQuestionHandler(exchangetest::AskAsDxfCommand);
    reader.SetOptions(0, 0, 0);
    exchangetest::FakeDC dc;
    ASSERT_EQ(reader.ReadFile(DxfFixture("ezdxf_r2000.dxf"), &dc, 0), 1);
    // The slot's half circles: bulge 1 from (30,30) to (30,36) and from (10,36) to (10,30);
    // the open polyline's bulge -0.5 runs clockwise from (60,30) to (70,30).
    struct Arc {
        double cx, cy, r, start, end;
    };
    const double r3 = 10.0 / 2.0 / std::sin(2.0 * std::atan(0.5));  // chord 10, quarter angle atan 0.5
    const Arc expected[] = {{30, 33, 3, 270, 90}, {10, 33, 3, 90, 270}, {65, 30 - std::sqrt(r3 * r3 - 25), r3, 0, 0}};
    std::vector<arctype_record> bulgeArcs;
    const int outline = list.GetLayerIdByName("Outline");
    const int notes = list.GetLayerIdByName("Notes");
    for (const auto& e : list.Entities())
        if (const auto* a = dynamic_cast<const CTavArc*>(e.get()))
            if (a->GetArcData().radius < 10.0 && (e->GetLayerId() == outline || e->GetLayerId() == notes))
                bulgeArcs.push_back(a->GetArcData());
    ASSERT_EQ(bulgeArcs.size(), 3u);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(bulgeArcs[i].cx, expected[i].cx, 1e-6);
        EXPECT_NEAR(bulgeArcs[i].cy, expected[i].cy, 1e-6);
        EXPECT_NEAR(bulgeArcs[i].radius, expected[i].r, 1e-6);
        EXPECT_NEAR(std::fmod(bulgeArcs[i].start_angle, 360.0), expected[i].start, 1e-6);
        EXPECT_NEAR(std::fmod(bulgeArcs[i].end_angle, 360.0), expected[i].end, 1e-6);
    }
    // Clockwise: the arc runs counter-clockwise from (70,30) to (60,30) over a centre below the chord.
    EXPECT_NEAR(bulgeArcs[2].cx, 65.0, 1e-6);
    EXPECT_NEAR(bulgeArcs[2].radius, r3, 1e-6);
    EXPECT_NEAR(bulgeArcs[2].cy, expected[2].cy, 1e-6);
    // The file's layer Part gives way to Part_1; the others are made as named.
    const int part1 = list.GetLayerIdByName("Part_1");
    ASSERT_NE(part1, -1);
    int onPart1 = 0;
    for (const auto& e : list.Entities())
        onPart1 += e->GetLayerId() == part1;
    EXPECT_EQ(onPart1, 1);
    for (const char* layer : {"Outline", "Holes", "Notes"})
        EXPECT_NE(list.GetLayerIdByName(layer), -1) << layer;
    // Texts keep their strings; the MTEXT keeps its formatting codes.
    std::vector<std::string> texts;
    for (const auto& e : list.Entities())
        if (const auto* t = dynamic_cast<const CTavText*>(e.get()))
            texts.push_back(t->GetText());
    EXPECT_EQ(texts, (std::vector<std::string>{"TAVO test drawing", "R=50", "Machined\\Pall over"}));
}

}  // namespace dxf_real_files_test
