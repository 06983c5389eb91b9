/*
 * Relates cutting speed to spindle speed and feed per revolution to feed rate, for a single set of
 * values. OnInitDialog works forwards from the cutting speed and feed held in the members; later
 * edits of spindle speed or feed rate work backwards. Both directions go through Recalculate, and
 * m_dSpindleSpeed links the two relations, because the feed formulas take it from the last speed
 * calculation.
 */
#include "machining/framework/ui/CRpmCalculatorDlg.h"

#include "platform/ui/DataExchange.h"

#include "platform/base/MessageService.h"
#include "platform/base/Numbers.h"
#include "platform/base/StringTable.h"
#include "tools/model/ToolClasses.h"

namespace detail_rpmcalculatordlg {
// Ids of the unit captions beside the edits.
constexpr int kUnitOffset = 20000;
constexpr int kTappingKind = 69;

void RefuseZero(unsigned messageId)
{
    platform::ShowMessageId(messageId, platform::MB_OK | platform::MB_ICONEXCLAMATION);
}
}  // namespace detail_rpmcalculatordlg

CRpmCalculatorDlg::CRpmCalculatorDlg(const CToolData* tool, int inch, QWidget* parent)
    : CRpmCalculatorDlg(RpmToolValuesOf(tool), inch, parent)
{
    SetHelpContext(platform::kDialogHelpBase + 3038);
}

CRpmCalculatorDlg::CRpmCalculatorDlg(const RpmToolValues& tool, int inch, QWidget* parent)
    : platform::Dialog(parent, "RPM calculator"), m_nInch(inch), m_tool(tool)
{
    Build();
    // m_nUpdating starts at 1, so the handlers connected here do nothing until OnInitDialog has
    // finished.
    OnEditChange(5178, [this] {
        if (!m_nUpdating)
            Recalculate(5178, 6250, kCuttingSpeed);
    });
    OnEditChange(6314, [this] {
        if (!m_nUpdating)
            Recalculate(6314, 5553, kFeedPerRev);
    });
}

void CRpmCalculatorDlg::Build()
{
    using detail_rpmcalculatordlg::kUnitOffset;
    AddEdit(5088, "Tool diameter");
    const struct { int id; const char* label; } rows[] = {
        {6250, "Cutting speed"}, {5553, "Feed per revolution"}, {5178, "Spindle speed"}, {6314, "Feed rate"}};
    for (const auto& row : rows) {
        BeginRow();
        AddEdit(row.id, row.label);
        AddStatic(row.id + kUnitOffset, "");
        EndRow();
    }
    AddOkCancel();
}

void CRpmCalculatorDlg::DoDataExchange(platform::DataExchange& dx)
{
    dx.Text(5553, m_dFeedPerRev);
    dx.Text(6250, m_dCuttingSpeed);
    dx.Text(5178, m_dSpindleSpeed);
    dx.Text(6314, m_dFeedRate);
    // Tied to m_dShownDiameter, so text read back from this edit does not alter m_dToolDiameter,
    // which the formulas use.
    dx.Text(5088, m_dShownDiameter);
}

void CRpmCalculatorDlg::SetUnitCaptions()
{
    using detail_rpmcalculatordlg::kUnitOffset;
    const bool inch = m_nInch != 0;
    SetDlgItemText(6250 + kUnitOffset, platform::LoadString(inch ? 25082 : 25081));
    SetDlgItemText(5553 + kUnitOffset, platform::LoadString(inch ? 25191 : 25190));
    SetDlgItemText(5178 + kUnitOffset, platform::LoadString(25425));
    SetDlgItemText(6314 + kUnitOffset, platform::LoadString(inch ? 25210 : 25209));
}

bool CRpmCalculatorDlg::OnInitDialog()
{
    m_nUpdating = 1;
    // The handlers stay muted on this path, because m_nUpdating is not cleared.
    if (!m_tool.hasTool) {
        for (int id : {5088, 5553, 6250, 5178, 6314})
            SetDlgItemText(id, "");
        return true;
    }
    // A combination tool keeps the value already in m_dToolDiameter, so the caller has to set it
    // beforehand.
    if (m_tool.toolClass != toolclass::kCombination)
        m_dToolDiameter = m_tool.diameter;
    SetUnitCaptions();
    m_dShownDiameter = m_dToolDiameter;
    // Recalculate reads the edit texts and not the members, so the members are written out first.
    UpdateData(false);
    // Speed comes before feed: this call stores the m_dSpindleSpeed that the feed rate needs.
    Recalculate(6250, 5178, kSpindleSpeed);
    // For this kind the feed rate is neither computed nor editable; its edit keeps what UpdateData
    // wrote.
    if (m_nOperation == detail_rpmcalculatordlg::kTappingKind)
        EnableDlgItem(6314, false);
    else
        Recalculate(5553, 6314, kFeedRate);
    // Cleared last, so the results written above do not run backwards and replace the cutting
    // speed and feed with values derived from rounded text.
    m_nUpdating = 0;
    return true;
}

// A failed conversion empties the target and shows a message before any member changes. The feed
// cases store no member, since DoDataExchange moves m_dFeedPerRev and m_dFeedRate.
void CRpmCalculatorDlg::Recalculate(int sourceId, int targetId, int calcCase)
{
    const double value = platform::AtofC(GetDlgItemText(sourceId));
    const RpmCalculator calc(m_nInch);
    double result = 0.0;
    switch (calcCase) {
    case kSpindleSpeed:
        if (!calc.SpindleSpeedFromCuttingSpeed(value, m_dToolDiameter, result)) {
            SetDlgItemText(targetId, "");
            detail_rpmcalculatordlg::RefuseZero(45904);
            return;
        }
        m_dCuttingSpeed = value;
        m_dSpindleSpeed = result;
        SetDlgItemText(targetId, RpmCalculator::FormatSpindleSpeed(result));
        return;
    case kCuttingSpeed:
        result = calc.CuttingSpeedFromSpindleSpeed(value, m_dToolDiameter);
        m_dSpindleSpeed = value;
        m_dCuttingSpeed = result;
        break;
    case kFeedRate:
        result = RpmCalculator::FeedRateFromFeedPerRev(value, m_dSpindleSpeed);
        break;
    case kFeedPerRev:
        if (!RpmCalculator::FeedPerRevFromFeedRate(value, m_dSpindleSpeed, result)) {
            SetDlgItemText(targetId, "");
            detail_rpmcalculatordlg::RefuseZero(45907);
            return;
        }
        break;
    default:
        return;
    }
    SetDlgItemText(targetId, RpmCalculator::FormatResult(result));
}
