/*
 * Runs the IGES reader over fixture files, patched copies of them and files built record by
 * record, and checks the entities, summary counts, skip reasons and messages that come out. Each
 * run gives the reader a drawing and a question handler before it reads; the handler goes through
 * the message service, where the recording double sees the question and gives a queued answer.
 * Entities are found again by the sequence number of their directory entry, which is odd because
 * an entry takes two lines. Most of the damage tests start from drawing.igs, so a change to that
 * fixture moves many of the numbers below.
 */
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

#include <algorithm>
#include <clocale>
#include <cstdio>

namespace iges_import_test {

using exchangetest::CountLive;
using exchangetest::IgesFixture;

// The reader is given a pointer to the list and is declared after it, so it is destroyed first.
// Tests that read several files make their own list and reader for each, which keeps counts and
// layers from adding up.
class IgesImport : public ::testing::Test {
protected:
    void SetUp() override
    {
        exchangetest::EnsurePointPatternClass();
        list.ResetLayers();
        reader.SetDrawing(&list);
        reader.SetQuestionHandler(exchangetest::AskAsIgesCommand);
    }

    // The line created for a directory entry.
    const CTavLine* LineOf(int sequence)
    {
        // The cast gives null when the entity found is not a line, so a test that is not sure of
        // the entry has to check before it uses the result.
        return dynamic_cast<const CTavLine*>(list.FindById(reader.FindEntityId(sequence)));
    }

    // Compares the type exactly, where CountLive tests it as a mask. The pointers still belong to
    // the list and come in its order, which lets a test name arcs by index.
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
    // The exponent may be marked D, d or E, with or without a sign. Text without a number, an
    // overflow such as 1D999 and the word inf all give 0.0, so a caller cannot tell them from a
    // real zero by the value.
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
    // The name is copied because a later setlocale call may overwrite the string that the first
    // one returned.
    const std::string saved = old ? old : "C";
    // German writes a decimal comma, so a parser that followed the locale would stop at the point
    // in 1.5D-2. Where the locale is not installed setlocale returns null and changes nothing, and
    // the check is left out.
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr) {
        // EXPECT and not ASSERT: a failure here must still reach the line that restores the locale
        // for the tests that follow.
        EXPECT_DOUBLE_EQ(CIgesReader::ParseReal("1.5D-2"), 0.015);
        std::setlocale(LC_ALL, saved.c_str());
    }
}

TEST(IgesNumbers, FieldsOfTheEightyColumnLayout)
{
    // Nine fields of eight columns fill columns 1 to 72; the section letter D is in column 73 and
    // the sequence number 13 in the last seven.
    const std::string full =
        "     110       2       0       1       5       0       1       000000000D     13";
    ASSERT_EQ(full.size(), 80u);
    EXPECT_EQ(CIgesReader::GetField(full, 1), 110);
    EXPECT_EQ(CIgesReader::GetField(full, 33), 5);
    EXPECT_EQ(CIgesReader::GetField(full, 49), 1);
    EXPECT_EQ(CIgesReader::GetField(full, 74), 13);    // columns 74 to 81 of an 80-column line
    // Without its last column the sequence number 13 reads as 1; with nothing after the letter, as
    // below, the field reads as 0.
    EXPECT_EQ(CIgesReader::GetField(full.substr(0, 79), 74), 1);
    EXPECT_EQ(CIgesReader::GetField(full.substr(0, 73), 74), 0);
    EXPECT_EQ(CIgesReader::GetField("", 74), 0);
    // Column 0 reads from the start of the text, as column 1 does.
    EXPECT_EQ(CIgesReader::GetField("123", 0), 123);
    // Parameter data use columns 1 to 64 only, because the columns after them hold the pointer
    // back to the directory entry. Shorter text comes back whole.
    EXPECT_EQ(CIgesReader::GetParameterText(std::string(70, 'x')).size(), 64u);
    EXPECT_EQ(CIgesReader::GetParameterText("110,1.;"), "110,1.;");
}

// The same drawing with both kinds of line end has to give the same counts.
TEST_F(IgesImport, DrawingGivesTheCountsItHolds)
{
    for (const char* file : {"drawing.igs", "drawing_crlf.igs"}) {
        SCOPED_TRACE(file);
        CEntityList drawing;
        drawing.ResetLayers();
        CIgesReader r;
        r.SetQuestionHandler(exchangetest::AskAsIgesCommand);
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
        // Three arcs and one circle were read and one arc went into the contour, so 3 + 1 - 1 = 3
        // are live. The other three members were lines, which leaves 7 - 3 = 4 of those.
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
    // The rotation is calculated, so rounding is allowed for here, while coordinates taken
    // straight from the file are compared as doubles.
    EXPECT_NEAR(x1, 10.0, 1e-12);
    EXPECT_NEAR(y1, 0.0, 1e-12);
    EXPECT_NEAR(x2, 10.0, 1e-12);
    EXPECT_NEAR(y2, 1.0, 1e-12);
    // Arcs: the quarter arc, the full circle of radius 5 through (3, 4), the
    // mirrored arc turned round (270 to 0 degrees).
    std::vector<arctype_record> arcs;
    // The indices below follow the order in which the list holds the arcs.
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
    // An end angle of 0 and one of 360 mean the same place, and the remainder turns both into 0.
    EXPECT_NEAR(std::fmod(arcs[2].end_angle, 360.0), 0.0, 1e-9);
    // Level 5 is the layer "5", made once for the point and the line.
    const int five = list.GetLayerIdByName("5");
    // -1 means that there is no layer of that name, and comparing layer ids would then prove
    // nothing.
    ASSERT_NE(five, -1);
    EXPECT_EQ(exchangetest::CountLayersNamed(list, "5"), 1);
    EXPECT_EQ(LineOf(13)->GetLayerId(), five);
    EXPECT_EQ(Live(ENTITY_POINT).at(0)->GetLayerId(), five);
    // The composite curve's four members are marked deleted; the contour holds them.
    const auto* contour = static_cast<const CContour*>(Live(ENTITY_CONTOUR).at(0));
    EXPECT_EQ(contour->GetMemberCount(), 4);
    // The contour works with its own member list, but the read entities stay in the drawing with
    // their deleted mark, so they can still be found by their entry.
    for (int member : {19, 21, 23, 25})
        EXPECT_EQ(list.FindById(reader.FindEntityId(member))->IsDeleted(), 1);
    EXPECT_EQ(LineOf(3)->IsDeleted(), 0);  // named by the composite that was passed over
}

// A composite curve's own matrix places its members: here a mirror about
// x = 50, so the square with its half circle on the right comes out on the
// other side, the half circle on its left and still running counter-clockwise.
TEST_F(IgesImport, CompositeCurveIsPlacedByItsOwnMatrix)
{
    // The second option has composite curves converted to contours; with 0 there they are only
    // counted as ignored.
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
            // The mirror maps x to 100 - x, so the centre at 10 comes to 90 and the square from 0
            // to 10 comes to 90 to 100.
            EXPECT_NEAR(a.cx, 90.0, 1e-9);
            EXPECT_NEAR(a.cy, 5.0, 1e-9);
            EXPECT_NEAR(a.radius, 5.0, 1e-9);
            // A mirrored angle a becomes 180 - a: the half circle from -90 to 90 gets the ends 270
            // and 90. Mirroring also reverses the direction, so the ends are swapped to keep it
            // counter-clockwise, from 90 to 270.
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
    // The loop accepts any mix of lines and arcs, so this count is what proves that the half
    // circle is there and that the other three members are lines.
    EXPECT_EQ(arcs, 1);
}

TEST_F(IgesImport, WithoutTheConvertOptionCompositesAreNotRead)
{
    reader.SetOptions(0, 0);
    ASSERT_EQ(reader.ReadFile(IgesFixture("drawing.igs"), 0), 1);
    EXPECT_EQ(reader.GetSummary().contours, 0);
    // The B-spline and the two composite curves: 1 + 2 = 3. No line is taken into a contour, so
    // all seven stay live.
    EXPECT_EQ(reader.GetSummary().ignored, 3);
    EXPECT_EQ(CountLive(list, ENTITY_LINE), 7);
}

TEST_F(IgesImport, UnitsDecideTheQuestion)
{
    // Document units are 0 for millimetres and 1 for inches. A question of 0 means that file and
    // document agree and nothing is asked; 50157 belongs to a millimetre file in an inch document,
    // 50156 to the reverse.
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
        r.SetQuestionHandler(exchangetest::AskAsIgesCommand);
        r.SetDrawing(&drawing);
        messages->clear();
        // An answer is queued only where a question is due; IDYES and IDNO are both different from
        // 0.
        if (c.answer)
            messages->QueueAnswer(c.answer);
        // Answering no is not a failure: the result is still 1, only no lines are made. The file
        // without a directory also gives 1 and no lines, here after a yes.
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
    // The good line, and the line whose line count runs past the section
    // while its data end at their delimiter.
    EXPECT_EQ(s.lines, 2);
    // Nothing may be left in the counts from an entry that failed halfway.
    EXPECT_EQ(s.arcs + s.circles + s.points + s.contours, 0);
    // No parameters, too few fields, not finite, member count, missing
    // matrix, looping matrix, no radius, half entry.
    EXPECT_EQ(s.skipped, 8);
    EXPECT_EQ(CountLive(list, ENTITY_LINE), 2);
    // Searching backwards from position 0 can only match at the start, so this checks that each
    // reason names its entry first.
    for (const std::string& reason : s.reasons)
        EXPECT_EQ(reason.rfind("Entry ", 0), 0u) << reason;
}

// ---- the file's layout -------------------------------------------------------------

// One 80-column record: the text in columns 1 to 72, the section letter in
// 73 and the sequence number in 74 to 80.
std::string Record(const std::string& text, char letter, int sequence)
{
    std::string line = text;
    // Short text is filled with blanks and anything past column 72 is cut off, so the letter
    // always lands in column 73.
    line.resize(72, ' ');
    // One letter, seven digits and the closing zero byte make nine.
    char tail[9];
    std::snprintf(tail, sizeof tail, "%c%7d", letter, sequence);
    return line + tail;
}

// A directory entry of type 110 whose parameter data begin at the pointer
// and take the count of lines.
std::string LineEntry(int pointer, int count, int sequence)
{
    char first[80], second[80];
    // Nine fields of eight columns give 72 characters. The second field is the parameter pointer;
    // the matrix pointer is 0, so the line is not moved.
    std::snprintf(first, sizeof first, "%8d%8d%8d%8d%8d%8d%8d%8d%8s", 110, pointer, 0, 1, 0, 0, 0, 0,
                  "00000000");
    // The fourth field is the count of parameter lines. Record fills the rest of the line with
    // blanks.
    std::snprintf(second, sizeof second, "%8d%8d%8d%8d%8d", 110, 0, 0, count, 0);
    return Record(first, 'D', sequence) + "\n" + Record(second, 'D', sequence + 1) + "\n";
}

std::string StartAndGlobal()
{
    // The first global record holds exactly 72 characters, so the comma that ends the unit name
    // starts the second one. Strings are written as a length, H and the characters, as in 2HMM;
    // changing one means changing its length, and longer text here would be cut by Record.
    return Record("TAVO test file", 'S', 1) + "\n" +
           Record("1H,,1H;,4HTEST,8Htest.igs,4HTAVO,4HTAVO,32,38,6,308,15,4HTEST,1.0,2,2HMM", 'G', 1) +
           "\n" + Record(",1,0.01,15H20260101.120000,0.001,1000.0;", 'G', 2) + "\n";
}

TEST_F(IgesImport, RecordsWithoutLineEndsAreCutIntoTheirColumns)
{
    std::string whole = tavotest::ReadText(IgesFixture("drawing.igs"));
    // What remains is one long line, which the reader can divide only by counting 80 columns a
    // record.
    whole.erase(std::remove(whole.begin(), whole.end(), '\n'), whole.end());
    tavotest::TempDir dir;
    tavotest::WriteText(dir / "one_line.igs", whole);
    for (const int units : {0, 1}) {
        SCOPED_TRACE(units);
        CEntityList drawing;
        drawing.ResetLayers();
        CIgesReader r;
        r.SetQuestionHandler(exchangetest::AskAsIgesCommand);
        r.SetDrawing(&drawing);
        messages->clear();
        // Queued for both runs, although only the one into inches is expected to ask.
        messages->QueueAnswer(platform::IDYES);
        ASSERT_EQ(r.ReadFile((dir / "one_line.igs").string(), units), 1);
        // The unit question follows the global section: none for millimetres
        // into millimetres, the usual one into inches.
        if (units == 0) {
            EXPECT_TRUE(messages->shown().empty());
        } else {
            ASSERT_EQ(messages->shown().size(), 1u);
            EXPECT_EQ(messages->shown()[0].text, platform::LoadString(50157));
        }
        EXPECT_EQ(r.GetEntryCount(), 17);
        EXPECT_EQ(r.GetSummary().lines, 7);
        EXPECT_EQ(r.GetSummary().contours, 1);
    }
}

TEST_F(IgesImport, SectionLettersOutOfOrderAreNoIgesFile)
{
    const std::string whole = tavotest::ReadText(IgesFixture("drawing.igs"));
    std::vector<std::string> lines;
    // Each piece keeps its line feed, so that join gives the text back unchanged. The loop relies
    // on the last line ending in one too.
    for (std::size_t at = 0; at < whole.size();) {
        const std::size_t end = whole.find('\n', at);
        lines.push_back(whole.substr(at, end - at + 1));
        at = end + 1;
    }
    std::vector<std::string> global_after_directory = lines;
    // Puts the last global line behind the first line of the directory.
    std::swap(global_after_directory[3], global_after_directory[4]);
    std::vector<std::string> foreign_letter = lines;
    // Index 72 is column 73, the place of the section letter.
    foreign_letter[40][72] = 'X';
    std::vector<std::string> junk_line = lines;
    // Ninety columns long, so this line too has an X where the section letter belongs.
    junk_line.insert(junk_line.begin() + 1, std::string(90, 'X') + "\n");
    // A DXF file whose long text values carry section letters in column 73.
    const std::string dxf = "  0\nSECTION\n  2\nENTITIES\n  0\nTEXT\n  1\n" + Record("A", 'S', 1) +
                            "\n  1\n" + Record("B", 'G', 1) + "\n  0\nENDSEC\n  0\nEOF\n";
    auto join = [](const std::vector<std::string>& v) {
        std::string text;
        for (const std::string& line : v)
            text += line;
        return text;
    };
    tavotest::TempDir dir;
    for (const std::string& text : {join(global_after_directory), join(foreign_letter), join(junk_line), dxf}) {
        tavotest::WriteText(dir / "case.igs", text);
        EXPECT_EQ(reader.ReadFile((dir / "case.igs").string(), 0), -1);
        // A refused file must leave the drawing empty, which also lets all the cases share one
        // reader and one list.
        EXPECT_EQ(list.GetCount(), 0);
    }
    EXPECT_EQ(reader.ReadFile(exchangetest::DxfFixture("ezdxf_r2000.dxf"), 0), -1);
    EXPECT_TRUE(messages->shown().empty());  // no units question for a file that is no IGES file
    EXPECT_EQ(list.GetCount(), 0);
}

TEST_F(IgesImport, ParameterDataRunToTheirDelimiterWithinTheSection)
{
    std::string whole = tavotest::ReadText(IgesFixture("drawing.igs"));
    // Changes the first place where the text occurs. Both texts must have the same length, or the
    // columns after them would shift and the test would fail for another reason. The assertion
    // leaves only the lambda, not the test.
    auto patch = [&whole](const std::string& from, const std::string& to) {
        const std::size_t at = whole.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        whole.replace(at, from.size(), to);
    };
    // The two-line entry at 29 claims 99 lines; the last composite claims
    // 5 lines and has lost its delimiter; the first composite points past
    // the section.
    patch("     110       0       0       2       0                               0D     30",
          "     110       0       0      99       0                               0D     30");
    patch("     102       0       0       1       0                               0D     34",
          "     102       0       0       5       0                               0D     34");
    // The delimiter has to go as well: with it the data would end there whatever the count claims,
    // as entry 29 shows with its 99 lines.
    patch("102,2,3,31;   ", "102,2,3,31    ");
    patch("     102      14       0       1", "     102      40       0       1");
    tavotest::TempDir dir;
    tavotest::WriteText(dir / "counts.igs", whole);
    reader.SetOptions(1, 1);
    ASSERT_EQ(reader.ReadFile((dir / "counts.igs").string(), 0), 1);
    // The data end at the delimiter on their second line, so the false count does no harm and the
    // line reads as before.
    const CTavLine* spanning = LineOf(29);
    ASSERT_NE(spanning, nullptr);
    double x1, y1, z1, x2, y2, z2;
    spanning->GetLineData(x1, y1, z1, x2, y2, z2);
    EXPECT_EQ(x2, 300.0);
    EXPECT_EQ(y2, 400.0);
    const CExchangeSummary& s = reader.GetSummary();
    // The lines are all still read, but both composite curves fail, so there is no contour.
    EXPECT_EQ(s.lines, 7);
    EXPECT_EQ(s.contours, 0);
    const std::vector<std::string> expected = {
        "Entry 27: Its parameter data lie outside the parameter section.",
        "Entry 33: Its parameter lines are missing.",
    };
    // Comparing the whole list also proves that nothing else was skipped and that the reasons come
    // in the order of the entries.
    EXPECT_EQ(s.reasons, expected);
}

// Thousands of entries that all name the same parameter lines share them:
// the file reads as fast as its size allows, and entries pointing outside
// the section are refused.
TEST_F(IgesImport, EntriesSharingTheirParameterLinesKeepThemOnce)
{
    // If every entry kept its own copy, 10000 times 3000 would make 30 million stored lines.
    constexpr int kEntries = 10000;
    constexpr int kLines = 3000;
    std::string text = StartAndGlobal();
    // Entries take two lines each, so entry e has sequence number 2 * e + 1: the first is 1 and
    // the last 19999.
    for (int e = 0; e < kEntries; ++e)
        text += LineEntry(1, kLines, 2 * e + 1);
    // Parameter lines count from 1, so pointer 0 lies just before the section and 3001 just behind
    // it. These two entries get the numbers 20001 and 20003.
    text += LineEntry(0, 1, 2 * kEntries + 1);
    text += LineEntry(kLines + 1, 1, 2 * kEntries + 3);
    text += Record("110,0.,0.,0.,1.,1.,0.;", 'P', 1) + "\n";
    // Only the first line holds data; the blank ones are there to make the claimed count of 3000
    // true.
    for (int i = 2; i <= kLines; ++i)
        text += Record("", 'P', i) + "\n";
    // The closing record gives the size of each section; 20004 is the second line of the last
    // entry.
    text += Record("S      1G      2D  20004P   3000", 'T', 1) + "\n";
    tavotest::TempDir dir;
    tavotest::WriteText(dir / "shared.igs", text);
    ASSERT_EQ(reader.ReadFile((dir / "shared.igs").string(), 0), 1);
    const CExchangeSummary& s = reader.GetSummary();
    EXPECT_EQ(s.lines, kEntries);
    EXPECT_EQ(s.skipped, 2);
    ASSERT_EQ(s.reasons.size(), 2u);
    EXPECT_EQ(s.reasons[0], "Entry 20001: Its parameter data lie outside the parameter section.");
    EXPECT_EQ(s.reasons[1], "Entry 20003: Its parameter data lie outside the parameter section.");
}

TEST_F(IgesImport, CutOffOrDamagedAnywhereNeverBreaksTheReader)
{
    const std::string whole = tavotest::ReadText(IgesFixture("drawing.igs"));
    std::vector<std::string> variants;
    // Cuts the file after each of its lines in turn; the last of these variants is the whole file.
    for (std::size_t end = whole.find('\n'); end != std::string::npos; end = whole.find('\n', end + 1))
        variants.push_back(whole.substr(0, end + 1));
    unsigned seed = 777;
    for (int k = 0; k < 200; ++k) {
        std::string damaged = whole;
        for (int n = 0; n < 6; ++n) {
            // Simple generator with a fixed start, so that a failing variant comes again on the
            // next run. Unsigned overflow wraps and is wanted here.
            seed = seed * 1103515245u + 12345u;
            // The literal has 19 characters and its closing zero byte, so the remainder of 20 can
            // also put a zero byte into the file. Line feeds can be added or overwritten, which
            // shifts the columns of whole records.
            damaged[(seed >> 8) % damaged.size()] = "0123456789,;DP.-+ \n"[(seed >> 24) % 20];
        }
        variants.push_back(damaged);
    }
    tavotest::TempDir dir;
    for (const std::string& text : variants) {
        CEntityList drawing;
        drawing.ResetLayers();
        CIgesReader r;
        r.SetQuestionHandler(exchangetest::AskAsIgesCommand);
        r.SetDrawing(&drawing);
        r.SetOptions(1, 1);
        tavotest::WriteText(dir / "case.igs", text);
        const int result = r.ReadFile((dir / "case.igs").string(), 0);
        // Either result will do, since some damage leaves a readable file; 0 would mean that the
        // file was not found, and it is there.
        ASSERT_TRUE(result == 1 || result == -1);
    }
}

TEST_F(IgesImport, ResultsOfFilesThatCannotBeRead)
{
    tavotest::TempDir dir;
    EXPECT_EQ(reader.ReadFile((dir / "none.igs").string(), 0), 0);
    tavotest::WriteText(dir / "text.igs", "just some text\nof a few lines\n");
    EXPECT_EQ(reader.ReadFile((dir / "text.igs").string(), 0), -1);
    // The fixture itself is good, but 2 is not among the document units the reader accepts.
    EXPECT_EQ(reader.ReadFile(IgesFixture("drawing.igs"), 2), -1);
    EXPECT_TRUE(messages->shown().empty());
    EXPECT_EQ(list.GetCount(), 0);
    ReportIgesImportResult(0);
    ReportIgesImportResult(-1);
    ReportIgesImportResult(1);
    // Three results were reported but only two messages appear, because success is passed over in
    // silence.
    ASSERT_EQ(messages->shown().size(), 2u);
    EXPECT_EQ(messages->shown()[0].text, "File was not found");
    EXPECT_EQ(messages->shown()[1].text, "Unable to read IGES file.\nFile may not be in IGES format");

    // Larger than any drawing: refused by its size, which is shown, before
    // anything is read.
    messages->clear();
    const auto huge = dir / "huge.igs";
    tavotest::WriteText(huge, "start");
    // 3 * 1024 * 1024 * 1024 is 3221225472, the number looked for in the message below.
    std::filesystem::resize_file(huge, 3ull * 1024 * 1024 * 1024);
    EXPECT_EQ(reader.ReadFile(huge.string(), 0), -1);
    // This message comes from ReadFile itself, whereas the failures above stayed silent until
    // their result was reported.
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_NE(messages->shown()[0].text.find("3221225472"), std::string::npos) << messages->shown()[0].text;
    EXPECT_EQ(list.GetCount(), 0);
}

}  // namespace iges_import_test
