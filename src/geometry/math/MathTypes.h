#pragma once
// Plain records of the plane-geometry library. Points and arcs are the records
// shared with the rendering library; these add circles, lines, boxes,
// segments and the few 3-D records.
#include "core/ArcRecords.h"
#include "core/BoxRecord.h"
#include "core/PointRecord.h"

// A circle as centre and radius, with the coefficients of
// x^2 + y^2 + D x + E y + F = 0. The first four fields mirror an arc record.
struct circle_record {
    double cx = 0.0;
    double cy = 0.0;
    double cz = 0.0;
    double radius = 0.0;
    double D = 0.0;
    double E = 0.0;
    double F = 0.0;
};

// The line a x + b y + c = 0; a^2 + b^2 = 1 when normalised.
struct line_equation_record {
    double a = 0.0;
    double b = 0.0;
    double c = 0.0;
};

// The line through (x, y) with direction (ux, uy).
struct line_param_record {
    double x = 0.0;
    double y = 0.0;
    double ux = 0.0;
    double uy = 0.0;
};

struct segment_record {
    rxyzcoord_record start;
    rxyzcoord_record end;
};

// A 3-D line: point and direction.
struct line3_record {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    double ux = 0.0;
    double uy = 0.0;
    double uz = 0.0;
};

// The plane a x + b y + c z + d = 0; unit normal when normalised.
struct plane_record {
    double a = 0.0;
    double b = 0.0;
    double c = 0.0;
    double d = 0.0;
};

// The circle operations read only centre and radius, so an arc can stand in
// for a circle through this.
inline circle_record CircleOfArc(const arctype_record& arc)
{
    circle_record c;
    c.cx = arc.cx;
    c.cy = arc.cy;
    c.cz = arc.cz;
    c.radius = arc.radius;
    return c;
}
