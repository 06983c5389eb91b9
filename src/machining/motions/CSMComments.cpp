#include "machining/motions/CSMComments.h"

#include "platform/base/Archive.h"

TAVO_IMPLEMENT_SERIAL(CSMComments, platform::VERSIONABLE_SCHEMA | 1)

CSMComments::CSMComments() { SetName("Comments"); }

void CSMComments::Serialize(platform::Archive& ar) {
    if (ar.IsStoring()) {
        ar.WriteString(m_strText);
        ar.WriteInt32(m_nId);
        ar.WriteString(m_strName);
        ar.WriteInt32(m_nSubprogramItem);
        return;
    }
    m_strText = ar.ReadString();
    m_nId = ar.ReadInt32();
    m_strName = ar.ReadString();
    m_nSubprogramItem = ar.ReadInt32();
}

int CSMComments::GenerateToolpath(CToolpathContext&) {
    BeginGeneration();
    AddComment(m_strText);
    return 1;
}

std::unique_ptr<CMachiningBase> CSMComments::Clone() const {
    auto clone = std::make_unique<CSMComments>();
    clone->m_strText = m_strText;
    CopySingleMotionTo(*clone);
    return clone;
}

void CSMComments::BuildDescription(bool) {
    SetName("Comments ( " + m_strText + " )");
}
