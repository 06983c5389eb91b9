/*
 * Sets the two unit-dependent lengths of the parting record and visits its fields in archive
 * order; the other start values come from the header.
 */
#include "machining/framework/defaults/CTavZezaPartingDefaults.h"

TAVO_IMPLEMENT_SERIAL(CTavZezaPartingDefaults, platform::VERSIONABLE_SCHEMA | 2)

CTavZezaPartingDefaults::CTavZezaPartingDefaults(int inch) : CTavDefaults(inch)
{
    const bool in = inch != 0;
    m_nKind = 84;
    m_dSafeApproach = in ? 0.08 : 2.0;
    m_dRetractDistance = in ? 0.02 : 0.5;
}

void CTavZezaPartingDefaults::VisitOwnFields(DefaultsFieldVisitor& v)
{
    // Integers and doubles alternate irregularly here, so a new field in between would shift all
    // that follow.
    v.Dbl(m_dSafeApproach);
    v.Dbl(m_dReducedFeed);
    v.Int(m_nPositionAfter);
    v.Dbl(m_dRetractDistance);
    v.Int(m_nApproach);
    v.Dbl(m_dOvershoot);
    v.Int(m_nConstantCuttingSpeed);
    v.Int(m_nPecking);
    v.Int(m_nValue9);
    v.Dbl(m_dCornerFeedFactor);
    v.Dbl(m_dValue11);
}
