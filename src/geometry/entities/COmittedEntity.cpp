/*
 * Serializes an entity reference followed by a counted list of ids. Old and current records differ
 * in the base part, while the id list has one layout for both.
 */
#include "geometry/entities/COmittedEntity.h"

#include "geometry/entities/CLegacyEntityReader.h"
#include "platform/base/Archive.h"

TAVO_IMPLEMENT_SERIAL(COmittedEntity, platform::VERSIONABLE_SCHEMA | 1)

void COmittedEntity::Serialize(platform::Archive& ar)
{
    // The flag is tested here and not left to the base, whose Serialize would call LoadLegacy
    // virtually and so read the ids; SerializeIds below would then read them a second time.
    if (ar.IsLoading() && GetOldVersionFlag() == 1) {
        LoadLegacy(ar);
        return;
    }
    CSelectedEntity::Serialize(ar);
    SerializeIds(ar);
}

void COmittedEntity::LoadLegacy(platform::Archive& ar)
{
    CSelectedEntity::LoadLegacy(ar);
    SerializeIds(ar);
}

void COmittedEntity::SerializeIds(platform::Archive& ar)
{
    if (ar.IsStoring()) {
        ar << static_cast<int>(m_omittedIds.size());
        for (unsigned id : m_omittedIds)
            ar << id;
        return;
    }
    const int count = ar.ReadInt32();
    // Each id takes four bytes: a count beyond the data is a damaged record.
    if (count < 0 || static_cast<std::size_t>(count) > ar.Remaining() / 4) {
        ar.SetError(platform::Archive::endOfFile);
        return;
    }
    for (int i = 0; i < count && ar.Ok(); ++i)
        m_omittedIds.push_back(ar.ReadUInt32());
}

std::unique_ptr<CSelectedEntity> COmittedEntity::Clone() const
{
    auto copy = std::make_unique<COmittedEntity>(m_nEntityId, m_nSecondWord);
    copy->m_omittedIds = m_omittedIds;
    return copy;
}
