#pragma once
// A reference from a machining operation to a selected drawing entity, by
// entity number, with one word that the creating command keeps with it.
#include <memory>

#include "platform/base/Object.h"

class CSelectedEntity : public platform::Object {
    TAVO_DECLARE_SERIAL(CSelectedEntity)
public:
    CSelectedEntity() = default;
    CSelectedEntity(int entityId, int secondWord) : m_nEntityId(entityId), m_nSecondWord(secondWord) {}

    void Serialize(platform::Archive& ar) override;
    // Reads the record of an old document: second word, then entity id.
    virtual void LoadLegacy(platform::Archive& ar);
    virtual std::unique_ptr<CSelectedEntity> Clone() const;

    int GetEntityId() const { return m_nEntityId; }
    void SetEntityId(int id) { m_nEntityId = id; }
    int GetSecondWord() const { return m_nSecondWord; }
    void SetSecondWord(int word) { m_nSecondWord = word; }

protected:
    int m_nEntityId = 0;
    int m_nSecondWord = 0;
};
