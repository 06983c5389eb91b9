/*
 * Stores and loads the five fields in one order, which both branches must share for an archive to
 * read back.
 */
#include "machining/framework/setup/CLocalCoordinates.h"

#include "platform/base/Archive.h"

TAVO_IMPLEMENT_SERIAL(CLocalCoordinates, platform::VERSIONABLE_SCHEMA | 1)

void CLocalCoordinates::Serialize(platform::Archive& ar)
{
    if (ar.IsStoring()) {
        ar << m_nId << m_dX << m_dY << m_dZ << m_nOutputAbsolute;
    } else {
        ar >> m_nId >> m_dX >> m_dY >> m_dZ >> m_nOutputAbsolute;
    }
}
