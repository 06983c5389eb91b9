/*
 * Feeds a step tool into a hole one step length at a time, changing feed and spindle speed where a
 * step needs other values, then dwells and retracts. Step 1 cuts with the operation's own speed
 * and feed; steps 2 to 5 keep theirs as pairs in m_dStepValues, which SetDefaults fills and
 * StepSpeed and StepFeed read with a fallback to smaller steps. m_bSeparateStepSpeeds equal to 1
 * gives each step its own values; otherwise the last step's values serve the whole hole.
 * WriteCycle also leaves the last spindle speed and the dwell in seconds in members.
 */
#include "machining/holes/CMachCombinationHole.h"

#include <cmath>

#include "machining/framework/cl/CMachineTimeData.h"
#include "machining/framework/defaults/CTavHoleDefaults.h"
#include "machining/framework/setup/CWorkSetUp.h"
#include "platform/base/Archive.h"
#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"
#include "tools/database/CutParaTable.h"
#include "tools/model/CToolData.h"
#include "tools/model/rotating/CToolCombination.h"

TAVO_IMPLEMENT_SERIAL(CMachCombinationHole, platform::VERSIONABLE_SCHEMA | CMachiningData::kCurrentSchema)

CMachCombinationHole::CMachCombinationHole() = default;

CMachCombinationHole::~CMachCombinationHole() = default;

void CMachCombinationHole::Serialize(platform::Archive& ar)
{
    CMachHoleMachining::Serialize(ar);
    if (ar.IsStoring()) {
        ar.WriteDouble(m_dToolTipDepth);
        ar.WriteDouble(m_dChamferDiameter);
        ar.WriteInt32(m_bSeparateStepSpeeds);
        // The eight values are speed and feed in turn for steps 2 to 5; reading must keep this
        // order.
        ar.WriteDouble(m_dStepValues[0]);
        ar.WriteDouble(m_dStepValues[1]);
        ar.WriteDouble(m_dStepValues[2]);
        ar.WriteDouble(m_dStepValues[3]);
        ar.WriteDouble(m_dStepValues[4]);
        ar.WriteDouble(m_dStepValues[5]);
        ar.WriteDouble(m_dStepValues[6]);
        ar.WriteDouble(m_dStepValues[7]);
        ar.WriteDouble(m_dDwellAtBottom);
        ar.WriteInt32(m_nDwellUnit);
        return;
    }
    m_dToolTipDepth = ar.ReadDouble();
    m_dChamferDiameter = ar.ReadDouble();
    m_bSeparateStepSpeeds = ar.ReadInt32();
    m_dStepValues[0] = ar.ReadDouble();
    m_dStepValues[1] = ar.ReadDouble();
    m_dStepValues[2] = ar.ReadDouble();
    m_dStepValues[3] = ar.ReadDouble();
    m_dStepValues[4] = ar.ReadDouble();
    m_dStepValues[5] = ar.ReadDouble();
    m_dStepValues[6] = ar.ReadDouble();
    m_dStepValues[7] = ar.ReadDouble();
    m_dDwellAtBottom = ar.ReadDouble();
    if (GetLoadedSchema() >= 2) {
        m_nDwellUnit = ar.ReadInt32();
    }
}

HoleOwnFields CMachCombinationHole::OwnFields()
{
    HoleOwnFields f;
    f.chamferDiameter = &m_dChamferDiameter;
    f.toolTipDepth = &m_dToolTipDepth;
    f.separateStepSpeeds = &m_bSeparateStepSpeeds;
    f.stepValues = m_dStepValues;
    f.dwellAtBottom = &m_dDwellAtBottom;
    f.dwellSeconds = &m_dDwellSeconds;
    f.dwellUnit = &m_nDwellUnit;
    return f;
}

void CMachCombinationHole::SetDefaults(const CMachHoleMachining* previous,
                                       const CTavDefaults* defaults, const CToolData* tool,
                                       const CWorkSetUp* workSetUp)
{
    SetBaseDefaults(previous, tool, workSetUp);
    if (const CMachHoleMachining* same = OfSameKind(previous)) {
        const ConstHoleOwnFields last = same->OwnValues();
        m_dChamferDiameter = *last.chamferDiameter;
        m_dToolTipDepth = *last.toolTipDepth;
        m_bSeparateStepSpeeds = *last.separateStepSpeeds;
        SetSpindleSpeedLimit(same->GetSpindleSpeedLimit());
        m_dCuttingSpeed = same->m_dCuttingSpeed;
        m_dFeedRate = same->m_dFeedRate;
        for (int i = 0; i < 8; ++i)
            m_dStepValues[i] = last.stepValues[i];
        m_dDwellAtBottom = *last.dwellAtBottom;
        m_dDwellSeconds = *last.dwellSeconds;
    } else if (const auto* d = dynamic_cast<const CTavCombinationHoleDefaults*>(defaults)) {
        m_dDwellAtBottom = d->m_dDwell;
        m_nDwellUnit = d->m_nDwellMode;
        m_bSeparateStepSpeeds = d->m_nSeparateSpeeds;
        m_dChamferDiameter = 0.0;
        m_dToolTipDepth = 0.0;
        if (tool != nullptr) {
            m_dCuttingSpeed = tool->dCutSpeedRough;
            m_dFeedRate = tool->dFeedRateRough;
        }
        // The cast gives null for a null tool too, so the uses of tool inside are reached only
        // with a step tool.
        if (const auto* steps = dynamic_cast<const CToolCombination*>(tool)) {
            CDrillParaTable table;
            const long material = workSetUp != nullptr ? workSetUp->m_nMaterialId : 0;
            for (int step = 2; step <= 5; ++step) {
                const double diameter = steps->GetStepDiameter(step - 1);
                // 0 stands for a value not given, which StepSpeed and StepFeed replace with that
                // of a smaller step.
                double speed = 0.0;
                double feed = 0.0;
                table.GetCuttingParameters(tool->nToolTypeId, tool->nToolMaterialId, material,
                                           tool->nManufacturerId, diameter, diameter, &speed,
                                           &feed);
                // Same layout as GetStepCuttingSpeed and GetStepFeedRate: step 3 uses slots 2 and
                // 3.
                m_dStepValues[2 * (step - 2)] = speed;
                m_dStepValues[2 * (step - 2) + 1] = feed;
            }
        }
    }
    SetName(platform::LoadString(25189));
}

void CMachCombinationHole::SetPostVariables(CMachineTimeData& post) const
{
    CMachHoleMachining::SetPostVariables(post);
}

void CMachCombinationHole::GetSpeedAndFeed(double&, double&) const {}

double CMachCombinationHole::ToolTipDepth(double holeDepth, double stepDiameter,
                                          double includedAngle)
{
    // The negated comparisons also turn away NaN, and an angle of 0 or 180 degrees never reaches
    // the tangent.
    if (!(stepDiameter > 0.0) || !(includedAngle > 0.0) || !(includedAngle < 180.0))
        return holeDepth;
    // The angle is halved and turned into radians: depth 20, diameter 10 and 90 degrees give 20 +
    // 5 / tan(45°) = 25.
    return holeDepth + (stepDiameter / 2.0) / std::tan(includedAngle / 2.0 * 0.017453292516666667);
}

namespace detail_machCombinationHole {

// Steps count from 1. This is the length of one step alone, which WriteCycle adds up; a number
// outside 1 to 5 gives 0.
double StepLength(const CToolCombination& tool, int step)
{
    const double lengths[5] = {tool.dStep1Length, tool.dStep2Length, tool.dStep3Length,
                               tool.dStep4Length, tool.dStep5Length};
    return step >= 1 && step <= 5 ? lengths[step - 1] : 0.0;
}

// Limits the count to 1 to 5, so that loops over it stay within the five lengths and the four
// pairs of step values.
int StepCount(const CToolCombination& tool)
{
    return tool.nNumOfSteps < 1 ? 1 : (tool.nNumOfSteps > 5 ? 5 : tool.nNumOfSteps);
}

// The cutting speed and feed a step cuts with. Step 1 cuts with the
// operation's own values; a later step whose value was never given (the
// cutting-parameter table knows no such diameter, or an older document left
// it empty) cuts with the step before it, since a speed or feed of 0 would
// reach the control as a spindle that never turns and a feed that never
// moves. The smaller step's values are the gentler ones on the larger step.
double StepSpeed(const CMachCombinationHole& op, int step)
{
    // Stops at step 2 because step 1 has no slot and would index before the array. With steps 4
    // and 3 empty, step 4 takes the speed of step 2, or the operation's own if that is empty too.
    for (int i = step; i >= 2; --i)
        if (op.GetStepCuttingSpeed(i) > 0.0)
            return op.GetStepCuttingSpeed(i);
    return op.m_dCuttingSpeed;
}

double StepFeed(const CMachCombinationHole& op, int step)
{
    for (int i = step; i >= 2; --i)
        if (op.GetStepFeedRate(i) > 0.0)
            return op.GetStepFeedRate(i);
    return op.m_dFeedRate;
}

}  // namespace detail_machCombinationHole

// Puts the values and diameter of the deciding step into the operation's own fields: step 1 with
// separate speeds, else the last step. This overwrites the speed and feed of step 1 in the second
// case; a repeated call gives the same result. Any tool but a step tool changes nothing.
void CMachCombinationHole::UseStepValues(CToolData* tool)
{
    const auto* steps = dynamic_cast<const CToolCombination*>(tool);
    if (steps == nullptr)
        return;
    const int step = m_bSeparateStepSpeeds == 1 ? 1 : detail_machCombinationHole::StepCount(*steps);
    if (step > 1) {
        const double speed = detail_machCombinationHole::StepSpeed(*this, step);
        m_dFeedRate = detail_machCombinationHole::StepFeed(*this, step);
        m_dCuttingSpeed = speed;
    }
    m_dToolDiameter = steps->GetStepDiameter(step - 1);
}

int CMachCombinationHole::WriteCycle(CToolpathContext& context)
{
    using namespace detail_machCombinationHole;
    const auto* steps = dynamic_cast<const CToolCombination*>(context.tool);
    if (steps == nullptr) {
        Report("Invalid tool for combination hole operation", platform::MB_OK, 0);
        return 0;
    }
    m_dToolSafeHeight = steps->dSafeHeight;
    // Along the first coordinate, the spindle axis of the lathe, from the
    // approach level the tool stands at: a move of the third coordinate
    // would leave the tool in front of the face and write blocks that move
    // nothing.
    const double approach = ApproachLevel();
    const double bottom = m_dWorkSurfaceZ - m_dToolTipDepth;
    const bool inch = context.workSetUp != nullptr && context.workSetUp->m_nUnits != 0;
    const double factor = inch ? 12.0 : 1000.0;
    const int count = StepCount(*steps);
    double depth = 0.0;
    double level = approach;
    // No real feed or speed equals -1, so the first step writes both words.
    double lastSpindle = -1.0;
    double lastFeed = -1.0;
    for (int i = 1; i <= count; ++i) {
        // Without separate speeds each pass takes the last step's values, so feed and speed are
        // written once.
        const int used = m_bSeparateStepSpeeds == 1 ? i : count;
        const double speed = used == 1 ? m_dCuttingSpeed : StepSpeed(*this, used);
        const double feed = used == 1 ? m_dFeedRate : StepFeed(*this, used);
        const double diameter = steps->GetStepDiameter(used - 1);
        double spindle = 0.0;
        if (diameter > 0.0)
            spindle = speed * factor / (diameter * 3.141592653);
        // A limit of 0 means no limit.
        if (GetSpindleSpeedLimit() != 0.0 && spindle > GetSpindleSpeedLimit())
            spindle = GetSpindleSpeedLimit();
        // A step that cuts as the one before needs no new words.
        if (feed != lastFeed)
            AddFeedRate(feed);
        if (spindle != lastSpindle)
            AddSpindleSpeed(speed, 0, spindle, steps->nSpindleDirection);
        lastFeed = feed;
        lastSpindle = spindle;
        m_dStepSpindleSpeed = spindle;
        depth += StepLength(*steps, i);
        // The tip stops within this step, so the feed after the loop finishes the hole with this
        // step's values, already written above. With surface 0, approach 2, lengths 10, 5 and 20
        // and tip depth 22, the moves are -12 and -5, then the break at depth 35, then -7 to -22.
        if (m_dToolTipDepth < depth)
            break;
        const double stepEnd = m_dWorkSurfaceZ - depth;
        // A step that ends no deeper than the level reached, such as one of length 0, writes no
        // move.
        if (stepEnd < level - kTolerance) {
            CycleFeedZ(stepEnd - level);
            level = stepEnd;
        }
    }
    // Also covers a hole deeper than all the steps together: the rest is fed with the last step's
    // values.
    if (std::fabs(bottom - level) > kTolerance)
        CycleFeedZ(bottom - level);
    // Unit 1 needs the spindle speed, here that of the last step after the limit, so this must
    // follow the loop. With unit 0 the dwell is already in seconds.
    if (m_nDwellUnit == 1 && m_dDwellAtBottom != 0.0)
        m_dDwellSeconds = CycleDwellSeconds(m_dDwellAtBottom, 1, m_dStepSpindleSpeed);
    else if (m_nDwellUnit == 0)
        m_dDwellSeconds = m_dDwellAtBottom;
    CycleDwell(m_dDwellSeconds);
    RetractFrom(bottom);
    return 1;
}
