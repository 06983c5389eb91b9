#pragma once
// The owned lists of the assignment records. Each hands out keys to the
// records added to it; only the tool list stores its next key.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/base/Object.h"
#include "job/NCAssignRecords.h"

template <class Record>
class CConfigureListBase : public platform::Object {
public:
    using Records = std::vector<std::unique_ptr<Record>>;

    // Gives the record the next key and appends it; returns the key.
    int Add(std::unique_ptr<Record> record)
    {
        record->m_nKey = m_nNextKey++;
        m_records.push_back(std::move(record));
        return m_records.back()->m_nKey;
    }
    Record* FindByKey(int key) const
    {
        for (const auto& r : m_records)
            if (r->m_nKey == key)
                return r.get();
        return nullptr;
    }
    void RemoveAll()
    {
        m_records.clear();
        m_nNextKey = 1;
    }
    // Takes over another list's records and its next key (a list just read
    // from a file), so keys added later do not repeat the keys taken.
    void TakeAll(CConfigureListBase& from)
    {
        m_records = std::move(from.m_records);
        from.m_records.clear();
        m_nNextKey = from.m_nNextKey;
        from.m_nNextKey = 1;
    }
    Records& GetRecords() { return m_records; }
    const Records& GetRecords() const { return m_records; }
    int GetCount() const { return static_cast<int>(m_records.size()); }

protected:
    // The records in the object-list form; appended only when all were read.
    void SerializeRecords(platform::Archive& ar);

    Records m_records;
    std::int32_t m_nNextKey = 1;
};

class CConfigureToolList : public CConfigureListBase<CConfigureTool> {
    TAVO_DECLARE_SERIAL(CConfigureToolList)
public:
    void Serialize(platform::Archive& ar) override;
    CConfigureTool* FindByTool(int assignedTool) const;
};

class CConfigureOffsetList : public CConfigureListBase<CConfigureOffset> {
    TAVO_DECLARE_SERIAL(CConfigureOffsetList)
public:
    void Serialize(platform::Archive& ar) override;
};

class CConfigureWorkOffsetList : public CConfigureListBase<CConfigureWorkOffset> {
    TAVO_DECLARE_SERIAL(CConfigureWorkOffsetList)
public:
    void Serialize(platform::Archive& ar) override;
};
