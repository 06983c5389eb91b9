/*
 * Keeps an ordered list of owned motions that are addressed by item number rather than by
 * position. AddMotion numbers motions from a counter that only advances, so deleting or reordering
 * leaves the other numbers valid. The three setup queries walk the list in program order and stop
 * at the first motion type that decides the answer.
 */
#include "machining/motions/CSubProgramMotions.h"

#include "machining/motions/LegacyMotionReader.h"

#include <algorithm>

#include "platform/base/Archive.h"

TAVO_IMPLEMENT_SERIAL(CSubProgramMotions, platform::VERSIONABLE_SCHEMA | 1)

void CSubProgramMotions::Serialize(platform::Archive& ar) {
    if (legacymotions::ReadOldSubprogram("CSubProgramMotions", ar)) return;
    if (ar.IsStoring()) {
        // A layout of its own that does not call the base class: the motions come first, and the
        // name follows without the second text.
        platform::WriteObjectList(ar, m_motions);
        ar.WriteInt32(m_nUseCount);
        ar.WriteInt32(m_nNextItem);
        ar.WriteString(m_strName);
        ar.WriteInt32(m_nStored);
        ar.WriteInt32(m_nId);
        return;
    }
    CSubProgramMotionList motions;
    if (!platform::ReadObjectList(ar, motions)) return;
    m_motions = std::move(motions);
    m_nUseCount = ar.ReadInt32();
    m_nNextItem = ar.ReadInt32();
    m_strName = ar.ReadString();
    m_nStored = ar.ReadInt32();
    m_nId = ar.ReadInt32();
}

int CSubProgramMotions::AddMotion(std::unique_ptr<CSingleMotion> motion, int beforeItem) {
    if (!motion) return 0;
    const int item = m_nNextItem++;
    motion->SetSubprogramItemNumber(item);
    // With beforeItem 0 the test fails throughout, so the search stops at end() and the insert
    // appends.
    auto at = std::find_if(m_motions.begin(), m_motions.end(), [&](const auto& m) {
        return beforeItem != 0 && m->GetSubprogramItemNumber() == beforeItem;
    });
    m_motions.insert(at, std::move(motion));
    return item;
}

bool CSubProgramMotions::DeleteMotion(int itemNumber) {
    auto at = std::find_if(m_motions.begin(), m_motions.end(),
                           [&](const auto& m) { return m->GetSubprogramItemNumber() == itemNumber; });
    if (at == m_motions.end()) return false;
    m_motions.erase(at);
    return true;
}

void CSubProgramMotions::ReorderMotions(const std::vector<int>& itemNumbers) {
    for (int item : itemNumbers) {
        auto at = std::find_if(m_motions.begin(), m_motions.end(),
                               [&](const auto& m) { return m && m->GetSubprogramItemNumber() == item; });
        if (at == m_motions.end()) continue;
        // Ownership is taken out before the erase, which would otherwise destroy the motion. With
        // items 1, 2, 3, 4 and the request 3, 1 the order becomes 1, 2, 4, 3 and then 2, 4, 3, 1.
        std::unique_ptr<CSingleMotion> motion = std::move(*at);
        m_motions.erase(at);
        m_motions.push_back(std::move(motion));
    }
}

CSingleMotion* CSubProgramMotions::FindMotion(int itemNumber) const {
    for (const auto& m : m_motions)
        if (m->GetSubprogramItemNumber() == itemNumber) return m.get();
    return nullptr;
}

CSingleMotion* CSubProgramMotions::GetNextMotion(const CSingleMotion* motion) const {
    if (motion == nullptr) return nullptr;
    // Comparing i + 1 with the size keeps an empty list from wrapping below zero; the last motion
    // has no successor and gives null.
    for (std::size_t i = 0; i + 1 < m_motions.size(); ++i)
        if (m_motions[i].get() == motion) return m_motions[i + 1].get();
    return nullptr;
}

int CSubProgramMotions::GetToolNumber() const {
    for (const auto& m : m_motions) {
        const int type = m->GetMotionType();
        if (type == 6) return m->GetItemNumber();
        // Type 14 ends this search but not the spindle and feed searches below.
        if (type == 13 || type == 14 || type == 15) return 0;
    }
    return 0;
}

int CSubProgramMotions::IsSpindleSpeedSpecified() const {
    for (const auto& m : m_motions) {
        const int type = m->GetMotionType();
        if (type == 1) return 1;
        if (type == 13 || type == 15) return 0;
    }
    return 0;
}

int CSubProgramMotions::IsFeedRateSpecified() const {
    for (const auto& m : m_motions) {
        const int type = m->GetMotionType();
        if (type == 3) return 1;
        // The first motion of type 13 or 15 settles the answer by its own feed rate, unless a type
        // 3 came earlier.
        if (type == 13 || type == 15) return m->GetMotionFeedRate() > 0.0 ? 1 : 0;
    }
    return 0;
}
