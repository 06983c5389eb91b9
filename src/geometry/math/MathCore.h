#pragma once
// Core of the plane-geometry library: tolerances, status, switches, tolerant
// comparisons, and the point and angle operations used everywhere.
//
// The geometry and chaining tolerances are program-wide. The working
// tolerance (used by every tolerant comparison), the math status and the two
// switches belong to the calling thread, so the simulation worker cannot
// disturb the user-interface thread; each thread starts with the working
// tolerance 0 (exact comparisons) and the status 0.
#include "geometry/math/MathTypes.h"

// The library's own constants (not full-precision pi).
constexpr double kMathPi = 3.141592653;
constexpr double kMathTwoPi = 6.283185306;
constexpr double kMathHalfPi = 1.5707963265;
constexpr double kMathThreeHalfPi = 4.7123889795;
constexpr double kMathRadToDeg = 57.2957795131;          // RadToDeg
constexpr double kMathDegToRad = 0.01745329252;          // DegToRad
constexpr double kMathAngleToDeg = 57.29577952383886;    // GetAngle: 180 / kMathPi
constexpr double kMathChordSweepToDeg = 114.59155904767772;  // twice the above

// Marks a coordinate or point that is not set.
constexpr double kUndefinedCoordinate = -999999.999;

// Math status codes (GetMathStatus).
enum MathStatusCode : int {
    kMathOk = 0,
    kMathUnknownMode = 1,
    kMathCoincidentLinePoints = 2,
    kMathZeroNormal = 3,
    kMathZeroDirection = 4,
    kMathSameLineOrCollinear = 5,
    kMathParallelLines = 6,
    kMathCoincidentPoints = 7,
    kMathVerticalLine = 8,
    kMathNotASquare = 10,
    kMathPointCircle = 13,
    kMathNoRealCircle = 14,
    kMathConcentric = 16,
    kMathOutsideSegment = 17,
    kMathParameterRange = 19,
    kMathNegativeParameter = 20,
    kMathZeroVector = 24,
    kMathNoPlane = 25,
    kMathZeroRadius = 28,
    kMathParallelToPlane = 29,
    kMathPointIsCentre = 68,
    kMathPointInsideCircle = 69,
    kMathPointOnLine = 70,
    kMathPointTooFar = 71,
    kMathNoFillet = 72,
    kMathNoArcOfRadius = 73,  // chord longer than the diameter, or radius not positive
};

// Program-wide tolerances. Geometry tolerance: 1e-05 at start, set by the work
// set-up (0.001 mm, 5e-05 inch). Chaining tolerance: 0.0001 for a new
// document, stored with it; the math library does not read it.
double GetGeometryTolerance();
void SetGeometryTolerance(double tolerance);
double GetChainingTolerance();
void SetChainingTolerance(double tolerance);

// Working tolerance and status of the calling thread.
void SetTolerance(double tolerance);
double GetTolerance();
void SetMathStatus(int status);  // keeps the low 8 bits
int GetMathStatus();
void EnableLineNormalising();
void EnableAbsoluteDistances();

// Direct access to the switches for the library's own save-and-restore.
int GetLineNormalising();
void SetLineNormalising(int on);
int GetAbsoluteDistances();
void SetAbsoluteDistances(int on);

// Tolerant comparisons: W = working tolerance, e = |b| * W. Equality and the
// zero tests are absolute; the ordered tests add a relative band on the
// permissive side.
bool IsEqual(double a, double b);
bool IsNotEqualRel(double a, double b);
bool IsGreaterOrEqual(double a, double b);
bool IsGreater(double a, double b);
bool IsLessOrEqual(double a, double b);
bool IsLess(double a, double b);
bool IsZero(double a);
bool IsNotZero(double a);
bool IsNotNegative(double a);
bool IsPositive(double a);
bool IsNotPositive(double a);
bool IsNegative(double a);

void SnapToZero(double* value);
double SafeReciprocal(double a);
double TolerantMax(double a, double b);
double TolerantMin(double a, double b);
bool IsBetween(double v, double bound1, double bound2);
double SumOfSquares(double a, double b);
double RadToDeg(double angle);
double DegToRad(double angle);
// An angle (or quadrant parameter) far outside the first turns brought back
// to within one turn of zero by an exact remainder, keeping its sign, so
// that the normalising loops of the callers run a few times at most. Values
// within a few turns and non-finite values come back unchanged.
double ReduceTurns(double value, double turn);
// e raised by whole turns until it lies no more than t below s (the loop
// "while (s - e > t) e += turn"), in constant time whatever the values.
double RaiseByTurns(double e, double s, double t, double turn);

// Points and angles. Points are compared in x and y only.
bool IsSamePoint(const rxyzcoord_record& p, const rxyzcoord_record& q, double tolerance);
// 1 when p lies in the box from lower to upper in x and y (tolerant
// comparisons, bounds included); z is not looked at.
int BoxInBox(const rxyzcoord_record& lower, const rxyzcoord_record& upper,
             const rxyzcoord_record& p);
double Distance2D(const rxyzcoord_record& p, const rxyzcoord_record& q);
void MidPoint(const rxyzcoord_record& p1, const rxyzcoord_record& p2, rxyzcoord_record* out);
// Unit 1 gives degrees in [0, 360), any other unit radians; -1.0 when the
// points coincide within 0.0001.
double GetAngle(int unit, const rxyzcoord_record& from, const rxyzcoord_record& to);
// Mode 0 degrees, 1 radians, 2 quadrant parameter. Sets the working
// tolerance to the geometry tolerance.
void GetPolarPoint(int mode, const rxyzcoord_record& origin, double distance, double angle,
                   rxyzcoord_record* out);
double ParameterToAngle(int mode, double parameter);
int GetQuadrant(int mode, double value, double dx, double dy);
void ComputeArcEnds(const arctype_record& arc, rxyzcoord_record* start, rxyzcoord_record* end);
