/*
 * Checks matrix arithmetic, inversion, tangent solving and the text files these read and write,
 * against small numbers that can be worked by hand. Matrices are built and compared as one flat
 * list of values, row after row. The solvers need a fixed order: load or read a system, then
 * invert or solve, then read the result. Refused operations return false, and where messages are
 * recorded their exact wording and number are checked too. The output folder and the numeric
 * locale outlive a single call, so the tests that change them put them back.
 */
#include "curves/numeric/CMatrix.h"
#include "curves/numeric/CMatrixInverter.h"
#include "curves/numeric/CTangentSolver.h"
#include "curves/numeric/MatrixOutputPath.h"
#include "platform/base/MessageService.h"

#include "common/TestSupport.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <initializer_list>

namespace matrix_test {

// The list runs row by row, and its length should equal rows times cols, as it does in the calls
// below: a 2 by 3 matrix takes six values, with the fourth landing at row 1, column 0.
CMatrix Make(std::uint32_t rows, std::uint32_t cols, std::initializer_list<double> values)
{
    CMatrix m;
    m.Fill(std::vector<double>(values), rows, cols);
    return m;
}

// The loop is driven by the given values, so a list that is too short leaves the remaining
// elements unchecked. The size checks come first because a flat index only means the same position
// when the column counts agree. A failed ASSERT here leaves this helper only; the calling test
// goes on.
void ExpectMatrix(const CMatrix& m, std::uint32_t rows, std::uint32_t cols, std::initializer_list<double> values,
                  double tolerance = 1e-12)
{
    ASSERT_EQ(m.GetRows(), rows);
    ASSERT_EQ(m.GetCols(), cols);
    std::uint64_t i = 0;
    for (double v : values) {
        EXPECT_NEAR(m.Get(i), v, tolerance) << "element " << i;
        ++i;
    }
}

TEST(MatrixTest, DefaultMatrixHasNoSizeAndCannotBeTransposed)
{
    platform::ScopedRecordingMessages messages;
    CMatrix m;
    EXPECT_EQ(m.GetRows(), CMatrix::kNotSet);
    EXPECT_EQ(m.GetCols(), CMatrix::kNotSet);
    CMatrix t;
    EXPECT_FALSE(m.Transpose(t));
    ASSERT_EQ(messages->texts().size(), 1u);
    EXPECT_EQ(messages->texts()[0], "Matrix not initialized. Transpose cannot be determined. !!");
}

// A 2 by 3 matrix has flat indexes 0 to 5. Index 5 is row 1, column 2 (1 * 3 + 2), while index 6
// and row 2 both lie just past the end and must be refused without disturbing the 7 stored before.
TEST(MatrixTest, SettingOutsideTheElementsChangesNothing)
{
    CMatrix m;
    m.Resize(2, 3);
    EXPECT_TRUE(m.Set(5, 7.0));
    EXPECT_FALSE(m.Set(6, 9.0));
    EXPECT_FALSE(m.Set(2, 0, 9.0));
    EXPECT_DOUBLE_EQ(m.Get(1, 2), 7.0);
    // Sizes stored without elements: nothing can be set until a resize.
    CMatrix sized(2, 2);
    EXPECT_FALSE(sized.Set(0, 0, 1.0));
    std::uint32_t r = 0, c = 0;
    m.PositionOf(5, r, c);
    EXPECT_EQ(r, 1u);
    EXPECT_EQ(c, 2u);
    EXPECT_EQ(m.IndexOf(1, 1), 4u);
}

// The flat order is what survives a resize, not the row and column of an element. Going from 2 by
// 2 to 2 by 3 moves the 3 from row 1, column 0 to row 0, column 2, and the new tail is filled with
// zeros. Shrinking to 1 by 3 cuts the tail off.
TEST(MatrixTest, ResizeKeepsElementsInPlace)
{
    CMatrix m = Make(2, 2, {1, 2, 3, 4});
    m.Resize(2, 3);
    ExpectMatrix(m, 2, 3, {1, 2, 3, 4, 0, 0});
    m.Resize(1, 3);
    ExpectMatrix(m, 1, 3, {1, 2, 3});
}

TEST(MatrixTest, ProductsSumsAndTransposes)
{
    platform::ScopedRecordingMessages messages;
    const CMatrix a = Make(2, 3, {1, 2, 3, 4, 5, 6});
    const CMatrix b = Make(3, 4, {1, 0, 0, 1, 0, 1, 0, 1, 0, 0, 1, 1});
    CMatrix c;
    // The first three columns of b form the identity and the fourth is all ones, so the product
    // repeats a and appends its row sums, 1 + 2 + 3 = 6 and 4 + 5 + 6 = 15.
    ASSERT_TRUE(a.Multiply(b, c));
    ExpectMatrix(c, 2, 4, {1, 2, 3, 6, 4, 5, 6, 15});

    EXPECT_FALSE(a.Multiply(a, c));
    CMatrix sum;
    EXPECT_FALSE(a.Add(b, sum));
    EXPECT_FALSE(a.Subtract(b, sum));
    // Comparing the whole list also proves that the successful product above reported nothing and
    // that each refusal reported exactly once, in call order.
    EXPECT_EQ(messages->texts(),
              (std::vector<std::string>{
                  "Multiplication of matrices failed. Matrix product does not exist !!",
                  "Addition of matrices failed. Both matrices must be of the same size !!",
                  "Subtraction of matrices failed. Both matrices must be of the same size !!"}));

    ASSERT_TRUE(a.Add(a, sum));
    ExpectMatrix(sum, 2, 3, {2, 4, 6, 8, 10, 12});
    ASSERT_TRUE(a.Subtract(a, sum));
    ExpectMatrix(sum, 2, 3, {0, 0, 0, 0, 0, 0});
    CMatrix t;
    ASSERT_TRUE(a.Transpose(t));
    ExpectMatrix(t, 3, 2, {1, 4, 2, 5, 3, 6});
}

TEST(MatrixTest, SwapRowsAndEliminateColumn)
{
    CMatrix m = Make(3, 2, {1, 2, 3, 4, 5, 6});
    // Swapping a row with itself counts as a refusal, so a caller must not read false as a sign
    // that the indexes were out of range.
    EXPECT_FALSE(m.SwapRows(1, 1));
    EXPECT_TRUE(m.SwapRows(0, 2));
    ExpectMatrix(m, 3, 2, {5, 6, 3, 4, 1, 2});

    // Results inside the zero band become exact zeros; a zero pivot-row
    // element leaves its column alone.
    CMatrix e = Make(3, 3, {1, 0, 1, 1, 5, 1.0 + 1e-10, 2, 7, 3});
    // Row 0 is the pivot row and 1.0 its pivot. Row 1 loses it once, leaving about 1e-10 in the
    // last column, which is inside the zero band; row 2 loses it twice, giving 0, 7, 1. The
    // tolerance of 0.0 makes the comparison exact.
    ASSERT_TRUE(e.EliminateColumn(0, 1.0, false));
    ExpectMatrix(e, 3, 3, {1, 0, 1, 0, 5, 0, 0, 7, 1}, 0.0);
    // A negative zero compares equal to zero and would pass the check above, so the sign is tested
    // separately.
    EXPECT_EQ(std::signbit(e.Get(1, 2)), false);

    CMatrix below = Make(3, 2, {1, 1, 2, 2, 3, 3});
    // With the last argument true only rows under the pivot row change: row 2 loses 3 / 2 times
    // row 1 and becomes zero, while row 0 keeps its ones.
    ASSERT_TRUE(below.EliminateColumn(1, 2.0, true));
    ExpectMatrix(below, 3, 2, {1, 1, 2, 2, 0, 0}, 0.0);
    CMatrix unset;
    EXPECT_FALSE(unset.EliminateColumn(0, 1.0, false));
}

// Both lists hold n * n values row by row.
struct InverseCase {
    const char* name;
    std::uint32_t n;
    std::vector<double> a;
    std::vector<double> inverse;
};

// The rotation has a zero in its first diagonal place, so elimination cannot start there without
// exchanging rows. In the last case the exact inverse would hold -5e-8 at row 0, column 1;
// expecting 0 within 1e-12 shows that such small values are dropped, not merely rounded.
TEST(MatrixTest, InverterGivesKnownInverses)
{
    const InverseCase cases[] = {
        {"rotation needs a row swap", 2, {0, 1, -1, 0}, {0, -1, 1, 0}},
        {"diagonal", 3, {2, 0, 0, 0, 4, 0, 0, 0, 0.5}, {0.5, 0, 0, 0, 0.25, 0, 0, 0, 2}},
        {"general", 3, {2, 1, 1, 1, 3, 2, 1, 0, 0}, {0, 0, 1, -2, 1, 3, 3, -1, -5}},
        {"tiny values dropped", 2, {1, 5e-8, 0, 1}, {1, 0, 0, 1}},
    };
    for (const InverseCase& c : cases) {
        SCOPED_TRACE(c.name);
        CMatrix a;
        a.Fill(c.a, c.n, c.n);
        CMatrixInverter inverter;
        ASSERT_TRUE(inverter.Load(a));
        ASSERT_TRUE(inverter.Invert());
        const CMatrix& inv = inverter.GetInverse();
        for (std::uint32_t i = 0; i < c.n * c.n; ++i)
            EXPECT_NEAR(inv.Get(std::uint64_t(i)), c.inverse[i], 1e-12) << "element " << i;
    }
}

// Loading accepts any of these square matrices; the singularity only shows during Invert, which
// must fail with a single message. A matrix that is not square is turned away earlier, by Load
// itself.
TEST(MatrixTest, SingularMatricesAreRefused)
{
    const std::vector<std::vector<double>> singular = {
        {1, 2, 2, 4},                 // dependent rows
        {1, 1, 1, 1, 1, 1, 0, 0, 1},  // a column clears out after the first step
        {0, 0, 0, 0},
    };
    for (const auto& values : singular) {
        platform::ScopedRecordingMessages messages;
        // The size is recovered from the value count, 4 giving 2 and 9 giving 3. Rounding avoids a
        // truncated root.
        const auto n = static_cast<std::uint32_t>(std::lround(std::sqrt(double(values.size()))));
        CMatrix a;
        a.Fill(values, n, n);
        CMatrixInverter inverter;
        ASSERT_TRUE(inverter.Load(a));
        EXPECT_FALSE(inverter.Invert());
        ASSERT_EQ(messages->texts().size(), 1u);
        EXPECT_EQ(messages->texts()[0], "\nUnable to determine transformation.");
    }
    CMatrixInverter inverter;
    EXPECT_FALSE(inverter.Load(Make(2, 3, {1, 2, 3, 4, 5, 6})));
}

TEST(MatrixTest, TangentSolverSolvesTwoRightHandSides)
{
    // 4x + y = 6, x + 4y = 9 and the same matrix with right-hand side (5, 5).
    CTangentSolver solver;
    std::vector<double> bx = {6, 9};
    std::vector<double> by = {5, 5};
    ASSERT_TRUE(solver.LoadSystem(2, {4, 1, 1, 4}, bx));
    // Solve writes both solutions over the right-hand sides. bx becomes (1, 2), since 4 + 2 = 6
    // and 1 + 8 = 9, and by becomes (1, 1), since 4 + 1 = 5.
    ASSERT_TRUE(solver.Solve(bx, by));
    EXPECT_NEAR(bx[0], 1.0, 1e-12);
    EXPECT_NEAR(bx[1], 2.0, 1e-12);
    EXPECT_NEAR(by[0], 1.0, 1e-12);
    EXPECT_NEAR(by[1], 1.0, 1e-12);
}

// A fixed point has the tangent (1, 1) exactly. With 15 points only the two ends are fixed; with
// 16, point 5 joins them, and with 30, points 10 and 15 do. Changing how points are split into
// windows therefore changes these lists.
TEST(MatrixTest, TangentWindowsFixTheTangentAtWindowStarts)
{
    struct Case {
        std::uint32_t n;
        std::vector<std::uint32_t> fixed;
    };
    const Case cases[] = {{2, {0, 1}}, {15, {0, 14}}, {16, {0, 5, 15}}, {20, {0, 5, 19}}, {30, {0, 10, 15, 29}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        std::vector<double> x(c.n), y(c.n);
        for (std::uint32_t i = 0; i < c.n; ++i) {
            x[i] = 3.0 * i;
            y[i] = std::sin(0.7 * i);
        }
        CTangentSolver solver;
        std::vector<double> tx, ty;
        ASSERT_TRUE(solver.SolveTangents(x, y, c.n, tx, ty));
        ASSERT_EQ(tx.size(), c.n);
        for (std::uint32_t i = 0; i < c.n; ++i) {
            // Exact comparison works because fixed tangents are set values. Since x rises by 3 per
            // point, the spline equations pull a free x tangent towards 3, so a free point is not
            // mistaken for a fixed one.
            const bool fixed = std::find(c.fixed.begin(), c.fixed.end(), i) != c.fixed.end();
            EXPECT_EQ(tx[i] == 1.0 && ty[i] == 1.0, fixed) << "point " << i;
        }
    }
    CTangentSolver solver;
    std::vector<double> tx, ty;
    EXPECT_FALSE(solver.SolveTangents({1.0}, {1.0}, 1, tx, ty));
}

TEST(MatrixTest, TangentsMatchTheSplineEquations)
{
    // Away from the window borders the tangents solve t(i-1) + 4 t(i) + t(i+1) = 3 (p(i+1) - p(i-1)).
    const std::uint32_t n = 12;
    // Twelve points stay below the counts that get an inner fixed point in the test above, so
    // every inner point must satisfy the equation. For x = i * i / 2 the right side is 6i, for
    // example 3 * (2 - 0) = 6 at i = 1.
    std::vector<double> x(n), y(n);
    for (std::uint32_t i = 0; i < n; ++i) {
        x[i] = i * i * 0.5;
        y[i] = std::cos(0.4 * i);
    }
    CTangentSolver solver;
    std::vector<double> tx, ty;
    ASSERT_TRUE(solver.SolveTangents(x, y, n, tx, ty));
    for (std::uint32_t i = 1; i + 1 < n; ++i) {
        EXPECT_NEAR(tx[i - 1] + 4 * tx[i] + tx[i + 1], 3 * (x[i + 1] - x[i - 1]), 1e-9);
        EXPECT_NEAR(ty[i - 1] + 4 * ty[i] + ty[i + 1], 3 * (y[i + 1] - y[i - 1]), 1e-9);
    }
}

TEST(MatrixTest, TextOutputAppendsInTheCLocale)
{
    tavotest::TempDir dir;
    const std::string file = (dir / "m.txt").string();
    CMatrix m = Make(2, 2, {1, 2.5, -0.125, 123456789012.0});
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // The name is copied because a later setlocale call may overwrite the storage behind the
    // returned pointer.
    const std::string saved = previous ? previous : "C";
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");  // a comma locale when it exists
    ASSERT_TRUE(m.Write(file, true));
    m.SetLeadingLineBreak(false);
    m.SetNoRowBreak(true);
    // The second write lands after the first in the same file. Without the flag the size line is
    // gone, and the two settings remove the leading break and the row breaks, so all four numbers
    // share one line. Numbers carry ten significant digits, which pushes the twelve-digit value
    // into exponent form.
    ASSERT_TRUE(m.Write(file, false));
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_EQ(tavotest::ReadText(file),
              "\n2\n1.000000000\t2.500000000\t\n-0.1250000000\t1.234567890e+11\t\n"
              "1.000000000\t2.500000000\t-0.1250000000\t1.234567890e+11\t");

    platform::ScopedRecordingMessages messages;
    EXPECT_FALSE(m.Write("", false));
    EXPECT_FALSE(m.Write((dir / "missing" / "m.txt").string(), false));
    EXPECT_EQ(messages->texts(), (std::vector<std::string>{"File is not initialized ",
                                                          "File could not be opened.Failed to write results in file."}));
}

// Each row of four becomes one record starting with 1. Unlike Write, which appends, the old
// content must be gone.
TEST(MatrixTest, LineRecordsReplaceTheFile)
{
    tavotest::TempDir dir;
    const std::string file = (dir / "lines.txt").string();
    tavotest::WriteText(file, "old content\n");
    const CMatrix m = Make(2, 4, {0, 0, 1, 1, 1, 1, 2, 0});
    ASSERT_TRUE(m.WriteLineRecords(file));
    EXPECT_EQ(tavotest::ReadText(file),
              "1  0.000000000   0.000000000   1.000000000   1.000000000   \n"
              "1  1.000000000   1.000000000   2.000000000   0.000000000   \n");
}

TEST(MatrixTest, SolverFilesReadAndWrite)
{
    tavotest::TempDir dir;
    platform::ScopedRecordingMessages messages;
    const std::string system = (dir / "system.txt").string();
    // The first line gives the number of unknowns n; n rows of n + 1 values follow, the last being
    // the right-hand side. Hence three columns here and the 9 at row 1, column 2.
    tavotest::WriteText(system, "2\n4 1 6\n1 4 9\n");
    CTangentSolver tangent;
    ASSERT_TRUE(tangent.ReadFromFile(system));
    EXPECT_EQ(tangent.GetWorkingMatrix().GetCols(), 3u);
    EXPECT_DOUBLE_EQ(tangent.GetWorkingMatrix().Get(1, 2), 9.0);

    tavotest::WriteText(system, "2\n4 1 6\n1 4\n");
    EXPECT_FALSE(tangent.ReadFromFile(system));
    EXPECT_FALSE(tangent.ReadFromFile((dir / "none.txt").string()));
    // Reading a file does not supply a name for writing, so this fails although a read succeeded
    // earlier.
    EXPECT_FALSE(tangent.WriteToFile());
    EXPECT_EQ(messages->texts(), (std::vector<std::string>{" Not enough elements ! ",
                                                          "File could not be opened : " + (dir / "none.txt").string(),
                                                          "File name not initialized !"}));

    const std::string matrix = (dir / "a.txt").string();
    tavotest::WriteText(matrix, "2\n0 1\n-1 0\n");
    CMatrixInverter inverter;
    ASSERT_TRUE(inverter.ReadFromFile(matrix));
    ASSERT_TRUE(inverter.Invert());
    EXPECT_DOUBLE_EQ(inverter.GetInverse().Get(0, 1), -1.0);
    EXPECT_FALSE(inverter.SetFileName(""));
    EXPECT_FALSE(inverter.SetFileName(std::string(255, 'a')));
    ASSERT_TRUE(inverter.SetFileName((dir / "out.txt").string()));
    ASSERT_TRUE(inverter.WriteToFile());
    // The inverse begins with 0 but the file begins with 1, so the output does not open with the
    // inverse's first element. Thirteen characters cover the line break, the eleven of the number
    // and the tab.
    EXPECT_EQ(tavotest::ReadText(dir / "out.txt").substr(0, 13), "\n1.000000000\t");
}

// A length of 0 signals failure, and the path is emptied so that no stale value can be used. On
// success the separator is inserted and the length of the joined path returned. The folder
// persists between calls, so it is cleared at the end.
TEST(MatrixTest, OutputPathsNeedAFolderAndAName)
{
    std::string path = "stale";
    ASSERT_TRUE(SetOutputFolder(""));
    EXPECT_EQ(MakeOutputPath("a.txt", path), 0u);
    EXPECT_TRUE(path.empty());
    ASSERT_TRUE(SetOutputFolder("/tmp/out"));
    EXPECT_EQ(MakeOutputPath("", path), 0u);
    EXPECT_EQ(MakeOutputPath("a.txt", path), std::string("/tmp/out/a.txt").size());
    EXPECT_EQ(path, "/tmp/out/a.txt");
    EXPECT_FALSE(SetOutputFolder(std::string(499, 'x')));
    SetOutputFolder("");
}

}  // namespace matrix_test
