#pragma once

#include "machining/framework/operations/SimulationEngine.h"

// A simulation host that runs to the end without a wait and shows nothing:
// a test overrides only what it watches.
class QuietSimulationHost : public SimulationHost {
public:
    int GetStepMode() const override { return 3; }
    int SkipMotionWaits() const override { return 0; }
    bool IsStopRequested() const override { return false; }
    bool WaitForStep(const char*) override { return true; }
    int IsSolidMode() const override { return 0; }
    int GetLineDelay() const override { return 0; }
    int GetSolidDelay() const override { return 0; }
    void Pause(int) override {}
    void PauseAfterMotion() override {}
    void DrawingHandshake(const SimulatedMotion*, int) override {}
    void SolidSegment(const SimulatedMotion&) override {}
    void ShowMessage(int, long) override {}
    void SendInfo(const SimulationInfo&) override {}
    void SetToolColourIndex(int) override {}
    void ToolChanged(CToolData*, int) override {}
    void DrawToolAt(const rxyzcoord_record&) override {}
    void EraseToolAt(const rxyzcoord_record&) override {}
};
