/*
 * Owns a list of local coordinate systems and numbers them from a counter that is archived with
 * them. The adding methods all end in AddRecord, which gives the id; Delete and Find search by
 * that id in list order.
 */
#include "machining/framework/CLocalCoordinatesList.h"

#include <algorithm>

#include "platform/Archive.h"

TAVO_IMPLEMENT_SERIAL(CLocalCoordinatesList, platform::VERSIONABLE_SCHEMA | 1)

void CLocalCoordinatesList::Serialize(platform::Archive& ar)
{
    if (ar.IsStoring()) {
        ar << m_nNextId;
        platform::WriteObjectList(ar, m_records);
    } else {
        // Reads into locals first, so a failed list read leaves the present counter and records in
        // place.
        std::int32_t nextId = 0;
        ar >> nextId;
        Records read;
        if (platform::ReadObjectList(ar, read)) {
            m_nNextId = nextId;
            m_records = std::move(read);
        }
    }
}

int CLocalCoordinatesList::Add(double x, double y, double z, int outputAbsolute)
{
    return AddRecord(std::make_unique<CLocalCoordinates>(x, y, z, outputAbsolute));
}

int CLocalCoordinatesList::AddRecord(std::unique_ptr<CLocalCoordinates> record)
{
    // Overwrites any id the record brought along. After ids 1, 2 and 3, deleting 3 still makes the
    // next one 4.
    record->m_nId = m_nNextId++;
    m_records.push_back(std::move(record));
    return m_records.back()->m_nId;
}

void CLocalCoordinatesList::AddPickedPoints(const std::vector<rxyzcoord_record>& points)
{
    for (const auto& p : points)
        Add(p.x, p.y, 0.0, 0);
}

int CLocalCoordinatesList::Delete(int id)
{
    auto it = std::find_if(m_records.begin(), m_records.end(),
                           [id](const auto& r) { return r->m_nId == id; });
    if (it == m_records.end())
        return 0;
    // Destroys the record too, so pointers to it from Find become invalid.
    m_records.erase(it);
    return 1;
}

CLocalCoordinates* CLocalCoordinatesList::Find(int id) const
{
    for (const auto& r : m_records)
        if (r->m_nId == id)
            return r.get();
    return nullptr;
}

void CLocalCoordinatesList::RemoveAll()
{
    m_records.clear();
    m_nNextId = 1;
}
