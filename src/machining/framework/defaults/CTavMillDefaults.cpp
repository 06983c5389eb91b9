/*
 * Describes the milling records as data: each constructor hands its base a string with one letter
 * per field and the matching start values, then sets the kind that tells the records apart. Where
 * two lists are given, the first is metric and the second inch; a single list means that no
 * separate inch values exist. The fields are known only by position, so the order of letters and
 * values is what gives a value its place. Engraving differs in that it starts from the side mill
 * record and changes one value.
 */
#include "machining/framework/defaults/CTavMillDefaults.h"

TAVO_IMPLEMENT_SERIAL(CTavPocketMillDefaults, platform::VERSIONABLE_SCHEMA | 2)
TAVO_IMPLEMENT_SERIAL(CTavFaceMillDefaults, platform::VERSIONABLE_SCHEMA | 2)
TAVO_IMPLEMENT_SERIAL(CTavSideMillDefaults, platform::VERSIONABLE_SCHEMA | 2)
TAVO_IMPLEMENT_SERIAL(CTavEngraveDefaults, platform::VERSIONABLE_SCHEMA | 2)
TAVO_IMPLEMENT_SERIAL(CTavSideSlotDefaults, platform::VERSIONABLE_SCHEMA | 2)
TAVO_IMPLEMENT_SERIAL(CTavTSlotDefaults, platform::VERSIONABLE_SCHEMA | 2)
TAVO_IMPLEMENT_SERIAL(CTavChamferMillDefaults, platform::VERSIONABLE_SCHEMA | 2)
TAVO_IMPLEMENT_SERIAL(CTavExternalThreadDefaults, platform::VERSIONABLE_SCHEMA | 2)
TAVO_IMPLEMENT_SERIAL(CTavInternalThreadDefaults, platform::VERSIONABLE_SCHEMA | 2)
TAVO_IMPLEMENT_SERIAL(CTavCylinderDefaults, platform::VERSIONABLE_SCHEMA | 2)
TAVO_IMPLEMENT_SERIAL(CTavGrooveDefaults, platform::VERSIONABLE_SCHEMA | 2)

CTavPocketMillDefaults::CTavPocketMillDefaults(int inch)
    : CTavLayoutDefaults(inch, "iidiiiiddddiiiiid",
                         {1, 1, 0.8, 1, 1, 0, 0, 0.0, 0.0, 0.0, 0.0, 0, 0, 1, 0, 0, 0.5},
                         {1, 1, 0.8, 1, 1, 0, 0, 0.0, 0.0, 0.0, 0.0, 0, 0, 1, 0, 0, 0.02})
{
    m_nKind = 53;
}

// Only the third value depends on the unit: 5.0 mm or 0.2 inch, which is 5.08 mm.
CTavFaceMillDefaults::CTavFaceMillDefaults(int inch)
    : CTavLayoutDefaults(inch, "iiddiidd", {1, 0, 5.0, 0.8, 0, 0, 0.0, 0.0},
                         {1, 0, 0.2, 0.8, 0, 0, 0.0, 0.0})
{
    m_nKind = 52;
}

// Engraving builds on this layout and addresses one of its 21 values by index, so inserting or
// removing a field here also means adjusting the index there.
CTavSideMillDefaults::CTavSideMillDefaults(int inch)
    : CTavLayoutDefaults(inch, "iiiiiiidiiddddddiiddd",
                         {1, 0, 0, 1, 0, 2, 2, 0.8, 1, 0, 90.0, 90.0, 0.0, 0.0, 0.0, 0.0, 0, 0,
                          0.5, 0.0, 0.0},
                         {1, 0, 0, 1, 0, 2, 2, 0.8, 1, 0, 90.0, 90.0, 0.0, 0.0, 0.0, 0.0, 0, 0,
                          0.02, 0.0, 0.0})
{
    m_nKind = 51;
}

CTavEngraveDefaults::CTavEngraveDefaults(int inch) : CTavSideMillDefaults(inch)
{
    // Replaces the 51 that the side mill constructor has already set.
    m_nKind = 95;
    // Counted from zero, index 18 is the nineteenth value, which the side mill lists set to 0.5
    // for metric and 0.02 for inch. The call leaves a metric record as it was and gives an inch
    // record 0.5 too.
    SetDouble(18, 0.5);
}

CTavSideSlotDefaults::CTavSideSlotDefaults(int inch)
    : CTavLayoutDefaults(inch, "iiiidddddddiidddd",
                         {1, 1, 2, 2, 5.0, 0.0, 0.0, 0.0, 0.0, 0.8, 0.8, 1, 0, 90.0, 90.0, 0.0, 0.0},
                         {1, 1, 2, 2, 0.2, 0.0, 0.0, 0.0, 0.0, 0.8, 0.8, 1, 0, 90.0, 90.0, 0.0, 0.0})
{
    m_nKind = 55;
}

CTavTSlotDefaults::CTavTSlotDefaults(int inch)
    : CTavLayoutDefaults(inch, "iiidddddddi", {1, 0, 0, 0.0, 0.0, 0.0, 0.0, 5.0, 5.0, 0.8, 1},
                         {1, 0, 0, 0.0, 0.0, 0.0, 0.0, 0.2, 0.2, 0.8, 1})
{
    m_nKind = 57;
}

CTavChamferMillDefaults::CTavChamferMillDefaults(int inch)
    : CTavLayoutDefaults(inch, "iiiidddd", {1, 1, 2, 2, 90.0, 90.0, 0.0, 0.0})
{
    m_nKind = 54;
}

CTavExternalThreadDefaults::CTavExternalThreadDefaults(int inch)
    : CTavLayoutDefaults(inch, "iiddiii", {1, 0, 0.0, 3.0, 1, 1, 0}, {1, 0, 0.0, 0.12, 1, 1, 0})
{
    m_nKind = 59;
}

CTavInternalThreadDefaults::CTavInternalThreadDefaults(int inch)
    : CTavLayoutDefaults(inch, "ididiii", {1, 3.0, 0, 0.0, 1, 1, 0}, {1, 0.12, 0, 0.0, 1, 1, 0})
{
    m_nKind = 60;
}

CTavCylinderDefaults::CTavCylinderDefaults(int inch) : CTavLayoutDefaults(inch, "d", {5.0})
{
    m_nKind = 58;
}

CTavGrooveDefaults::CTavGrooveDefaults(int inch)
    : CTavLayoutDefaults(inch, "iddddidiidd", {1, 0.0, 0.0, 5.0, 5.0, 1, 0.8, 0, 0, 0.0, 0.0},
                         {1, 0.0, 0.0, 0.2, 0.2, 1, 0.8, 0, 0, 0.0, 0.0})
{
    m_nKind = 56;
}
