/*
 * Keeps the work offsets, which are found by a number that the caller supplies rather than by a
 * generated id. Lookups go through FindByNumber, which stops at the first match, so numbers need
 * to be unique; Add and AddRecord store what they get, and IsNumberFree is the test to make
 * beforehand. Reading, changing or deleting a number that does not exist shows one common message
 * and gives 0.
 */
#include "machining/framework/setup/CWorkCoordinatesList.h"

#include <algorithm>

#include "platform/base/Archive.h"

#include "platform/base/MessageService.h"

TAVO_IMPLEMENT_SERIAL(CWorkCoordinatesList, platform::VERSIONABLE_SCHEMA | 1)

namespace detail_workcoordinateslist {
int ReportNotFound()
{
    platform::ShowMessageId(40664, platform::MB_OK | platform::MB_ICONEXCLAMATION);
    // Gives 0 so that callers can report and fail in one return statement.
    return 0;
}
}  // namespace detail_workcoordinateslist

void CWorkCoordinatesList::Serialize(platform::Archive& ar)
{
    if (ar.IsStoring()) {
        platform::WriteObjectList(ar, m_records);
    } else {
        // Read into a local first, so that a failed read keeps the present offsets.
        Records read;
        if (platform::ReadObjectList(ar, read))
            m_records = std::move(read);
    }
}

void CWorkCoordinatesList::CreateDefaults()
{
    // The offsets are appended to whatever is there, so the list should be empty before this runs.
    for (int number = 1; number <= 6; ++number)
        Add(number, 0.0, 0.0, 0.0);
}

int CWorkCoordinatesList::IsNumberFree(int number) const
{
    return FindByNumber(number) == nullptr ? 1 : 0;
}

int CWorkCoordinatesList::NextFreeNumber() const
{
    if (m_records.empty())
        return 0;
    // Gaps are not filled: with 1, 2 and 9 in the list the answer is 10, not 3.
    int largest = m_records.front()->m_nNumber;
    for (const auto& r : m_records)
        largest = std::max<int>(largest, r->m_nNumber);
    return largest + 1;
}

void CWorkCoordinatesList::Add(int number, double x, double y, double z)
{
    m_records.push_back(std::make_unique<CWorkCoordinates>(number, x, y, z));
}

void CWorkCoordinatesList::AddRecord(std::unique_ptr<CWorkCoordinates> record)
{
    m_records.push_back(std::move(record));
}

CWorkCoordinates* CWorkCoordinatesList::FindByNumber(int number) const
{
    for (const auto& r : m_records)
        if (r->m_nNumber == number)
            return r.get();
    return nullptr;
}

int CWorkCoordinatesList::GetValues(int number, int& outNumber, double& x, double& y,
                                    double& z) const
{
    const CWorkCoordinates* r = FindByNumber(number);
    if (r == nullptr)
        return detail_workcoordinateslist::ReportNotFound();
    // The outputs are written only once the offset is found; on failure the caller's variables
    // keep their values.
    outNumber = r->m_nNumber;
    x = r->m_dX;
    y = r->m_dY;
    z = r->m_dZ;
    return 1;
}

int CWorkCoordinatesList::SetValues(int number, int newNumber, double x, double y, double z)
{
    CWorkCoordinates* r = FindByNumber(number);
    if (r == nullptr)
        return detail_workcoordinateslist::ReportNotFound();
    // Only the offset itself changes here. Locations that name the old number are moved along by
    // CWorkSetUp::RenumberWorkOffset.
    r->m_nNumber = newNumber;
    r->m_dX = x;
    r->m_dY = y;
    r->m_dZ = z;
    return 1;
}

int CWorkCoordinatesList::GetCoordinates(int number, double& x, double& y, double& z) const
{
    // GetValues also gives the number back, which the caller already knows here.
    int ignored = 0;
    return GetValues(number, ignored, x, y, z);
}

int CWorkCoordinatesList::Delete(int number)
{
    auto it = std::find_if(m_records.begin(), m_records.end(),
                           [number](const auto& r) { return r->m_nNumber == number; });
    if (it == m_records.end())
        return detail_workcoordinateslist::ReportNotFound();
    m_records.erase(it);
    return 1;
}

void CWorkCoordinatesList::RemoveAll()
{
    m_records.clear();
}
