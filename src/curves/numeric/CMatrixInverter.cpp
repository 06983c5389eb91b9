/*
 * Inverts a square matrix by turning [A | I] into [I | A^-1]. Load or ReadFromFile fills the
 * working matrix through BuildAugmented; Invert then runs PivotColumn on the columns from left to
 * right and copies the right half to the inverse. The work is done in place, and when a matrix
 * proves singular the inverse keeps the zeros set at loading.
 */
#include "curves/numeric/CMatrixInverter.h"

#include "platform/base/MessageService.h"

#include <cmath>

namespace detail_matrixinverter {
// Values this small in A are taken as zero before the elimination starts.
constexpr double kTinyElement = 1e-7;
// A pivot this small means the matrix cannot be inverted.
constexpr double kTinyPivot = 1e-9;

double CleanTiny(double v) { return (v > -kTinyElement && v < kTinyElement) ? 0.0 : v; }
}  // namespace detail_matrixinverter

void CMatrixInverter::BuildAugmented(std::uint32_t n, const std::vector<double>& values)
{
    // Shrinking to nothing first drops the old values; a direct resize would keep them.
    working_.Resize(0, 0);
    working_.Resize(n, 2 * n);
    copy_.Resize(0, 0);
    copy_.Resize(n, n);
    for (std::uint32_t r = 0; r < n; ++r) {
        for (std::uint32_t c = 0; c < n; ++c) {
            const double v = detail_matrixinverter::CleanTiny(values[std::size_t(r) * n + c]);
            working_.Set(r, c, v);
            copy_.Set(r, c, v);
        }
        working_.Set(r, n + r, 1.0);
    }
    inverse_.Resize(0, 0);
    inverse_.Resize(n, n);
}

bool CMatrixInverter::Load(const CMatrix& a)
{
    if (!a.IsSizeSet() || a.GetRows() != a.GetCols() || a.GetRows() == 0)
        return false;
    std::vector<double> values;
    // A matrix built from sizes alone has no elements, and one changed by SetSize may have too
    // few.
    if (!a.CopyOut(values) || values.size() < a.GetElementCount())
        return false;
    BuildAugmented(a.GetRows(), values);
    return true;
}

bool CMatrixInverter::ReadFromFile(const std::string& name)
{
    std::vector<double> numbers;
    if (name.empty() || !ReadNumbers(name, numbers)) {
        platform::DoMessageBox("File could not be opened. Failed to get elements from file.");
        return false;
    }
    const double n = numbers.empty() ? 0.0 : numbers[0];
    // The negated test also rejects NaN and, with 0 standing in for an empty list, guarantees a
    // first number to erase below. At the limit of 4096 the working matrix takes 256 MiB.
    if (!(n >= 1.0 && n <= 4096.0))
        return false;
    const auto size = static_cast<std::uint32_t>(n);
    // Missing numbers read as zero.
    numbers.erase(numbers.begin());
    numbers.resize(std::size_t(size) * size, 0.0);
    BuildAugmented(size, numbers);
    return true;
}

bool CMatrixInverter::PivotColumn(std::uint32_t c)
{
    const std::uint32_t n = working_.GetRows();
    std::uint32_t candidate = c;
    double best = std::fabs(working_.Get(c, c));
    for (std::uint32_t r = c + 1; r < n; ++r) {
        const double v = std::fabs(working_.Get(r, c));
        if (v > best) {
            best = v;
            candidate = r;
        }
    }
    // Whole rows are swapped, right half included, so that the inverse accounts for the exchange.
    // A with rows (0 2) and (4 0) swaps once and ends as the inverse with rows (0 0.25) and (0.5
    // 0).
    if (candidate != c)
        working_.SwapRows(c, candidate);
    // Kept in a local because the division loop overwrites (c, c) with 1 on its way.
    const double pivot = working_.Get(c, c);
    if (pivot > -detail_matrixinverter::kTinyPivot && pivot < detail_matrixinverter::kTinyPivot) {
        platform::DoMessageBox("\nUnable to determine transformation.");
        return false;
    }
    for (std::uint32_t j = 0; j < 2 * n; ++j)
        working_.Set(c, j, working_.Get(c, j) / pivot);
    return working_.EliminateColumn(c, working_.Get(c, c), false);
}

bool CMatrixInverter::Invert()
{
    const std::uint32_t n = working_.GetRows();
    if (!working_.IsSizeSet() || n == 0 || working_.GetCols() != 2 * n)
        return false;
    for (std::uint32_t c = 0; c < n; ++c) {
        if (!PivotColumn(c))
            return false;
    }
    for (std::uint32_t r = 0; r < n; ++r)
        for (std::uint32_t j = 0; j < n; ++j)
            inverse_.Set(r, j, working_.Get(r, n + j));
    return true;
}
