#pragma once
// Inverts the interpolation matrices of the curve library by Gauss-Jordan
// elimination with partial pivoting on the augmented matrix [A | I].
#include "curves/numeric/CMatrixSolver.h"

class CMatrixInverter : public CMatrixSolver {
public:
    // File: N, then the N x N matrix A in row order.
    bool ReadFromFile(const std::string& name) override;

    // A must be square; false otherwise.
    bool Load(const CMatrix& a);
    // After success GetInverse() holds the inverse of the loaded matrix.
    bool Invert();

    const CMatrix& GetInverse() const { return inverse_; }
    const CMatrix& GetCopy() const { return copy_; }

private:
    void BuildAugmented(std::uint32_t n, const std::vector<double>& values);
    bool PivotColumn(std::uint32_t c);

    CMatrix inverse_;
    CMatrix copy_;
};
