#pragma once
// A subprogram of single motions, in program order. Each motion added takes
// the next item number as its subprogram item number.
#include <memory>
#include <vector>

#include "machining/motions/CSingleMotion.h"
#include "machining/motions/CSubProgram.h"

using CSubProgramMotionList = std::vector<std::unique_ptr<CSingleMotion>>;

class CSubProgramMotions : public CSubProgram {
    TAVO_DECLARE_SERIAL(CSubProgramMotions)
public:
    CSubProgramMotions() = default;
    explicit CSubProgramMotions(std::string name) : CSubProgram(std::move(name)), m_nNextItem(1) {}

    void Serialize(platform::Archive& ar) override;
    int GetKind() const override { return KIND_MOTIONS; }
    int GetFirstToolNumber() const override { return GetToolNumber(); }
    int HasFeedRate() const override { return IsFeedRateSpecified(); }
    int HasSpindleSpeed() const override { return IsSpindleSpeedSpecified(); }
    std::vector<CMachiningBase*> GetSimulationItems() const override {
        std::vector<CMachiningBase*> items;
        for (const auto& motion : m_motions) items.push_back(motion.get());
        return items;
    }

    // Gives the motion the next item number and inserts it before the motion
    // with item number beforeItem (0 or none found: at the end). Returns the
    // motion's item number.
    int AddMotion(std::unique_ptr<CSingleMotion> motion, int beforeItem = 0);
    // Removes the motion with that item number; false when there is none.
    bool DeleteMotion(int itemNumber);
    CSingleMotion* FindMotion(int itemNumber) const;
    // Puts the motions named by these item numbers, in this order, after
    // the others (numbers that name no motion are passed over).
    void ReorderMotions(const std::vector<int>& itemNumbers);
    CSingleMotion* GetNextMotion(const CSingleMotion* motion) const;
    const CSubProgramMotionList& GetMotions() const { return m_motions; }
    int GetNextItemNumber() const { return m_nNextItem; }

    // What the subprogram sets up before its first cutting motion.
    int GetToolNumber() const;
    int IsSpindleSpeedSpecified() const;
    int IsFeedRateSpecified() const;

private:
    std::int32_t m_nNextItem = 0;
    CSubProgramMotionList m_motions;
};
