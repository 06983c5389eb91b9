#pragma once
// The chosen machine as the machining times and the simulation read it: its
// rapid rates, spindle speed range, speed table, tool change time and the
// times of its miscellaneous functions, all from the job's post-processor.
// It reads the post-processor it was made from on every question, so that
// post-processor must outlive it and stay unchanged while it is in use.
#include <memory>

#include "machining/framework/cl/CMachineTimeData.h"

class CJob;
namespace ncgen {
class CPostProcessor;
}

class PostTimeData : public CMachineTimeData {
public:
    explicit PostTimeData(const ncgen::CPostProcessor& post);

    void GetMiscFunctionTime(int function, int mode, double& total) const override;
    int SnapToSpindleSpeedTable(double& speed, int mode) const override;

private:
    const ncgen::CPostProcessor& post_;
};

// The job's machine data; null while no machine is chosen.
std::shared_ptr<const CMachineTimeData> MachineTimeDataOf(const CJob& job);
