/*
 * Archives a single machining location and reads it in several layouts. Storing writes all eight
 * fields. Reading either hands over to LoadOldForm, when the thread's flag asks for it, or takes
 * six common fields and then the later ones that the stored schema has.
 */
#include "machining/framework/setup/CMachiningLocations.h"

#include "platform/base/Archive.h"

TAVO_IMPLEMENT_SERIAL(CMachiningLocations, platform::VERSIONABLE_SCHEMA | 4)

namespace detail_machininglocations {
// Kept per thread, so a document read on one thread does not change how another reads its
// locations.
thread_local bool readingOldForm = false;
}

void CMachiningLocations::SetReadingOldForm(bool oldForm)
{
    detail_machininglocations::readingOldForm = oldForm;
}

bool CMachiningLocations::IsReadingOldForm()
{
    return detail_machininglocations::readingOldForm;
}

void CMachiningLocations::Serialize(platform::Archive& ar)
{
    if (ar.IsStoring()) {
        ar << m_nId << m_strName << m_nPlane << m_nWorkOffset << m_nLocalCoordinateId
           << m_nTablePositionId << m_nUseCount << m_nAddToNewOperations;
        return;
    }
    if (IsReadingOldForm()) {
        LoadOldForm(ar);
        return;
    }
    ar >> m_nId >> m_strName >> m_nPlane >> m_nWorkOffset >> m_nLocalCoordinateId >>
        m_nTablePositionId;
    const unsigned schema = ar.GetObjectSchema();
    // Schema 2 ends before both fields and schema 3 before the second, so they need a value first.
    m_nUseCount = 0;
    m_nAddToNewOperations = 0;
    if (schema != platform::Archive::kNoSchema && schema >= 3)
        ar >> m_nUseCount;
    if (schema != platform::Archive::kNoSchema && schema >= 4)
        ar >> m_nAddToNewOperations;
}

void CMachiningLocations::LoadOldForm(platform::Archive& ar)
{
    ar >> m_nId >> m_strName;
    // The values from here on are read only to move the archive past them; count and types must
    // match the old layout or the next object is misread.
    for (int i = 0; i < 3; ++i)
        ar.ReadInt32();
    ar.ReadDouble();
    ar.ReadDouble();
    ar.ReadInt32();
    for (int i = 0; i < 6; ++i)
        ar.ReadDouble();
    ar.ReadInt32();
}
