/*
 * Selects a machining plane by index, with a miscellaneous function that goes ahead of it. The
 * index is passed to AddMachiningPlane unchecked by this class; only the name tests its range.
 */
#include "machining/motions/CSMachiningPlane.h"

#include "machining/motions/LegacyMotionReader.h"
#include "platform/base/Archive.h"

TAVO_IMPLEMENT_SERIAL(CSMachiningPlane, platform::VERSIONABLE_SCHEMA | 1)

CSMachiningPlane::CSMachiningPlane() { SetName("Machining plane"); }

void CSMachiningPlane::Serialize(platform::Archive& ar) {
    if (legacymotions::ReadOldRecord(GetClassInfo().name, ar)) return;
    if (ar.IsStoring()) {
        ar.WriteInt32(m_nPlane);
        ar.WriteInt32(m_nId);
        ar.WriteString(m_strName);
        ar.WriteInt32(m_nMiscFunction);
        ar.WriteInt32(m_nSubprogramItem);
        return;
    }
    m_nPlane = ar.ReadInt32();
    m_nId = ar.ReadInt32();
    m_strName = ar.ReadString();
    m_nMiscFunction = ar.ReadInt32();
    m_nSubprogramItem = ar.ReadInt32();
}

int CSMachiningPlane::GenerateToolpath(CToolpathContext&) {
    BeginGeneration();
    // The function comes first here, whereas the feed and rapid motions add theirs after the move.
    AddMiscFunction(m_nMiscFunction);
    AddMachiningPlane(m_nPlane);
    return 1;
}

std::unique_ptr<CMachiningBase> CSMachiningPlane::Clone() const {
    auto clone = std::make_unique<CSMachiningPlane>();
    clone->m_nPlane = m_nPlane;
    clone->m_nMiscFunction = m_nMiscFunction;
    CopySingleMotionTo(*clone);
    return clone;
}

void CSMachiningPlane::BuildDescription(bool) {
    static const char* const kPlanes[] = {" ( XY )", " ( YZ )", " ( XZ )"};
    // The range test keeps the index inside the table: 2 gives Machining plane ( XZ ), while 5 or
    // -1 gives the bare title.
    SetName(std::string("Machining plane") + (m_nPlane >= 0 && m_nPlane <= 2 ? kPlanes[m_nPlane] : ""));
}
