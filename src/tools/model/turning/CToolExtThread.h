/*
 * Declares tool class 26 as a thin layer over CToolThread: it holds no fields and supplies just
 * the class number, outline, copy and tool change motions.
 */
#pragma once
// The external threading tool.
#include <memory>

#include "tools/model/turning/CToolThread.h"

class CToolExtThread : public CToolThread {
    TAVO_DECLARE_SERIAL(CToolExtThread)
public:
    void Serialize(platform::Archive& ar) override;
    int GetToolClass() const override { return 26; }
    // The thread base works out the size and receives the caller's kind pointer.
    double GetCutterSize(int* kind) const override { return ThreadCutterSize(kind); }
    int BuildToolChangeMotions(const ToolChangeClearances& setUp, double x, double y,
                               double z) override;
    // Built in the turning outline files.
    int BuildOutline() override;
    std::unique_ptr<CToolData> Clone() const override;
    virtual int GetExtraValue() const { return 0; }
};
