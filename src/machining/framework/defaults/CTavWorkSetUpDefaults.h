#pragma once
// Defaults of the work set-up (kind 0); the set-up sheets read and write
// them (fields 1 to 4 the milling sheet, the rest the turning sheet).
#include "machining/framework/defaults/CTavDefaults.h"

class CTavWorkSetUpDefaults : public CTavDefaults {
    TAVO_DECLARE_SERIAL(CTavWorkSetUpDefaults)
public:
    CTavWorkSetUpDefaults() : CTavWorkSetUpDefaults(0) {}
    explicit CTavWorkSetUpDefaults(int inch);

    void VisitOwnFields(DefaultsFieldVisitor& v) override;

    double m_dMillClearanceZ;
    double m_dMillToolChangeX;
    double m_dMillToolChangeY;
    double m_dMillToolChangeZ;
    std::int32_t m_nMaterialId = -1;
    std::int32_t m_nHolding = 0;
    double m_dLoadUnloadTime = 0.0;
    double m_dClearanceZ;
    double m_dFrontToolChangeX;
    double m_dFrontToolChangeZ;
    double m_dRearToolChangeX;
    double m_dRearToolChangeZ;
    double m_dLimitingSpindleSpeed = 3000.0;
    double m_dJawLength;
    double m_dJawHeight;
    std::int32_t m_nUnits;
    std::int32_t m_nProgramMode = 1;
    std::int32_t m_nDefaultTurret = 1;
    std::int32_t m_nToolMounting = 0;
};
