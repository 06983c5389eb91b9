#pragma once
// Where an operation hands the post processor its system variables when
// the generator starts it: values and integer words by id, and for the
// contour kinds the profile values that the cycle words read (orientation,
// tool class, orientation angle, simple blank section, area shape), and for
// grooving the recognised profile kind and the groove type that choose and
// sign its cycle.
class OperationPostVariables {
public:
    virtual ~OperationPostVariables() = default;
    virtual void SetSysVarValue(int id, double value) = 0;
    virtual void SetSysVarPointer(int id, int value) = 0;
    virtual void SetTurningCycleValues(int orientation, int toolClass, double angle, int simpleBlank,
                                       int areaShape) = 0;
    virtual void SetGrooveCycleValues(int profileKind, int grooveType)
    {
        (void)profileKind;
        (void)grooveType;
    }
};
