/*
 * Registers the tool record classes for archiving and lists the fields they share. The derived
 * classes add no fields, so the one visit method in the base serves them all, and a change to it
 * alters the format of every tool record. Constructors are defined in the header, which leaves
 * only this shared part here.
 */
#include "machining/framework/defaults/CTavToolDefaults.h"

TAVO_IMPLEMENT_SERIAL(CTavToolDefaults, platform::VERSIONABLE_SCHEMA | 2)
TAVO_IMPLEMENT_SERIAL(CTavCenterDrillToolDefaults, platform::VERSIONABLE_SCHEMA | 2)
TAVO_IMPLEMENT_SERIAL(CTavDrillToolDefaults, platform::VERSIONABLE_SCHEMA | 2)
TAVO_IMPLEMENT_SERIAL(CTavReamerToolDefaults, platform::VERSIONABLE_SCHEMA | 2)
TAVO_IMPLEMENT_SERIAL(CTavTapToolDefaults, platform::VERSIONABLE_SCHEMA | 2)
TAVO_IMPLEMENT_SERIAL(CTavHoleMillToolDefaults, platform::VERSIONABLE_SCHEMA | 2)
TAVO_IMPLEMENT_SERIAL(CTavTrepanningToolDefaults, platform::VERSIONABLE_SCHEMA | 2)
TAVO_IMPLEMENT_SERIAL(CTavBoreToolDefaults, platform::VERSIONABLE_SCHEMA | 2)
TAVO_IMPLEMENT_SERIAL(CTavCounterSinkToolDefaults, platform::VERSIONABLE_SCHEMA | 2)
TAVO_IMPLEMENT_SERIAL(CTavCounterBoreToolDefaults, platform::VERSIONABLE_SCHEMA | 2)
TAVO_IMPLEMENT_SERIAL(CTavCombinationToolDefaults, platform::VERSIONABLE_SCHEMA | 2)
TAVO_IMPLEMENT_SERIAL(CTavFaceMillToolDefaults, platform::VERSIONABLE_SCHEMA | 2)
TAVO_IMPLEMENT_SERIAL(CTavSideFaceMillToolDefaults, platform::VERSIONABLE_SCHEMA | 2)
TAVO_IMPLEMENT_SERIAL(CTavEndMillToolDefaults, platform::VERSIONABLE_SCHEMA | 2)
TAVO_IMPLEMENT_SERIAL(CTavBallNoseToolDefaults, platform::VERSIONABLE_SCHEMA | 2)
TAVO_IMPLEMENT_SERIAL(CTavRoundEndMillToolDefaults, platform::VERSIONABLE_SCHEMA | 2)
TAVO_IMPLEMENT_SERIAL(CTavTSlotMillToolDefaults, platform::VERSIONABLE_SCHEMA | 2)
TAVO_IMPLEMENT_SERIAL(CTavThreadToolDefaults, platform::VERSIONABLE_SCHEMA | 2)
TAVO_IMPLEMENT_SERIAL(CTavChamferMillToolDefaults, platform::VERSIONABLE_SCHEMA | 2)
TAVO_IMPLEMENT_SERIAL(CTavDoveTailToolDefaults, platform::VERSIONABLE_SCHEMA | 2)

void CTavToolDefaults::VisitOwnFields(DefaultsFieldVisitor& v)
{
    // The order of these five integers is the stored order. They all have the same type, so
    // swapping two would still load but put the values into the wrong members.
    v.Int(m_nId1);
    v.Int(m_nId2);
    v.Int(m_nId3);
    v.Int(m_nId4);
    v.Int(m_nValue5);
}
