/*
 * Checks that tool profiles survive the trip through formtool's text files and that unsuitable
 * files and names are turned down. ExportLine fills a one-line drawing and writes it. The reading
 * tests load a file into a fresh drawing, then compare the outcome's message and warning numbers
 * and the lines that arrived. Each test that touches the disk works in a TempDir of its own, so no
 * file passes from one test to another.
 */
#include "tools/model/form/FormToolFile.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/TestSupport.h"
#include "geometry/drawing/CEntityList.h"
#include "geometry/entities/CTavLine.h"

namespace detail_FormToolFile_test {

namespace fs = std::filesystem;

// The caller owns the list, and its layers are reset before any entity goes in.
std::unique_ptr<CEntityList> Drawing()
{
    auto drawing = std::make_unique<CEntityList>();
    drawing->ResetLayers();
    return drawing;
}

// The pointers are borrowed, so they hold only while the drawing keeps its entities. Entities of
// other kinds fail the cast and are left out, so the size counts lines alone.
std::vector<const CTavLine*> Lines(CEntityList& drawing)
{
    std::vector<const CTavLine*> lines;
    for (auto& e : drawing.Entities())
        if (auto* line = dynamic_cast<const CTavLine*>(e.get()))
            lines.push_back(line);
    return lines;
}

// A profile of one line from (10, 0) to (20, 5), exported about (10, 0).
void ExportLine(const fs::path& file, int inch)
{
    auto source = Drawing();
    source->GetChainList().push_back(std::make_unique<CTavLine>(10.0, 0.0, 0.0, 20.0, 5.0, 0.0));
    // ASSERT_FALSE returns from the function it stands in, which therefore has to be void. The
    // last argument is the reference point that a later read puts at its own insertion point.
    ASSERT_FALSE(formtool::WriteFormToolFile(file.string(), inch, *source, {10.0, 0.0, 0.0}).Failed());
}

TEST(FormToolFileTest, AnExportedProfileReimportedAtQLiesAtQ)
{
    tavotest::TempDir dir;
    const fs::path file = dir / "shaft.ft";
    ExportLine(file, 0);
    // rfind with position 0 can match only at the start, so a result of 0 means the file begins
    // with this text. The second line is the unit that was passed, and the leading 1 of the third
    // is the kind of a line in this layout.
    EXPECT_EQ(tavotest::ReadText(file).rfind("Formtool version 8.0\n0\n1 ", 0), 0u);
    auto target = Drawing();
    // The reference point (10, 0) lands on (100, 50), a shift of (90, 50). The end (20, 5)
    // therefore becomes (110, 55).
    const formtool::ReadOutcome outcome = formtool::ReadFormToolFile(file.string(), 0, *target, {100.0, 50.0, 0.0});
    EXPECT_EQ(outcome.message, 0u);
    EXPECT_EQ(outcome.warning, 0u);
    const auto lines = Lines(*target);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NEAR(lines[0]->StartPoint().x, 100.0, 1e-6);
    EXPECT_NEAR(lines[0]->StartPoint().y, 50.0, 1e-6);
    EXPECT_NEAR(lines[0]->EndPoint().x, 110.0, 1e-6);
    EXPECT_NEAR(lines[0]->EndPoint().y, 55.0, 1e-6);
}

TEST(FormToolFileTest, AFileInTheOtherUnitIsRefusedAndNothingIsRead)
{
    tavotest::TempDir dir;
    const fs::path mm = dir / "mm.ft", inch = dir / "inch.ft";
    ExportLine(mm, 0);
    ExportLine(inch, 1);
    auto target = Drawing();
    // The second argument is the unit of the receiving drawing. Each direction of the mismatch has
    // its own message: a metric file in an inch drawing gives 40683, an inch file in a metric one
    // 40684.
    EXPECT_EQ(formtool::ReadFormToolFile(mm.string(), 1, *target, {}).message, 40683u);
    EXPECT_EQ(formtool::ReadFormToolFile(inch.string(), 0, *target, {}).message, 40684u);
    EXPECT_TRUE(Lines(*target).empty());
    // A refused file is closed: it can be replaced at once.
    fs::remove(mm);
    EXPECT_FALSE(fs::exists(mm));
}

TEST(FormToolFileTest, AnOlderFileIsReadInTheOlderLayoutAndTheNextFileInTheNewOne)
{
    tavotest::TempDir dir;
    // In the older layout kind 2 is a line.
    tavotest::WriteText(dir / "old.ft", "Formtool version 7.5\n1 2 3 4\n0\n2 0 0 5 5\n");
    ExportLine(dir / "new.ft", 0);
    auto target = Drawing();
    // The header 7.5 counts as version 7. The line "1 2 3 4" exists only in the older layout,
    // before the unit. The warning stands beside a message of 0, so the line is still read.
    const formtool::ReadOutcome old = formtool::ReadFormToolFile((dir / "old.ft").string(), 0, *target, {});
    EXPECT_EQ(old.version, 7);
    EXPECT_EQ(old.warning, 40496u);
    EXPECT_EQ(old.message, 0u);
    ASSERT_EQ(Lines(*target).size(), 1u);
    EXPECT_NEAR(Lines(*target)[0]->EndPoint().x, 5.0, 1e-9);
    // After a refusal for the unit, too, a version-8 file has no extra line.
    EXPECT_EQ(formtool::ReadFormToolFile((dir / "old.ft").string(), 1, *target, {}).message, 40683u);
    // The layout has to be chosen anew for each file. If the older one carried over from old.ft,
    // the unit line of new.ft would be taken for the extra line.
    const formtool::ReadOutcome next = formtool::ReadFormToolFile((dir / "new.ft").string(), 0, *target, {});
    EXPECT_EQ(next.warning, 0u);
    // One line came from old.ft and one from new.ft; the refused read between them added none.
    EXPECT_EQ(Lines(*target).size(), 2u);
}

TEST(FormToolFileTest, BadFilesAreRefusedWithTheirMessage)
{
    tavotest::TempDir dir;
    // A single line of 1,048,576 characters with no line end, so the header has no natural stop.
    tavotest::WriteText(dir / "long.ft", std::string(1 << 20, 'F'));
    tavotest::WriteText(dir / "short.ft", "Formtool\n0\n1 0 0 1 1\n");
    tavotest::WriteText(dir / "unit.ft", "Formtool version 8.0\nmm\n1 0 0 1 1\n");
    auto target = Drawing();
    // A file that is not there has its own message; the three with an unusable header or unit
    // share 40496, which for an older file is only a warning.
    EXPECT_EQ(formtool::ReadFormToolFile((dir / "missing.ft").string(), 0, *target, {}).message, 40513u);
    for (const char* name : {"long.ft", "short.ft", "unit.ft"})
        EXPECT_EQ(formtool::ReadFormToolFile((dir / name).string(), 0, *target, {}).message, 40496u) << name;
    EXPECT_TRUE(Lines(*target).empty());
    EXPECT_EQ(formtool::HeaderVersion("Formtool version 8.0"), 8);
    // The version is the whole number before the point, cut and not rounded, and it may have two
    // digits.
    EXPECT_EQ(formtool::HeaderVersion("Formtool version 12.9x"), 12);
}

TEST(FormToolFileTest, AFailedWriteLeavesTheOldFileAndNoOther)
{
    tavotest::TempDir dir;
    const fs::path file = dir / "keep.ft";
    tavotest::WriteText(file, "old contents");
    auto source = Drawing();
    source->GetChainList().push_back(std::make_unique<CTavLine>(0.0, 0.0, 0.0, 1.0, 1.0, 0.0));
    // The folder "none" does not exist, and the writer must fail without making it.
    EXPECT_TRUE(formtool::WriteFormToolFile((dir / "none" / "x.ft").string(), 0, *source, {}).Failed());
    EXPECT_FALSE(fs::exists(dir / "none"));
    ExportLine(file, 1);
    EXPECT_EQ(tavotest::ReadText(file).rfind("Formtool version 8.0\n1\n", 0), 0u);
    // A single entry means that neither the failed write nor the replacement of keep.ft left a
    // second file behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

TEST(FormToolFileTest, NamesStayInsideTheFolder)
{
    // Both kinds of slash are refused on every platform. "x..y" shows that two dots in a row are
    // enough for a refusal, even without a separator.
    for (const char* bad : {"", ".", "..", "../x", "a/b", "a\\b", "x..y", "/etc/passwd"})
        EXPECT_FALSE(formtool::IsPlainFileName(bad)) << bad;
    EXPECT_TRUE(formtool::IsPlainFileName("tool 1.v2"));
    // A refused name gives an empty path, so a caller has to test for that before using the
    // result.
    EXPECT_EQ(formtool::FilePathIn("/p", "../x", "ft"), "");
    EXPECT_EQ(formtool::FilePathIn("/p", "t", "ft"), "/p/t.ft");
}

}  // namespace detail_FormToolFile_test
