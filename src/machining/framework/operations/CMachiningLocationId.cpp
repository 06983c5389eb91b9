/*
 * Writes or reads the single 32-bit id of a machining location, depending on the direction of the
 * archive.
 */
#include "machining/framework/operations/CMachiningLocationId.h"

#include "platform/base/Archive.h"

TAVO_IMPLEMENT_SERIAL(CMachiningLocationId, platform::VERSIONABLE_SCHEMA | 1)

void CMachiningLocationId::Serialize(platform::Archive& ar)
{
    if (ar.IsStoring())
        ar.WriteInt32(m_nLocationId);
    else
        m_nLocationId = ar.ReadInt32();
}
