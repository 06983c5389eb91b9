#pragma once
// What the power graph asks of an operation: the cutting values it shows
// and edits, and the cutting power computed from them. Each operation kind
// with a power rule answers for itself; the others answer nothing.
class CToolData;

struct GraphCuttingValues {
    double feed = 0.0;
    double cuttingSpeed = 0.0;
    double depthOfCut = 0.0;
    // The depth of cut is the graph's to edit (the contour kinds only).
    bool depthApplies = true;
    // The feed is given per tooth (milling); turning feeds per revolution.
    bool feedPerTooth = true;
};

struct GraphPowerRequest {
    const CToolData* tool = nullptr;  // the operation's tool, never null
    // The work material's specific cutting forces and its id.
    double turningForce = 0.0;
    double groovingForce = 0.0;
    double drillingForce = 0.0;
    int material = 0;
    double efficiency = 1.0;
    // 0: the operation's own values into both power values; 1: `values`
    // (edited in the graph) into the modified power only.
    int ownValues = 0;
    GraphCuttingValues values;
};
