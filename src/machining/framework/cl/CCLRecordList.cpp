/*
 * Takes ownership of appended records, lending the caller a plain pointer, and closes emptied
 * slots without changing the order.
 */
#include "machining/framework/cl/CCLRecordList.h"

#include <algorithm>

CCLRecord* CCLRecordList::Append(std::unique_ptr<CCLRecord> record)
{
    m_records.push_back(std::move(record));
    return m_records.back().get();
}

void CCLRecordList::RemoveEmptySlots()
{
    m_records.erase(std::remove(m_records.begin(), m_records.end(), nullptr), m_records.end());
}
