/*
 * Owns the job's machining locations, numbers them from a counter and answers which of them refer
 * to a given set-up record. Callers get plain pointers from Find and the UsersOf searches, while
 * the list keeps ownership, so a pointer is good only until its location is deleted or the list is
 * emptied or reloaded. CWorkSetUp relies on those searches before it deletes or renumbers a
 * record.
 */
#include "machining/framework/setup/CMachiningLocationsList.h"

#include <algorithm>
#include <cctype>

#include "platform/base/Archive.h"

#include "platform/base/MessageService.h"

TAVO_IMPLEMENT_SERIAL(CMachiningLocationsList, platform::VERSIONABLE_SCHEMA | 1)

namespace detail_machininglocationslist {
bool SameNoCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // The cast matters because tolower is undefined for negative values, which a plain char
        // above 127 can give.
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}
}  // namespace detail_machininglocationslist

void CMachiningLocationsList::Serialize(platform::Archive& ar)
{
    if (ar.IsStoring()) {
        // CNumberedList writes its counter first, so this class cannot take over that template's
        // Serialize without changing the file layout.
        platform::WriteObjectList(ar, m_records);
        ar << m_nNextId;
    } else {
        // Reading goes into locals, and list and counter are replaced together only when both were
        // read; a failed read leaves the old content whole.
        Records read;
        const bool ok = platform::ReadObjectList(ar, read);
        std::int32_t nextId = 0;
        ar >> nextId;
        if (ok && ar.Ok()) {
            m_records = std::move(read);
            m_nNextId = nextId;
        }
    }
}

int CMachiningLocationsList::IsNameUnique(const std::string& name, int ownId) const
{
    for (const auto& r : m_records) {
        // The record with ownId is skipped, so a location can keep its name or change only its
        // case.
        if (r->m_nId != ownId && detail_machininglocationslist::SameNoCase(r->m_strName, name)) {
            platform::ShowMessageId(50168, platform::MB_OK | platform::MB_ICONEXCLAMATION);
            return 0;
        }
    }
    return 1;
}

int CMachiningLocationsList::Add(std::unique_ptr<CMachiningLocations> record)
{
    record->m_nId = m_nNextId++;
    m_records.push_back(std::move(record));
    // The id is taken from the stored record, as the parameter is empty after the move.
    return m_records.back()->m_nId;
}

int CMachiningLocationsList::Delete(int id, const platform::Decision& confirm)
{
    auto it = std::find_if(m_records.begin(), m_records.end(),
                           [id](const auto& r) { return r->m_nId == id; });
    if (it == m_records.end())
        return 0;
    // An unused location goes without a question; the false is the answer when no confirm is
    // given.
    if ((*it)->m_nUseCount > 0 && !platform::Decide(confirm, platform::QuestionOf(40747), false))
        return 0;
    m_records.erase(it);
    return 1;
}

CMachiningLocations* CMachiningLocationsList::Find(int id) const
{
    for (const auto& r : m_records)
        if (r->m_nId == id)
            return r.get();
    return nullptr;
}

void CMachiningLocationsList::DeleteAll()
{
    // The counter is left alone, so ids of deleted locations are not given again.
    m_records.clear();
}

std::vector<CMachiningLocations*> CMachiningLocationsList::UsersOfTablePosition(int id) const
{
    std::vector<CMachiningLocations*> users;
    for (const auto& r : m_records)
        if (r->m_nTablePositionId == id)
            users.push_back(r.get());
    return users;
}

std::vector<CMachiningLocations*> CMachiningLocationsList::UsersOfWorkOffset(int number) const
{
    std::vector<CMachiningLocations*> users;
    for (const auto& r : m_records)
        if (r->m_nWorkOffset == number)
            users.push_back(r.get());
    return users;
}

std::vector<CMachiningLocations*> CMachiningLocationsList::UsersOfLocalSystem(int id) const
{
    std::vector<CMachiningLocations*> users;
    for (const auto& r : m_records)
        if (r->m_nLocalCoordinateId == id)
            users.push_back(r.get());
    return users;
}
