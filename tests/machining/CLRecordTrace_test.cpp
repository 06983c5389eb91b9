// The text trace of cutter-location records and the golden-trace helper: a
// toolpath with a record of every family, made through the output
// operations where they exist, compared with its golden file.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <memory>
#include <string>

#include "common/GoldenTrace.h"
#include "common/TestSupport.h"
#include "geometry/math/MathCore.h"
#include "machining/framework/cl/CCLCompensatedLinear.h"
#include "machining/framework/cl/CCLCylindrical.h"
#include "machining/framework/cl/CCLCylindricalRapid.h"
#include "machining/framework/cl/CCLEndOfPass.h"
#include "machining/framework/cl/CCLHelical.h"
#include "machining/framework/cl/CCLLinear.h"
#include "machining/framework/cl/CCLMachiningLocation.h"
#include "machining/framework/cl/CCLSecondaryToolpathEnd.h"
#include "machining/framework/cl/CCLSubprogramToolpathEnd.h"
#include "machining/framework/cl/CCLToolChangeMotion.h"
#include "machining/framework/cl/CCLValueMark.h"
#include "machining/framework/cl/CLRecordTrace.h"
#include "machining/framework/cl/CSubprogramToolpath.h"
#include "machining/framework/operations/CMachiningData.h"
#include "machining/framework/operations/OperationToolpathTrace.h"

namespace detail_clrecordtrace_test {

// Stands for an axis that is not given. The trace leaves such an axis out: a record with only X
// set prints "X=1" and no Y or Z.
constexpr double U = kUndefinedCoordinate;

// An operation whose main list holds a record of every family: the output
// operations first, then the records that only their producers make.
void FillEveryFamily(CMachiningData& op)
{
    op.SetStartPosition({0, 0, 0});
    op.SetCurrentPosition({0, 0, 0});
    op.SelectMainToolpath();
    op.AddStartOfOperation("Face \"rough\" \\ 1");
    op.AddToolChangeAt(4, {200, U, 150}, 0.25, 8, 3);
    op.AddToolRecord(4);
    op.AddSpindleSpeed(180.0, 1, 2500.0, 3);
    op.AddFeedMode(95);
    op.AddMachiningPlane(2);
    op.AddCompensation(41);
    op.AddRapidMotion(50.5, U, 2.0, CL_ABSOLUTE);
    op.AddLinearMotion(U, U, -1.25, CL_INCREMENTAL);
    op.AddCircularMotion(60.0, 10.0, 50.5, 10.0, CL_ABSOLUTE, CL_ABSOLUTE, 2);
    op.AddThreadMotion(60.0, U, -30.0, CL_ABSOLUTE);
    // The cast is needed to reach SetCompensatedPoint, which belongs to the compensated record. If
    // it yields null, the block is skipped without a crash and the record keeps no compensated
    // point, so a difference would first show in the trace.
    if (auto* compensated = dynamic_cast<CCLCompensatedLinear*>(
            op.AddCompensatedLinearMotion(70.0, 10.0, U, CL_ABSOLUTE)))
        compensated->SetCompensatedPoint({70.4, 10.0, U});
    op.AddDwell(0.5);
    op.AddMiscFunction(8);
    op.AddNCBlock("G50 S3000");
    op.AddComment("check; 1/3");
    op.AddTableRotation(90.0, 120.0);
    op.AddLocalCoordinates(1.0, 2.0, 3.0);
    op.AddWorkCoordinates(54, 0.0, 0.0, 0.1);
    op.AddSubprogramToolpathCall(2);
    op.AddSecondaryToolpathCall(3);
    op.AddSubprogramCall(7, 2);

    // From here on the records go straight into the main list, past the output operations. The
    // order of the Append calls is the order of the trace lines, so a new family added here also
    // needs its line at the same place in the golden file.
    CCLRecordList& list = op.GetMainList();
    auto helical = std::make_unique<CCLHelical>();
    helical->SetEndPoint(10.0, 0.0, U, CL_ABSOLUTE);
    helical->SetCentre(0.0, 0.0, U, CL_ABSOLUTE);
    helical->SetDirection(1);
    helical->SetEndHeight(-2.0);
    // Append takes ownership and leaves the local pointer null, so every setter has to run before
    // this point.
    list.Append(std::move(helical));
    auto cylindrical = std::make_unique<CCLCylindrical>();
    cylindrical->SetAxialValue(-5.0);
    cylindrical->SetAxialMode(CL_INCREMENTAL);
    cylindrical->SetRotaryAngle(45.0);
    cylindrical->SetOperationValue(0.1);
    list.Append(std::move(cylindrical));
    auto cylindricalRapid = std::make_unique<CCLCylindricalRapid>();
    cylindricalRapid->SetAxialValue(3.0);
    cylindricalRapid->SetRotaryAngle(-90.0);
    list.Append(std::move(cylindricalRapid));
    auto toolChangeMotion = std::make_unique<CCLToolChangeMotion>();
    toolChangeMotion->SetEndPoint(U, U, 150.0, CL_ABSOLUTE);
    list.Append(std::move(toolChangeMotion));
    auto location = std::make_unique<CCLMachiningLocation>();
    location->SetLocationName("XY-T90");
    list.Append(std::move(location));
    auto mark = std::make_unique<CCLValueMark>();
    mark->SetValue(1e-7);
    list.Append(std::move(mark));
    list.Append(std::make_unique<CCLEndOfPass>());
    list.Append(std::make_unique<CCLSubprogramToolpathEnd>());
    list.Append(std::make_unique<CCLSecondaryToolpathEnd>());
}

// Builds the operation under a tolerance of 0.001 and traces it under 1e-05. The tolerance is
// shared by the whole test program, so it is put back before the comparison and later tests do not
// inherit 0.001.
TEST(CLRecordTrace, EveryFamilyMatchesTheGoldenTrace)
{
    SetGeometryTolerance(0.001);
    CMachiningData op;
    FillEveryFamily(op);
    SetGeometryTolerance(1e-05);
    EXPECT_TRUE(tavotest::MatchesGoldenFile(TraceCLRecords(op.GetMainList()), "machining/cl_every_family.txt"));
}

// The main list calls a secondary toolpath and a subprogram toolpath, whose
// motions are output relative to the tool position.
TEST(CLRecordTrace, OperationSectionsMatchTheGoldenTrace)
{
    SetGeometryTolerance(0.001);
    CMachiningData op;
    op.SetStartPosition({0, 0, 0});
    op.SetCurrentPosition({0, 0, 0});
    op.SelectMainToolpath();
    op.AddRapidMotion(10.0, U, 5.0, CL_ABSOLUTE);
    op.AddSecondaryToolpathCall(1);
    op.AddSubprogramToolpathCall(2);
    // Each Select call decides which toolpath the following Add calls write to. The calls to both
    // toolpaths are already in the main list before the toolpaths themselves are filled.
    op.SelectSecondaryToolpath();
    op.AddLinearMotion(12.0, U, 5.0, CL_ABSOLUTE);
    op.SelectMainToolpath();
    // The number 2 is what ties this toolpath to AddSubprogramToolpathCall(2) in the main list;
    // the two have to be changed together.
    op.BeginSubprogramToolpath().SetNumber(2);
    op.AddLinearMotion(10.0, U, -3.0, CL_ABSOLUTE);
    op.AddLinearMotion(12.0, U, -3.0, CL_ABSOLUTE);
    op.SelectMainToolpath();
    op.AddRapidMotion(U, U, 50.0, CL_ABSOLUTE);
    SetGeometryTolerance(1e-05);
    EXPECT_TRUE(tavotest::MatchesGoldenFile(TraceOperationToolpaths(op), "machining/cl_operation_sections.txt"));
}

TEST(CLRecordTrace, LinesOfSingleRecords)
{
    CCLLinear undefined;
    // With no coordinate set, the line ends after the family name: neither "at" nor a mode is
    // printed.
    EXPECT_EQ(TraceCLRecord(undefined), "13 linear");
    CCLLinear polar;
    // Polar values are traced as stored, not converted: 10 and 30 appear as X and Y, and only the
    // trailing word tells the reader that they are polar.
    polar.SetEndPoint(10.0, 30.0, U, CL_POLAR);
    EXPECT_EQ(TraceCLRecord(polar), "13 linear at X=10 Y=30 polar");
    CCLCompensatedLinear compensated;
    compensated.SetEndPoint(1.0, U, U, CL_ABSOLUTE);
    compensated.SetCompensatedPoint({1.5, 0.25, U});
    EXPECT_EQ(TraceCLRecord(compensated), "13 linear at X=1 abs compensated X=1.5 Y=0.25 abs");
    CCLMachiningLocation location;
    // The name is a"b\c. Quote and backslash each gain a backslash in the trace, giving a\"b\\c,
    // so a quote inside a name cannot be taken for its end.
    location.SetLocationName("a\"b\\c");
    EXPECT_EQ(TraceCLRecord(location), "35 location name=\"a\\\"b\\\\c\"");
}

TEST(CLRecordTrace, EmptySlotsAndTheCLocale)
{
    CCLRecordList list;
    auto linear = std::make_unique<CCLLinear>();
    linear->SetEndPoint(0.1, U, -2.5, CL_ABSOLUTE);
    list.Append(std::move(linear));
    // A null slot is put in through Records(), since the trace has to survive one. It gets its own
    // "(empty)" line instead of being dropped, which keeps line numbers in step with list
    // positions.
    list.Records().push_back(nullptr);

    // setlocale returns a pointer to storage that the next setlocale call may overwrite, so the
    // name is copied into a string before the locale is changed.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    // German writes a decimal comma, so number output that followed the locale would give X=0,1
    // here instead of X=0.1.
    const bool comma = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    const std::string text = TraceCLRecords(list);
    // The old locale is restored before anything is checked, so a failed comparison neither prints
    // under the German locale nor leaves it to later tests.
    std::setlocale(LC_ALL, saved.c_str());
    EXPECT_EQ(text, "13 linear at X=0.1 Z=-2.5 abs\n(empty)\n");
    // The comparison above has already run when this skips; the skip only reports that the comma
    // locale was not exercised.
    if (!comma)
        GTEST_SKIP() << "de_DE.UTF-8 is not installed: traced in the C locale only";
}

TEST(GoldenTrace, DiffShowsChangedMissingAndAddedLinesWithTheirNumbers)
{
    const std::string golden = "a\nb\nc\nd\ne\nf\ng\nh\n";
    const std::string actual = "a\nb\nC\nd\ne\nf\ng\nh\ni\n";
    EXPECT_EQ(tavotest::DiffLines(golden, actual),
              "  1: a\n  2: b\n- 3: c\n+ 3: C\n  4: d\n  5: e\n...\n  7: g\n  8: h\n+ 9: i\n");
    EXPECT_EQ(tavotest::DiffLines(golden, golden), "");
    // Both texts hold the same line "x" but only the golden one ends it, and that alone has to
    // count as a difference.
    EXPECT_EQ(tavotest::DiffLines("x\n", "x"), "- 1: x\n+ 1: x (no line end)\n");
}

TEST(GoldenTrace, MissingGoldenFileFailsAndNamesTheSwitch)
{
    tavotest::TempDir dir;
    // The directory is new, so none.txt cannot exist. A missing golden file has to fail and not
    // pass quietly.
    const auto result = tavotest::MatchesGoldenFile("13 linear\n", dir / "none.txt");
    // With the update variable set, a missing file is no failure to expect, so the checks below
    // would not apply.
    if (std::getenv(tavotest::kUpdateGoldenVariable) != nullptr)
        GTEST_SKIP() << "golden files are being rewritten";
    EXPECT_FALSE(result);
    EXPECT_NE(std::string(result.message()).find("TAVO_UPDATE_GOLDEN=1"), std::string::npos);
    // The counterpart: the same text against a file that does exist passes, so the failure above
    // comes from the missing file and not from the path form.
    tavotest::WriteText(dir / "same.txt", "13 linear\n");
    EXPECT_TRUE(tavotest::MatchesGoldenFile("13 linear\n", dir / "same.txt"));
}

}  // namespace detail_clrecordtrace_test
