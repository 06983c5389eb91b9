#pragma once
// The check of a combination tool (a stepped drill of up to five steps):
// every step read, the steps in use first with growing diameters and a
// length each, and the length from holder face beyond the steps.
#include "tools/editor/FieldSource.h"

namespace tooleditor {

struct CombinationToolValues {
    double angle[5] = {};
    double diameter[5] = {};
    double length[5] = {};
    double lengthFromHolder = 0.0;
    int steps = 0;
};

// The fields of the check, by step k = 0 to 4.
struct CombinationFields {
    static int Diameter(int k) { return 5701 + k; }
    static int Length(int k) { return 5711 + k; }
    static int Angle(int k) { return 5721 + k; }
    static constexpr int kLengthFromHolder = 5731;
};

// Reads and checks the fields; true with the values (and the number of
// steps) taken into `values`, false after the fault was shown, `values`
// unchanged but for the length from holder face read before the fault.
bool ValidateCombinationTool(FieldSource& fields, CombinationToolValues& values);

}  // namespace tooleditor
