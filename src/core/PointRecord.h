#pragma once
// The point record shared by the geometry library, the renderer and every
// layer above them; plain built-in types so both sides keep one layout.

// A point in world units.
struct rxyzcoord_record {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};
