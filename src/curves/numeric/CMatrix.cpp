/*
 * Stores a dense matrix in one flat vector and offers element access, arithmetic, the row steps of
 * elimination and text output. Sizes and elements are separate state: a matrix can have sizes but
 * too few elements, so the methods that index the vector directly test its length first. The
 * arithmetic methods build their result aside and move it into the target last, so the target may
 * be one of the operands and stays unchanged on failure.
 */
#include "curves/numeric/CMatrix.h"

#include "platform/base/AtomicFile.h"
#include "platform/base/MessageService.h"
#include "platform/base/Numbers.h"

#include <cstdio>
#include <utility>

namespace detail_cmatrix {

// Elimination results this close to zero are cleaned to exactly zero.
constexpr double kZeroBand = 1e-9;

// The band is half-open: -1e-9 counts as zero, 1e-9 does not.
inline bool InZeroBand(double v) { return v >= -kZeroBand && v < kZeroBand; }

std::string FormatElement(double v) { return platform::FormatDouble(v, "%#.10g"); }

}  // namespace detail_cmatrix

std::uint64_t CMatrix::GetElementCount() const
{
    // Widened before multiplying, since 70000 x 70000 exceeds 32 bits. A matrix whose sizes are
    // not set yields a huge count, not 0, and so fails the length tests.
    return static_cast<std::uint64_t>(rows_) * cols_;
}

double CMatrix::Get(std::uint32_t r, std::uint32_t c) const
{
    return Get(IndexOf(r, c));
}

double CMatrix::Get(std::uint64_t index) const
{
    return index < elements_.size() ? elements_[index] : 0.0;
}

bool CMatrix::Set(std::uint32_t r, std::uint32_t c, double value)
{
    // Each axis is checked because a column past the end would land in the next row: in a 2 x 3
    // matrix (0, 3) has index 3, the place of (1, 0).
    if (r >= rows_ || c >= cols_)
        return false;
    return Set(IndexOf(r, c), value);
}

bool CMatrix::Set(std::uint64_t index, double value)
{
    if (index >= GetElementCount() || index >= elements_.size())
        return false;
    elements_[index] = value;
    return true;
}

std::uint64_t CMatrix::IndexOf(std::uint32_t r, std::uint32_t c) const
{
    return static_cast<std::uint64_t>(cols_) * r + c;
}

void CMatrix::PositionOf(std::uint64_t index, std::uint32_t& r, std::uint32_t& c) const
{
    // Without a usable column count there is no position, and 0 would be a division by zero. With
    // 3 columns, index 7 is row 2, column 1.
    if (cols_ == 0 || cols_ == kNotSet) {
        r = c = 0;
        return;
    }
    r = static_cast<std::uint32_t>(index / cols_);
    c = static_cast<std::uint32_t>(index % cols_);
}

void CMatrix::Resize(std::uint32_t rows, std::uint32_t cols)
{
    rows_ = rows;
    cols_ = cols;
    // Values keep their flat index, so a new column count moves them: a 2 x 2 matrix holding 1 2 3
    // 4 becomes 2 x 3 with rows 1 2 3 and 4 0 0. Call Resize(0, 0) first to get a matrix of zeros.
    elements_.resize(static_cast<std::size_t>(rows) * cols, 0.0);
}

bool CMatrix::CopyOut(std::vector<double>& values) const
{
    if (elements_.empty())
        return false;
    values = elements_;
    return true;
}

bool CMatrix::Fill(const std::vector<double>& values, std::uint32_t rows, std::uint32_t cols)
{
    if (values.empty())
        return false;
    elements_ = values;
    // Missing values become 0.0 and surplus ones are dropped.
    elements_.resize(static_cast<std::size_t>(rows) * cols, 0.0);
    rows_ = rows;
    cols_ = cols;
    return true;
}

bool CMatrix::Multiply(const CMatrix& b, CMatrix& c) const
{
    if (!IsSizeSet() || !b.IsSizeSet() || cols_ != b.rows_) {
        platform::DoMessageBox("Multiplication of matrices failed. Matrix product does not exist !!");
        return false;
    }
    CMatrix result;
    result.Resize(rows_, b.cols_);
    for (std::uint32_t i = 0; i < rows_; ++i) {
        for (std::uint32_t j = 0; j < b.cols_; ++j) {
            double sum = 0.0;
            for (std::uint32_t k = 0; k < cols_; ++k)
                sum += Get(i, k) * b.Get(k, j);
            result.Set(i, j, sum);
        }
    }
    // The move replaces the whole target, so its text layout flags are carried over first.
    result.noRowBreak_ = c.noRowBreak_;
    result.leadingLineBreak_ = c.leadingLineBreak_;
    c = std::move(result);
    return true;
}

bool CMatrix::ElementWise(const CMatrix& b, CMatrix& c, double sign, const char* failure) const
{
    // b needs no test of its own: sizes equal to set sizes are set.
    if (!IsSizeSet() || rows_ != b.rows_ || cols_ != b.cols_) {
        platform::DoMessageBox(failure);
        return false;
    }
    std::vector<double> sum(static_cast<std::size_t>(GetElementCount()));
    for (std::size_t i = 0; i < sum.size(); ++i)
        sum[i] = Get(std::uint64_t(i)) + sign * b.Get(std::uint64_t(i));
    c.elements_ = std::move(sum);
    c.rows_ = rows_;
    c.cols_ = cols_;
    return true;
}

bool CMatrix::Add(const CMatrix& b, CMatrix& c) const
{
    return ElementWise(b, c, 1.0, "Addition of matrices failed. Both matrices must be of the same size !!");
}

bool CMatrix::Subtract(const CMatrix& b, CMatrix& c) const
{
    return ElementWise(b, c, -1.0,
                       "Subtraction of matrices failed. Both matrices must be of the same size !!");
}

bool CMatrix::Transpose(CMatrix& t) const
{
    if (!IsSizeSet()) {
        platform::DoMessageBox("Matrix not initialized. Transpose cannot be determined. !!");
        return false;
    }
    CMatrix result;
    result.Resize(cols_, rows_);
    for (std::uint32_t r = 0; r < rows_; ++r)
        for (std::uint32_t c = 0; c < cols_; ++c)
            result.Set(c, r, Get(r, c));
    t.rows_ = result.rows_;
    t.cols_ = result.cols_;
    t.elements_ = std::move(result.elements_);
    return true;
}

bool CMatrix::SwapRows(std::uint32_t r1, std::uint32_t r2)
{
    // Equal row numbers return false just as bad ones do, so callers swap only when the rows
    // differ.
    if (r1 == r2 || !IsSizeSet() || r1 >= rows_ || r2 >= rows_ || elements_.size() < GetElementCount())
        return false;
    for (std::uint32_t c = 0; c < cols_; ++c)
        std::swap(elements_[IndexOf(r1, c)], elements_[IndexOf(r2, c)]);
    return true;
}

bool CMatrix::EliminateColumn(std::uint32_t p, double pivotValue, bool belowOnly)
{
    if (!IsSizeSet() || p >= rows_ || p >= cols_ || elements_.size() < GetElementCount())
        return false;
    for (std::uint32_t r = belowOnly ? p + 1 : 0; r < rows_; ++r) {
        if (r == p)
            continue;
        // Read before the inner loop, which changes this element. Rows (2 4) and (3 7) with p = 0
        // and pivot 2 give f = -1.5, and the second row becomes (0 1).
        const double f = -Get(r, p) / pivotValue;
        for (std::uint32_t c = 0; c < cols_; ++c) {
            const double pivotElement = Get(p, c);
            if (detail_cmatrix::InZeroBand(pivotElement))
                continue;
            double& target = elements_[IndexOf(r, c)];
            target += pivotElement * f;
            // Rounding can leave a tiny remainder where the exact result is 0; cutting it keeps it
            // from spreading through later steps.
            if (detail_cmatrix::InZeroBand(target))
                target = 0.0;
        }
    }
    return true;
}

bool CMatrix::Write(const std::string& fileName, bool withRowCount) const
{
    if (fileName.empty()) {
        platform::DoMessageBox("File is not initialized ");
        return false;
    }
    std::FILE* file = std::fopen(fileName.c_str(), "a");
    if (!file) {
        platform::DoMessageBox("File could not be opened.Failed to write results in file.");
        return false;
    }
    std::string text;
    if (leadingLineBreak_)
        text += '\n';
    if (withRowCount)
        text += std::to_string(IsSizeSet() ? rows_ : 0) + '\n';
    if (IsSizeSet()) {
        for (std::uint32_t r = 0; r < rows_; ++r) {
            for (std::uint32_t c = 0; c < cols_; ++c)
                text += detail_cmatrix::FormatElement(Get(r, c)) + '\t';
            if (!noRowBreak_)
                text += '\n';
        }
    }
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    // fclose comes first so that the file is closed even after a short write; its result counts
    // because buffered text may reach the file only here.
    return std::fclose(file) == 0 && written;
}

bool CMatrix::WriteLineRecords(const std::string& fileName) const
{
    if (fileName.empty())
        return false;
    std::string text;
    if (IsSizeSet()) {
        for (std::uint32_t r = 0; r < rows_; ++r) {
            text += "1  ";
            for (std::uint32_t c = 0; c < cols_; ++c)
                text += detail_cmatrix::FormatElement(Get(r, c)) + "   ";
            text += '\n';
        }
    }
    return !platform::WriteFileAtomically(fileName, text).Failed();
}
