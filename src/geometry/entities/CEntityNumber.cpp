/*
 * Stores and loads one integer through an archive as a serializable object in its own right.
 */
#include "geometry/entities/CEntityNumber.h"

#include "platform/base/Archive.h"

TAVO_IMPLEMENT_SERIAL(CEntityNumber, platform::VERSIONABLE_SCHEMA | 1)

void CEntityNumber::Serialize(platform::Archive& ar)
{
    if (ar.IsStoring())
        ar << m_nNumber;
    else
        ar >> m_nNumber;
}
