/*
 * Archives a hole point as two 32-bit integers, entity id first, in the same order for storing and
 * reading.
 */
#include "machining/framework/operations/CPointInfo.h"

#include "platform/base/Archive.h"

TAVO_IMPLEMENT_SERIAL(CPointInfo, platform::VERSIONABLE_SCHEMA | 1)

void CPointInfo::Serialize(platform::Archive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteInt32(m_nEntityId);
        ar.WriteInt32(m_nState);
    } else {
        m_nEntityId = ar.ReadInt32();
        m_nState = ar.ReadInt32();
    }
}
