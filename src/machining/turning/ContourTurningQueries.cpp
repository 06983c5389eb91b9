// What other subsystems ask of a contour turning operation besides its
// toolpath: the machining start, the spindle values, the post-processor's
// variables, the cutting power and parameters, and the motion search start.
#include <cmath>

#include "machining/framework/cl/CLDrawState.h"
#include "machining/turning/CMachContourZeza.h"
#include "tools/model/CToolData.h"
#include "machining/framework/kinds/OperationKind.h"
#include "tools/model/ToolClasses.h"

rxyzcoord_record* CMachContourZeza::GetMachiningStart(rxyzcoord_record* out) const
{
    if (out != nullptr)
        *out = {m_MachiningStart.x, m_MachiningStart.y, 0.0};
    return out;
}

int CMachContourZeza::GetSpindleValues(double* first, double* second) const
{
    switch (m_nProcess) {
    case 0:
        *first = m_dSpindleSpeed1;
        return 0;
    case 1:
        *first = m_dSpindleSpeed2;
        return 0;
    case 5:
        *first = m_dSpindleSpeed1;
        *second = m_dSpindleSpeed2;
        return 1;
    default:
        return 0;
    }
}

void CMachContourZeza::GetSpindleSpeeds(double& first, double& second) const
{
    first = m_dSpindleSpeed1;
    second = 0.0;
    if (GetSpindleValues(&first, &second) == 0)
        second = 0.0;
}

namespace detail_ContourTurningQueries {

class ContourPostAdapter : public CMachContourZeza::PostVariableSink {
public:
    explicit ContourPostAdapter(OperationPostVariables& post) : post_(post) {}
    void SetSysVarValue(int id, double value) override { post_.SetSysVarValue(id, value); }
    void SetTurningCycleValues(int orientation, int toolClass, double angle, int simpleBlank,
                               int areaShape) override
    {
        post_.SetTurningCycleValues(orientation, toolClass, angle, simpleBlank, areaShape);
    }

private:
    OperationPostVariables& post_;
};

}  // namespace detail_ContourTurningQueries

void CMachContourZeza::WritePostVariables(OperationPostVariables& post) const
{
    detail_ContourTurningQueries::ContourPostAdapter sink(post);
    SetPostVariables(sink);
}

void CMachContourZeza::SetPostVariables(PostVariableSink& sink) const
{
    sink.SetSysVarValue(52019, m_dDepthOfCut);
    sink.SetSysVarValue(52166, m_dFinishAllowanceX);
    sink.SetSysVarValue(52167, m_dFinishAllowanceZ);
    sink.SetSysVarValue(52205, m_MachiningStart.x);
    sink.SetSysVarValue(52204, m_MachiningStart.y);
    // The control's roughing cycle and its finishing cycle stand for both
    // passes together: an operation that roughs or finishes alone has its
    // passes written, so its blank counts as no simple section here.
    const int roughAndFinish = m_nProcess == 5 ? 1 : 0;
    sink.SetTurningCycleValues(m_nOrientationCode, m_nToolClass, m_dToolOrientationAngle,
                               roughAndFinish != 0 ? m_nSimpleBlankSection : 0, m_nAreaShape);
}

void CMachContourZeza::ComputeCuttingPower(const PowerRecord& record)
{
    if (record.tool == nullptr)
        return;
    double k = record.enteringAngle;
    const int type = m_nOperationType;
    if (type == opkind::kPlainFace || type == opkind::kContourFace || type == opkind::kContourFaceAlongPart || type == opkind::kFinishFace) {
        const int cls = record.tool->GetToolClass();
        const double nose = toolclass::IsTurningInsert(cls) ? record.tool->GetNoseAngle() : 1.0;
        k = 270.0 - (nose + k);
    }
    const double s = std::sin(k * 3.141592653 * 0.005555555555555556);
    auto power = [&](double v, double a, double f) {
        return v * a * record.specificCuttingForce * f * 1.6666666666666667e-05 *
               std::pow(0.4 / (s * f), 0.29);
    };
    if (record.efficiency == 0.0)
        return;
    if (record.mode == 0) {
        const double p = power(m_dRoughCuttingSpeed, m_dDepthOfCut, m_dRoughFeedRate);
        SetGraphValueA(p / record.efficiency);
        SetGraphValueB(p / record.efficiency);
    } else {
        const double p = power(record.cuttingSpeed, record.depth, record.feed);
        SetGraphValueB(p / record.efficiency);
    }
}

void CMachContourZeza::GetCuttingParameters(CuttingParameters& record, int layout) const
{
    record.depth = m_dDepthOfCut;
    record.feedRate = m_dRoughFeedRate;
    record.cuttingSpeed = m_dRoughCuttingSpeed;
    record.factor = 1.0;
    if (layout != 0) {
        record.extra1 = 0.0;
        record.extra2 = 0.0;
    }
}

void CMachContourZeza::SetCuttingParameters(const CuttingParameters& record)
{
    m_dDepthOfCut = record.depth;
    m_dRoughFeedRate = record.feedRate;
    m_dRoughCuttingSpeed = record.cuttingSpeed;
}

CCLRecord* CMachContourZeza::FindMotionNearPoint(CLPickContext& context)
{
    context.currentPosition = {m_MachiningStart.x, m_MachiningStart.y, -999999.999};
    return CMachiningData::FindMotionNearPoint(context);
}
