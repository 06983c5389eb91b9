#pragma once
// Arc records shared by the geometry library and the renderer; plain
// built-in types so both sides keep one layout.

// Angle units of an arc record.
enum : int {
    GL_ARC_UNIT_RADIANS = 0,
    GL_ARC_UNIT_DEGREES = 1,
    GL_ARC_UNIT_QUADRANT = 2,  // quadrant parameter, see GlGetPolarPoint
};

// A circular arc in a plane parallel to x-y. It runs from start_angle to
// end_angle with the angle increasing; start equal to end is an empty arc, a
// full circle is 0 .. 360 degrees. cz is also the default drawing height.
struct arctype_record {
    double cx = 0.0;
    double cy = 0.0;
    double cz = 0.0;
    double radius = 0.0;
    int unit = GL_ARC_UNIT_DEGREES;
    double start_angle = 0.0;
    double end_angle = 0.0;
};

// An elliptical arc in a plane parallel to x-y. The major semi-axis end is
// given relative to the centre (major_dz is not used in drawing); ratio is
// minor over major length; the parameters are eccentric angles in radians and
// the arc is drawn from start_param while below end_param (no wrap).
struct ellipticalArc_record {
    double cx = 0.0;
    double cy = 0.0;
    double cz = 0.0;
    double major_dx = 0.0;
    double major_dy = 0.0;
    double major_dz = 0.0;
    double ratio = 1.0;
    double start_param = 0.0;
    double end_param = 0.0;
};
