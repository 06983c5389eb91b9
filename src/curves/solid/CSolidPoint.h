#pragma once
// A point of the triangulation library's solid: three coordinates in the
// document's length unit.
struct CSolidPoint {
    // A point made without coordinates holds this value in each coordinate.
    static constexpr double kUnset = -99999.999;

    CSolidPoint() = default;
    CSolidPoint(double px, double py, double pz) : x(px), y(py), z(pz) {}

    double x = kUnset;
    double y = kUnset;
    double z = kUnset;
};
