/*
 * Stores and loads a subprogram's name, second text and numbers in one fixed order, unless the
 * old-document reader has already taken the archive.
 */
#include "machining/motions/CSubProgram.h"

#include "machining/motions/LegacyMotionReader.h"
#include "platform/base/Archive.h"

TAVO_IMPLEMENT_SERIAL(CSubProgram, platform::VERSIONABLE_SCHEMA | 1)
TAVO_IMPLEMENT_SERIAL(CSubProgramList, platform::VERSIONABLE_SCHEMA | 1)

void CSubProgram::Serialize(platform::Archive& ar) {
    if (legacymotions::ReadOldSubprogram("CSubProgram", ar)) return;
    if (ar.IsStoring()) {
        ar.WriteString(m_strName);
        if (!m_strName.empty()) ar.WriteString(m_strSecondText);
        ar.WriteInt32(m_nStored);
        ar.WriteInt32(m_nId);
        return;
    }
    m_strName = ar.ReadString();
    // Mirrors the writer: an empty name is followed directly by the integers.
    if (!m_strName.empty()) m_strSecondText = ar.ReadString();
    m_nStored = ar.ReadInt32();
    m_nId = ar.ReadInt32();
}
