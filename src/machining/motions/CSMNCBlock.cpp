#include "machining/motions/CSMNCBlock.h"

#include "platform/base/Archive.h"

TAVO_IMPLEMENT_SERIAL(CSMNCBlock, platform::VERSIONABLE_SCHEMA | 1)

CSMNCBlock::CSMNCBlock() { SetName("NC block"); }

void CSMNCBlock::Serialize(platform::Archive& ar) {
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

int CSMNCBlock::GenerateToolpath(CToolpathContext&) {
    BeginGeneration();
    AddNCBlock(m_strText);
    return 1;
}

std::unique_ptr<CMachiningBase> CSMNCBlock::Clone() const {
    auto clone = std::make_unique<CSMNCBlock>();
    clone->m_strText = m_strText;
    CopySingleMotionTo(*clone);
    return clone;
}

void CSMNCBlock::BuildDescription(bool) {
    SetName("NC block ( " + m_strText + " )");
}
