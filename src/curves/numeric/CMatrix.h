#pragma once
// The small dense matrix of doubles of the curve library. Sizes are unsigned;
// all bits set means "not set", the state of a default-constructed matrix.
// Elements are row-major: element (r, c) sits at cols * r + c.
#include <cstdint>
#include <string>
#include <vector>

class CMatrix {
public:
    static constexpr std::uint32_t kNotSet = 0xFFFFFFFFu;

    CMatrix() = default;
    // Stores the sizes only: the matrix must be resized before elements are set.
    CMatrix(std::uint32_t rows, std::uint32_t cols) : rows_(rows), cols_(cols) {}

    std::uint32_t GetRows() const { return rows_; }
    std::uint32_t GetCols() const { return cols_; }
    void GetSize(std::uint32_t& rows, std::uint32_t& cols) const { rows = rows_; cols = cols_; }
    // Changes the sizes without touching the elements.
    void SetSize(std::uint32_t rows, std::uint32_t cols) { rows_ = rows; cols_ = cols; }
    bool IsSizeSet() const { return rows_ != kNotSet && cols_ != kNotSet; }
    std::uint64_t GetElementCount() const;

    // Out-of-range reads give 0.0 rather than touching foreign memory.
    double Get(std::uint32_t r, std::uint32_t c) const;
    double Get(std::uint64_t index) const;
    // False, and nothing written, for an index outside the elements.
    bool Set(std::uint32_t r, std::uint32_t c, double value);
    bool Set(std::uint64_t index, double value);
    std::uint64_t IndexOf(std::uint32_t r, std::uint32_t c) const;
    void PositionOf(std::uint64_t index, std::uint32_t& r, std::uint32_t& c) const;

    // New elements are 0.0; elements are never rearranged.
    void Resize(std::uint32_t rows, std::uint32_t cols);
    bool CopyOut(std::vector<double>& values) const;
    bool Fill(const std::vector<double>& values, std::uint32_t rows, std::uint32_t cols);

    bool Multiply(const CMatrix& b, CMatrix& c) const;
    bool Add(const CMatrix& b, CMatrix& c) const;
    bool Subtract(const CMatrix& b, CMatrix& c) const;
    bool Transpose(CMatrix& t) const;
    bool SwapRows(std::uint32_t r1, std::uint32_t r2);
    // Clears column p from the other rows (or from the rows below p) using row p.
    bool EliminateColumn(std::uint32_t p, double pivotValue, bool belowOnly);

    // Appends the matrix as text; the row count first when asked.
    bool Write(const std::string& fileName, bool withRowCount) const;
    // Writes each row as a line record "1  x1   y1   x2   y2   " (file replaced).
    bool WriteLineRecords(const std::string& fileName) const;

    void SetNoRowBreak(bool on) { noRowBreak_ = on; }
    void SetLeadingLineBreak(bool on) { leadingLineBreak_ = on; }

private:
    bool ElementWise(const CMatrix& b, CMatrix& c, double sign, const char* failure) const;

    std::uint32_t rows_ = kNotSet;
    std::uint32_t cols_ = kNotSet;
    std::vector<double> elements_;
    bool noRowBreak_ = false;
    bool leadingLineBreak_ = true;
};
