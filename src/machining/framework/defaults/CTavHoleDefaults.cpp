/*
 * Sets the starting values of the hole operation records and lists their fields in archive order.
 * Each constructor takes a unit flag, zero for metric and non-zero for inch, and uses it to pick
 * the lengths that depend on the unit; the other named fields keep the values given in the header.
 * The Visit methods hand the fields to a visitor one by one, and since storing and loading follow
 * the same sequence, that sequence is the record format. Spot facing, back spot facing and helical
 * boring instead pass a layout string and its values to their base.
 */
#include "machining/framework/defaults/CTavHoleDefaults.h"

// The low number is the schema of the archived record. Deep drilling alone stands at 3, because of
// the field it visits in VisitExtraFields.
TAVO_IMPLEMENT_SERIAL(CTavDrillDefaults, platform::VERSIONABLE_SCHEMA | 2)
TAVO_IMPLEMENT_SERIAL(CTavPeckDrillDefaults, platform::VERSIONABLE_SCHEMA | 2)
TAVO_IMPLEMENT_SERIAL(CTavDeepDrillDefaults, platform::VERSIONABLE_SCHEMA | 3)
TAVO_IMPLEMENT_SERIAL(CTavCounterBoreDefaults, platform::VERSIONABLE_SCHEMA | 2)
TAVO_IMPLEMENT_SERIAL(CTavCounterSinkDefaults, platform::VERSIONABLE_SCHEMA | 2)
TAVO_IMPLEMENT_SERIAL(CTavCenterDrillDefaults, platform::VERSIONABLE_SCHEMA | 2)
TAVO_IMPLEMENT_SERIAL(CTavBoreDefaults, platform::VERSIONABLE_SCHEMA | 2)
TAVO_IMPLEMENT_SERIAL(CTavCombinationHoleDefaults, platform::VERSIONABLE_SCHEMA | 2)
TAVO_IMPLEMENT_SERIAL(CTavFinishBoreDefaults, platform::VERSIONABLE_SCHEMA | 2)
TAVO_IMPLEMENT_SERIAL(CTavReamDefaults, platform::VERSIONABLE_SCHEMA | 2)
TAVO_IMPLEMENT_SERIAL(CTavTapDefaults, platform::VERSIONABLE_SCHEMA | 2)
TAVO_IMPLEMENT_SERIAL(CTavSpotFaceDefaults, platform::VERSIONABLE_SCHEMA | 2)
TAVO_IMPLEMENT_SERIAL(CTavBackSpotFaceDefaults, platform::VERSIONABLE_SCHEMA | 2)
TAVO_IMPLEMENT_SERIAL(CTavHelicalBoringDefaults, platform::VERSIONABLE_SCHEMA | 2)

CTavDrillDefaults::CTavDrillDefaults(int inch) : CTavDefaults(inch)
{
    m_nKind = 62;
    // The two values are rounded for each unit, not converted: 0.08 inch is 2.032 mm, against 2.0
    // mm in a metric record.
    m_dSafeApproach = inch ? 0.08 : 2.0;
}

void CTavDrillDefaults::VisitOwnFields(DefaultsFieldVisitor& v)
{
    v.Dbl(m_dSafeApproach);
    v.Dbl(m_dDwell);
    v.Int(m_nDwellMode);
    v.Int(m_nApproach);
    v.Int(m_nDoNotOutputAsCycle);
}

CTavPeckDrillDefaults::CTavPeckDrillDefaults(int inch) : CTavDefaults(inch)
{
    m_nKind = 63;
    m_dRetractAfterPeck = inch ? 0.02 : 0.5;
    m_dSafeApproach = inch ? 0.08 : 2.0;
}

void CTavPeckDrillDefaults::VisitOwnFields(DefaultsFieldVisitor& v)
{
    v.Dbl(m_dPeckReduction);
    v.Dbl(m_dDwell);
    v.Dbl(m_dRetractAfterPeck);
    v.Dbl(m_dSafeApproach);
    v.Int(m_nDwellMode);
    v.Int(m_nApproach);
    v.Int(m_nDoNotOutputAsCycle);
}

CTavDeepDrillDefaults::CTavDeepDrillDefaults(int inch) : CTavDefaults(inch)
{
    m_nKind = 64;
    m_dSafeApproach = inch ? 0.08 : 2.0;
}

void CTavDeepDrillDefaults::VisitOwnFields(DefaultsFieldVisitor& v)
{
    v.Dbl(m_dPeckReduction);
    v.Dbl(m_dDwellAtBottom);
    v.Dbl(m_dDwellAtStart);
    v.Int(m_nDwellAtBottomMode);
    v.Int(m_nDwellAtStartMode);
    // The repeated visit holds a place in the record. Without it m_nValue7 and
    // m_nDoNotOutputAsCycle would each be read one integer too early from stored records.
    v.Int(m_nDwellAtStartMode);
    v.Int(m_nValue7);
    v.Int(m_nDoNotOutputAsCycle);
}

void CTavDeepDrillDefaults::VisitExtraFields(DefaultsFieldVisitor& v)
{
    // Kept apart from VisitOwnFields because records below schema 3 do not contain this value.
    v.Dbl(m_dSafeApproach);
}

CTavCounterBoreDefaults::CTavCounterBoreDefaults(int inch) : CTavDefaults(inch)
{
    m_nKind = 66;
    m_dSafeApproach = inch ? 0.08 : 2.0;
}

void CTavCounterBoreDefaults::VisitOwnFields(DefaultsFieldVisitor& v)
{
    // These are the same five fields as in CTavSinkFieldsDefaults, but there the cycle flag comes
    // before the approach and its distance. The two lists cannot be merged without changing one of
    // the formats.
    v.Dbl(m_dDwell);
    v.Int(m_nDwellMode);
    v.Int(m_nApproach);
    v.Dbl(m_dSafeApproach);
    v.Int(m_nDoNotOutputAsCycle);
}

// Sets no kind; the countersink and centre drill constructors do so once this one has run.
CTavSinkFieldsDefaults::CTavSinkFieldsDefaults(int inch) : CTavDefaults(inch)
{
    m_dSafeApproach = inch ? 0.05 : 1.0;
}

void CTavSinkFieldsDefaults::VisitOwnFields(DefaultsFieldVisitor& v)
{
    v.Dbl(m_dDwell);
    v.Int(m_nDwellMode);
    v.Int(m_nDoNotOutputAsCycle);
    v.Int(m_nApproach);
    v.Dbl(m_dSafeApproach);
}

CTavCounterSinkDefaults::CTavCounterSinkDefaults(int inch) : CTavSinkFieldsDefaults(inch)
{
    m_nKind = 65;
}

CTavCenterDrillDefaults::CTavCenterDrillDefaults(int inch) : CTavSinkFieldsDefaults(inch)
{
    m_nKind = 96;
}

CTavBoreDefaults::CTavBoreDefaults(int inch) : CTavDefaults(inch)
{
    m_nKind = 67;
}

void CTavBoreDefaults::VisitOwnFields(DefaultsFieldVisitor& v)
{
    v.Dbl(m_dDwell);
    v.Int(m_nDwellMode);
    v.Int(m_nDoNotOutputAsCycle);
}

CTavCombinationHoleDefaults::CTavCombinationHoleDefaults(int inch) : CTavDefaults(inch)
{
    m_nKind = 68;
}

// Has the same shape as the bore record, one double and two integers, but the last integer is the
// separate speeds flag and not the cycle flag.
void CTavCombinationHoleDefaults::VisitOwnFields(DefaultsFieldVisitor& v)
{
    v.Dbl(m_dDwell);
    v.Int(m_nDwellMode);
    v.Int(m_nSeparateSpeeds);
}

CTavFinishBoreDefaults::CTavFinishBoreDefaults(int inch) : CTavDefaults(inch)
{
    m_nKind = 70;
    m_dLateralShift = inch ? 0.02 : 0.5;
    m_dSafeApproach = inch ? 0.5 : 2.0;
}

void CTavFinishBoreDefaults::VisitOwnFields(DefaultsFieldVisitor& v)
{
    v.Dbl(m_dLateralShift);
    v.Dbl(m_dSafeApproach);
    v.Dbl(m_dRadialShift);
    v.Int(m_nApproach);
    v.Dbl(m_dDwell);
    v.Int(m_nDwellMode);
    v.Int(m_nDoNotOutputAsCycle);
}

CTavReamDefaults::CTavReamDefaults(int inch) : CTavDefaults(inch)
{
    m_nKind = 71;
    m_dSafeApproach = inch ? 0.08 : 2.0;
}

void CTavReamDefaults::VisitOwnFields(DefaultsFieldVisitor& v)
{
    v.Dbl(m_dDwell);
    v.Dbl(m_dRetractFeed);
    v.Dbl(m_dSafeApproach);
    v.Int(m_nDwellMode);
    v.Int(m_nApproach);
    v.Int(m_nDoNotOutputAsCycle);
}

CTavTapDefaults::CTavTapDefaults(int inch) : CTavDefaults(inch)
{
    m_nKind = 69;
    m_dSafeApproach = inch ? 0.08 : 2.0;
}

void CTavTapDefaults::VisitOwnFields(DefaultsFieldVisitor& v)
{
    v.Dbl(m_dSafeApproach);
    v.Int(m_nApproach);
    v.Dbl(m_dDwell);
    v.Int(m_nDwellMode);
    v.Int(m_nDoNotOutputAsCycle);
    v.Int(m_nRigidTapping);
}

// Both values are zero, which is the same length in either unit, so a single list is enough.
CTavSpotFaceDefaults::CTavSpotFaceDefaults(int inch)
    : CTavLayoutDefaults(inch, "dd", {0.0, 0.0})
{
    m_nKind = 61;
}

// Each letter describes the value at the same position, d for a double and i for an integer. The
// first list is metric and the second inch; only the second value differs, 0.5 against 0.02.
CTavBackSpotFaceDefaults::CTavBackSpotFaceDefaults(int inch)
    : CTavLayoutDefaults(inch, "ddii", {0.0, 0.5, 0, 0}, {0.0, 0.02, 0, 0})
{
    m_nKind = 72;
}

// Ten letters go with ten values in each list, so a field added here needs a letter and an entry
// in both lists. Only the ninth value depends on the unit.
CTavHelicalBoringDefaults::CTavHelicalBoringDefaults(int inch)
    : CTavLayoutDefaults(inch, "iiiiiddddi", {1, 1, 1, 0, 0, 4.0, 0.0, 0.0, 0.5, 1},
                         {1, 1, 1, 0, 0, 4.0, 0.0, 0.0, 0.02, 1})
{
    m_nKind = 97;
}
