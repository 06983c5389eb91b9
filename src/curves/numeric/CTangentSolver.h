#pragma once
// Solves the tangent equations of the cubic spline: a dense elimination of
// small windows of the whole system, so that the work grows linearly.
#include "curves/numeric/CMatrixSolver.h"

#include <cstdint>
#include <vector>

class CTangentSolver : public CMatrixSolver {
public:
    CTangentSolver();

    // File: N, then the N x (N + 1) augmented system in row order.
    bool ReadFromFile(const std::string& name) override;

    // Loads the W x W system a (row-major W * W values) with the right-hand
    // side bx as the working augmented matrix.
    bool LoadSystem(std::uint32_t w, const std::vector<double>& a, const std::vector<double>& bx);
    // Solves the loaded system for two right-hand sides at once; the
    // solutions replace bx and by. Gaussian elimination without pivoting.
    bool Solve(std::vector<double>& bx, std::vector<double>& by);

    // Tangents at the n points (x, y) of a spline with uniform parameters,
    // solved in windows of at most 15 points overlapping by 5. tx and ty
    // receive n values each; false for fewer than two points.
    bool SolveTangents(const std::vector<double>& x, const std::vector<double>& y, std::uint32_t n,
                       std::vector<double>& tx, std::vector<double>& ty);

private:
    void SolveWindow(const std::vector<double>& x, const std::vector<double>& y, std::uint32_t start,
                     std::uint32_t end, std::vector<double>& sx, std::vector<double>& sy);
};
