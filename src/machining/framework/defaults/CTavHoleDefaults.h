/*
 * Declares a record type for each hole operation, and a common base for the two that share their
 * fields. The default constructors forward to the unit constructor with 0, so a record made
 * without arguments is metric. Fields that start alike in both units are initialised here, while
 * the doubles without an initialiser depend on the unit and are set in the constructor body.
 * Classes built on CTavLayoutDefaults declare no fields, since their constructors pass layout and
 * values to that base.
 */
#pragma once
// Defaults of the hole operations. Dwell modes: 0 seconds, 1 spindle
// rotations; tool approach: 0 direct, 1 via clearance OD and clearance Z.
#include "machining/framework/defaults/CTavDefaults.h"

// Leaves the class in public access, so whatever a class declares after it is public. The unit
// constructor is only declared here and needs a definition in the source file for each class.
#define TAVO_HOLE_DEFAULTS_HEAD(Class, Base)                                    \
    TAVO_DECLARE_SERIAL(Class)                                                  \
public:                                                                         \
    Class() : Class(0) {}                                                       \
    explicit Class(int inch);

class CTavDrillDefaults : public CTavDefaults {
    TAVO_HOLE_DEFAULTS_HEAD(CTavDrillDefaults, CTavDefaults)
    void VisitOwnFields(DefaultsFieldVisitor& v) override;
    // Has no initialiser because it depends on the unit. A further constructor that does not
    // delegate to the unit one must set it, or its value is indeterminate.
    double m_dSafeApproach;
    double m_dDwell = 0.0;
    std::int32_t m_nDwellMode = 0;
    std::int32_t m_nApproach = 0;
    std::int32_t m_nDoNotOutputAsCycle = 0;
};

class CTavPeckDrillDefaults : public CTavDefaults {
    TAVO_HOLE_DEFAULTS_HEAD(CTavPeckDrillDefaults, CTavDefaults)
    void VisitOwnFields(DefaultsFieldVisitor& v) override;
    // Starts at 0.1 in both units, so it is set here, unlike the two lengths below that the
    // constructor chooses.
    double m_dPeckReduction = 0.1;
    double m_dDwell = 0.0;
    double m_dRetractAfterPeck;
    double m_dSafeApproach;
    std::int32_t m_nDwellMode = 0;
    std::int32_t m_nApproach = 0;
    std::int32_t m_nDoNotOutputAsCycle = 0;
};

// The safe approach distance is archived from schema 3 on.
class CTavDeepDrillDefaults : public CTavDefaults {
    TAVO_HOLE_DEFAULTS_HEAD(CTavDeepDrillDefaults, CTavDefaults)
    void VisitOwnFields(DefaultsFieldVisitor& v) override;
    void VisitExtraFields(DefaultsFieldVisitor& v) override;
    double m_dPeckReduction = 0.1;
    double m_dDwellAtBottom = 0.0;
    double m_dDwellAtStart = 0.0;
    std::int32_t m_nDwellAtBottomMode = 0;
    std::int32_t m_nDwellAtStartMode = 0;  // stored twice; loading keeps the second
    // Lies between the start dwell mode and the cycle flag in the record, so it must stay in the
    // visit list for the flag to be found.
    std::int32_t m_nValue7 = 0;
    std::int32_t m_nDoNotOutputAsCycle = 0;
    // The one field that VisitOwnFields leaves out; VisitExtraFields visits it.
    double m_dSafeApproach;
};

class CTavCounterBoreDefaults : public CTavDefaults {
    TAVO_HOLE_DEFAULTS_HEAD(CTavCounterBoreDefaults, CTavDefaults)
    void VisitOwnFields(DefaultsFieldVisitor& v) override;
    double m_dDwell = 0.0;
    std::int32_t m_nDwellMode = 0;
    std::int32_t m_nApproach = 0;
    // Takes its place in the record from VisitOwnFields, not from this declaration; moving the
    // member here does not alter the format, moving its visit does.
    double m_dSafeApproach;
    std::int32_t m_nDoNotOutputAsCycle = 0;
};

// The record shared by countersinking and centre drilling (not a class of
// the defaults file itself).
class CTavSinkFieldsDefaults : public CTavDefaults {
public:
    // The constructors are written out because the helper macro would also add a serial
    // declaration, which this class does not have.
    CTavSinkFieldsDefaults() : CTavSinkFieldsDefaults(0) {}
    explicit CTavSinkFieldsDefaults(int inch);
    void VisitOwnFields(DefaultsFieldVisitor& v) override;
    double m_dDwell = 0.0;
    std::int32_t m_nDwellMode = 0;
    std::int32_t m_nDoNotOutputAsCycle = 0;
    std::int32_t m_nApproach = 0;
    double m_dSafeApproach;
};

// Adds only its kind to the shared base. A change to the base's fields or their order therefore
// alters the centre drill record as well.
class CTavCounterSinkDefaults : public CTavSinkFieldsDefaults {
    TAVO_HOLE_DEFAULTS_HEAD(CTavCounterSinkDefaults, CTavSinkFieldsDefaults)
};

class CTavCenterDrillDefaults : public CTavSinkFieldsDefaults {
    TAVO_HOLE_DEFAULTS_HEAD(CTavCenterDrillDefaults, CTavSinkFieldsDefaults)
};

class CTavBoreDefaults : public CTavDefaults {
    TAVO_HOLE_DEFAULTS_HEAD(CTavBoreDefaults, CTavDefaults)
    void VisitOwnFields(DefaultsFieldVisitor& v) override;
    double m_dDwell = 0.0;
    std::int32_t m_nDwellMode = 0;
    std::int32_t m_nDoNotOutputAsCycle = 0;
};

class CTavCombinationHoleDefaults : public CTavDefaults {
    TAVO_HOLE_DEFAULTS_HEAD(CTavCombinationHoleDefaults, CTavDefaults)
    void VisitOwnFields(DefaultsFieldVisitor& v) override;
    double m_dDwell = 0.0;
    std::int32_t m_nDwellMode = 0;
    std::int32_t m_nSeparateSpeeds = 0;
};

class CTavFinishBoreDefaults : public CTavDefaults {
    TAVO_HOLE_DEFAULTS_HEAD(CTavFinishBoreDefaults, CTavDefaults)
    void VisitOwnFields(DefaultsFieldVisitor& v) override;
    // Depends on the unit: 0.5 in a metric record and 0.02 in an inch one.
    double m_dLateralShift;
    double m_dSafeApproach;
    double m_dRadialShift = 0.0;
    std::int32_t m_nApproach = 0;
    double m_dDwell = 0.0;
    std::int32_t m_nDwellMode = 0;
    std::int32_t m_nDoNotOutputAsCycle = 0;
};

class CTavReamDefaults : public CTavDefaults {
    TAVO_HOLE_DEFAULTS_HEAD(CTavReamDefaults, CTavDefaults)
    void VisitOwnFields(DefaultsFieldVisitor& v) override;
    double m_dDwell = 0.0;
    double m_dRetractFeed = 3.0;
    double m_dSafeApproach;
    std::int32_t m_nDwellMode = 0;
    std::int32_t m_nApproach = 0;
    std::int32_t m_nDoNotOutputAsCycle = 0;
};

class CTavTapDefaults : public CTavDefaults {
    TAVO_HOLE_DEFAULTS_HEAD(CTavTapDefaults, CTavDefaults)
    void VisitOwnFields(DefaultsFieldVisitor& v) override;
    double m_dSafeApproach;
    std::int32_t m_nApproach = 0;
    double m_dDwell = 0.0;
    std::int32_t m_nDwellMode = 0;
    std::int32_t m_nDoNotOutputAsCycle = 0;
    // Comes last in the record, after the cycle flag with which several of the other hole records
    // end.
    std::int32_t m_nRigidTapping = 0;
};

// Needs no visit method of its own, because the layout string given to the base describes the
// fields. The same holds for the two classes below.
class CTavSpotFaceDefaults : public CTavLayoutDefaults {
    TAVO_HOLE_DEFAULTS_HEAD(CTavSpotFaceDefaults, CTavLayoutDefaults)
};

class CTavBackSpotFaceDefaults : public CTavLayoutDefaults {
    TAVO_HOLE_DEFAULTS_HEAD(CTavBackSpotFaceDefaults, CTavLayoutDefaults)
};

class CTavHelicalBoringDefaults : public CTavLayoutDefaults {
    TAVO_HOLE_DEFAULTS_HEAD(CTavHelicalBoringDefaults, CTavLayoutDefaults)
};

#undef TAVO_HOLE_DEFAULTS_HEAD
