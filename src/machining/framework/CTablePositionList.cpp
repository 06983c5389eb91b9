/*
 * Owns the table positions and finds them by an id that AddRecord gives from a running counter.
 * Serialize writes the counter before the records and must read them in the same order.
 */
#include "machining/framework/CTablePositionList.h"

#include <algorithm>

#include "platform/Archive.h"

TAVO_IMPLEMENT_SERIAL(CTablePositionList, platform::VERSIONABLE_SCHEMA | 1)

void CTablePositionList::Serialize(platform::Archive& ar)
{
    if (ar.IsStoring()) {
        ar << m_nNextId;
        platform::WriteObjectList(ar, m_records);
    } else {
        std::int32_t nextId = 0;
        ar >> nextId;
        // Counter and records are taken over together, only after the whole list was read; a
        // failure changes neither.
        Records read;
        if (platform::ReadObjectList(ar, read)) {
            m_nNextId = nextId;
            m_records = std::move(read);
        }
    }
}

int CTablePositionList::Add(double angle, double retractZ)
{
    return AddRecord(std::make_unique<CTablePosition>(angle, retractZ));
}

int CTablePositionList::AddRecord(std::unique_ptr<CTablePosition> record)
{
    record->m_nId = m_nNextId++;
    m_records.push_back(std::move(record));
    // Read back from the list, because record was emptied by the move.
    return m_records.back()->m_nId;
}

int CTablePositionList::Delete(int id)
{
    auto it = std::find_if(m_records.begin(), m_records.end(),
                           [id](const auto& r) { return r->m_nId == id; });
    if (it == m_records.end())
        return 0;
    m_records.erase(it);
    return 1;
}

CTablePosition* CTablePositionList::Find(int id) const
{
    for (const auto& r : m_records)
        if (r->m_nId == id)
            return r.get();
    // A null result means no such id; otherwise the list still owns the record.
    return nullptr;
}

void CTablePositionList::RemoveAll()
{
    m_records.clear();
    // Numbering starts again at 1, so ids kept from before may now name other records.
    m_nNextId = 1;
}
