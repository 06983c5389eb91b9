#pragma once
// The owning list of CL records of an operation, a single motion or a tool.
#include <cstddef>
#include <memory>
#include <vector>

#include "machining/framework/cl/CCLRecord.h"

class CCLRecordList {
public:
    using Storage = std::vector<std::unique_ptr<CCLRecord>>;

    CCLRecordList() = default;
    CCLRecordList(const CCLRecordList&) = delete;
    CCLRecordList& operator=(const CCLRecordList&) = delete;

    CCLRecord* Append(std::unique_ptr<CCLRecord> record);
    void Clear() { m_records.clear(); }
    std::size_t GetCount() const { return m_records.size(); }
    bool IsEmpty() const { return m_records.empty(); }
    CCLRecord* GetAt(std::size_t index) const { return m_records[index].get(); }
    CCLRecord* GetHead() const { return m_records.empty() ? nullptr : m_records.front().get(); }
    CCLRecord* GetTail() const { return m_records.empty() ? nullptr : m_records.back().get(); }

    Storage::iterator begin() { return m_records.begin(); }
    Storage::iterator end() { return m_records.end(); }
    Storage::const_iterator begin() const { return m_records.begin(); }
    Storage::const_iterator end() const { return m_records.end(); }

    // Direct access for walks that remove records (the joining of motions
    // leaves empty slots and compacts afterwards).
    Storage& Records() { return m_records; }
    void RemoveEmptySlots();

private:
    Storage m_records;
};
