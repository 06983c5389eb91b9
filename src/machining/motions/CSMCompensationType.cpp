/*
 * Puts a tool compensation setting into the toolpath and shows its side in the motion's name.
 * m_nOption takes no part in generating, storing or cloning.
 */
#include "machining/motions/CSMCompensationType.h"

#include "machining/motions/LegacyMotionReader.h"
#include "platform/base/Archive.h"

TAVO_IMPLEMENT_SERIAL(CSMCompensationType, platform::VERSIONABLE_SCHEMA | 1)

CSMCompensationType::CSMCompensationType() { SetName("Tool compensation"); }

void CSMCompensationType::Serialize(platform::Archive& ar) {
    if (legacymotions::ReadOldRecord(GetClassInfo().name, ar)) return;
    if (ar.IsStoring()) {
        ar.WriteInt32(m_nCompensation);
        ar.WriteInt32(m_nId);
        ar.WriteString(m_strName);
        ar.WriteInt32(m_nSubprogramItem);
        return;
    }
    // Reads in the order written above; a field added to one branch must be added at the same
    // place in the other.
    m_nCompensation = ar.ReadInt32();
    m_nId = ar.ReadInt32();
    m_strName = ar.ReadString();
    m_nSubprogramItem = ar.ReadInt32();
}

int CSMCompensationType::GenerateToolpath(CToolpathContext&) {
    BeginGeneration();
    AddCompensation(m_nCompensation);
    m_nRegenerate = 0;
    return 1;
}

std::unique_ptr<CMachiningBase> CSMCompensationType::Clone() const {
    auto clone = std::make_unique<CSMCompensationType>();
    clone->m_nCompensation = m_nCompensation;
    CopySingleMotionTo(*clone);
    return clone;
}

void CSMCompensationType::BuildDescription(bool) {
    static const char* const kSides[] = {" ( Left )", " ( Right )", " ( None )"};
    // The value indexes kSides, so 1 gives "Tool compensation ( Right )". Values outside 0 to 2
    // get no suffix, which keeps the lookup inside the array; GenerateToolpath passes them on
    // unchecked.
    SetName(std::string("Tool compensation") + (m_nCompensation >= 0 && m_nCompensation <= 2 ? kSides[m_nCompensation] : ""));
}
