#pragma once
// What "Save as default" of a hole sheet writes into the defaults record of
// the operation's kind, once the user has confirmed the listed values.
class CTavDefaults;

struct HoleDefaultValues {
    double safeApproach = 0.0;
    double dwell = 0.0;
    int dwellUnit = 0;
    double dwellAtStart = 0.0;
    int dwellAtStartUnit = 0;
    double peckReduction = 0.0;
    double retractAfterPeck = 0.0;
    double radialShift = 0.0;
    double retractFeedRate = 0.0;
    int approachMode = 0;
    int noCycle = 0;
};

// 1 when the record of the command's kind took the values; 0 for the
// drilling command (its sheet stores nothing) or a record of another kind.
int StoreHoleDefaults(int commandId, const HoleDefaultValues& values, CTavDefaults& defaults);
