#pragma once
// A straight edge of the triangulation library: two vertex numbers of the
// solid and two point references. Edges of the solid refer to the solid's
// vertex points; edges of clones and triangles refer to points their face
// owns. The edge never owns its points.
#include <cstdint>

#include "curves/solid/CSolidPoint.h"

class CMatrix;

class CSolidEdge {
public:
    CSolidEdge() = default;
    CSolidEdge(CSolidPoint* start, CSolidPoint* end) : m_pStart(start), m_pEnd(end) {}

    // Exchanges the two point references.
    void Reverse();

    // 1 when p lies left of the edge's line or on it, 2 when right; in the
    // XY plane, with exact comparisons of direction angles.
    int ZezaDirection(const CSolidPoint& p) const;
    // 1 with the meeting point when the two edges meet.
    int Intersect(const CSolidEdge& other, CSolidPoint& out) const;
    // 1 when the point lies on the edge.
    int ContainsPoint(const CSolidPoint& p) const;
    // Angle in degrees between the two directions.
    double AngleBetween(const CSolidEdge& other) const;

    double GetLength() const;
    // Angles in degrees between the direction and the X, Y and Z axes.
    void GetDirectionAngles(double& ax, double& ay, double& az) const;
    // Coordinates within tolerance of 0 become exactly 0.
    void SnapToZero();
    // Subtracts the offset from both end points.
    void Translate(double dx, double dy, double dz);
    // 1, or 0 when a multiplication fails or a point's h is not 1.
    int Transform(const CMatrix& m);
    // Fill the matrix with the rotation and turn the edge (an edge of length
    // 0 stays where it is).
    int RotateX(double angle, CMatrix& m);
    int RotateY(double angle, CMatrix& m);
    int RotateZ(double angle, CMatrix& m);

    std::uint32_t m_nStartVertex = 0;
    std::uint32_t m_nEndVertex = 0;
    CSolidPoint* m_pStart = nullptr;
    CSolidPoint* m_pEnd = nullptr;
    std::int32_t m_nInUse = 1;

private:
    int RotateAbout(int axis, double angle, CMatrix& m);
};

// Direction angle in degrees, in [0, 360), of the vector (dx, dy) as the
// turn test uses it (exact zero tests).
double ZezaDirectionAngle(double dx, double dy);
