/*
 * Stores an entity reference as two integers, id first. Old records hold them the other way round.
 */
#include "geometry/entities/CSelectedEntity.h"

#include "geometry/entities/CLegacyEntityReader.h"
#include "platform/base/Archive.h"

TAVO_IMPLEMENT_SERIAL(CSelectedEntity, platform::VERSIONABLE_SCHEMA | 1)

void CSelectedEntity::Serialize(platform::Archive& ar)
{
    // LoadLegacy is virtual, so a derived class that gets here with the flag set reads its own old
    // record.
    if (ar.IsLoading() && GetOldVersionFlag() == 1) {
        LoadLegacy(ar);
        return;
    }
    if (ar.IsStoring())
        ar << m_nEntityId << m_nSecondWord;
    else
        ar >> m_nEntityId >> m_nSecondWord;
}

void CSelectedEntity::LoadLegacy(platform::Archive& ar)
{
    ar >> m_nSecondWord >> m_nEntityId;
}

std::unique_ptr<CSelectedEntity> CSelectedEntity::Clone() const
{
    return std::make_unique<CSelectedEntity>(m_nEntityId, m_nSecondWord);
}
