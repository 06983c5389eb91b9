/*
 * Sets up and archives the records for external and internal turning threads. The common base
 * chooses the unit-dependent values and visits the fields, and the derived constructors then set
 * the kind and change two start values.
 */
#include "machining/framework/defaults/CTavZezaThreadingDefaults.h"

TAVO_IMPLEMENT_DYNAMIC(CTavZezaThreadingDefaults, platform::VERSIONABLE_SCHEMA | 3)
TAVO_IMPLEMENT_SERIAL(CTavZezaExternalThreadingDefaults, platform::VERSIONABLE_SCHEMA | 3)
TAVO_IMPLEMENT_SERIAL(CTavZezaInternalThreadingDefaults, platform::VERSIONABLE_SCHEMA | 3)

CTavZezaThreadingDefaults::CTavZezaThreadingDefaults(int inch) : CTavDefaults(inch)
{
    const bool in = inch != 0;
    m_dEntryDistance = in ? 0.08 : 2.0;
    // A run-out of about a millimetre in either unit: the thread ends in its
    // relief (a proposal shortens it where the part leaves no room).
    m_dExitDistance = in ? 0.04 : 1.0;
    // A count and not a length, but it still differs by unit: none for inch, two for metric.
    m_nIdlePasses = in ? 0 : 2;
    m_dSafeApproach = in ? 0.08 : 2.0;
}

void CTavZezaThreadingDefaults::VisitOwnFields(DefaultsFieldVisitor& v)
{
    v.Dbl(m_dEntryDistance);
    v.Dbl(m_dExitDistance);
    v.Int(m_nIdlePasses);
    v.Dbl(m_dSafeApproach);
    v.Int(m_nHand);
    v.Int(m_nDepthMode);
    v.Int(m_nPositionAfter);
    v.Int(m_nApproach);
    v.Int(m_nValue9);
}

void CTavZezaThreadingDefaults::VisitExtraFields(DefaultsFieldVisitor& v)
{
    // Visited apart from the other fields because records below schema 3 do not contain it.
    v.Int(m_nDoNotOutputAsCycle);
}

CTavZezaExternalThreadingDefaults::CTavZezaExternalThreadingDefaults(int inch)
    : CTavZezaThreadingDefaults(inch)
{
    m_nKind = 85;
    // The base has already set this and the approach to 0; both become 1 for either kind of
    // thread.
    m_nPositionAfter = 1;
    m_nApproach = 1;
}

CTavZezaInternalThreadingDefaults::CTavZezaInternalThreadingDefaults(int inch)
    : CTavZezaThreadingDefaults(inch)
{
    m_nKind = 86;
    m_nPositionAfter = 1;
    m_nApproach = 1;
}
