/*
 * Sets a feed rate as a step of its own, without a move. The value passes from the archive or the
 * setter to AddFeedRate, and MotionNumber writes it into the name.
 */
#include "machining/motions/CSMFeedRate.h"

#include "machining/motions/LegacyMotionReader.h"
#include "platform/base/Archive.h"

TAVO_IMPLEMENT_SERIAL(CSMFeedRate, platform::VERSIONABLE_SCHEMA | 1)

CSMFeedRate::CSMFeedRate() { SetName("Feed rate"); }

void CSMFeedRate::Serialize(platform::Archive& ar) {
    if (legacymotions::ReadOldRecord(GetClassInfo().name, ar)) return;
    if (ar.IsStoring()) {
        ar.WriteDouble(m_dFeedRate);
        ar.WriteInt32(m_nId);
        ar.WriteString(m_strName);
        ar.WriteInt32(m_nSubprogramItem);
        return;
    }
    m_dFeedRate = ar.ReadDouble();
    m_nId = ar.ReadInt32();
    m_strName = ar.ReadString();
    m_nSubprogramItem = ar.ReadInt32();
}

int CSMFeedRate::GenerateToolpath(CToolpathContext&) {
    BeginGeneration();
    AddFeedRate(m_dFeedRate);
    // Cleared directly, because EndMotionGeneration would also pass a tool position to the work
    // set-up, and this motion has no move to report.
    m_nRegenerate = 0;
    return 1;
}

std::unique_ptr<CMachiningBase> CSMFeedRate::Clone() const {
    auto clone = std::make_unique<CSMFeedRate>();
    clone->m_dFeedRate = m_dFeedRate;
    CopySingleMotionTo(*clone);
    return clone;
}

void CSMFeedRate::BuildDescription(bool) {
    SetName("Feed rate ( F = " + MotionNumber(m_dFeedRate) + " )");
}
