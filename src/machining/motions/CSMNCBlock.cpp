/*
 * Carries one text for the NC program from the archive or the setter to AddNCBlock, and shows the
 * same text in the motion's name.
 */
#include "machining/motions/CSMNCBlock.h"

#include "machining/motions/LegacyMotionReader.h"
#include "platform/base/Archive.h"

TAVO_IMPLEMENT_SERIAL(CSMNCBlock, platform::VERSIONABLE_SCHEMA | 1)

CSMNCBlock::CSMNCBlock() { SetName("NC block"); }

void CSMNCBlock::Serialize(platform::Archive& ar) {
    if (legacymotions::ReadOldRecord(GetClassInfo().name, ar)) return;
    // SerializeTextMotion handles both directions and puts the text before the id, name and
    // subprogram item.
    SerializeTextMotion(ar, m_strText);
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
