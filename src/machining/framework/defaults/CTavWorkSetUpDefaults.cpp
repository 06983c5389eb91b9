/*
 * Sets the starting values of the work set-up for the chosen unit and lists its fields in the
 * order they are archived.
 */
#include "machining/framework/defaults/CTavWorkSetUpDefaults.h"

TAVO_IMPLEMENT_SERIAL(CTavWorkSetUpDefaults, platform::VERSIONABLE_SCHEMA | 2)

CTavWorkSetUpDefaults::CTavWorkSetUpDefaults(int inch) : CTavDefaults(inch)
{
    const bool in = inch != 0;
    m_nKind = 0;
    // Four lengths share one start value, 100 mm or 4 inch, which is 101.6 mm.
    m_dMillClearanceZ = m_dMillToolChangeX = m_dMillToolChangeY = m_dMillToolChangeZ =
        in ? 4.0 : 100.0;
    m_dClearanceZ = in ? 1.25 : 5.0;
    // Front and rear positions mirror each other in X, at -200 and 200 mm or -12 and 12 inch, with
    // equal Z.
    m_dFrontToolChangeX = in ? -12.0 : -200.0;
    m_dFrontToolChangeZ = in ? 8.0 : 10.0;
    m_dRearToolChangeX = in ? 12.0 : 200.0;
    m_dRearToolChangeZ = in ? 8.0 : 10.0;
    m_dJawLength = m_dJawHeight = in ? 1.0 : 20.0;
    // Any non-zero flag is stored as 1.
    m_nUnits = in ? 1 : 0;
}

void CTavWorkSetUpDefaults::VisitOwnFields(DefaultsFieldVisitor& v)
{
    v.Dbl(m_dMillClearanceZ);
    v.Dbl(m_dMillToolChangeX);
    v.Dbl(m_dMillToolChangeY);
    v.Dbl(m_dMillToolChangeZ);
    v.Int(m_nMaterialId);
    v.Int(m_nHolding);
    v.Dbl(m_dLoadUnloadTime);
    v.Dbl(m_dClearanceZ);
    v.Dbl(m_dFrontToolChangeX);
    v.Dbl(m_dFrontToolChangeZ);
    v.Dbl(m_dRearToolChangeX);
    v.Dbl(m_dRearToolChangeZ);
    v.Dbl(m_dLimitingSpindleSpeed);
    v.Dbl(m_dJawLength);
    v.Dbl(m_dJawHeight);
    v.Int(m_nUnits);
    v.Int(m_nProgramMode);
    v.Int(m_nDefaultTurret);
    v.Int(m_nToolMounting);
}
