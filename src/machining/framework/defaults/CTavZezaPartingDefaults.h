/*
 * Declares the parting record, whose default constructor forwards with 0 and so gives metric
 * values.
 */
#pragma once
// Defaults of the parting operation (kind 84).
#include "machining/framework/defaults/CTavDefaults.h"

class CTavZezaPartingDefaults : public CTavDefaults {
    TAVO_DECLARE_SERIAL(CTavZezaPartingDefaults)
public:
    CTavZezaPartingDefaults() : CTavZezaPartingDefaults(0) {}
    explicit CTavZezaPartingDefaults(int inch);

    void VisitOwnFields(DefaultsFieldVisitor& v) override;

    // This distance and m_dRetractDistance have no initialiser, because the unit constructor sets
    // them; the other fields start alike in both units.
    double m_dSafeApproach;
    double m_dReducedFeed = 0.25;
    std::int32_t m_nPositionAfter = 1;
    double m_dRetractDistance;
    std::int32_t m_nApproach = 1;
    double m_dOvershoot = 0.0;
    std::int32_t m_nConstantCuttingSpeed = 0;
    std::int32_t m_nPecking = 0;
    std::int32_t m_nValue9 = 2;
    double m_dCornerFeedFactor = 0.8;
    double m_dValue11 = 0.0;
};
