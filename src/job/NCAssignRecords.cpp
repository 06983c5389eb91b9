/*
 * Stores and loads the assignment records and their lists. Each record streams its fields in one
 * fixed order for both directions, and each list passes its records through SerializeRecords. Only
 * the offset record reads differently by schema.
 */
#include "job/NCAssignRecords.h"

#include "platform/base/Archive.h"
#include "job/NCAssignLists.h"

TAVO_IMPLEMENT_SERIAL(CConfigureTool, platform::VERSIONABLE_SCHEMA | 1)
TAVO_IMPLEMENT_SERIAL(CConfigureOffset, platform::VERSIONABLE_SCHEMA | 2)
TAVO_IMPLEMENT_SERIAL(CConfigureWorkOffset, platform::VERSIONABLE_SCHEMA | 1)
TAVO_IMPLEMENT_SERIAL(CConfigureToolList, platform::VERSIONABLE_SCHEMA | 1)
TAVO_IMPLEMENT_SERIAL(CConfigureOffsetList, platform::VERSIONABLE_SCHEMA | 1)
TAVO_IMPLEMENT_SERIAL(CConfigureWorkOffsetList, platform::VERSIONABLE_SCHEMA | 1)

void CConfigureTool::Serialize(platform::Archive& ar)
{
    if (ar.IsStoring()) {
        ar << m_nToolNumber << m_nAssignedTool << m_nKey;
    } else {
        ar >> m_nToolNumber >> m_nAssignedTool >> m_nKey;
    }
}

void CConfigureOffset::Serialize(platform::Archive& ar)
{
    if (ar.IsStoring()) {
        ar << m_nOffsetNumber << m_dValue << m_nKey << m_nToolType;
        return;
    }
    ar >> m_nOffsetNumber >> m_dValue >> m_nKey;
    // A record of schema 1 ends with its key. Reading a tool type there would take bytes that
    // belong to what follows, so the type stays 0.
    m_nToolType = 0;
    const unsigned schema = ar.GetObjectSchema();
    if (schema == platform::Archive::kNoSchema || schema > 1)
        ar >> m_nToolType;
}

void CConfigureWorkOffset::Serialize(platform::Archive& ar)
{
    if (ar.IsStoring()) {
        ar << m_dX << m_dY << m_dZ << m_nKey << m_strName;
    } else {
        ar >> m_dX >> m_dY >> m_dZ >> m_nKey >> m_strName;
    }
}

// Defined here and not in the header, so it is instantiated only for the lists whose Serialize
// methods stand below; a new list type has to call it from this file.
template <class Record>
void CConfigureListBase<Record>::SerializeRecords(platform::Archive& ar)
{
    if (ar.IsStoring())
        platform::WriteObjectList(ar, m_records);
    else
        platform::ReadObjectList(ar, m_records);
}

void CConfigureToolList::Serialize(platform::Archive& ar)
{
    SerializeRecords(ar);
    if (ar.IsStoring()) {
        ar << m_nNextKey;
        return;
    }
    // Read into a local first, so a failed read leaves the list's next key as it was.
    std::int32_t next = 0;
    ar >> next;
    if (ar.Ok())
        m_nNextKey = next;
}

CConfigureTool* CConfigureToolList::FindByTool(int assignedTool) const
{
    for (const auto& r : m_records)
        if (r->m_nAssignedTool == assignedTool)
            return r.get();
    return nullptr;
}

void CConfigureOffsetList::Serialize(platform::Archive& ar) { SerializeRecords(ar); }

void CConfigureWorkOffsetList::Serialize(platform::Archive& ar) { SerializeRecords(ar); }

void RegisterNCAssignClasses()
{
    // Referring to the class records keeps this object file in the link.
    (void)CConfigureTool::classInfo;
    (void)CConfigureOffset::classInfo;
    (void)CConfigureWorkOffset::classInfo;
}
