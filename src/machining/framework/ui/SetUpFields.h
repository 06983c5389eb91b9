#pragma once
// Number fields of the set-up sheets and their checks.
namespace platform {
class Dialog;
}

// "%.5lf" with trailing zeros removed; blank when blankIfUndefined and the
// value is the undefined coordinate (within the geometry tolerance).
void ShowSetUpNumber(platform::Dialog& dialog, int id, double value, bool blankIfUndefined = false);

// One field check: the field's number must lie in [minimum, maximum]
// (an empty field takes emptyValue when emptyAllowed), else the message.
struct SetUpFieldCheck {
    int id;
    double* value;
    double minimum;
    double maximum;
    unsigned messageId;
    bool emptyAllowed;
};
// Runs the checks in order; false at the first failure (reported, field focused).
bool RunSetUpChecks(platform::Dialog& dialog, const SetUpFieldCheck* checks, int count);

constexpr double kSetUpLimit = 99999.999;
// The geometry tolerance, the smallest size a set-up field accepts.
double GetGeometryToleranceForSetUp();
