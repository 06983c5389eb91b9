/*
 * Carries a free text into the toolpath as a comment record. The same m_strText is stored, cloned,
 * generated and shown in the motion's name.
 */
#include "machining/motions/CSMComments.h"

#include "machining/motions/LegacyMotionReader.h"
#include "platform/base/Archive.h"

TAVO_IMPLEMENT_SERIAL(CSMComments, platform::VERSIONABLE_SCHEMA | 1)

CSMComments::CSMComments() { SetName("Comments"); }

void CSMComments::Serialize(platform::Archive& ar) {
    if (legacymotions::ReadOldRecord(GetClassInfo().name, ar)) return;
    // Handles both loading and storing, so there is no IsStoring branch here.
    SerializeTextMotion(ar, m_strText);
}

int CSMComments::GenerateToolpath(CToolpathContext&) {
    BeginGeneration();
    // The text is passed on unchanged, even when it is empty.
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
