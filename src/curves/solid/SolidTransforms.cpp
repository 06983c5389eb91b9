/*
 * Builds the 4 x 4 matrices that turn or shift a point and applies one to a point. Each builder
 * starts from the identity and overwrites only the cells its step needs. The stack is merely held
 * here; recording and undoing steps is left to its users.
 */
#include "curves/solid/SolidTransforms.h"

#include <cmath>
#include <cstdio>

#include "curves/numeric/CMatrix.h"
#include "curves/solid/SolidGeometry.h"

std::vector<CTransformRecord>& SolidTransformStack()
{
    static std::vector<CTransformRecord> stack;
    return stack;
}

void MakeIdentityMatrix(CMatrix& m)
{
    m.Resize(4, 4);
    for (std::uint32_t r = 0; r < 4; ++r)
        for (std::uint32_t c = 0; c < 4; ++c)
            m.Set(r, c, r == c ? 1.0 : 0.0);
}

// A positive angle turns coordinate i towards j: ROTATE_Z by 90 degrees takes (1, 0, 0) to (0, 1,
// 0). For an unknown axis m is left untouched.
int MakeRotationMatrix(int axis, double angle, CMatrix& m)
{
    // The two coordinates that the rotation mixes.
    std::uint32_t i = 0, j = 0;
    switch (axis) {
    case CTransformRecord::ROTATE_X: i = 1; j = 2; break;
    case CTransformRecord::ROTATE_Y: i = 0; j = 2; break;
    case CTransformRecord::ROTATE_Z: i = 0; j = 1; break;
    default: return 0;
    }
    MakeIdentityMatrix(m);
    m.Set(i, i, std::cos(angle));
    m.Set(i, j, std::sin(angle));
    m.Set(j, i, -std::sin(angle));
    m.Set(j, j, std::cos(angle));
    return 1;
}

void MakeTranslationMatrix(double tx, double ty, double tz, CMatrix& m)
{
    MakeIdentityMatrix(m);
    // The shift sits in the bottom row, which the point's fourth component 1 multiplies.
    m.Set(3, 0, tx);
    m.Set(3, 1, ty);
    m.Set(3, 2, tz);
}

int TransformSolidPoint(CSolidPoint& p, const CMatrix& m)
{
    CMatrix row;
    row.Resize(1, 4);
    row.Set(0, 0, p.x);
    row.Set(0, 1, p.y);
    row.Set(0, 2, p.z);
    row.Set(0, 3, 1.0);
    CMatrix out;
    // The solid library's matrices tell a product that does not exist on
    // the standard output, where the windowed program does not show it.
    if (!m.IsSizeSet() || m.GetRows() != 4) {
        std::fputs("Multiplication of matrices failed. Matrix product does not exist !!\n", stdout);
        return kMultiplicationFailed;
    }
    if (!row.Multiply(m, out))
        return kMultiplicationFailed;
    // p is assigned only after this check, so a refused result never reaches it.
    if (!solid_geometry::Near(out.Get(0, 3), 1.0))
        return kNotHomogeneous;
    p = {out.Get(0, 0), out.Get(0, 1), out.Get(0, 2)};
    return kPointTransformed;
}
