#pragma once
// The work set-up's table positions. Ids come from a counter that only
// grows (and is archived), so an id is never given twice until RemoveAll.
#include <cstdint>
#include <memory>
#include <vector>

#include "machining/framework/CTablePosition.h"
#include "platform/Object.h"

class CTablePositionList : public platform::Object {
    TAVO_DECLARE_SERIAL(CTablePositionList)
public:
    using Records = std::vector<std::unique_ptr<CTablePosition>>;

    void Serialize(platform::Archive& ar) override;

    int Add(double angle, double retractZ);
    int AddRecord(std::unique_ptr<CTablePosition> record);
    // 1 when deleted, 0 when no record has the id.
    int Delete(int id);
    CTablePosition* Find(int id) const;
    CTablePosition* FindById(int id) const { return Find(id); }
    void RemoveAll();
    // The document empties the list under this name.
    void DeleteAll() { RemoveAll(); }

    const Records& GetRecords() const { return m_records; }
    int GetNextId() const { return m_nNextId; }

private:
    std::int32_t m_nNextId = 1;
    Records m_records;
};
