#pragma once
// What the operation list needs of a document subprogram. The subprogram
// classes of the single motions derive from it; the operation list owns
// them and gives them their ids.
#include <vector>

#include "platform/base/Object.h"

class CMachiningBase;

class CSubProgramEntry : public platform::Object {
public:
    enum : int { KIND_MOTIONS = 0, KIND_HOLES = 1 };

    virtual int GetSubProgramId() const = 0;
    virtual void SetSubProgramId(int id) = 0;
    // 0 a subprogram of single motions.
    virtual int GetKind() const = 0;
    // Clears the two output words before an NC generation.
    virtual void ClearOutputMarks() = 0;
    // A call of the subprogram left the sequence.
    virtual void DecrementUseCount() {}
    // A call of the subprogram entered the sequence.
    virtual void IncrementUseCount() {}
    // No call counted (before the calls of a sequence are counted again).
    virtual void ClearUseCount() {}
    // The tool number of the first tool motion before any rapid, feed or arc
    // motion; 0 otherwise.
    virtual int GetFirstToolNumber() const { return 0; }
    // 1 when a feed rate is set before the first feed or arc motion.
    virtual int HasFeedRate() const { return 0; }
    // 1 when a spindle speed comes before any feed or arc motion.
    virtual int HasSpindleSpeed() const { return 0; }
    // The items that a call of the subprogram steps through in simulation,
    // in program order; none for a subprogram without items of its own.
    virtual std::vector<CMachiningBase*> GetSimulationItems() const { return {}; }
};
