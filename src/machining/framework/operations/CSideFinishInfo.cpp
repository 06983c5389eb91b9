/*
 * Archives the side-finish values in an order that differs from their declaration: value 1 and
 * value 2 come last, behind the words. Reading assigns by position, so both branches must change
 * together.
 */
#include "machining/framework/operations/CSideFinishInfo.h"

#include "platform/base/Archive.h"

TAVO_IMPLEMENT_SERIAL(CSideFinishInfo, platform::VERSIONABLE_SCHEMA | 1)

void CSideFinishInfo::Serialize(platform::Archive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteInt32(m_nWordA);
        for (double v : m_dValues4to8)
            ar.WriteDouble(v);
        ar.WriteInt32(m_nWordB);
        ar.WriteInt32(m_nWordC);
        ar.WriteDouble(m_dValue1);
        ar.WriteDouble(m_dValue2);
    } else {
        m_nWordA = ar.ReadInt32();
        for (double& v : m_dValues4to8)
            v = ar.ReadDouble();
        m_nWordB = ar.ReadInt32();
        m_nWordC = ar.ReadInt32();
        m_dValue1 = ar.ReadDouble();
        m_dValue2 = ar.ReadDouble();
    }
}
