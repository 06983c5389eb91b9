#pragma once
// A reference to a selected entity plus the numbers of its sub-entities that
// the operation leaves out.
#include <algorithm>
#include <vector>

#include "geometry/entities/CSelectedEntity.h"

class COmittedEntity : public CSelectedEntity {
    TAVO_DECLARE_SERIAL(COmittedEntity)
public:
    COmittedEntity() = default;
    COmittedEntity(int entityId, int secondWord) : CSelectedEntity(entityId, secondWord) {}

    void Serialize(platform::Archive& ar) override;
    void LoadLegacy(platform::Archive& ar) override;
    std::unique_ptr<CSelectedEntity> Clone() const override;

    const std::vector<unsigned>& GetOmittedIds() const { return m_omittedIds; }
    void AddOmittedId(unsigned id) { m_omittedIds.push_back(id); }
    // Takes every entry of the id out; true when there was one.
    bool RemoveOmittedId(unsigned id)
    {
        const auto before = m_omittedIds.size();
        m_omittedIds.erase(std::remove(m_omittedIds.begin(), m_omittedIds.end(), id),
                           m_omittedIds.end());
        return m_omittedIds.size() != before;
    }

private:
    void SerializeIds(platform::Archive& ar);

    std::vector<unsigned> m_omittedIds;
};
