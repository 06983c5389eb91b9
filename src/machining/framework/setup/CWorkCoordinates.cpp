/*
 * Archives a work offset as its number, then X, Y and Z, in the same order both ways.
 */
#include "machining/framework/setup/CWorkCoordinates.h"

#include "platform/base/Archive.h"

TAVO_IMPLEMENT_SERIAL(CWorkCoordinates, platform::VERSIONABLE_SCHEMA | 1)

void CWorkCoordinates::Serialize(platform::Archive& ar)
{
    if (ar.IsStoring()) {
        ar << m_nNumber << m_dX << m_dY << m_dZ;
    } else {
        ar >> m_nNumber >> m_dX >> m_dY >> m_dZ;
    }
}
