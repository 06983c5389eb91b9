#include "curves/exchange/CDxfImportDlg.h"
#include "curves/exchange/CIgesReader.h"
#include "curves/exchange/ExchangeMessages.h"
#include "geometry/contour/Contour.h"
#include "geometry/entities/CTavArc.h"
#include "geometry/entities/CTavLine.h"
#include "geometry/entities/CTavPoint.h"
#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"

#include "DxfTestSupport.h"

#include <gtest/gtest.h>

#include <clocale>

namespace iges_import_test {

using exchangetest::CountLive;
using exchangetest::IgesFixture;

class IgesImport : public ::testing::Test {
protected:
    void SetUp() override
    {
        exchangetest::EnsurePointPatternClass();
        list.ResetLayers();
        reader.SetDrawing(&list);
    }

    // The line created for a directory entry.
    const CTavLine* LineOf(int sequence)
    {
        return dynamic_cast<const CTavLine*>(list.FindById(reader.FindEntityId(sequence)));
    }

    std::vector<const CTavEntity*> Live(int type)
    {
        std::vector<const CTavEntity*> out;
        for (const auto& e : list.Entities())
            if (!e->IsDeleted() && e->GetType() == type)
                out.push_back(e.get());
        return out;
    }

    platform::ScopedRecordingMessages messages;
    CEntityList list;
    CIgesReader reader;
};

TEST(IgesNumbers, RealsInEveryFormOfTheFile)
{
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"1.5D+2", 150.0}, {"1.5D2", 150.0}, {"150.", 150.0}, {"1.5D-2", 0.015},
        {"1.5E+2", 150.0}, {" -2.5d1", -25.0}, {"+.5", 0.5}, {"7", 7.0},
        {"abc", 0.0},      {"", 0.0},        {"1D999", 0.0}, {"inf", 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(CIgesReader::ParseReal(c.text), c.value);
    }
    const char* old = std::setlocale(LC_ALL, nullptr);
    const std::string saved = old ? old : "C";
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr) {
        EXPECT_DOUBLE_EQ(CIgesReader::ParseReal("1.5D-2"), 0.015);
        std::setlocale(LC_ALL, saved.c_str());
    }
}

TEST(IgesNumbers, FieldsOfTheEightyColumnLayout)
{
    const std::string full =
        "     110       2       0       1       5       0       1       000000000D     13";
    ASSERT_EQ(full.size(), 80u);
    EXPECT_EQ(CIgesReader::GetField(full, 1), 110);
    EXPECT_EQ(CIgesReader::GetField(full, 33), 5);
    EXPECT_EQ(CIgesReader::GetField(full, 49), 1);
    EXPECT_EQ(CIgesReader::GetField(full, 74), 13);    // columns 74 to 81 of an 80-column line
    EXPECT_EQ(CIgesReader::GetField(full.substr(0, 79), 74), 1);
    EXPECT_EQ(CIgesReader::GetField(full.substr(0, 73), 74), 0);
    EXPECT_EQ(CIgesReader::GetField("", 74), 0);
    EXPECT_EQ(CIgesReader::GetField("123", 0), 123);
    EXPECT_EQ(CIgesReader::GetParameterText(std::string(70, 'x')).size(), 64u);
    EXPECT_EQ(CIgesReader::GetParameterText("110,1.;"), "110,1.;");
}

TEST_F(IgesImport, DrawingGivesTheCountsItHolds)
{
    for (const char* file : {"drawing.igs", "drawing_crlf.igs"}) {
        SCOPED_TRACE(file);
        CEntityList drawing;
        drawing.ResetLayers();
        CIgesReader r;
        r.SetDrawing(&drawing);
        r.SetOptions(1, 1);
        ASSERT_EQ(r.ReadFile(IgesFixture(file), 0), 1);
        EXPECT_TRUE(messages->shown().empty());  // 2HMM into a millimetre document
        EXPECT_EQ(r.GetEntryCount(), 17);
        const CExchangeSummary& s = r.GetSummary();
        EXPECT_EQ(s.lines, 7);
        EXPECT_EQ(s.arcs, 3);
        EXPECT_EQ(s.circles, 1);
        EXPECT_EQ(s.points, 1);
        EXPECT_EQ(s.centrePoints, 1);
        EXPECT_EQ(s.contours, 1);
        EXPECT_EQ(s.ignored, 1);  // the B-spline
        EXPECT_EQ(s.skipped, 1);  // the composite curve that names it
        // Four members went into the contour.
        EXPECT_EQ(CountLive(drawing, ENTITY_LINE), 4);
        EXPECT_EQ(CountLive(drawing, ENTITY_ARC), 3);
        EXPECT_EQ(CountLive(drawing, ENTITY_CONTOUR), 1);
        EXPECT_EQ(CountLive(drawing, ENTITY_POINT), 1);
    }
}

TEST_F(IgesImport, GeometryOfTheDrawing)
{
    reader.SetOptions(0, 1);
    ASSERT_EQ(reader.ReadFile(IgesFixture("drawing.igs"), 0), 1);
    double x1, y1, z1, x2, y2, z2;
    // The D exponent forms.
    LineOf(5)->GetLineData(x1, y1, z1, x2, y2, z2);
    EXPECT_DOUBLE_EQ(x1, 150.0);
    EXPECT_DOUBLE_EQ(y1, 150.0);
    EXPECT_DOUBLE_EQ(x2, 150.0);
    EXPECT_DOUBLE_EQ(y2, 0.015);
    // Parameters over two lines.
    LineOf(29)->GetLineData(x1, y1, z1, x2, y2, z2);
    EXPECT_DOUBLE_EQ(x1, 100.0);
    EXPECT_DOUBLE_EQ(y2, 400.0);
    // A line placed by the quarter turn and shift of its matrix.
    LineOf(13)->GetLineData(x1, y1, z1, x2, y2, z2);
    EXPECT_NEAR(x1, 10.0, 1e-12);
    EXPECT_NEAR(y1, 0.0, 1e-12);
    EXPECT_NEAR(x2, 10.0, 1e-12);
    EXPECT_NEAR(y2, 1.0, 1e-12);
    // Arcs: the quarter arc, the full circle of radius 5 through (3, 4), the
    // mirrored arc turned round (270 to 0 degrees).
    std::vector<arctype_record> arcs;
    for (const CTavEntity* e : Live(ENTITY_ARC))
        arcs.push_back(static_cast<const CTavArc*>(e)->GetArcData());
    ASSERT_EQ(arcs.size(), 3u);
    EXPECT_NEAR(arcs[0].radius, 5.0, 1e-12);
    EXPECT_NEAR(arcs[0].start_angle, 0.0, 1e-9);
    EXPECT_NEAR(arcs[0].end_angle, 90.0, 1e-9);
    EXPECT_NEAR(arcs[1].radius, 5.0, 1e-12);
    EXPECT_DOUBLE_EQ(arcs[1].start_angle, 0.0);
    EXPECT_DOUBLE_EQ(arcs[1].end_angle, 360.0);
    EXPECT_NEAR(arcs[2].radius, 1.0, 1e-12);
    EXPECT_NEAR(arcs[2].start_angle, 270.0, 1e-9);
    EXPECT_NEAR(std::fmod(arcs[2].end_angle, 360.0), 0.0, 1e-9);
    // Level 5 is the layer "5", made once for the point and the line.
    const int five = list.GetLayerIdByName("5");
    ASSERT_NE(five, -1);
    EXPECT_EQ(exchangetest::CountLayersNamed(list, "5"), 1);
    EXPECT_EQ(LineOf(13)->GetLayerId(), five);
    EXPECT_EQ(Live(ENTITY_POINT).at(0)->GetLayerId(), five);
    // The composite curve's four members are marked deleted; the contour holds them.
    const auto* contour = static_cast<const CContour*>(Live(ENTITY_CONTOUR).at(0));
    EXPECT_EQ(contour->GetMemberCount(), 4);
    for (int member : {19, 21, 23, 25})
        EXPECT_EQ(list.FindById(reader.FindEntityId(member))->IsDeleted(), 1);
    EXPECT_EQ(LineOf(3)->IsDeleted(), 0);  // named by the composite that was passed over
}

// A composite curve's own matrix places its members: here a mirror about
// x = 50, so the square with its half circle on the right comes out on the
// other side, the half circle on its left and still running counter-clockwise.
TEST_F(IgesImport, CompositeCurveIsPlacedByItsOwnMatrix)
{
    reader.SetOptions(0, 1);
    ASSERT_EQ(reader.ReadFile(IgesFixture("composite_matrix.igs"), 0), 1);
    EXPECT_EQ(reader.GetSummary().contours, 1);
    EXPECT_EQ(reader.GetSummary().skipped, 0);
    const auto contours = Live(ENTITY_CONTOUR);
    ASSERT_EQ(contours.size(), 1u);
    const auto* contour = static_cast<const CContour*>(contours[0]);
    ASSERT_EQ(contour->GetMemberCount(), 4);
    int arcs = 0;
    for (const auto& owned : contour->GetMemberList().Entities()) {
        const CTavEntity* member = owned.get();
        if (const auto* arc = dynamic_cast<const CTavArc*>(member)) {
            ++arcs;
            const arctype_record a = arc->GetArcData();
            EXPECT_NEAR(a.cx, 90.0, 1e-9);
            EXPECT_NEAR(a.cy, 5.0, 1e-9);
            EXPECT_NEAR(a.radius, 5.0, 1e-9);
            EXPECT_NEAR(a.start_angle, 90.0, 1e-9);
            EXPECT_NEAR(a.end_angle, 270.0, 1e-9);
        } else {
            const auto* line = dynamic_cast<const CTavLine*>(member);
            ASSERT_NE(line, nullptr);
            double x1, y1, z1, x2, y2, z2;
            line->GetLineData(x1, y1, z1, x2, y2, z2);
            for (double x : {x1, x2}) {
                EXPECT_GE(x, 90.0 - 1e-9);
                EXPECT_LE(x, 100.0 + 1e-9);
            }
        }
    }
    EXPECT_EQ(arcs, 1);
}

TEST_F(IgesImport, WithoutTheConvertOptionCompositesAreNotRead)
{
    reader.SetOptions(0, 0);
    ASSERT_EQ(reader.ReadFile(IgesFixture("drawing.igs"), 0), 1);
    EXPECT_EQ(reader.GetSummary().contours, 0);
    EXPECT_EQ(reader.GetSummary().ignored, 3);
    EXPECT_EQ(CountLive(list, ENTITY_LINE), 7);
}

TEST_F(IgesImport, UnitsDecideTheQuestion)
{
    const struct {
        const char* file;
        int documentUnits;
        unsigned question;
        int answer;
        int lines;
    } cases[] = {
        {"drawing.igs", 1, 50157, platform::IDNO, 0},
        {"inch.igs", 0, 50156, platform::IDYES, 1},  // the unit name is split over two lines
        {"inch.igs", 1, 0, 0, 1},
        {"hollerith_in.igs", 0, 50156, platform::IDYES, 1},
        {"hollerith_in.igs", 1, 50157, platform::IDNO, 0},
        {"no_directory.igs", 1, 50157, platform::IDYES, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.documentUnits));
        CEntityList drawing;
        drawing.ResetLayers();
        CIgesReader r;
        r.SetDrawing(&drawing);
        messages->clear();
        if (c.answer)
            messages->QueueAnswer(c.answer);
        EXPECT_EQ(r.ReadFile(IgesFixture(c.file), c.documentUnits), 1);
        if (c.question == 0) {
            EXPECT_TRUE(messages->shown().empty());
        } else {
            ASSERT_EQ(messages->shown().size(), 1u);
            EXPECT_EQ(messages->shown()[0].text, platform::LoadString(c.question));
        }
        EXPECT_EQ(CountLive(drawing, ENTITY_LINE), c.lines);
    }
}

TEST_F(IgesImport, HostileFileFailsEntryByEntryAndCounts)
{
    reader.SetOptions(1, 1);
    ASSERT_EQ(reader.ReadFile(IgesFixture("hostile.igs"), 0), 1);
    const CExchangeSummary& s = reader.GetSummary();
    EXPECT_EQ(s.lines, 1);  // the one good line
    EXPECT_EQ(s.arcs + s.circles + s.points + s.contours, 0);
    // No parameters, too few fields, not finite, member count, missing
    // matrix, looping matrix, no radius, lines beyond the file, half entry.
    EXPECT_EQ(s.skipped, 9);
    EXPECT_EQ(CountLive(list, ENTITY_LINE), 1);
    for (const std::string& reason : s.reasons)
        EXPECT_EQ(reason.rfind("Entry ", 0), 0u) << reason;
}

TEST_F(IgesImport, CutOffOrDamagedAnywhereNeverBreaksTheReader)
{
    const std::string whole = tavotest::ReadText(IgesFixture("drawing.igs"));
    std::vector<std::string> variants;
    for (std::size_t end = whole.find('\n'); end != std::string::npos; end = whole.find('\n', end + 1))
        variants.push_back(whole.substr(0, end + 1));
    unsigned seed = 777;
    for (int k = 0; k < 200; ++k) {
        std::string damaged = whole;
        for (int n = 0; n < 6; ++n) {
            seed = seed * 1103515245u + 12345u;
            damaged[(seed >> 8) % damaged.size()] = "0123456789,;DP.-+ \n"[(seed >> 24) % 20];
        }
        variants.push_back(damaged);
    }
    tavotest::TempDir dir;
    for (const std::string& text : variants) {
        CEntityList drawing;
        drawing.ResetLayers();
        CIgesReader r;
        r.SetDrawing(&drawing);
        r.SetOptions(1, 1);
        tavotest::WriteText(dir / "case.igs", text);
        const int result = r.ReadFile((dir / "case.igs").string(), 0);
        ASSERT_TRUE(result == 1 || result == -1);
    }
}

TEST_F(IgesImport, ResultsOfFilesThatCannotBeRead)
{
    tavotest::TempDir dir;
    EXPECT_EQ(reader.ReadFile((dir / "none.igs").string(), 0), 0);
    tavotest::WriteText(dir / "text.igs", "just some text\nof a few lines\n");
    EXPECT_EQ(reader.ReadFile((dir / "text.igs").string(), 0), -1);
    EXPECT_EQ(reader.ReadFile(IgesFixture("drawing.igs"), 2), -1);
    EXPECT_TRUE(messages->shown().empty());
    EXPECT_EQ(list.GetCount(), 0);
    ReportIgesImportResult(0);
    ReportIgesImportResult(-1);
    ReportIgesImportResult(1);
    ASSERT_EQ(messages->shown().size(), 2u);
    EXPECT_EQ(messages->shown()[0].text, "File was not found");
    EXPECT_EQ(messages->shown()[1].text, "Unable to read IGES file.\nFile may not be in IGES format");
}

TEST_F(IgesImport, DialogCancelReadsNothing)
{
    reader.SetDialogRunner([](CDxfImportDlg& d) {
        EXPECT_EQ(d.m_nMode, CDxfImportDlg::MODE_IGES);
        return static_cast<int>(platform::IDCANCEL);
    });
    EXPECT_EQ(reader.Import(&list, IgesFixture("drawing.igs"), nullptr, 0), 1);
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_TRUE(messages->shown().empty());
}

}  // namespace iges_import_test
