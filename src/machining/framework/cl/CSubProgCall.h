#pragma once
// Call of a subprogram: in the operation list's sequence the id names a
// subprogram of the document; inside an operation's toolpath it names one of
// the operation's numbered subprogram toolpaths. The only record class with a
// run-time class record: earlier documents stored subprogram calls under it.
#include "machining/framework/cl/CCLRecord.h"

class CSubProgCall : public CCLRecord {
    TAVO_DECLARE_SERIAL(CSubProgCall)
public:
    CSubProgCall() = default;
    int GetType() const override { return CL_SUBPROGRAM_CALL; }

    // Load only: reads the subprogram id and the repeat count and hands them
    // to the legacy handler when one is set; storing writes nothing, as no
    // record is stored.
    void Serialize(platform::Archive& ar) override;
    // The reader of earlier documents sets a handler while it reads one; the
    // handler turns each stored call into a subprogram call of the document.
    using LegacyHandler = void (*)(void* context, int subprogramId, int repeatCount);
    static void SetLegacyHandler(LegacyHandler handler, void* context);
    double ComputeTime(rxyzcoord_record& current, double& distance,
                       const CMachineTimeData& machine, MotionState& state) override;

    int GetSubprogramId() const { return m_nSubprogramId; }
    void SetSubprogramId(int value) { m_nSubprogramId = value; }
    int GetRepeatCount() const { return m_nRepeatCount; }
    void SetRepeatCount(int value) { m_nRepeatCount = value; }

private:
    int m_nSubprogramId = 0;
    int m_nRepeatCount = 0;
};
