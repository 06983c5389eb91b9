/*
 * Puts the lists of selected and omitted entities and the use count behind the base subprogram's
 * fields, and reads them back in the same order.
 */
#include "machining/motions/CSubProgramHoles.h"

#include "machining/motions/LegacyMotionReader.h"
#include "platform/base/Archive.h"

TAVO_IMPLEMENT_SERIAL(CSubProgramHoles, platform::VERSIONABLE_SCHEMA | 1)

void CSubProgramHoles::Serialize(platform::Archive& ar) {
    if (legacymotions::ReadOldSubprogram("CSubProgramHoles", ar)) return;
    CSubProgram::Serialize(ar);
    if (ar.IsStoring()) {
        platform::WriteObjectList(ar, m_selected);
        platform::WriteObjectList(ar, m_omitted);
        ar.WriteInt32(m_nUseCount);
        return;
    }
    std::vector<std::unique_ptr<CSelectedEntity>> selected;
    std::vector<std::unique_ptr<COmittedEntity>> omitted;
    // Both lists are read into locals first, so a failure in either leaves the member lists as
    // they were.
    if (!platform::ReadObjectList(ar, selected) || !platform::ReadObjectList(ar, omitted)) return;
    m_selected = std::move(selected);
    m_omitted = std::move(omitted);
    m_nUseCount = ar.ReadInt32();
}
