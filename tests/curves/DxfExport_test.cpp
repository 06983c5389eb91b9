/*
 * Checks the DXF text made from a drawing and the file written from it. FormatDxfFile builds the
 * text in memory and ExportDxfFile puts it on disk, so the tests compare the text with a golden
 * file and the file with the text, then read exported files back through CDxfReader. MakeDrawing
 * supplies the common drawing, whose entities cover both what must be written and what must be
 * left out. The expected strings spell out the CR LF line ends and the padded group codes, because
 * the comparison is byte for byte.
 */
#include "curves/exchange/CDxfReader.h"
#include "curves/exchange/DxfExport.h"
#include "geometry/entities/CTavArc.h"
#include "geometry/entities/CTavLine.h"
#include "geometry/entities/CTavPoint.h"
#include "geometry/entities/CTavText.h"
#include "platform/base/MessageService.h"

#include "DxfTestSupport.h"

#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>

namespace dxf_export_test {

rxyzcoord_record P(double x, double y) { return rxyzcoord_record{x, y, 0.0}; }

arctype_record Arc(double cx, double cy, double r, double a, double b)
{
    arctype_record arc;
    arc.cx = cx;
    arc.cy = cy;
    arc.radius = r;
    arc.unit = GL_ARC_UNIT_DEGREES;
    arc.start_angle = a;
    arc.end_angle = b;
    return arc;
}

// The drawing of the golden file, with the entities that must not be written.
void MakeDrawing(CEntityList& list)
{
    list.ResetLayers();
    const int rough = list.AddLayer("Rough cut", 0, 1, 0xFFFFFF, 0, 1, 0xFF0000);
    // A line break inside a name would split the value over two lines and shift the pairs of code
    // and value after it. It is written as an underscore, like the space in the name above, giving
    // A_B and Rough_cut.
    const int broken = list.AddLayer("A\nB", 0, 1, 0xFFFFFF, 0, 1, 0xFF0000);
    list.AddLineOnLayer(P(0, 0), P(10, 5), 0, 0, rough);
    list.AddArcOnLayer(Arc(1, 2, 3, 0, 90), 0, 0, CEntityList::LAYER_PART);
    // A full turn from 0 to 360 degrees; the read-back test counts it as a circle and not as an
    // arc.
    list.AddArcOnLayer(Arc(-1.5, 2.25, 0.5, 0, 360), 0, 0, rough);
    list.AddPointOnLayer(P(7.125, -3), broken);
    list.AddTextWithStyle("Hi there", P(1, 1), P(5, 2), 0, 0, CEntityList::LAYER_CONSTRUCTION,
                          nullptr);
    list.AddLineOnLayer(P(1, 1), P(2, 2), 0, 0, rough)->SetDeleted(1);  // kept for undo only
    list.AddLineOnLayer(P(3, 3), P(4, 4), 0, 0, rough)->SetLayerId(0);  // on no layer
    list.AddLineOnLayer(P(5, 5), P(6, 6), 0, 0, rough)->SetLayerId(77);  // on a layer that is gone
}

TEST(DxfExport, MatchesTheGoldenFileByteForByte)
{
    CEntityList list;
    MakeDrawing(list);
    const std::string golden = tavotest::ReadText(exchangetest::DxfFixture("export_golden.dxf"));
    // The golden file is written by hand; a few of its fixed parts checked here.
    ASSERT_EQ(golden.find("  0\r\nSECTION\r\n  2\r\nHEADER\r\n  9\r\n$ACADVER\r\n  1\r\nAC1009\r\n"), 0u);
    ASSERT_NE(golden.find("$LUNITS\r\n 70\r\n     1\r\n  0\r\nENDSEC\r\n"), std::string::npos);
    ASSERT_NE(golden.find("LINE\r\n  8\r\nRough_cut\r\n"), std::string::npos);
    ASSERT_NE(golden.find("POINT\r\n  8\r\nA_B\r\n"), std::string::npos);
    // The searched tail is 8 + 5 + 5 = 18 characters long, so a distance of 18 from the end means
    // that nothing follows EOF.
    ASSERT_EQ(golden.size() - golden.rfind("ENDSEC\r\n  0\r\nEOF\r\n"), 18u);
    EXPECT_EQ(FormatDxfFile(list, 0), golden);
}

TEST(DxfExport, EmptyDrawingInBothUnits)
{
    CEntityList list;
    list.ResetLayers();
    const std::string frame = "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n  0\r\nENDSEC\r\n  0\r\nEOF\r\n";
    const std::string head =
        "  0\r\nSECTION\r\n  2\r\nHEADER\r\n  9\r\n$ACADVER\r\n  1\r\nAC1009\r\n"
        "  9\r\n$DWGCODEPAGE\r\n  3\r\nANSI_1252\r\n  9\r\n$LUNITS\r\n 70\r\n";
    // The unit argument 0 writes 1 into the header, and the other values tried, 1 and 7, both
    // write 2.
    EXPECT_EQ(FormatDxfFile(list, 0), head + "     1\r\n  0\r\nENDSEC\r\n" + frame);
    EXPECT_EQ(FormatDxfFile(list, 1), head + "     2\r\n  0\r\nENDSEC\r\n" + frame);
    EXPECT_EQ(FormatDxfFile(list, 7), head + "     2\r\n  0\r\nENDSEC\r\n" + frame);
}

TEST(DxfExport, NumbersStayLocaleFree)
{
    const char* old = std::setlocale(LC_ALL, nullptr);
    // Copied, because a later setlocale call may overwrite the string that the pointer refers to.
    const std::string saved = old ? old : "C";
    // This locale has a decimal comma, so a number formatted through it would come out as 7,125
    // and not 7.125.
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr)
        GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    CEntityList list;
    MakeDrawing(list);
    const std::string text = FormatDxfFile(list, 0);
    // The locale holds for the whole process, so it is put back before the check and before other
    // tests run.
    std::setlocale(LC_ALL, saved.c_str());
    EXPECT_EQ(text, tavotest::ReadText(exchangetest::DxfFixture("export_golden.dxf")));
}

TEST(DxfExport, FileIsReplacedWholeOrLeftAlone)
{
    platform::ScopedRecordingMessages messages;
    tavotest::TempDir dir;
    CEntityList list;
    MakeDrawing(list);
    const auto path = dir / "out.dxf";
    tavotest::WriteText(path, "old contents");
    ASSERT_EQ(ExportDxfFile(list, path.string(), 0), 1);
    EXPECT_EQ(tavotest::ReadText(path), FormatDxfFile(list, 0));
    // One entry in the folder means that the export left no helper file beside its result.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                            std::filesystem::directory_iterator()),
              1);
    EXPECT_TRUE(messages->shown().empty());
    // The parent folder does not exist, so the export must return 0 and show exactly one message.
    EXPECT_EQ(ExportDxfFile(list, (dir / "missing" / "out.dxf").string(), 0), 0);
    EXPECT_EQ(messages->shown().size(), 1u);
}

TEST(DxfExport, ExportedFileReadsBackWithItsEntities)
{
    platform::ScopedRecordingMessages messages;
    exchangetest::EnsurePointPatternClass();
    tavotest::TempDir dir;
    CEntityList list;
    MakeDrawing(list);
    // Names and texts that spell keywords of the format are only values.
    const int arcLayer = list.AddLayer("ARC", 0, 1, 0xFFFFFF, 0, 1, 0xFF0000);
    list.AddLineOnLayer(P(0, 9), P(9, 9), 0, 0, arcLayer);
    list.AddTextWithStyle("ENDSEC", P(0, 0), P(1, 1), 0, 0, arcLayer, nullptr);
    list.AddTextWithStyle("two\nlines", P(0, 0), P(1, 1), 0, 0, arcLayer, nullptr);
    const auto path = dir / "round.dxf";
    ASSERT_EQ(ExportDxfFile(list, path.string(), 1), 1);

    CEntityList back;
    back.ResetLayers();
    CDxfReader reader;
    reader.SetDrawing(&back);
    reader.SetQuestionHandler(exchangetest::AskAsDxfCommand);
    reader.SetOptions(0, 0, 0);
    ASSERT_EQ(reader.ReadFile(path.string(), nullptr, 1), 1);
    // An R12 file always asks for its units.
    ASSERT_EQ(messages->shown().size(), 1u);
    const CExchangeSummary& s = reader.GetSummary();
    // The two lines are the one from MakeDrawing on the rough layer and the one added on layer
    // ARC. The deleted line and the two without a valid layer were not exported, so they are not
    // counted as skipped or ignored either.
    EXPECT_EQ(s.lines, 2);
    EXPECT_EQ(s.arcs, 1);
    EXPECT_EQ(s.circles, 1);
    EXPECT_EQ(s.points, 1);
    // "Hi there", "ENDSEC" and the text with a line break, which must come back as one entity.
    EXPECT_EQ(s.texts, 3);
    EXPECT_EQ(s.skipped, 0);
    EXPECT_EQ(s.ignored, 0);
    EXPECT_NE(back.GetLayerIdByName("Rough_cut"), -1);
    EXPECT_NE(back.GetLayerIdByName("A_B"), -1);
}

TEST(DxfExport, TextsAndLayerNamesAreWrittenInTheDeclaredCodePage)
{
    platform::ScopedRecordingMessages messages;
    tavotest::TempDir dir;
    CEntityList list;
    list.ResetLayers();
    // The literal is split because a hex escape takes in all hex digits that follow, and the "e"
    // of the next letters is one. The same holds for the digits in the text below.
    const int outer = list.AddLayer("Au\xC3\x9F" "enkontur", 0, 1, 0xFFFFFF, 0, 1, 0xFF0000);
    // A diameter, a tolerance and an angle; an omega that Windows-1252 has not.
    list.AddTextWithStyle("\xC3\x98" "20 \xC2\xB1" "0,1 90\xC2\xB0 \xCE\xA9", P(0, 0), P(1, 1), 0, 0,
                          outer, nullptr);
    const auto path = dir / "ansi.dxf";
    ASSERT_EQ(ExportDxfFile(list, path.string(), 0), 1);
    const std::string bytes = tavotest::ReadText(path);
    EXPECT_NE(bytes.find("  9\r\n$DWGCODEPAGE\r\n  3\r\nANSI_1252\r\n"), std::string::npos);
    // The two UTF-8 bytes C3 9F become the single Windows-1252 byte DF.
    EXPECT_NE(bytes.find("\r\n  8\r\nAu\xDF" "enkontur\r\n"), std::string::npos);
    // Characters the code page has become one byte each, such as D8 for the diameter sign. The
    // omega has none and is written as the escape \U+03A9.
    EXPECT_NE(bytes.find("\r\n 1\r\n\xD8" "20 \xB1" "0,1 90\xB0 \\U+03A9\r\n"), std::string::npos);
    // C3 is the lead byte of two characters in this drawing, and none of its characters has that
    // code in Windows-1252, so finding it would mean unconverted text.
    EXPECT_EQ(bytes.find("\xC3"), std::string::npos);  // no UTF-8 left

    CEntityList back;
    back.ResetLayers();
    CDxfReader reader;
    reader.SetDrawing(&back);
    reader.SetOptions(0, 0, 0);
    ASSERT_EQ(reader.ReadFile(path.string(), nullptr, 0), 1);
    EXPECT_EQ(reader.GetCodePage(), 1252);
    const int layer = back.GetLayerIdByName("Au\xC3\x9F" "enkontur");
    ASSERT_NE(layer, -1);
    int texts = 0;
    for (const auto& e : back.Entities()) {
        if (const auto* text = dynamic_cast<const CTavText*>(e.get())) {
            ++texts;
            // The reader turns both the single bytes and the escape back into UTF-8, so the text
            // equals the one put in.
            EXPECT_EQ(text->GetText(), "\xC3\x98" "20 \xC2\xB1" "0,1 90\xC2\xB0 \xCE\xA9");
            EXPECT_EQ(text->GetLayerId(), layer);
        }
    }
    EXPECT_EQ(texts, 1);
}

}  // namespace dxf_export_test
