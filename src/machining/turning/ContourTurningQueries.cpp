// What other subsystems ask of a contour turning operation besides its
// toolpath: the machining start, the spindle values, the post-processor's
// variables, the cutting power and parameters, and the motion search start.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "geometry/contour/Contour.h"
#include "machining/framework/cl/CCLCircular.h"
#include "machining/framework/cl/CCLRecordList.h"
#include "machining/turning/TurningOperationSupport.h"

#include "machining/framework/cl/CLDrawState.h"
#include "machining/turning/CMachContourZeza.h"
#include "machining/turning/ClearanceId.h"
#include "platform/base/StringTable.h"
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

// Whether the values run one way only (within the tolerance), either way.
bool OneWay(const std::vector<double>& values, double tol)
{
    bool up = false, down = false;
    for (std::size_t i = 1; i < values.size(); ++i) {
        up = up || values[i] > values[i - 1] + tol;
        down = down || values[i] < values[i - 1] - tol;
    }
    return !(up && down);
}

// Where the control's cycle starts: where the toolpath stands at its first
// tool change, as the NC generation writes the lead-in up to there (output
// frame); the machining start (drawing frame) without one.
rxyzcoord_record CycleStart(const CCLRecordList& list, const rxyzcoord_record& machiningStart, double sign)
{
    rxyzcoord_record at{0.0, 0.0, 0.0};
    bool moved = false;
    for (const auto& record : list) {
        const int type = record->GetType();
        if (type == CL_TOOL_CHANGE)
            return moved ? at : rxyzcoord_record{machiningStart.x, sign * machiningStart.y, 0.0};
        if (type == CL_RAPID || type == CL_LINEAR || type == CL_CIRCULAR) {
            at = record->ComputeEndPoint(at);
            moved = true;
        }
    }
    return {machiningStart.x, sign * machiningStart.y, 0.0};
}

}  // namespace detail_ContourTurningQueries

bool CMachContourZeza::CycleStandsForThePasses() const
{
    // The control's roughing cycle (type I) clears level by level from its
    // start to a contour whose diameter and Z each run one way; it cuts
    // nothing beyond its start, so the stock must lie within it: a cast or
    // an earlier operation's stock is then cut in air where it is gone.
    std::vector<double> z, r;
    rxyzcoord_record start{};
    if (!CycleContourFitsTheControl(z, r, start) || m_BlankSection.GetMemberCount() == 0)
        return false;
    const double tol = 1e-4;
    // The roughing leaves the stock it cleared in its own frame (a facing
    // frame has the axes exchanged).
    CContour stock(m_BlankSection);
    stock.ApplyOrientation(2);
    stock.UpdateExtents();
    const rxyzcoord_record low = stock.GetCachedMinCorner(), high = stock.GetCachedMaxCorner();
    const bool inside = m_nToolSide == 2 ? low.y >= start.y - tol : high.y <= start.y + tol;
    // The turning cycle cuts along the axis towards the chuck; the facing
    // cycle across it, from the outside towards the axis.
    const bool cutsTheCyclesWay = m_nOperationType == CONTOUR_FACE ? m_nToolSide == 1 && r.back() < r.front()
                                                                    : z.back() < z.front();
    return inside && cutsTheCyclesWay && high.x <= start.x + tol;
}

bool CMachContourZeza::CycleContourFitsTheControl(std::vector<double>& z, std::vector<double>& r,
                                                  rxyzcoord_record& start) const
{
    namespace d = detail_ContourTurningQueries;
    CCLRecordList contour;
    if (GetCycleContour(contour, 0) == 0)
        return false;
    const double tol = 1e-4;
    const double sign = GetTurretPosition() == 0 ? -1.0 : 1.0;
    rxyzcoord_record at = d::CycleStart(GetMainList(), m_MachiningStart, sign);
    start = {at.x, sign * at.y, 0.0};
    // The first block moves from the cycle's start across the axis alone
    // (G71) or along it alone (G72): the control takes a block with both
    // words for another cycle or refuses it.
    const rxyzcoord_record lead = contour.GetHead()->ComputeEndPoint(at);
    if (m_nOperationType == CONTOUR_FACE ? std::fabs(lead.y - at.y) >= tol : std::fabs(lead.x - at.x) >= tol)
        return false;
    // The contour itself begins where that block ends.
    z.clear();
    r.clear();
    for (const auto& record : contour) {
        const rxyzcoord_record end = record->ComputeEndPoint(at);
        if (record->GetType() == CL_CIRCULAR) {
            // An arc bulges past its ends when it turns beyond a quadrant.
            const auto& arc = static_cast<const CCLCircular&>(*record);
            const rxyzcoord_record c = arc.ComputeCentre(at);
            const double radius = std::hypot(at.x - c.x, at.y - c.y);
            double a0 = std::atan2(at.y - c.y, at.x - c.x), a1 = std::atan2(end.y - c.y, end.x - c.x);
            if (arc.GetDirection() == CCLCircular::COUNTER_CLOCKWISE) {
                while (a1 < a0)
                    a1 += 2.0 * turning_ops::kPi;
            } else {
                while (a1 > a0)
                    a1 -= 2.0 * turning_ops::kPi;
            }
            for (int i = 1; i < 8; ++i) {
                const double a = a0 + (a1 - a0) * i / 8.0;
                z.push_back(c.x + radius * std::cos(a));
                r.push_back(sign * (c.y + radius * std::sin(a)));
            }
        }
        z.push_back(end.x);
        r.push_back(sign * end.y);
        at = end;
    }
    return z.size() >= 2 && d::OneWay(z, tol) && d::OneWay(r, tol);
}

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
    // The control's roughing cycle stands for the roughing passes, and its
    // finishing cycle, which names the roughing cycle's contour, for the
    // finishing pass of an operation that does both. Finishing alone has
    // no roughing cycle to name: its pass is written, so its blank counts
    // as no simple section here.
    // The cycle's contour is the finishing pass: the nose's path, offset by
    // the generation, or, where the control is to compensate the nose (G41,
    // G42), the profile itself, which the control's cycles then run on the
    // compensated path.
    const bool roughs = m_nProcess == 0 || m_nProcess == 5;
    int cycleChoice = roughs ? m_nSimpleBlankSection : 0;
    if (roughs && cycleChoice == 0 && CycleStandsForThePasses())
        cycleChoice = 1;
    // Also from the bar's corner: a step chosen over a recess is no profile
    // the cycle follows.
    std::vector<double> z, r;
    rxyzcoord_record start{};
    if (cycleChoice == 1 && !CycleContourFitsTheControl(z, r, start))
        cycleChoice = 0;
    sink.SetTurningCycleValues(m_nOrientationCode, m_nToolClass, m_dToolOrientationAngle, cycleChoice,
                               m_nAreaShape);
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

std::string CMachContourZeza::GetGenerationWarning() const
{
    std::string text = m_GenerationWarning;
    for (const std::string* more : {&m_AllowanceFallbackWarning, &m_ClearanceIdWarning})
        if (!more->empty())
            text += (text.empty() ? "" : "\n") + *more;
    return text;
}

int CMachContourZeza::TakeClearanceIdRadius(const CToolData& tool, const CContour& stock, double setRadius,
                                            double& radius)
{
    m_ClearanceIdWarning.clear();
    radius = setRadius;
    const bool used = m_nApproachMode == 1 || m_nApproachMode == 3 || m_nEndPosition == 1;
    if (!used)
        return 1;
    const turning_ops::ClearanceIdRadius found =
        turning_ops::SafeClearanceIdRadius(tool, tool.nTurretPosition, stock, setRadius, m_dSafeApproachX,
                                           std::min(m_StartPoint.x, m_EndPoint.x) - m_dSafeApproachZ);
    radius = found.radius;
    m_ClearanceIdWarning = turning_ops::ClearanceIdMessage(found, GetName());
    return 1;
}

void CMachContourZeza::NoteAllowanceFallback()
{
    // The user asked for one allowance on the diameters and another on the
    // faces: where the profile gives no construction that keeps both, the
    // larger stays on every face, and the user hears it rather than finding
    // it in the finishing pass.
    char text[512];
    std::snprintf(text, sizeof text, platform::LoadString(46160).c_str(), GetName().c_str(),
                  m_dFinishAllowanceX, m_dFinishAllowanceZ, std::max(m_dFinishAllowanceX, m_dFinishAllowanceZ));
    m_AllowanceFallbackWarning = text;
}
