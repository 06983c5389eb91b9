#pragma once
// The machine data of the post-processor that the machining time of the CL
// records reads, and the system variables that operations hand to it. The
// post-processor of the NC generation derives from it and fills it from the
// machine's post file; tests fill it by hand.
#include <cstdint>

class CMachineTimeData {
public:
    virtual ~CMachineTimeData() = default;

    double rapidRateMetric = 0.0;  // length per minute
    double rapidRateInch = 0.0;
    double tableRotationRate = 0.0;  // degrees per minute
    double accelerationTime = 0.0;   // seconds
    double decelerationTime = 0.0;   // seconds
    double rapidRampDistance = 0.0;
    double rapidAcceleration = 0.0;
    double toolChangeTime = 0.0;  // seconds
    double minimumSpindleSpeed = 0.0;
    double maximumSpindleSpeed = 0.0;
    std::int16_t speedTableFlag = 0;
    std::int16_t speedTableMode = 0;

    // Adds the time of a miscellaneous function (seconds converted to
    // minutes) to total; mode 2 looks the function up by name id, 3 by code.
    // The base knows no functions and adds nothing.
    virtual void GetMiscFunctionTime(int function, int mode, double& total) const
    {
        (void)function;
        (void)mode;
        (void)total;
    }
    // Replaces speed by an entry of the machine's discrete speed table;
    // 0 when the table is empty (the base has none).
    virtual int SnapToSpindleSpeedTable(double& speed, int mode) const
    {
        (void)speed;
        (void)mode;
        return 0;
    }
    // Sets the post-processor's system variable id (52000 + n) to a value.
    virtual void SetSysVarValue(int id, double value)
    {
        (void)id;
        (void)value;
    }
};
