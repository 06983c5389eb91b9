#include "common/TestSupport.h"
#include "documents/CTimeStudyDatabase.h"
#include "documents/ShopDocuments.h"
#include "platform/base/MessageService.h"
#include "platform/base/SharedLibrary.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>

namespace detail_report_test {

std::string PdfText(const std::filesystem::path& pdf)
{
    const std::string command = "pdftotext -layout '" + pdf.string() + "' -";
    std::string text;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buffer[4096];
        for (size_t n; (n = fread(buffer, 1, sizeof buffer, p)) > 0;)
            text.append(buffer, n);
        pclose(p);
    }
    return text;
}

TimeStudyItem Op(const std::string& name, double cut, int tool)
{
    TimeStudyItem item;
    item.name = name;
    item.cuttingTime = cut;
    item.rapidTime = 0.5;
    item.hasTool = true;
    item.toolNumber = tool;
    item.toolIdentification = "Insert " + std::to_string(tool);
    // 1250 revolutions a minute over the cut at 0.2 a revolution.
    item.feed = 0.2;
    item.cuttingLength = cut * 250;
    return item;
}

using SavePdf = int (*)(int, int, const char*, const char*);

// The report plug-in's PDF export, loaded from beside the program as the
// program loads it; null (with the loader's reason) when it is not there.
SavePdf LoadSavePdf(platform::SharedLibrary& library)
{
    if (!library.Load((tavotest::BinDir() / "libTAVOReport.so").string())) {
        ADD_FAILURE() << library.ErrorText();
        return nullptr;
    }
    return library.Resolve<SavePdf>("TAVOReport_SaveDocumentAsPdf");
}

}  // namespace detail_report_test

TEST(ReportModule, WritesTheTimeStudySheetAndToolListAsPdf)
{
    using namespace detail_report_test;
    tavotest::TempDir dir;
    platform::ScopedRecordingMessages messages;
    TimeStudyHeader header;
    header.machineName = "Lathe Seven";
    header.partName = "Flange";
    header.partNumber = "P-42";
    header.date = "2026-12-13 20:00:00";
    int recompute = 1;
    ASSERT_EQ(shopdocs::RebuildTimeStudy(dir.path().string(), "", header,
                                         {Op("Rough facing", 2, 3), Op("Finish turning", 1.25, 5), Op("Chamfer", 1, 3)},
                                         TimeStudyMachine(), recompute),
              1);
    platform::SharedLibrary library;
    const SavePdf save = LoadSavePdf(library);
    ASSERT_NE(save, nullptr);
    ASSERT_NE(library.Symbol("TAVOReport_DisplayDocument"), nullptr);
    const auto sheet = dir / "sheet.pdf";
    ASSERT_EQ(save(0, 0, dir.path().c_str(), sheet.c_str()), 1);
    const std::string text = PdfText(sheet);
    for (const char* expected : {"Time Study Sheet", "Lathe Seven", "Flange", "P-42", "Rough facing",
                                 "Finish turning", "Chamfer", "1250", "Total cycle time", "5.750", "Total rapid time",
                                 "1.500"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    const auto tools = dir / "tools.pdf";
    ASSERT_EQ(save(1, 0, dir.path().c_str(), tools.c_str()), 1);
    const std::string toolText = PdfText(tools);
    EXPECT_NE(toolText.find("Insert 3"), std::string::npos) << toolText;
    EXPECT_NE(toolText.find("Insert 5"), std::string::npos);
    EXPECT_EQ(toolText.find("Chamfer"), std::string::npos);
    // A layout file that cannot be read (a folder, a file larger than a
    // layout can be) writes nothing rather than passing for the default.
    std::filesystem::create_directory(dir / "TimeStudy.rpt");
    EXPECT_EQ(save(0, 0, dir.path().c_str(), (dir / "folder.pdf").c_str()), 0);
    tavotest::WriteText(dir / "ToolList.rpt", "");
    std::filesystem::resize_file(dir / "ToolList.rpt", 2ull << 30);
    EXPECT_EQ(save(1, 0, dir.path().c_str(), (dir / "huge.pdf").c_str()), 0);
    EXPECT_FALSE(std::filesystem::exists(dir / "folder.pdf"));
    EXPECT_FALSE(std::filesystem::exists(dir / "huge.pdf"));
    // A folder without the database writes nothing.
    tavotest::TempDir empty;
    EXPECT_EQ(save(0, 0, empty.path().c_str(), (empty / "x.pdf").c_str()), 0);
    EXPECT_FALSE(std::filesystem::exists(empty / "x.pdf"));
}

// Every number of a row stands whole in its column of the sheet: the PDF of
// a job with four-digit speeds and long names keeps "1727" and "431.750"
// on one line, the long names wrap at their spaces.
TEST(ReportModule, TheSheetColumnsFitTheirNumbers)
{
    using namespace detail_report_test;
    tavotest::TempDir dir;
    platform::ScopedRecordingMessages messages;
    TimeStudyHeader header;
    header.machineName = "Lathe Seven";
    std::vector<TimeStudyItem> items;
    for (const char* name : {"Contour turn rough outside diameter", "Finish turning along the part",
                             "Radial groove", "External thread M30x1.5", "Parting off"}) {
        TimeStudyItem item;
        item.name = name;
        item.hasTool = true;
        item.toolNumber = 12;
        item.toolIdentification = "PCLNR 2525 M12 CNMG 120408";
        // 1727 revolutions a minute over 1234.567 mm at 0.25 a revolution.
        item.feed = 0.25;
        item.cuttingSpeed = 163.0;
        item.cuttingLength = 1234.567;
        item.cuttingTime = 1234.567 / (1727.0 * 0.25);
        item.rapidTime = 12.345;
        items.push_back(item);
    }
    int recompute = 1;
    ASSERT_EQ(shopdocs::RebuildTimeStudy(dir.path().string(), "", header, items, TimeStudyMachine(), recompute), 1);
    platform::SharedLibrary library;
    const SavePdf save = LoadSavePdf(library);
    ASSERT_NE(save, nullptr);
    const auto sheet = dir / "sheet.pdf";
    ASSERT_EQ(save(0, 0, dir.path().c_str(), sheet.c_str()), 1);
    const std::string text = PdfText(sheet);
    for (const char* number : {"1727", "431.750", "1234.567", "163.000", "0.250", "12.345", "2.859"})
        EXPECT_NE(text.find(number), std::string::npos) << number << "\n" << text;
}

// The tool list gives each tool's size: a drill its diameter, a grooving
// blade its width, an insert neither (its cells stay empty rather than
// reading 0). A database written before the sizes were kept still lists
// its tools, without sizes.
TEST(ReportModule, TheToolListShowsDiametersAndWidths)
{
    using namespace detail_report_test;
    tavotest::TempDir dir;
    platform::ScopedRecordingMessages messages;
    TimeStudyHeader header;
    header.machineName = "Lathe Seven";
    std::vector<TimeStudyItem> items{Op("Rough turning", 2, 1), Op("Groove", 1, 2), Op("Centre drill", 1, 3)};
    items[0].toolIdentification = "PCLNR 2525";
    items[1].toolIdentification = "Grooving blade";
    items[1].toolWidth = 3.25;
    items[2].toolIdentification = "Drill";
    items[2].toolDiameter = 12.5;
    int recompute = 1;
    ASSERT_EQ(shopdocs::RebuildTimeStudy(dir.path().string(), "", header, items, TimeStudyMachine(), recompute), 1);
    platform::SharedLibrary library;
    const SavePdf save = LoadSavePdf(library);
    ASSERT_NE(save, nullptr);
    const auto listed = [&](const char* name) {
        const auto pdf = dir / name;
        EXPECT_EQ(save(1, 0, dir.path().c_str(), pdf.c_str()), 1);
        std::map<std::string, std::string> lines;
        std::istringstream in(PdfText(pdf));
        for (std::string line; std::getline(in, line);)
            for (const char* tool : {"PCLNR", "Grooving", "Drill"})
                if (line.find(tool) != std::string::npos)
                    lines[tool] = line;
        return lines;
    };
    auto lines = listed("tools.pdf");
    EXPECT_NE(lines["Grooving"].find("3.250"), std::string::npos) << lines["Grooving"];
    EXPECT_NE(lines["Drill"].find("12.500"), std::string::npos) << lines["Drill"];
    EXPECT_EQ(lines["PCLNR"].find("0.000"), std::string::npos) << lines["PCLNR"];
    const std::string all = PdfText(dir / "tools.pdf");
    EXPECT_NE(all.find("Diameter"), std::string::npos) << all;
    EXPECT_NE(all.find("Width"), std::string::npos) << all;

    {
        platform::Database db;
        ASSERT_EQ(db.Open(CTimeStudyDatabase::PathIn(dir.path().string()), ""), platform::DB_OK);
        ASSERT_EQ(db.Execute("DROP TABLE ToolSize"), platform::DB_OK);
    }
    lines = listed("old.pdf");
    EXPECT_NE(lines["Drill"].find("Centre drill"), std::string::npos) << lines["Drill"];
    EXPECT_EQ(lines["Drill"].find("12.500"), std::string::npos) << lines["Drill"];
}
