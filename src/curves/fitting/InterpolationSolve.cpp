/*
 * Inverts the matrix once and applies it to x, y and z together by placing them side by side in a
 * count x 3 matrix. The matrix a must be count x count, or the load or the product fails; the
 * outputs are written only after both succeeded.
 */
#include "curves/fitting/InterpolationSolve.h"

#include "curves/numeric/CMatrix.h"
#include "curves/numeric/CMatrixInverter.h"

bool SolveInterpolationSystem(CMatrixInverter& inverter, const CMatrix& a, const std::vector<double>& x,
                              const std::vector<double>& y, const std::vector<double>& z, std::uint32_t count,
                              std::vector<double>& ox, std::vector<double>& oy, std::vector<double>& oz)
{
    if (!inverter.Load(a) || !inverter.Invert())
        return false;
    CMatrix data;
    data.Resize(count, 3);
    for (std::uint32_t i = 0; i < count; ++i) {
        data.Set(i, 0, x[i]);
        data.Set(i, 1, y[i]);
        data.Set(i, 2, z[i]);
    }
    CMatrix control;
    if (!inverter.GetInverse().Multiply(data, control))
        return false;
    // The inputs are already copied into data, so the outputs may be the same vectors.
    ox.resize(count);
    oy.resize(count);
    oz.resize(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        ox[i] = control.Get(i, 0);
        oy[i] = control.Get(i, 1);
        oz[i] = control.Get(i, 2);
    }
    return true;
}
