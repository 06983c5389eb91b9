/*
 * Runs DXF texts, built in the tests or taken from fixture files, through CDxfReader and checks
 * what arrives in a CEntityList. A test sets the options, queues an answer where a question about
 * units is expected, reads the file, and then compares the return value, the messages shown, the
 * summary counts and the entities themselves. The reader must be given its drawing before it
 * reads, and its summary, code page and text styles are looked at after the read they belong to.
 * The cases run from header and units through entities, layers, polylines and texts to damaged
 * files, where the reader has to return instead of failing.
 */
#include "curves/exchange/CDxfReader.h"
#include "curves/exchange/CDxfTextStyle.h"
#include "curves/exchange/CExchangeText.h"
#include "curves/exchange/DxfTextPlacement.h"
#include "curves/exchange/ExchangeMessages.h"
#include "geometry/contour/Contour.h"
#include "geometry/entities/CTavArc.h"
#include "geometry/entities/CTavLine.h"
#include "geometry/entities/CTavText.h"
#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"

#include "DxfTestSupport.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <filesystem>

namespace dxf_import_test {

using exchangetest::CountLive;
using exchangetest::DxfFixture;

// Gives each test its own drawing, reader and temporary directory. Members are destroyed in
// reverse order, so the reader, which is handed a pointer to the list, goes before the list does.
class DxfImport : public ::testing::Test {
protected:
    void SetUp() override
    {
        exchangetest::EnsurePointPatternClass();
        list.ResetLayers();
        reader.SetDrawing(&list);
        reader.SetQuestionHandler(exchangetest::AskAsDxfCommand);
    }

    // Passes on the reader's result, which the tests expect to be 1 for a file that was taken and
    // -1 for one that was refused. Units 0 stands for a drawing in millimetres, 1 for one in
    // inches.
    int Read(const std::string& path, int units = 0) { return reader.ReadFile(path, &dc, units); }

    // Every call writes to the same case.dxf, so a returned path stands for the text written last.
    // Read one text before writing the next.
    std::string WriteTemp(const std::string& text)
    {
        const auto path = dir / "case.dxf";
        tavotest::WriteText(path, text);
        return path.string();
    }

    // Gives the first live entity in list order whose type equals the one asked for, or nullptr
    // when there is none. The list keeps ownership, so the pointer must not outlive the entity.
    CTavEntity* FirstOfType(int type)
    {
        for (const auto& e : list.Entities())
            if (!e->IsDeleted() && e->GetType() == type)
                return e.get();
        return nullptr;
    }

    platform::ScopedRecordingMessages messages;
    tavotest::TempDir dir;
    CEntityList list;
    CDxfReader reader;
    exchangetest::FakeDC dc;
};

// ---- header and units ----------------------------------------------------------

struct HeaderCase {
    const char* name;
    const char* header;    // the HEADER section's variables, "" for none, nullptr for no section
    // 0 is millimetres and 1 is inches, as in Read.
    int documentUnits;
    unsigned question;     // 0: none asked
    // 0 queues no answer, which goes with the cases that expect no question.
    int answer;
    // Tells an accepted import from a declined one, since ReadFile returns 1 for both: 1 when the
    // LINE arrived, 0 when the user said no.
    int linesRead;
};

// Builds a drawing with one LINE behind the given header. An empty string still writes a HEADER
// section with nothing in it, while nullptr leaves the section out; the reader treats the two
// differently, asking only in the second case.
std::string WithHeader(const char* header)
{
    std::string text;
    if (header != nullptr)
        text += std::string("  0\nSECTION\n  2\nHEADER\n") + header + "  0\nENDSEC\n";
    text += "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n  8\n0\n 10\n0\n 20\n0\n 11\n1\n 21\n1\n"
            "  0\nENDSEC\n  0\nEOF\n";
    return text;
}

TEST_F(DxfImport, HeaderVersionAndUnitsDecideTheQuestion)
{
    // In these headers $MEASUREMENT 1 means millimetres and 0 means inches.
    const char* r2000mm = "  9\n$ACADVER\n  1\nAC1015\n  9\n$MEASUREMENT\n 70\n     1\n";
    const char* r2000in = "  9\n$ACADVER\n  1\nAC1015\n  9\n$MEASUREMENT\n 70\n     0\n";
    const char* r14mm = "  9\n$ACADVER\n  1\nAC1014\n  9\n$MEASUREMENT\n 70\n     1\n";
    const char* r12 = "  9\n$ACADVER\n  1\nAC1009\n  9\n$LUNITS\n 70\n     1\n";
    // Here the units come from $LUNITS instead: the cases below expect 4 to be taken as
    // millimetres and 3 as inches.
    const char* r13mm = "  9\n$ACADVER\n  1\nAC1012\n  9\n$LUNITS\n 70\n     4\n";
    const char* r13in = "  9\n$ACADVER\n  1\nAC1012\n  9\n$LUNITS\n 70\n     3\n";
    const char* r13none = "  9\n$ACADVER\n  1\nAC1012\n";
    const char* r10 = "  9\n$ACADVER\n  1\nAC1006\n";
    // The expected question follows from both sides: 50183 for an inch file going into a
    // millimetre drawing, 50281 for the reverse, 50237 where the reader asks because the file's
    // units are not settled. Matching units ask nothing, and neither do the R10 file and the
    // header without a version.
    const HeaderCase cases[] = {
        {"R2000 mm into mm", r2000mm, 0, 0, 0, 1},
        {"R2000 inch into mm, yes", r2000in, 0, 50183, platform::IDYES, 1},
        {"R2000 inch into mm, no", r2000in, 0, 50183, platform::IDNO, 0},
        {"R2000 inch into inch", r2000in, 1, 0, 0, 1},
        {"R14 mm into inch", r14mm, 1, 50281, platform::IDYES, 1},
        {"R12 always asks", r12, 0, 50237, platform::IDYES, 1},
        {"R12 declined", r12, 0, 50237, platform::IDNO, 0},
        {"R13 LUNITS 4 is mm", r13mm, 1, 50281, platform::IDNO, 0},
        {"R13 LUNITS 3 is inch", r13in, 0, 50183, platform::IDYES, 1},
        {"R13 LUNITS 3 into inch", r13in, 1, 0, 0, 1},
        {"R13 without LUNITS", r13none, 0, 50237, platform::IDYES, 1},
        {"R10 units unknown", r10, 1, 0, 0, 1},
        {"header without version", "", 0, 0, 0, 1},
        {"no header, yes", nullptr, 0, 50237, platform::IDYES, 1},
        {"no header, no", nullptr, 0, 50237, platform::IDNO, 0},
    };
    for (const HeaderCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new drawing and reader for each case keep the line count at 0 or 1; with the shared
        // ones the lines of earlier cases would add up.
        CEntityList drawing;
        drawing.ResetLayers();
        CDxfReader r;
        r.SetQuestionHandler(exchangetest::AskAsDxfCommand);
        r.SetDrawing(&drawing);
        messages->clear();
        if (c.answer != 0)
            messages->QueueAnswer(c.answer);
        // The result is 1 even where the question is answered with no: declining is no read error,
        // it only leaves the drawing empty.
        EXPECT_EQ(r.ReadFile(WriteTemp(WithHeader(c.header)), &dc, c.documentUnits), 1);
        if (c.question == 0) {
            EXPECT_TRUE(messages->shown().empty());
        } else {
            // Stops here on a wrong count, because the next lines index the first message.
            ASSERT_EQ(messages->shown().size(), 1u);
            EXPECT_EQ(messages->shown()[0].text, platform::LoadString(c.question));
            EXPECT_EQ(messages->shown()[0].type, platform::MB_YESNO | platform::MB_ICONINFORMATION);
        }
        EXPECT_EQ(CountLive(drawing, ENTITY_LINE), c.linesRead);
    }
}

// The header gives a version but no units, and the TEXT is followed by a group 70 of value 1, just
// like the real variable. A search running past the header would find millimetres and ask 50281
// for this inch drawing; the right question is 50237.
TEST_F(DxfImport, UnitVariablesAreLookedForInTheHeaderOnly)
{
    // A text "$MEASUREMENT" in the drawing is no header variable.
    const std::string text =
        "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n  0\nENDSEC\n"
        "  0\nSECTION\n  2\nENTITIES\n  0\nTEXT\n  8\n0\n 10\n0\n 20\n0\n  1\n$MEASUREMENT\n"
        " 70\n     1\n  0\nENDSEC\n  0\nEOF\n";
    messages->QueueAnswer(platform::IDNO);
    EXPECT_EQ(Read(WriteTemp(text), 1), 1);
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].text, platform::LoadString(50237));
}

// ---- entities ------------------------------------------------------------------------

TEST_F(DxfImport, EntitiesFileGivesTheCountsItHolds)
{
    // The three options are, in order: insert a centre point for each circle, make contours of
    // polylines, and ignore texts.
    reader.SetOptions(1, 0, 0);
    ASSERT_EQ(Read(DxfFixture("entities.dxf")), 1);
    EXPECT_TRUE(messages->shown().empty());
    const CExchangeSummary& s = reader.GetSummary();
    EXPECT_EQ(s.lines, 5);
    EXPECT_EQ(s.arcs, 1);
    EXPECT_EQ(s.circles, 2);
    EXPECT_EQ(s.points, 1);
    EXPECT_EQ(s.centrePoints, 1);  // the CIRCLE only, not the ARC without angles
    EXPECT_EQ(s.texts, 3);
    EXPECT_EQ(s.ignored, 3);        // INSERT, SPLINE, ELLIPSE
    EXPECT_EQ(s.skipped, 4);        // two lines, a point and an empty text
    EXPECT_EQ(CountLive(list, ENTITY_LINE), 5);
    // The one arc and the two circles of the summary share an entity type: 1 + 2 = 3.
    EXPECT_EQ(CountLive(list, ENTITY_ARC), 3);
    // One point from the file and one inserted centre point.
    EXPECT_EQ(CountLive(list, ENTITY_POINT_PATTERN), 2);
    EXPECT_EQ(CountLive(list, ENTITY_TEXT), 3);
    // Reasons stand in the order in which entities were dropped: two lines at 0 and 1, then the
    // point at 2 and the text at 3.
    ASSERT_GE(s.reasons.size(), 4u);
    EXPECT_EQ(s.reasons[0], "Some line data is missing.");
    EXPECT_EQ(s.reasons[2], "Some point data is missing.");
    EXPECT_EQ(s.reasons[3], "Some text data is missing.");
}

TEST_F(DxfImport, ReservedLayersGiveWayAndKeywordValuesAreOnlyValues)
{
    reader.SetOptions(1, 0, 0);
    ASSERT_EQ(Read(DxfFixture("entities.dxf")), 1);
    // "Part" and "PART" both land on one Part_1; "ARC" is a layer, not an arc.
    EXPECT_EQ(exchangetest::CountLayersNamed(list, "Part_1"), 1);
    // This count goes by exact spelling, whereas GetLayerIdByName ignores letter case and would
    // find the layer under either name.
    EXPECT_EQ(exchangetest::CountLayersNamed(list, "PART_1"), 0);
    const int part1 = list.GetLayerIdByName("Part_1");
    const int arcLayer = list.GetLayerIdByName("ARC");
    // New layers are expected above 4; a lower id would mean that the name resolved to one of the
    // layers that ResetLayers sets up.
    ASSERT_GT(part1, 4);
    ASSERT_GT(arcLayer, 4);
    int onPart1 = 0, onArcLayer = 0, onPart = 0;
    for (const auto& e : list.Entities()) {
        onPart1 += e->GetLayerId() == part1;
        onArcLayer += e->GetLayerId() == arcLayer;
        onPart += e->GetLayerId() == CEntityList::LAYER_PART;
    }
    EXPECT_EQ(onPart1, 2);
    EXPECT_EQ(onArcLayer, 1);
    EXPECT_EQ(onPart, 0);
    // The text "LINE" made no line; the text on Blank stays on Blank.
    const auto* text = dynamic_cast<const CTavText*>(FirstOfType(ENTITY_TEXT));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetText(), "LINE");
    EXPECT_EQ(text->GetLayerId(), CEntityList::LAYER_BLANK);
}

// Covers an arc that runs through 0 degrees, an ARC without angles and a CIRCLE that carries
// angles. The first keeps a start greater than its end, 350 to 10, and is not reordered.
TEST_F(DxfImport, ArcsCirclesAndCentrePoints)
{
    const std::string text =
        "  0\nSECTION\n  2\nENTITIES\n"
        "  0\nARC\n  8\nA\n 10\n1\n 20\n2\n 40\n3\n 50\n350\n 51\n10\n"
        "  0\nARC\n  8\nA\n 10\n1\n 20\n2\n 40\n3\n"
        "  0\nCIRCLE\n  8\nA\n 10\n4\n 20\n5\n 40\n6\n 50\n30\n 51\n60\n"
        "  0\nENDSEC\n  0\nEOF\n";
    // The loop value is both the option and the expected number of centre points, so the check at
    // the end reads 0 points for 0 and 1 point for 1.
    for (int insert : {0, 1}) {
        SCOPED_TRACE(insert);
        CEntityList drawing;
        drawing.ResetLayers();
        CDxfReader r;
        r.SetQuestionHandler(exchangetest::AskAsDxfCommand);
        r.SetDrawing(&drawing);
        r.SetOptions(insert, 1, 1);
        ASSERT_EQ(r.ReadFile(WriteTemp(text), &dc, 0), 1);
        std::vector<arctype_record> arcs;
        for (const auto& e : drawing.Entities())
            if (const auto* a = dynamic_cast<const CTavArc*>(e.get()))
                arcs.push_back(a->GetArcData());
        ASSERT_EQ(arcs.size(), 3u);
        EXPECT_DOUBLE_EQ(arcs[0].start_angle, 350.0);
        EXPECT_DOUBLE_EQ(arcs[0].end_angle, 10.0);
        EXPECT_DOUBLE_EQ(arcs[1].end_angle, 360.0);  // no angles: full circle
        EXPECT_DOUBLE_EQ(arcs[2].start_angle, 0.0);  // a CIRCLE ignores 50 and 51
        EXPECT_DOUBLE_EQ(arcs[2].end_angle, 360.0);
        // With the option on there is one point for two full circles: the CIRCLE gets it, the ARC
        // without angles does not.
        EXPECT_EQ(CountLive(drawing, ENTITY_POINT_PATTERN), insert);
        // The ARC without angles counts as a circle in the summary, next to the real CIRCLE.
        EXPECT_EQ(r.GetSummary().circles, 2);
    }
}

TEST_F(DxfImport, EntitiesAreReadFromTheEntitiesSectionOnly)
{
    // A block holds a text "ENTITIES" and a line; the drawing's own section
    // follows with one line and one circle.
    const std::string text =
        "  0\nSECTION\n  2\nBLOCKS\n  0\nBLOCK\n  8\n0\n  2\nTAG\n 70\n0\n"
        "  0\nTEXT\n  8\n0\n 10\n0\n 20\n0\n 40\n1\n  1\nENTITIES\n"
        "  0\nLINE\n  8\nInBlock\n 10\n0\n 20\n0\n 11\n1\n 21\n0\n"
        "  0\nENDBLK\n  8\n0\n  0\nENDSEC\n"
        "  0\nSECTION\n  2\nENTITIES\n"
        "  0\nLINE\n  8\nDrawing\n 10\n0\n 20\n0\n 11\n5\n 21\n5\n"
        "  0\nCIRCLE\n  8\nDrawing\n 10\n3\n 20\n3\n 40\n1\n"
        "  0\nENDSEC\n  0\nEOF\n";
    reader.SetOptions(0, 0, 1);
    ASSERT_EQ(Read(WriteTemp(text)), 1);
    EXPECT_EQ(reader.GetSummary().lines, 1);
    EXPECT_EQ(reader.GetSummary().circles, 1);
    // -1 means that no layer has this name. A reader that took the text value "ENTITIES" for the
    // start of the section would have imported the block's line and made its layer.
    EXPECT_EQ(list.GetLayerIdByName("InBlock"), -1);
    EXPECT_NE(list.GetLayerIdByName("Drawing"), -1);
}

TEST_F(DxfImport, EveryEntitiesSectionIsRead)
{
    // Files damaged by other programs repeat the section.
    std::string text = "  0\nSECTION\n  2\nHEADER\n  0\nENDSEC\n";
    // Each section's line has its own layer and end point, so the layer checks below show that all
    // three sections were read and not one of them three times.
    for (int k = 0; k < 3; ++k)
        text += "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n  8\nL" + std::to_string(k) +
                "\n 10\n0\n 20\n0\n 11\n1\n 21\n" + std::to_string(k + 1) + "\n  0\nENDSEC\n";
    text += "  0\nEOF\n";
    reader.SetOptions(0, 0, 1);
    ASSERT_EQ(Read(WriteTemp(text)), 1);
    EXPECT_EQ(reader.GetSummary().lines, 3);
    EXPECT_EQ(CountLive(list, ENTITY_LINE), 3);
    for (const char* layer : {"L0", "L1", "L2"})
        EXPECT_NE(list.GetLayerIdByName(layer), -1) << layer;
}

// Groups 210, 220 and 230 hold the direction from which the entity is seen. With (0, 0, -1) x
// changes its sign and the angles become 180 minus end and 180 minus start, so 0 to 90 turns into
// 180 - 90 = 90 and 180 - 0 = 180. Directions off the z axis, such as (1, 0, 0) and (0, 0.6, 0.8),
// cannot be kept as flat arcs and are left out.
TEST_F(DxfImport, ArcsDrawnFromBelowAreMirroredAndTiltedOnesReported)
{
    const std::string text =
        "  0\nSECTION\n  2\nENTITIES\n"
        "  0\nARC\n  8\nA\n 10\n10\n 20\n5\n 40\n2\n 50\n0\n 51\n90\n210\n0\n220\n0\n230\n-1\n"
        "  0\nCIRCLE\n  8\nA\n 10\n3\n 20\n4\n 40\n1\n210\n0.0\n220\n0.0\n230\n-1.0\n"
        "  0\nARC\n  8\nA\n 10\n10\n 20\n5\n 40\n2\n 50\n30\n 51\n60\n210\n0\n220\n0\n230\n1\n"
        "  0\nARC\n  8\nA\n 10\n10\n 20\n5\n 40\n2\n 50\n0\n 51\n90\n210\n1\n220\n0\n230\n0\n"
        "  0\nCIRCLE\n  8\nA\n 10\n1\n 20\n1\n 40\n1\n210\n0\n220\n0.6\n230\n0.8\n"
        "  0\nENDSEC\n  0\nEOF\n";
    reader.SetOptions(0, 0, 1);
    ASSERT_EQ(Read(WriteTemp(text)), 1);
    std::vector<arctype_record> arcs;
    for (const auto& e : list.Entities())
        if (const auto* a = dynamic_cast<const CTavArc*>(e.get()))
            arcs.push_back(a->GetArcData());
    ASSERT_EQ(arcs.size(), 3u);
    // Seen from below the quarter from 0 to 90 degrees about (10, 5) is the
    // quarter from 90 to 180 degrees about (-10, 5).
    EXPECT_DOUBLE_EQ(arcs[0].cx, -10.0);
    EXPECT_DOUBLE_EQ(arcs[0].cy, 5.0);
    EXPECT_DOUBLE_EQ(arcs[0].start_angle, 90.0);
    EXPECT_DOUBLE_EQ(arcs[0].end_angle, 180.0);
    EXPECT_DOUBLE_EQ(arcs[1].cx, -3.0);
    EXPECT_DOUBLE_EQ(arcs[1].cy, 4.0);
    // Only the sweep is checked: mirroring may move the start of a full circle, but it must still
    // cover 360 degrees.
    EXPECT_DOUBLE_EQ(arcs[1].end_angle - arcs[1].start_angle, 360.0);
    EXPECT_DOUBLE_EQ(arcs[2].cx, 10.0);  // seen from above: as it stands
    EXPECT_DOUBLE_EQ(arcs[2].start_angle, 30.0);
    const CExchangeSummary& s = reader.GetSummary();
    // The two tilted entities count as ignored, not as skipped, because their data is complete but
    // their kind is not taken.
    EXPECT_EQ(s.ignored, 2);
    EXPECT_EQ(s.IgnoredKindsText(), "ARC not in the XY plane 1, CIRCLE not in the XY plane 1");
}

// Reads three files with one reader. The code page must be settled anew for each: 1252 from the
// header, then 65001, then 0 for a file that declares none.
TEST_F(DxfImport, CodePageOfTheHeaderDecidesHowNamesAndTextsAreRead)
{
    reader.SetOptions(0, 0, 0);
    ASSERT_EQ(Read(DxfFixture("ansi_1252.dxf")), 1);
    EXPECT_EQ(reader.GetCodePage(), 1252);
    std::vector<std::string> texts;
    for (const auto& e : list.Entities())
        if (const auto* t = dynamic_cast<const CTavText*>(e.get()))
            texts.push_back(t->GetText());
    // The declared code page holds even where the bytes would read as UTF-8.
    const std::vector<std::string> expected = {
        "\xC3\x98" "20 \xC2\xB1" "0,1 90\xC2\xB0 \xCE\xA9", "\xC3\x83\xCB\x9C"};
    // The second text holds the bytes C3 98, which as UTF-8 would be a single letter. Windows-1252
    // makes two characters of them, U+00C3 and U+02DC, whose UTF-8 form is the four bytes expected
    // here.
    EXPECT_EQ(texts, expected);
    // The literal is split after \x9F because the "e" that follows is a hex digit and would
    // otherwise become part of the escape.
    EXPECT_NE(list.GetLayerIdByName("Au\xC3\x9F" "enkontur"), -1);
    EXPECT_NE(list.GetLayerIdByName("\xC3\x84u\xC3\x9F"), -1);

    // Release 2007 and later write UTF-8; a file that declares nothing is
    // read as UTF-8 where its bytes are, else as Windows-1252.
    const std::string utf8 =
        "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1021\n  9\n$DWGCODEPAGE\n  3\nANSI_1252\n"
        "  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n"
        "  0\nLINE\n  8\nInnen\xC3\xB6l\n 10\n0\n 20\n0\n 11\n1\n 21\n1\n  0\nENDSEC\n  0\nEOF\n";
    // The choice is made for each name, not once for the file: C3 BC is valid UTF-8 and stays as
    // it is, while the lone FC in the second name is not and is read as Windows-1252. Both come
    // out as the same letter.
    const std::string undeclared =
        "  0\nSECTION\n  2\nENTITIES\n"
        "  0\nLINE\n  8\nGr\xC3\xBCn\n 10\n0\n 20\n0\n 11\n1\n 21\n1\n"
        "  0\nLINE\n  8\nBr\xFC" "cke\n 10\n0\n 20\n0\n 11\n1\n 21\n1\n  0\nENDSEC\n  0\nEOF\n";
    ASSERT_EQ(Read(WriteTemp(utf8)), 1);
    // The version wins over $DWGCODEPAGE: AC1021 means UTF-8 although the header still names
    // ANSI_1252.
    EXPECT_EQ(reader.GetCodePage(), 65001);
    EXPECT_NE(list.GetLayerIdByName("Innen\xC3\xB6l"), -1);
    ASSERT_EQ(Read(WriteTemp(undeclared)), 1);
    EXPECT_EQ(reader.GetCodePage(), 0);
    EXPECT_NE(list.GetLayerIdByName("Gr\xC3\xBCn"), -1);
    EXPECT_NE(list.GetLayerIdByName("Br\xC3\xBC" "cke"), -1);
}

// Plain ASCII names are taken as they stand, and any other is read by the
// code page: an escape or a byte beyond ASCII is found at every place of
// names of every length.
TEST_F(DxfImport, AnEscapeOrAByteBeyondAsciiIsFoundAnywhereInAName)
{
    // Pairs the bytes written to the file with the UTF-8 they must be read as.
    struct Special {
        std::string inFile;
        std::string read;
    };
    // Two ways to write the same letter: the DXF escape \U+00E9, and the single byte E9, which is
    // not valid UTF-8 on its own and so falls back to Windows-1252.
    const Special specials[] = {{"\\U+00E9", "\xC3\xA9"}, {"\xE9", "\xC3\xA9"}};
    std::string text = "  0\nSECTION\n  2\nENTITIES\n";
    std::vector<std::string> expected;
    // Serves as the y coordinate of the next line and, at the end, as the number of lines written.
    int y = 0;
    auto line = [&](const std::string& layer) {
        text += "  0\nLINE\n  8\n" + layer + "\n 10\n0\n 20\n" + std::to_string(y) + "\n 11\n1\n 21\n" +
                std::to_string(y) + "\n";
        ++y;
    };
    // Length counts the special letter as one character. For length 3 and position 1 the name is
    // "a", the letter, "z". This makes 210 positions, two spellings each, and 20 plain names: 440
    // lines.
    for (std::size_t length = 1; length <= 20; ++length) {
        for (std::size_t at = 0; at < length; ++at) {
            for (const Special& special : specials) {
                line(std::string(at, 'a') + special.inFile + std::string(length - at - 1, 'z'));
                expected.push_back(std::string(at, 'a') + special.read + std::string(length - at - 1, 'z'));
            }
        }
        // Plain names begin with a capital N so that they cannot meet one of the names built from
        // "a" and "z".
        line("N" + std::string(length, 'n'));
        expected.push_back("N" + std::string(length, 'n'));
    }
    text += "  0\nENDSEC\n  0\nEOF\n";
    reader.SetOptions(0, 0, 1);
    ASSERT_EQ(Read(WriteTemp(text)), 1);
    ASSERT_EQ(reader.GetSummary().lines, y);
    std::vector<std::string> names;
    // Collected in list order and compared as a whole, so the test also needs the entities to keep
    // the order of the file.
    for (const auto& e : list.Entities())
        names.push_back(list.GetLayer(e->GetLayerId())->GetName());
    EXPECT_EQ(names, expected);
}

// Tens of thousands of layers: each name is found by the index, with the
// table's own rules (letter case ignored, the reserved layers giving way).
TEST_F(DxfImport, ManyLayersAreFoundByTheirIndex)
{
    constexpr int kLayers = 20000;
    std::string text = "  0\nSECTION\n  2\nENTITIES\n";
    auto line = [&text](const std::string& layer, int y) {
        text += "  0\nLINE\n  8\n" + layer + "\n 10\n0\n 20\n" + std::to_string(y) + "\n 11\n1\n 21\n" +
                std::to_string(y) + "\n";
    };
    // The y coordinate carries the layer number, which lets the loop below work out from each line
    // alone where it belongs.
    for (int k = 0; k < kLayers; ++k)
        line("Layer" + std::to_string(k), k);
    // The same layers again in capitals, with y negated: the line at -3000 must land on Layer3000
    // and make no layer of its own.
    for (int k = 0; k < kLayers; k += 1000)
        line("LAYER" + std::to_string(k), -k);
    line("PART", 0);
    line("part_1", 0);
    text += "  0\nENDSEC\n  0\nEOF\n";
    reader.SetOptions(0, 0, 1);
    ASSERT_EQ(Read(WriteTemp(text)), 1);
    // 20000 first lines, 20 repeated in capitals, and the two for Part: 20022.
    EXPECT_EQ(reader.GetSummary().lines, kLayers + kLayers / 1000 + 2);
    // Four layers from ResetLayers, 20000 new ones and a single Part_1, which "PART" and "part_1"
    // share.
    EXPECT_EQ(list.GetLayerTable().GetLayerList().size(), std::size_t(4 + kLayers + 1));
    const int partCopy = list.GetLayerIdByName("Part_1");
    ASSERT_NE(partCopy, -1);
    for (const auto& e : list.Entities()) {
        const auto* l = dynamic_cast<const CTavLine*>(e.get());
        ASSERT_NE(l, nullptr);
        double x1, y1, z1, x2, y2, z2;
        l->GetLineData(x1, y1, z1, x2, y2, z2);
        const CLayer* layer = list.GetLayer(l->GetLayerId());
        ASSERT_NE(layer, nullptr);
        // Four lines have y = 0: two belong to Layer0 and two to Part_1, so for these the layer's
        // name decides which check applies. The rfind call tests whether the name begins with
        // "Layer".
        if (y1 != 0.0 || layer->GetName().rfind("Layer", 0) == 0)
            EXPECT_EQ(layer->GetName(), "Layer" + std::to_string(static_cast<int>(std::fabs(y1))));
        else
            EXPECT_EQ(l->GetLayerId(), partCopy);
        // An imported line takes on the colour of the layer it was put on.
        EXPECT_EQ(l->GetColor(), layer->GetColor());
    }
}

// A layer value met again lands where it landed first, also when a spelling
// in other letter case or a reserved name stood between.
TEST_F(DxfImport, RepeatedLayerValuesLandOnTheLayerTheyFirstMade)
{
    const char* const values[] = {"Outer", "OUTER", "Outer", "PART", "Part", "PART", "part_1", "Outer", "Blank"};
    std::string text = "  0\nSECTION\n  2\nENTITIES\n";
    // Value number k gives an ARC and a LINE whose lowest x is k. That holds for the arc because
    // it is the quarter from 0 to 90 degrees, which runs to the right of its centre at x = k; the
    // line stands upright at x = k.
    for (std::size_t k = 0; k < std::size(values); ++k)
        text += std::string("  0\nARC\n  8\n") + values[k] + "\n 10\n" + std::to_string(k) +
                "\n 20\n0\n 40\n1\n 50\n0\n 51\n90\n  0\nLINE\n  8\n" + values[k] + "\n 10\n" +
                std::to_string(k) + "\n 20\n0\n 11\n" + std::to_string(k) + "\n 21\n1\n";
    text += "  0\nENDSEC\n  0\nEOF\n";
    reader.SetOptions(0, 0, 1);
    ASSERT_EQ(Read(WriteTemp(text)), 1);
    const int outer = list.GetLayerIdByName("Outer");
    // The lookup ignores letter case, so it finds the layer in whichever spelling it was made.
    const int part = list.GetLayerIdByName("PART_1");
    const int blank = list.GetLayerIdByName("Blank_1");
    ASSERT_NE(outer, -1);
    ASSERT_NE(part, -1);
    ASSERT_NE(blank, -1);
    const int expected[] = {outer, outer, outer, part, part, part, part, outer, blank};
    EXPECT_EQ(list.GetLayerTable().GetLayerList().size(), std::size_t(4 + 3));
    int seen = 0;
    for (const auto& e : list.Entities()) {
        rxyzcoord_record low;
        e->GetMinCorner(low);
        const int k = static_cast<int>(std::lround(low.x));  // each pair starts at x = its index
        ASSERT_GE(k, 0);
        ASSERT_LT(k, static_cast<int>(std::size(expected)));
        EXPECT_EQ(e->GetLayerId(), expected[k]) << values[k];
        ++seen;
    }
    // Nine values with two entities each; a dropped entity would otherwise go unnoticed by the
    // loop.
    EXPECT_EQ(seen, 2 * static_cast<int>(std::size(values)));

    // The next import, into a drawing whose layers are numbered otherwise,
    // resolves the values afresh.
    CEntityList other;
    other.ResetLayers();
    // Takes up the next free id, so that "Outer" gets another one in this drawing than it had in
    // the first.
    other.AddLayer("Inner", 0, 1, 0xFFFFFF, 0, 1, 0xFF0000);
    reader.SetDrawing(&other);
    ASSERT_EQ(Read(WriteTemp(text)), 1);
    const int otherOuter = other.GetLayerIdByName("Outer");
    ASSERT_NE(otherOuter, -1);
    // The check at the end rests on this: were the ids equal, a layer id remembered from the first
    // import would look right.
    EXPECT_NE(otherOuter, outer);
    for (const auto& e : other.Entities())
        EXPECT_NE(other.GetLayer(e->GetLayerId()), nullptr);
    // The first entity comes from the first value, "Outer". An id kept from the earlier drawing
    // would put it on some other layer.
    EXPECT_EQ(other.Entities().front()->GetLayerId(), otherOuter);
}

// ---- polylines ----------------------------------------------------------------------

TEST_F(DxfImport, PolylinesAsLinesAndArcs)
{
    reader.SetOptions(0, 0, 1);
    ASSERT_EQ(Read(DxfFixture("polylines.dxf")), 1);
    const CExchangeSummary& s = reader.GetSummary();
    EXPECT_EQ(s.lines, 14);
    EXPECT_EQ(s.arcs, 3);
    EXPECT_EQ(s.skipped, 1);  // the zero-length segment
    EXPECT_EQ(s.contours, 0);
    EXPECT_EQ(CountLive(list, ENTITY_LINE), 14);
    EXPECT_EQ(CountLive(list, ENTITY_ARC), 3);
    std::vector<arctype_record> arcs;
    for (const auto& e : list.Entities())
        if (const auto* a = dynamic_cast<const CTavArc*>(e.get()))
            arcs.push_back(a->GetArcData());
    ASSERT_EQ(arcs.size(), 3u);
    struct Expected {
        double cx, cy, r, start, end;
    };
    // Half circles, given as centre, radius, start and end. From 180 to 0 is the lower half and
    // from 0 to 180 the upper one, since angles run counterclockwise.
    const Expected expected[] = {{5, 0, 5, 180, 0}, {5, 0, 5, 0, 180}, {55, 0, 5, 180, 0}};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(arcs[i].cx, expected[i].cx, 1e-6);
        EXPECT_NEAR(arcs[i].cy, expected[i].cy, 1e-6);
        EXPECT_NEAR(arcs[i].radius, expected[i].r, 1e-6);
        EXPECT_NEAR(arcs[i].start_angle, expected[i].start, 1e-6);
        // An end angle of 360 is as good as 0 here, so it is folded before comparing.
        EXPECT_NEAR(std::fmod(arcs[i].end_angle, 360.0), expected[i].end, 1e-6);
    }
    // The closed 3D POLYLINE (flags 9) on layer Part keeps that layer: two
    // segments and the closing one.
    int onPart = 0;
    for (const auto& e : list.Entities())
        onPart += e->GetLayerId() == CEntityList::LAYER_PART;
    // A reserved name does not give way for this polyline, unlike for the lines and arcs on "Part"
    // in the tests above.
    EXPECT_EQ(onPart, 3);
    // The closed square ends with the segment from the fourth vertex to the first.
    const int sq = list.GetLayerIdByName("Sq");
    const CTavLine* last = nullptr;
    // Runs to the end without a break, so that the last entity on the layer remains. The closing
    // segment is expected to be added after the others.
    for (const auto& e : list.Entities())
        if (e->GetLayerId() == sq)
            last = dynamic_cast<const CTavLine*>(e.get());
    ASSERT_NE(last, nullptr);
    double x1, y1, z1, x2, y2, z2;
    last->GetLineData(x1, y1, z1, x2, y2, z2);
    EXPECT_DOUBLE_EQ(x1, 0.0);
    EXPECT_DOUBLE_EQ(y1, 10.0);
    EXPECT_DOUBLE_EQ(x2, 0.0);
    EXPECT_DOUBLE_EQ(y2, 0.0);
}

// Bit 1 of group 70 closes a polyline whatever else is set; meshes hold no
// path and are passed over with their vertices.
TEST_F(DxfImport, PolylineFlagsCloseByTheirFirstBit)
{
    // A square has three segments when open and four when closed. 129 is 128 + 1 and 9 is 8 + 1,
    // so both close; 128 alone does not. 16 and 64 mark meshes, which give no line at all.
    const struct {
        const char* kind;
        int flags;
        int lines;  // of a square of four vertices
    } cases[] = {
        {"LWPOLYLINE", 0, 3}, {"LWPOLYLINE", 1, 4}, {"LWPOLYLINE", 128, 3}, {"LWPOLYLINE", 129, 4},
        {"POLYLINE", 0, 3},   {"POLYLINE", 1, 4},   {"POLYLINE", 9, 4},     {"POLYLINE", 129, 4},
        {"POLYLINE", 16, 0},  {"POLYLINE", 64, 0},
    };
    const double square[4][2] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + std::to_string(c.flags));
        std::string text = "  0\nSECTION\n  2\nENTITIES\n  0\n" + std::string(c.kind) + "\n  8\nSq\n";
        if (std::string(c.kind) == "LWPOLYLINE") {
            // An LWPOLYLINE carries its vertices itself as repeated groups 10 and 20, while a
            // POLYLINE is followed by VERTEX entities up to a SEQEND.
            text += " 90\n4\n 70\n" + std::to_string(c.flags) + "\n";
            for (const auto& v : square)
                text += " 10\n" + std::to_string(v[0]) + "\n 20\n" + std::to_string(v[1]) + "\n";
        } else {
            text += " 66\n1\n 70\n" + std::to_string(c.flags) + "\n";
            for (const auto& v : square)
                text += "  0\nVERTEX\n  8\nSq\n 10\n" + std::to_string(v[0]) + "\n 20\n" +
                        std::to_string(v[1]) + "\n";
            text += "  0\nSEQEND\n";
        }
        // Shows that reading resumes at the right place after the polyline, above all after a mesh
        // whose vertices were passed over.
        text += "  0\nLINE\n  8\nAfter\n 10\n0\n 20\n0\n 11\n5\n 21\n5\n  0\nENDSEC\n  0\nEOF\n";
        CEntityList drawing;
        drawing.ResetLayers();
        CDxfReader r;
        r.SetQuestionHandler(exchangetest::AskAsDxfCommand);
        r.SetDrawing(&drawing);
        r.SetOptions(0, 0, 1);
        ASSERT_EQ(r.ReadFile(WriteTemp(text), &dc, 0), 1);
        EXPECT_EQ(r.GetSummary().lines, c.lines + 1);  // the LINE after it is read too
        // A mesh counts as one ignored entity; its four vertices add nothing.
        EXPECT_EQ(r.GetSummary().ignored, c.lines == 0 ? 1 : 0);
    }
}

TEST_F(DxfImport, PolylinesAsContours)
{
    reader.SetOptions(0, 1, 1);
    ASSERT_EQ(Read(DxfFixture("polylines.dxf")), 1);
    // Every polyline becomes one contour here, whatever the number of its segments, so the 14
    // lines and 3 arcs of the test above shrink to 8 contours and the plain LINE.
    EXPECT_EQ(reader.GetSummary().contours, 8);
    EXPECT_EQ(CountLive(list, ENTITY_CONTOUR), 8);
    EXPECT_EQ(CountLive(list, ENTITY_LINE), 1);  // the plain LINE between them
    const auto* square = dynamic_cast<const CContour*>(FirstOfType(ENTITY_CONTOUR));
    ASSERT_NE(square, nullptr);
    EXPECT_EQ(square->GetMemberCount(), 4);
    EXPECT_EQ(square->GetLayerId(), list.GetLayerIdByName("Sq"));
    // A new layer first met by an arc segment became the current layer.
    EXPECT_EQ(list.GetCurrentLayerId(), list.GetLayerIdByName("Bulge"));
}

// ---- texts ---------------------------------------------------------------------------

TEST_F(DxfImport, TextsTakeFaceAndHeightFromTheirStyle)
{
    // String widths are measured in pixels and turned into drawing units through the active view,
    // at 10 pixels to the unit. The view is declared before the scope so that it is still there
    // when the scope ends.
    exchangetest::FakeView view;
    CActiveEntityViewScope active(&view);
    reader.SetOptions(0, 0, 0);
    ASSERT_EQ(Read(DxfFixture("entities.dxf")), 1);
    ASSERT_EQ(reader.GetTextStyles().size(), 2u);
    // The first style of the table is kept too; a style without a face
    // name takes the one before it.
    EXPECT_EQ(reader.GetTextStyles()[0]->m_strName, "Standard");
    EXPECT_EQ(reader.GetTextStyles()[0]->m_strFaceName, "Verdana");
    EXPECT_EQ(reader.GetTextStyles()[1]->m_strFaceName, "Verdana");
    EXPECT_EQ(reader.GetTextStyles()[1]->m_strFontFile, "simplex.shx");
    std::vector<const CTavText*> texts;
    for (const auto& e : list.Entities())
        if (const auto* t = dynamic_cast<const CTavText*>(e.get()))
            texts.push_back(t);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0]->GetFontName(), "Verdana");  // style "notes" found as "Notes"
    EXPECT_DOUBLE_EQ(texts[0]->GetHeight(), 3.5);
    EXPECT_EQ(texts[1]->GetFontName(), "Courier New");  // no style
    EXPECT_DOUBLE_EQ(texts[1]->GetHeight(), 4.0);
    // Formatting codes are kept as plain characters, and they count for the width: the string has
    // 20 characters, 160 pixels or 16 units.
    EXPECT_EQ(texts[2]->GetText(), "{\\fArial;last} chunk");
    // Attachment 5 (middle centre) moves the insertion point half the
    // string's width left and half its height down; the corner lies 20
    // characters of 8 pixels to the right of it and 12 pixels up, so the
    // box is centred on the point as read.
    EXPECT_NEAR(texts[2]->GetInsertionPoint().x, 10.0 - 80 / 10.0, 1e-9);
    // With the numbers put in, the box runs from (2, 9.4) to (18, 10.6), and its centre is the
    // point (10, 10) from the file.
    EXPECT_NEAR(texts[2]->GetInsertionPoint().y, 10.0 - 6 / 10.0, 1e-9);
    EXPECT_NEAR(texts[2]->GetUpperRight().x, 10.0 - 80 / 10.0 + 20 * 8 / 10.0, 1e-9);
    EXPECT_NEAR(texts[2]->GetUpperRight().y, 10.0 - 6 / 10.0 + 12 / 10.0, 1e-9);
    // TEXT uses attachment 7: the point stays.
    EXPECT_DOUBLE_EQ(texts[1]->GetInsertionPoint().x, 0.0);
}

// The point returned is the bottom-left corner of the text's box, placed so
// that the attachment point sits where the attachment names it: a text
// attached at its top hangs below the point, one attached at its middle is
// centred on it.
TEST_F(DxfImport, AttachmentPointsPlaceTheTextBoxAroundThePoint)
{
    exchangetest::FakeView view;
    CActiveEntityViewScope active(&view);
    const std::string text = "ABCDE";  // 40 by 12 pixels: 4 by 1.2 drawing units
    const double w = 4.0, h = 1.2;
    const rxyzcoord_record p{20.0, 30.0, 0.0};
    for (int attachment = 1; attachment <= 9; ++attachment) {
        SCOPED_TRACE(attachment);
        const rxyzcoord_record corner = AlignTextPoint(attachment, text, p, &dc);
        // The nine attachments form a grid read row by row. Number 5 gives column 1 and row 1, so
        // the corner must lie at (18, 29.4) for the point (20, 30); number 1 gives column 0 and
        // row 0 and a corner at (20, 28.8).
        const int column = (attachment - 1) % 3;  // left, centre, right
        const int row = (attachment - 1) / 3;     // top, middle, bottom
        EXPECT_NEAR(corner.x + column * w / 2.0, p.x, 1e-9);
        EXPECT_NEAR(corner.y + (2 - row) * h / 2.0, p.y, 1e-9);
        EXPECT_LE(corner.y, p.y);  // never above the point
    }
    // Unknown attachments and a missing device context leave the point.
    for (int attachment : {0, 10, -3}) {
        const rxyzcoord_record same = AlignTextPoint(attachment, text, p, &dc);
        EXPECT_NEAR(same.x, p.x, 1e-9);
        EXPECT_NEAR(same.y, p.y, 1e-9);
    }
    // Without a device context the string cannot be measured, so even a top attachment leaves the
    // point where it is.
    EXPECT_DOUBLE_EQ(AlignTextPoint(1, text, p, nullptr).y, p.y);
}

TEST_F(DxfImport, IgnoredTextReadsNoStyleAndNoText)
{
    reader.SetOptions(1, 1, 1);
    ASSERT_EQ(Read(DxfFixture("entities.dxf")), 1);
    EXPECT_TRUE(reader.GetTextStyles().empty());
    EXPECT_EQ(CountLive(list, ENTITY_TEXT), 0);
    // The three kinds that are never taken, and four texts. The empty text, which is skipped when
    // texts are read, is ignored here like the rest.
    EXPECT_EQ(reader.GetSummary().ignored, 7);
}

TEST_F(DxfImport, FirstStyleOfAnR12TableIsKept)
{
    const std::string text =
        "  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\nSTYLE\n 70\n     1\n"
        "  0\nSTYLE\n  2\nSTANDARD\n 70\n     0\n 40\n0.0\n  3\ntxt\n  0\nENDTAB\n  0\nENDSEC\n"
        "  0\nSECTION\n  2\nENTITIES\n  0\nTEXT\n  8\n0\n 10\n1\n 20\n1\n 40\n2.0\n  1\nA\n  7\nstandard\n"
        "  0\nENDSEC\n  0\nEOF\n";
    reader.SetOptions(0, 0, 0);
    ASSERT_EQ(Read(WriteTemp(text)), 1);
    // Style names are matched without regard to letter case: the table has "STANDARD", the text
    // refers to "standard" and this call asks for "Standard".
    const CDxfTextStyle* style = reader.FindTextStyle("Standard");
    ASSERT_NE(style, nullptr);
    EXPECT_DOUBLE_EQ(style->m_dFixedHeight, 2.0);  // the last text's height
    const auto* t = dynamic_cast<const CTavText*>(FirstOfType(ENTITY_TEXT));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->GetFontName(), "Courier New");  // the style names no face
    EXPECT_DOUBLE_EQ(t->GetHeight(), 2.0);
}

// ---- damaged and hostile files -----------------------------------------------------

TEST_F(DxfImport, HostileFileIsReadWhereItCanAndCountsTheRest)
{
    reader.SetOptions(0, 0, 0);
    ASSERT_EQ(Read(DxfFixture("hostile.dxf")), 1);
    const CExchangeSummary& s = reader.GetSummary();
    EXPECT_EQ(s.lines, 4);
    EXPECT_EQ(s.arcs, 1);
    EXPECT_EQ(s.texts, 1);
    EXPECT_EQ(s.skipped, 8);
    EXPECT_EQ(CountLive(list, ENTITY_LINE), 4);
    // Whatever angles the file gives, the arc that was accepted must have them brought into the
    // range from 0 to 360.
    for (const auto& e : list.Entities()) {
        if (const auto* a = dynamic_cast<const CTavArc*>(e.get())) {
            EXPECT_GE(a->GetArcData().start_angle, 0.0);
            EXPECT_LE(a->GetArcData().end_angle, 360.0);
        }
        if (const auto* t = dynamic_cast<const CTavText*>(e.get())) {
            EXPECT_EQ(t->GetText(), "\xC3\xBF\xC3\xBE bytes");  // Windows-1252 made UTF-8
        }
    }
}

TEST_F(DxfImport, FilesThatAreNoDrawingAreRefusedBeforeAnyQuestion)
{
    // The length 13 is needed because the first text contains a zero byte, at which a plain
    // literal would end. The last text is a well-formed start that never reaches any entities.
    const std::string cases[] = {std::string("PNG\x89\x00\x01 binary", 13), "", "  0\nSECTION\n  2\nHEADER\n"};
    for (const std::string& text : cases) {
        messages->clear();
        EXPECT_EQ(Read(WriteTemp(text)), -1);
        EXPECT_TRUE(messages->shown().empty());
    }
    EXPECT_EQ(CountLive(list, 0xFFFFFF), 0);
    // ReadFile shows nothing for such a file; the message comes from this call, made with the
    // result of the read.
    ReportDxfImportResult(-1);
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].text, "Unable to read DXF file.\nFile may not be in DXF format.");
}

TEST_F(DxfImport, MissingFileShowsItsCause)
{
    EXPECT_EQ(Read((dir / "none.dxf").string()), -1);
    // Here the reader itself shows the message, unlike for a file that opens but holds no drawing.
    EXPECT_EQ(messages->shown().size(), 1u);
}

TEST_F(DxfImport, FileLargerThanAnyDrawingIsRefusedWithItsSize)
{
    const auto path = dir / "huge.dxf";
    tavotest::WriteText(path, "  0\nSECTION\n  2\nENTITIES\n");
    // Enlarges the file without writing its content. The size is 3 * 1024 * 1024 * 1024 =
    // 3221225472 bytes, the number looked for in the message; the ull suffix keeps the product
    // from overflowing an int.
    std::filesystem::resize_file(path, 3ull * 1024 * 1024 * 1024);
    EXPECT_EQ(Read(path.string()), -1);
    ASSERT_EQ(messages->shown().size(), 1u);
    const std::string& text = messages->shown()[0].text;
    EXPECT_NE(text.find("3221225472"), std::string::npos) << text;
    EXPECT_NE(text.find(std::to_string(CExchangeText::kMaxFileBytes)), std::string::npos) << text;
    EXPECT_EQ(CountLive(list, 0xFFFFFF), 0);
}

TEST_F(DxfImport, CrLfAndNumbersUnderACommaLocale)
{
    const char* old = std::setlocale(LC_ALL, nullptr);
    // Copied because the string returned by setlocale may be overwritten by the next call.
    const std::string saved = old ? old : "C";
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr)
        GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    const std::string text =
        "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n  0\r\nLINE\r\n  8\r\n0\r\n 10\r\n1.5\r\n 20\r\n-2.25\r\n"
        " 11\r\n1e1\r\n 21\r\n.5\r\n  0\r\nENDSEC\r\n  0\r\nEOF\r\n";
    const int result = Read(WriteTemp(text));
    // Restored before the first ASSERT, which leaves the function on failure and would carry the
    // comma locale into later tests.
    std::setlocale(LC_ALL, saved.c_str());
    ASSERT_EQ(result, 1);
    const auto* line = dynamic_cast<const CTavLine*>(FirstOfType(ENTITY_LINE));
    ASSERT_NE(line, nullptr);
    double x1, y1, z1, x2, y2, z2;
    line->GetLineData(x1, y1, z1, x2, y2, z2);
    // A conversion that follows the locale would stop at the point and give 1 for "1.5".
    EXPECT_DOUBLE_EQ(x1, 1.5);
    EXPECT_DOUBLE_EQ(y1, -2.25);
    EXPECT_DOUBLE_EQ(x2, 10.0);
    EXPECT_DOUBLE_EQ(y2, 0.5);
}

// A value that is no number makes no coordinate: its entity is dropped and
// reported, the entity after it is read.
TEST_F(DxfImport, MalformedNumberDropsItsEntity)
{
    // One leading plus sign is accepted, a second sign is not: "+-1" spoils the first line and
    // "+2" is read as 2.
    const std::string text =
        "  0\nSECTION\n  2\nENTITIES\n"
        "  0\nLINE\n  8\n0\n 10\n+-1\n 20\n0\n 11\n1\n 21\n1\n"
        "  0\nLINE\n  8\n0\n 10\n+2\n 20\n0\n 11\n1\n 21\n1\n"
        "  0\nENDSEC\n  0\nEOF\n";
    ASSERT_EQ(Read(WriteTemp(text)), 1);
    const CExchangeSummary& s = reader.GetSummary();
    EXPECT_EQ(s.lines, 1);
    EXPECT_EQ(s.skipped, 1);
    ASSERT_EQ(s.reasons.size(), 1u);
    EXPECT_EQ(s.reasons[0], "Some line data is missing.");
    const auto* line = dynamic_cast<const CTavLine*>(FirstOfType(ENTITY_LINE));
    ASSERT_NE(line, nullptr);
    double x1, y1, z1, x2, y2, z2;
    line->GetLineData(x1, y1, z1, x2, y2, z2);
    // Shows that the line which survived is the second one.
    EXPECT_EQ(x1, 2.0);
}

TEST_F(DxfImport, CutOffOrDamagedAnywhereNeverBreaksTheReader)
{
    const std::string whole = tavotest::ReadText(DxfFixture("entities.dxf"));
    std::vector<std::string> variants;
    // Cuts the file after each of its lines in turn, so that it ends once at every possible point
    // between a group code and its value or between two groups.
    for (std::size_t end = whole.find('\n'); end != std::string::npos; end = whole.find('\n', end + 1))
        variants.push_back(whole.substr(0, end + 1));
    // A fixed seed makes every run damage the same bytes, so a failure can be repeated. The
    // multiplication is meant to wrap, which is well defined for unsigned numbers.
    unsigned seed = 12345;
    for (int k = 0; k < 200; ++k) {
        std::string damaged = whole;
        for (int n = 0; n < 8; ++n) {
            seed = seed * 1103515245u + 12345u;
            // The position comes from the bits above the lowest eight, since the low bits of such
            // a generator repeat quickly, and the new byte comes from the top. The remainder needs
            // a fixture that is not empty.
            damaged[(seed >> 8) % damaged.size()] = static_cast<char>(seed >> 24);
        }
        variants.push_back(damaged);
    }
    for (const std::string& text : variants) {
        CEntityList drawing;
        drawing.ResetLayers();
        CDxfReader r;
        r.SetQuestionHandler(exchangetest::AskAsDxfCommand);
        r.SetDrawing(&drawing);
        r.SetOptions(1, 0, 0);
        const int result = r.ReadFile(WriteTemp(text), &dc, 0);
        // A damaged file may be read in part or refused, but no other result is allowed.
        ASSERT_TRUE(result == 1 || result == -1);
        const CExchangeSummary& s = r.GetSummary();
        // Each entity in the drawing must be counted exactly once, also when the read was refused.
        // Contours are missing from the sum because the second option is 0 and none are made.
        ASSERT_EQ(drawing.GetCount(), s.lines + s.arcs + s.circles + s.points + s.centrePoints +
                                           s.texts);
    }
}

}  // namespace dxf_import_test
