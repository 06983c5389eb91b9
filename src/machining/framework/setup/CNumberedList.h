#pragma once
// A list of the work set-up's records that take their ids from a counter
// that only grows (and is archived before the records), so that an id is
// never given twice until RemoveAll. Record has a public m_nId.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/base/Archive.h"
#include "platform/base/Object.h"

template <class Record>
class CNumberedList : public platform::Object {
public:
    using Records = std::vector<std::unique_ptr<Record>>;

    void Serialize(platform::Archive& ar) override
    {
        if (ar.IsStoring()) {
            ar << m_nNextId;
            platform::WriteObjectList(ar, m_records);
        } else {
            std::int32_t nextId = 0;
            ar >> nextId;
            Records read;
            if (platform::ReadObjectList(ar, read)) {
                m_nNextId = nextId;
                m_records = std::move(read);
            }
        }
    }

    // Gives the record the next id; answers the id.
    int AddRecord(std::unique_ptr<Record> record)
    {
        record->m_nId = m_nNextId++;
        m_records.push_back(std::move(record));
        return m_records.back()->m_nId;
    }
    // 1 when deleted, 0 when no record has the id.
    int Delete(int id)
    {
        auto it = std::find_if(m_records.begin(), m_records.end(),
                               [id](const auto& r) { return r->m_nId == id; });
        if (it == m_records.end())
            return 0;
        m_records.erase(it);
        return 1;
    }
    Record* Find(int id) const
    {
        for (const auto& r : m_records)
            if (r->m_nId == id)
                return r.get();
        return nullptr;
    }
    void RemoveAll()
    {
        m_records.clear();
        m_nNextId = 1;
    }
    // The document empties the list under this name.
    void DeleteAll() { RemoveAll(); }

    const Records& GetRecords() const { return m_records; }
    int GetNextId() const { return m_nNextId; }

private:
    std::int32_t m_nNextId = 1;
    Records m_records;
};
