/*
 * Archives a table position as id, angle and retract Z, read in the order they were written.
 */
#include "machining/framework/setup/CTablePosition.h"

#include "platform/base/Archive.h"

TAVO_IMPLEMENT_SERIAL(CTablePosition, platform::VERSIONABLE_SCHEMA | 1)

void CTablePosition::Serialize(platform::Archive& ar)
{
    if (ar.IsStoring()) {
        ar << m_nId << m_dAngle << m_dRetractZ;
    } else {
        ar >> m_nId >> m_dAngle >> m_dRetractZ;
    }
}
