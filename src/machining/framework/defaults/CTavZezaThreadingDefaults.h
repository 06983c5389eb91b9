/*
 * Declares a common threading record and its external and internal forms, which add no fields.
 * Default constructors forward with 0 and so give metric values.
 */
#pragma once
// Defaults of turning threads, external and internal. "Do not output as
// cycle" is archived from schema 3 on.
#include "machining/framework/defaults/CTavDefaults.h"

class CTavZezaThreadingDefaults : public CTavDefaults {
    TAVO_DECLARE_DYNAMIC(CTavZezaThreadingDefaults)
public:
    CTavZezaThreadingDefaults() : CTavZezaThreadingDefaults(0) {}
    explicit CTavZezaThreadingDefaults(int inch);

    void VisitOwnFields(DefaultsFieldVisitor& v) override;
    void VisitExtraFields(DefaultsFieldVisitor& v) override;

    double m_dEntryDistance;
    double m_dExitDistance;
    // Set in the unit constructor, like the three distances around it, as its start value differs
    // between metric and inch.
    std::int32_t m_nIdlePasses;
    double m_dSafeApproach;
    std::int32_t m_nHand = 1;       // 0 left, 1 right
    std::int32_t m_nDepthMode = 0;  // 0 equal area, 1 equal depth
    // The 0 given here and for the approach lasts only in the base; both derived constructors
    // replace it with 1.
    std::int32_t m_nPositionAfter = 0;
    std::int32_t m_nApproach = 0;
    std::int32_t m_nValue9 = 0;
    std::int32_t m_nDoNotOutputAsCycle = 0;
};

// Archived through the visit methods of the base, so its record differs from the internal one only
// in kind.
class CTavZezaExternalThreadingDefaults : public CTavZezaThreadingDefaults {
    TAVO_DECLARE_SERIAL(CTavZezaExternalThreadingDefaults)
public:
    CTavZezaExternalThreadingDefaults() : CTavZezaExternalThreadingDefaults(0) {}
    explicit CTavZezaExternalThreadingDefaults(int inch);
};

class CTavZezaInternalThreadingDefaults : public CTavZezaThreadingDefaults {
    TAVO_DECLARE_SERIAL(CTavZezaInternalThreadingDefaults)
public:
    CTavZezaInternalThreadingDefaults() : CTavZezaInternalThreadingDefaults(0) {}
    explicit CTavZezaInternalThreadingDefaults(int inch);
};
