/*
 * Emits a misc function and a feed mode, and keeps both through storing and cloning. The name
 * shows only the feed mode.
 */
#include "machining/motions/CSMFeedMode.h"

#include "machining/motions/LegacyMotionReader.h"
#include "platform/base/Archive.h"

TAVO_IMPLEMENT_SERIAL(CSMFeedMode, platform::VERSIONABLE_SCHEMA | 1)

CSMFeedMode::CSMFeedMode() { SetName("Feed mode"); }

void CSMFeedMode::Serialize(platform::Archive& ar) {
    if (legacymotions::ReadOldRecord(GetClassInfo().name, ar)) return;
    if (ar.IsStoring()) {
        ar.WriteInt32(m_nFeedMode);
        ar.WriteInt32(m_nId);
        ar.WriteString(m_strName);
        ar.WriteInt32(m_nMiscFunction);
        ar.WriteInt32(m_nSubprogramItem);
        return;
    }
    // The order must match the writes above: all but the name are 32-bit integers, so swapped
    // fields would load without an error.
    m_nFeedMode = ar.ReadInt32();
    m_nId = ar.ReadInt32();
    m_strName = ar.ReadString();
    m_nMiscFunction = ar.ReadInt32();
    m_nSubprogramItem = ar.ReadInt32();
}

int CSMFeedMode::GenerateToolpath(CToolpathContext&) {
    BeginGeneration();
    // The misc function goes in ahead of the feed mode, unlike in the circular motion, which adds
    // it after the arc.
    AddMiscFunction(m_nMiscFunction);
    AddFeedMode(m_nFeedMode);
    m_nRegenerate = 0;
    return 1;
}

std::unique_ptr<CMachiningBase> CSMFeedMode::Clone() const {
    auto clone = std::make_unique<CSMFeedMode>();
    clone->m_nFeedMode = m_nFeedMode;
    clone->m_nMiscFunction = m_nMiscFunction;
    CopySingleMotionTo(*clone);
    return clone;
}

void CSMFeedMode::BuildDescription(bool) {
    // Values other than 0 and 1 are named without a unit.
    SetName(std::string("Feed mode") + (m_nFeedMode == 0 ? " ( per rev )" : (m_nFeedMode == 1 ? " ( per min )" : "")));
}
