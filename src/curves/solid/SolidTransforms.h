#pragma once
// The rigid steps with which a face is brought into the XY plane, recorded
// on a process-wide stack so that its triangles can be moved back, and the
// 4 x 4 homogeneous matrices of those steps (points are row vectors
// [x y z 1] multiplied on the right).
#include <vector>

class CMatrix;
struct CSolidPoint;

struct CTransformRecord {
    enum : int { ROTATE_X = 1, ROTATE_Y = 2, ROTATE_Z = 3, TRANSLATE = 4 };
    int kind = 0;
    double angle = 0.0;  // radians, kinds 1 to 3
    double tx = 0.0, ty = 0.0, tz = 0.0;  // kind 4
};

// The library's transformation stack, in the order the steps were applied.
std::vector<CTransformRecord>& SolidTransformStack();

// A 4 x 4 identity.
void MakeIdentityMatrix(CMatrix& m);
// Axis kind 1, 2 or 3; 0 for another kind.
int MakeRotationMatrix(int axis, double angle, CMatrix& m);
void MakeTranslationMatrix(double tx, double ty, double tz, CMatrix& m);
// What moving one point gave.
enum SolidPointTransform : int { kPointTransformed = 1, kMultiplicationFailed = 0, kNotHomogeneous = -1 };
// [x y z 1] . M: kPointTransformed, or why not (the point is then left as
// it was): the multiplication failed, or h is not 1 within tolerance.
int TransformSolidPoint(CSolidPoint& p, const CMatrix& m);
