#pragma once
// The step the two interpolations share: control points = A^-1 x data.
#include <cstdint>
#include <vector>

class CMatrix;
class CMatrixInverter;

bool SolveInterpolationSystem(CMatrixInverter& inverter, const CMatrix& a, const std::vector<double>& x,
                              const std::vector<double>& y, const std::vector<double>& z, std::uint32_t count,
                              std::vector<double>& ox, std::vector<double>& oy, std::vector<double>& oz);
