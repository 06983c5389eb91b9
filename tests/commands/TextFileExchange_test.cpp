// The entity text file.
#include <gtest/gtest.h>

#include <fstream>

#include "curves/exchange/EntityTextFile.h"
#include "common/TestSupport.h"
#include "geometry/drawing/CEntityList.h"
#include "geometry/entities/CTavArc.h"

namespace textfileexchangetest {

TEST(TextFileExchangeTest, RecordsAreWrittenAsTheFileLaysThemOut)
{
    CEntityList drawing;
    drawing.ResetLayers();
    // The line lies at z 3 so that the lost height shows when the file is read back as z 0.
    drawing.AddLineOnLayer({0, 0, 3}, {10, 5, 3}, 20041, 0, 0);
    arctype_record a;
    a.cx = 1;
    a.cy = 2;
    a.radius = 3;
    a.start_angle = 0;
    a.end_angle = 90;
    drawing.AddArcOnLayer(a, 20144, 0, 0);
    // A line record holds its type and the two end points without z. An arc record ends with
    // centre, radius, start and end angle. Numbers have six decimals and each record ends with CR
    // LF.
    EXPECT_EQ(entitytextfile::FormatTextFile(drawing),
              "1 0.000000 0.000000 10.000000 5.000000\r\n"
              "2 2 1.000000 2.000000 3.000000 0.000000 90.000000\r\n");
    tavotest::TempDir dir;
    const std::string path = (dir / "out.txt").string();
    ASSERT_TRUE(entitytextfile::ExportTextFile(drawing, path));
    // The export fails when the folder does not exist and does not create it.
    EXPECT_FALSE(entitytextfile::ExportTextFile(drawing, (dir / "missing" / "x.txt").string()));

    CEntityList back;
    back.ResetLayers();
    const auto result = entitytextfile::ImportTextFile(back, path);
    EXPECT_TRUE(result.opened);
    EXPECT_EQ(result.objects, 2);
    rxyzcoord_record s{};
    back.Entities().front()->GetStartPoint(s);
    EXPECT_DOUBLE_EQ(s.z, 0.0);  // no z is stored
    const auto* arc = dynamic_cast<CTavArc*>(back.Entities().back().get());
    ASSERT_NE(arc, nullptr);
    EXPECT_DOUBLE_EQ(arc->GetArcData().end_angle, 90.0);
    EXPECT_EQ(back.GetUndoCount(), 0);  // an import is not taken back by Undo
}

TEST(TextFileExchangeTest, OtherTypesAreSkippedAndBrokenRecordsReportedByLine)
{
    tavotest::TempDir dir;
    const std::string path = (dir / "in.txt").string();
    {
        // Binary mode keeps the mixed line ends exactly as written here.
        std::ofstream f(path, std::ios::binary);
        f << "8 1 2 3\n1 0 0 5 5\r\n1 0 0 x\n2 1 0 0 -1 0 90\n\n1 1 1 2 2\n1e10 1 2 3 4\n";
    }
    CEntityList drawing;
    drawing.ResetLayers();
    const auto result = entitytextfile::ImportTextFile(drawing, path);
    EXPECT_EQ(result.objects, 2);
    EXPECT_EQ(result.unreadable, (std::vector<int>{3, 4, 7}));
    EXPECT_FALSE(entitytextfile::ImportTextFile(drawing, (dir / "none.txt").string()).opened);
    // A folder or a failing read is no file that was read.
    EXPECT_FALSE(entitytextfile::ImportTextFile(drawing, dir.path().string()).opened);
    // On Linux this file can be opened, but reading from its start fails, so the result must
    // depend on the read as well as on the opening.
    EXPECT_FALSE(entitytextfile::ImportTextFile(drawing, "/proc/self/mem").opened);
}

}  // namespace textfileexchangetest
