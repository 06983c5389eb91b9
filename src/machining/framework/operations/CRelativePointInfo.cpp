/*
 * Archives x, y and z only; CPointInfo::Serialize is not called, so reading leaves entity id and
 * state as they were.
 */
#include "machining/framework/operations/CRelativePointInfo.h"

#include "platform/base/Archive.h"

TAVO_IMPLEMENT_SERIAL(CRelativePointInfo, 1)

void CRelativePointInfo::Serialize(platform::Archive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteDouble(m_dX);
        ar.WriteDouble(m_dY);
        ar.WriteDouble(m_dZ);
    } else {
        m_dX = ar.ReadDouble();
        m_dY = ar.ReadDouble();
        m_dZ = ar.ReadDouble();
    }
}
