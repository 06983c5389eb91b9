/*
 * Takes the rates, spindle limits and speed table settings out of a post-processor once, at
 * construction, and passes the other questions on to it as they are asked. A later change in the
 * post-processor therefore reaches those answers but not the copied values. Callers start from a
 * job through MachineTimeDataOf.
 */
#include "job/PostTimeData.h"

#include "job/CJob.h"
#include "ncgen/engine/PostData.h"
#include "ncgen/engine/PostProcessor.h"

PostTimeData::PostTimeData(const ncgen::CPostProcessor& post) : post_(post)
{
    rapidRateMetric = post.m_post.F64(ncgen::gpt::kRapidRate1);
    rapidRateInch = post.m_post.F64(ncgen::gpt::kRapidRate2);
    minimumSpindleSpeed = post.m_post.F64(ncgen::gpt::kMinSpindle);
    maximumSpindleSpeed = post.m_post.F64(ncgen::gpt::kMaxSpindle);
    speedTableFlag = post.m_post.I16(ncgen::gpt::kSpeedMode) == 1 ? 1 : 0;
    speedTableMode = post.m_post.I16(ncgen::gpt::kSpeedChoice);
    // The machine's tool change time is that of its "Tool change" function,
    // in seconds.
    double minutes = 0.0;
    // When the post-processor gives no time, toolChangeTime keeps its earlier value.
    if (post.GetMiscFunctionTime(53006, minutes, 2))
        toolChangeTime = minutes * 60.0;
}

// Adds to total, so the caller must set it beforehand.
void PostTimeData::GetMiscFunctionTime(int function, int mode, double& total) const
{
    double minutes = 0.0;
    if (post_.GetMiscFunctionTime(function, minutes, mode))
        total += minutes;
}

int PostTimeData::SnapToSpindleSpeedTable(double& speed, int mode) const
{
    return post_.SnapToSpindleSpeedTable(speed, mode);
}

std::shared_ptr<const CMachineTimeData> MachineTimeDataOf(const CJob& job)
{
    if (!job.MachineSelected())
        return nullptr;
    return std::make_shared<const PostTimeData>(job.PostProcessor());
}
