/*
 * Converts between cutting speed and spindle speed and between feed per tooth and feed rate, for a
 * roughing and a finishing pass. On opening, the inputs are turned into the enabled results; after
 * that, a change to a result edit recomputes its input through Recalculate. The spindle speeds are
 * shared state: Recalculate stores them per pass and the feed formulas take them from there, so
 * speeds must be computed before feeds. m_nOperation has to be set before the dialog runs, since
 * OnInitDialog uses it to disable edits and adjust results.
 */
#include "machining/framework/ui/CMillRpmCalculatorDlg.h"

#include "geometry/math/MathCore.h"
#include "platform/ui/DataExchange.h"

#include "platform/base/MessageService.h"
#include "platform/base/Numbers.h"
#include "platform/base/StringTable.h"
#include "tools/model/ToolClasses.h"
#include "machining/framework/kinds/OperationKind.h"

namespace detail_millrpmcalculatordlg {
// A unit caption has the id of its edit plus this offset: edit 5544 has its caption at 25544.
constexpr int kUnitOffset = 20000;
constexpr int kEngraving = 95;
constexpr int kSpotFace = 61;
constexpr int kChamferMill = 54;
constexpr int kHelicalBoring = opkind::kHelicalBore;

// Result edit, its input edit and the case that computes it.
struct Pair {
    int input;
    int result;
    int calcCase;
};
// The order matters: both spindle speeds come before the feed rates, whose formula takes the speed
// stored by the first two rows.
const Pair kPairs[] = {
    {5544, 5779, CMillRpmCalculatorDlg::kSpindleSpeed}, {5545, 5794, CMillRpmCalculatorDlg::kSpindleSpeed},
    {5546, 5785, CMillRpmCalculatorDlg::kFeedRate},     {5547, 5798, CMillRpmCalculatorDlg::kFeedRate},
    {5548, 5789, CMillRpmCalculatorDlg::kFeedRate},     {5549, 5804, CMillRpmCalculatorDlg::kFeedRate},
};
}  // namespace detail_millrpmcalculatordlg

CMillRpmCalculatorDlg::CMillRpmCalculatorDlg(const CToolData* tool, int inch, QWidget* parent)
    : CMillRpmCalculatorDlg(RpmToolValuesOf(tool), inch, parent)
{
    SetHelpContext(platform::kDialogHelpBase + 3037);
}

CMillRpmCalculatorDlg::CMillRpmCalculatorDlg(const RpmToolValues& tool, int inch, QWidget* parent)
    : platform::Dialog(parent, "RPM calculator"), m_nInch(inch), m_tool(tool)
{
    Build();
    ConnectHandlers();
}

void CMillRpmCalculatorDlg::Build()
{
    using detail_millrpmcalculatordlg::kUnitOffset;
    AddEdit(5088, "Tool diameter");
    AddEdit(5393, "Number of teeth");
    const struct { int id; const char* label; } rows[] = {
        {5544, "Cutting speed, roughing"},       {5545, "Cutting speed, finishing"},
        {5546, "Feed per tooth XY, roughing"},   {5547, "Feed per tooth XY, finishing"},
        {5548, "Feed per tooth Z, roughing"},    {5549, "Feed per tooth Z, finishing"},
        {5779, "Spindle speed, roughing"},       {5794, "Spindle speed, finishing"},
        {5785, "Feed rate XY, roughing"},        {5798, "Feed rate XY, finishing"},
        {5789, "Feed rate Z, roughing"},         {5804, "Feed rate Z, finishing"},
    };
    for (const auto& row : rows) {
        BeginRow();
        AddEdit(row.id, row.label);
        AddStatic(row.id + kUnitOffset, "");
        EndRow();
    }
    AddOkCancel();
}

// The handlers sit on the result edits alone, so writing a recomputed input starts no further
// calculation. They also fire when the code itself writes a result, which m_nUpdating can hold
// back.
void CMillRpmCalculatorDlg::ConnectHandlers()
{
    const struct { int source; int target; int calcCase; } live[] = {
        {5779, 5544, kCuttingSpeed}, {5794, 5545, kCuttingSpeed}, {5785, 5546, kFeedPerTooth},
        {5798, 5547, kFeedPerTooth}, {5789, 5548, kFeedPerTooth}, {5804, 5549, kFeedPerTooth},
    };
    for (const auto& l : live) {
        // The row is captured by value because the table is local to this function and gone when
        // the handler runs.
        OnEditChange(l.source, [this, l] {
            if (m_nUpdating)
                return;
            Recalculate(l.source, l.target, l.calcCase);
            if (l.source == 5785)
                OnRoughFeedRateChanged();
        });
    }
}

// For the spot face kind the Z feed follows the XY feed. Writing 5789 runs that edit's own
// handler, which recomputes 5548, so the copy into 5548 comes last and stands.
void CMillRpmCalculatorDlg::OnRoughFeedRateChanged()
{
    if (m_nOperation != detail_millrpmcalculatordlg::kSpotFace)
        return;
    SetDlgItemText(5789, GetDlgItemText(5785));
    SetDlgItemText(5548, GetDlgItemText(5546));
}

void CMillRpmCalculatorDlg::DoDataExchange(platform::DataExchange& dx)
{
    dx.Text(5544, m_dCuttingSpeedRough);
    dx.Text(5545, m_dCuttingSpeedFinish);
    dx.Text(5546, m_dFeedXYRough);
    dx.Text(5547, m_dFeedXYFinish);
    dx.Text(5548, m_dFeedZRough);
    dx.Text(5549, m_dFeedZFinish);
    dx.Text(5779, m_dSpindleRough);
    dx.Text(5794, m_dSpindleFinish);
    dx.Text(5785, m_dFeedRateXYRough);
    dx.Text(5798, m_dFeedRateXYFinish);
    dx.Text(5789, m_dFeedRateZRough);
    dx.Text(5804, m_dFeedRateZFinish);
    dx.Text(5088, m_dToolDiameter);
    dx.Text(5393, m_dTeeth);
}

void CMillRpmCalculatorDlg::SetUnitCaptions()
{
    using detail_millrpmcalculatordlg::kUnitOffset;
    const bool inch = m_nInch != 0;
    for (int id : {5544, 5545})
        SetDlgItemText(id + kUnitOffset, platform::LoadString(inch ? 25082 : 25081));
    for (int id : {5546, 5547, 5548, 5549})
        SetDlgItemText(id + kUnitOffset, platform::LoadString(inch ? 25084 : 25083));
    // The spindle speed caption is the same string for inch and metric.
    for (int id : {5779, 5794})
        SetDlgItemText(id + kUnitOffset, platform::LoadString(25425));
    for (int id : {5785, 5798, 5789, 5804})
        SetDlgItemText(id + kUnitOffset, platform::LoadString(inch ? 25210 : 25209));
}

// Has to run after the plain tool diameter is set and before the results are computed: the chamfer
// mill replaces m_dToolDiameter with an effective one, and ComputeEnabledResults skips the results
// disabled here.
void CMillRpmCalculatorDlg::DisableByOperation()
{
    namespace d = detail_millrpmcalculatordlg;
    if (m_tool.toolClass == toolclass::kThreadMill) {
        EnableDlgItem(5789, false);
        EnableDlgItem(5804, false);
    }
    switch (m_nOperation) {
    case d::kSpotFace:
        EnableDlgItem(5789, false);
        // A spot face also loses the three finishing results, as engraving does.
        [[fallthrough]];
    case d::kEngraving:
        for (int id : {5794, 5798, 5804})
            EnableDlgItem(id, false);
        break;
    case d::kChamferMill: {
        m_dToolDiameter = RpmCalculator::ChamferEffectiveDiameter(m_tool.smallDiameter, m_tool.angle, m_nInch);
        for (int id : {5794, 5798, 5804})
            EnableDlgItem(id, false);
        break;
    }
    case d::kHelicalBoring:
        // ComputeEnabledResults skips these two, but FinishByOperation still computes them, so the
        // user sees the XY feed rates without being able to type them.
        EnableDlgItem(5798, false);
        EnableDlgItem(5785, false);
        break;
    default:
        break;
    }
}

void CMillRpmCalculatorDlg::ComputeEnabledResults()
{
    for (const auto& p : detail_millrpmcalculatordlg::kPairs)
        if (IsDlgItemEnabled(p.result))
            Recalculate(p.input, p.result, p.calcCase);
}

// Recalculate writes feed results to the edits and not to the members, so UpdateData(true) has to
// fetch them before the members are used. The spot face then shows its XY feed rate as the Z one.
// Helical boring rewrites both XY feeds per tooth in result format and computes the two disabled
// feed rates from those texts.
void CMillRpmCalculatorDlg::FinishByOperation()
{
    namespace d = detail_millrpmcalculatordlg;
    if (m_nOperation == d::kSpotFace) {
        UpdateData(true);
        m_dFeedRateZRough = m_dFeedRateXYRough;
        SetDlgItemText(5789, RpmCalculator::FormatResult(m_dFeedRateZRough));
    } else if (m_nOperation == d::kHelicalBoring) {
        UpdateData(true);
        SetDlgItemText(5546, RpmCalculator::FormatResult(m_dFeedXYRough));
        SetDlgItemText(5547, RpmCalculator::FormatResult(m_dFeedXYFinish));
        Recalculate(5546, 5785, kFeedRate);
        Recalculate(5547, 5798, kFeedRate);
    }
}

bool CMillRpmCalculatorDlg::OnInitDialog()
{
    m_nUpdating = 1;
    // Returns with m_nUpdating still 1, so typing into the emptied edits calculates nothing.
    if (!m_tool.hasTool) {
        for (const auto& p : detail_millrpmcalculatordlg::kPairs) {
            SetDlgItemText(p.input, "");
            SetDlgItemText(p.result, "");
        }
        SetDlgItemText(5088, "");
        SetDlgItemText(5393, "");
        return true;
    }
    SetUnitCaptions();
    m_dToolDiameter = m_tool.diameter;
    // A tool that is not a milling one counts as having one tooth, which makes feed per tooth the
    // same as feed per revolution.
    m_dTeeth = (toolclass::IsMilling(m_tool.toolClass)) ? m_tool.teeth : 1.0;
    DisableByOperation();
    m_nUpdating = 0;  // each written result recomputes its input from the rounded text
    ComputeEnabledResults();
    // Filled before FinishByOperation, whose UpdateData(true) reads these two edits back into
    // m_dToolDiameter and m_dTeeth.
    SetDlgItemText(5088, platform::FormatDouble(m_dToolDiameter, "%lf"));
    SetDlgItemText(5393, platform::FormatDouble(m_dTeeth, "%.0f"));
    FinishByOperation();
    return true;
}

// Tells the pass from the control id. An id outside this list counts as finishing, so a new
// roughing edit has to be added here.
bool CMillRpmCalculatorDlg::IsRough(int id) const
{
    for (int rough : {5544, 5546, 5548, 5779, 5785, 5789})
        if (id == rough)
            return true;
    return false;
}

double& CMillRpmCalculatorDlg::SpindleOf(int id)
{
    return IsRough(id) ? m_dSpindleRough : m_dSpindleFinish;
}

// The target id selects the pass: 5794 is not a roughing id, so n and cuttingSpeed then refer to
// the finishing members. The speed cases store both values, while the feed cases write just the
// target edit. An empty source changes nothing, and a failed conversion empties the target and
// leaves the members as they were.
void CMillRpmCalculatorDlg::Recalculate(int sourceId, int targetId, int calcCase)
{
    const std::string text = GetDlgItemText(sourceId);
    if (text.empty())
        return;
    const double value = platform::AtofC(text);
    if (value < GetGeometryTolerance()) {
        platform::ShowMessageId(40890, platform::MB_OK | platform::MB_ICONEXCLAMATION);
        // Emptying a result edit runs its handler again, which ends at the empty text check above
        // without a second message.
        SetDlgItemText(sourceId, "");
        return;
    }
    const RpmCalculator calc(m_nInch);
    double& n = SpindleOf(targetId);
    double& cuttingSpeed = IsRough(targetId) ? m_dCuttingSpeedRough : m_dCuttingSpeedFinish;
    double result = 0.0;
    switch (calcCase) {
    case kSpindleSpeed:
        if (!calc.SpindleSpeedFromCuttingSpeed(value, m_dToolDiameter, result)) {
            SetDlgItemText(targetId, "");
            platform::ShowMessageId(45904, platform::MB_OK | platform::MB_ICONEXCLAMATION);
            return;
        }
        cuttingSpeed = value;
        // Stored before the edit is written, because that write can run the reverse case, which
        // sets n from the rounded text. Storing afterwards would put the unrounded speed back, and
        // the feeds would no longer match the speed shown.
        n = result;
        SetDlgItemText(targetId, RpmCalculator::FormatSpindleSpeed(result));
        return;
    case kCuttingSpeed:
        result = calc.CuttingSpeedFromSpindleSpeed(value, m_dToolDiameter);
        n = value;
        cuttingSpeed = result;
        break;
    case kFeedRate:
        result = RpmCalculator::FeedRateFromFeedPerTooth(value, m_dTeeth, n);
        break;
    case kFeedPerTooth:
        if (!RpmCalculator::FeedPerToothFromFeedRate(value, m_dTeeth, n, result)) {
            SetDlgItemText(targetId, "");
            platform::ShowMessageId(45907, platform::MB_OK | platform::MB_ICONEXCLAMATION);
            return;
        }
        break;
    default:
        return;
    }
    SetDlgItemText(targetId, RpmCalculator::FormatResult(result));
}
