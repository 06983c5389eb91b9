#include "machining/turning/ui/TurningOperationDialogs.h"

#include <cstdio>

#include "machining/turning/CMachGroove.h"
#include "machining/turning/CMachParting.h"
#include "machining/turning/CMachThread.h"
#include "platform/base/StringTable.h"
#include "platform/ui/FieldEntry.h"

namespace detail_TurningOperationDialogs {

constexpr double kMax = 99999.999;
constexpr double kMin = 1e-05;

void SetNumber(platform::Dialog& dlg, int id, double value)
{
    platform::SetDlgItemDouble(dlg, id, "%.5lf", value);
}

void SetWhole(platform::Dialog& dlg, int id, int value)
{
    dlg.SetDlgItemText(id, std::to_string(value));
}

}  // namespace detail_TurningOperationDialogs

namespace dtod = detail_TurningOperationDialogs;

// ---- threading -----------------------------------------------------------------------

CThreadingDlg::CThreadingDlg(int inchUnits, QWidget* parent)
    : platform::Dialog(parent), inchUnits_(inchUnits)
{
    setWindowTitle("Threading");
    AddEdit(5721, "Operation name");
    AddEdit(5828, "Safe approach distance");
    AddEdit(5981, "Thread pitch");
    AddEdit(6123, "Thread depth");
    AddEdit(6147, "No. of cutting passes");
    AddEdit(6156, "Number of starts");
    AddEdit(6182, "Finish allowance");
    BeginRow();
    AddStatic(6476, "Hand of thread");
    AddRadioButton(6477, "Left", true);
    AddRadioButton(5123, "Right");
    EndRow();
    BeginRow();
    AddStatic(6468, "Depth of cut");
    AddRadioButton(6469, "Equal area", true);
    AddRadioButton(6472, "Equal depth");
    EndRow();
    AddEdit(6169, "No. of idle passes");
    AddEdit(6191, "Entry distance");
    AddEdit(6227, "Exit distance");
    BeginRow();
    AddEdit(6250, "Cutting speed");
    AddStatic(6400, platform::LoadString(inchUnits != 0 ? 25082 : 25081));
    EndRow();
    AddOkCancel("&OK", "&Cancel");
}

void CThreadingDlg::ReadOperation(const CMachThread& op)
{
    name_ = op.GetName();
    safe_ = op.dSafeApproach;
    pitch_ = op.dThreadPitch;
    depth_ = op.dThreadDepth;
    passes_ = op.nCuttingPasses;
    starts_ = op.nNumberOfStarts;
    allowance_ = op.dFinishAllowance;
    hand_ = op.nThreadHand;
    infeed_ = op.nInfeedMode;
    idle_ = op.nIdlePasses;
    entry_ = op.dEntryDistance;
    exit_ = op.dExitDistance;
    speed_ = op.dCuttingSpeed;
    SetDlgItemText(5721, name_);
    dtod::SetNumber(*this, 5828, safe_);
    dtod::SetNumber(*this, 5981, pitch_);
    dtod::SetNumber(*this, 6123, depth_);
    dtod::SetWhole(*this, 6147, passes_);
    dtod::SetWhole(*this, 6156, starts_);
    dtod::SetNumber(*this, 6182, allowance_);
    CheckDlgButton(6477, hand_ == 0 ? 1 : 0);
    CheckDlgButton(5123, hand_ == 1 ? 1 : 0);
    CheckDlgButton(6469, infeed_ == 0 ? 1 : 0);
    CheckDlgButton(6472, infeed_ == 1 ? 1 : 0);
    dtod::SetWhole(*this, 6169, idle_);
    dtod::SetNumber(*this, 6191, entry_);
    dtod::SetNumber(*this, 6227, exit_);
    dtod::SetNumber(*this, 6250, speed_);
}

void CThreadingDlg::OnOK()
{
    name_ = GetDlgItemText(5721);
    if (!platform::CheckNameNotBlank(*this, 5721, name_) ||
        !platform::GetDlgItemDouble(*this, 5828, safe_, 0.0, dtod::kMax, "Invalid safe approach distance") ||
        !platform::GetDlgItemDouble(*this, 5981, pitch_, dtod::kMin, dtod::kMax, "Invalid thread pitch") ||
        !platform::GetDlgItemDouble(*this, 6123, depth_, dtod::kMin, dtod::kMax, "Invalid thread depth") ||
        !platform::GetDlgItemIntChecked(*this, 6147, passes_, 1, 50, "Number of cutting passes must be between 1 and 50") ||
        !platform::GetDlgItemIntChecked(*this, 6156, starts_, 1, 20, "Number of starts must be between 1 and 20") ||
        !platform::GetDlgItemDouble(*this, 6182, allowance_, 0.0, depth_, "Invalid finish allowance") ||
        !platform::GetDlgItemIntChecked(*this, 6169, idle_, 0, 999, "Number of idle passes must be between 0 and 999") ||
        !platform::GetDlgItemDouble(*this, 6191, entry_, 0.0, dtod::kMax, "Invalid entry distance") ||
        !platform::GetDlgItemDouble(*this, 6227, exit_, 0.0, dtod::kMax, "Invalid exit distance") ||
        !platform::GetDlgItemDouble(*this, 6250, speed_, dtod::kMin, dtod::kMax, "Invalid cutting speed"))
        return;
    hand_ = IsDlgButtonChecked(6477) != 0 ? 0 : 1;
    infeed_ = IsDlgButtonChecked(6472) != 0 ? 1 : 0;
    EndDialog(platform::IDOK);
}

void CThreadingDlg::WriteOperation(CMachThread& op) const
{
    op.SetName(name_);
    op.dSafeApproach = safe_;
    op.dThreadPitch = pitch_;
    op.dThreadDepth = depth_;
    op.nCuttingPasses = passes_;
    op.nNumberOfStarts = starts_;
    op.dFinishAllowance = allowance_;
    op.nThreadHand = hand_;
    op.nInfeedMode = infeed_;
    op.nIdlePasses = idle_;
    op.dEntryDistance = entry_;
    op.dExitDistance = exit_;
    op.dCuttingSpeed = speed_;
    op.SetConstantCuttingSpeed(0);
    op.dLead = starts_ * pitch_;
    op.dFeed = op.dLead;
}

// ---- parting -------------------------------------------------------------------------

CPartingDlg::CPartingDlg(int inchUnits, QWidget* parent)
    : platform::Dialog(parent), inchUnits_(inchUnits)
{
    setWindowTitle("Parting");
    AddEdit(5721, "Operation name");
    AddEdit(5828, "Safe approach distance");
    AddEdit(6300, "Start diameter");
    AddEdit(6301, "End diameter");
    AddEdit(6302, "Reduced feed diameter");
    AddEdit(6303, "Overshoot");
    AddEdit(6250, "Cutting speed");
    AddEdit(6021, "Feed rate");
    AddEdit(6304, "Reduced feed factor");
    AddCheckBox(6305, "Pecking required");
    AddEdit(6306, "Peck depth");
    AddEdit(6307, "Retract distance");
    BeginRow();
    AddRadioButton(6310, "Straight", true);
    AddRadioButton(6311, "Corner radius");
    AddRadioButton(6312, "Corner chamfer");
    EndRow();
    AddEdit(6313, "Corner size");
    BeginRow();
    AddRadioButton(6314, "Direct", true);
    AddRadioButton(6315, "Via clearance OD");
    EndRow();
    AddOkCancel("&OK", "&Cancel");
}

void CPartingDlg::ReadOperation(const CMachParting& op)
{
    name_ = op.GetName();
    SetDlgItemText(5721, name_);
    dtod::SetNumber(*this, 5828, op.dSafeApproach);
    dtod::SetNumber(*this, 6300, 2.0 * op.dStartRadius);
    dtod::SetNumber(*this, 6301, 2.0 * op.dEndRadius);
    const double reduced = op.dReducedFeedRadius == turning_ops::kUnset ? op.dEndRadius
                                                                        : op.dReducedFeedRadius;
    dtod::SetNumber(*this, 6302, 2.0 * reduced);
    dtod::SetNumber(*this, 6303, op.dOvershoot);
    dtod::SetNumber(*this, 6250, op.dCuttingSpeed);
    dtod::SetNumber(*this, 6021, op.dFeed);
    dtod::SetNumber(*this, 6304, op.dReducedFeedFactor);
    CheckDlgButton(6305, op.bPeckingRequired != 0 ? 1 : 0);
    dtod::SetNumber(*this, 6306, op.dPeckDepth);
    dtod::SetNumber(*this, 6307, op.dRetractDistance);
    CheckDlgButton(6310 + (op.nPartingType == 1 ? 1 : op.nPartingType == 2 ? 2 : 0), 1);
    dtod::SetNumber(*this, 6313, op.dCornerSize);
    CheckDlgButton(op.nApproachMode == 1 ? 6315 : 6314, 1);
}

void CPartingDlg::OnOK()
{
    name_ = GetDlgItemText(5721);
    if (!platform::CheckNameNotBlank(*this, 5721, name_) ||
        !platform::GetDlgItemDouble(*this, 5828, safe_, 0.0, dtod::kMax, "Invalid safe approach distance") ||
        !platform::GetDlgItemDouble(*this, 6300, startDia_, dtod::kMin, dtod::kMax, platform::LoadString(40529)) ||
        !platform::GetDlgItemDouble(*this, 6301, endDia_, 0.0, startDia_, platform::LoadString(40529)) ||
        !platform::GetDlgItemDouble(*this, 6302, reducedDia_, endDia_, startDia_, "Invalid reduced feed diameter") ||
        !platform::GetDlgItemDouble(*this, 6303, overshoot_, 0.0, dtod::kMax, "Invalid overshoot") ||
        !platform::GetDlgItemDouble(*this, 6250, speed_, dtod::kMin, dtod::kMax, "Invalid cutting speed") ||
        !platform::GetDlgItemDouble(*this, 6021, feed_, dtod::kMin, dtod::kMax, "Invalid feed rate") ||
        !platform::GetDlgItemDouble(*this, 6304, reducedFactor_, dtod::kMin, dtod::kMax, "Invalid reduced feed factor") ||
        !platform::GetDlgItemDouble(*this, 6307, retract_, 0.0, dtod::kMax, "Invalid retract distance") ||
        !platform::GetDlgItemDouble(*this, 6313, corner_, 0.0, dtod::kMax, "Invalid corner size"))
        return;
    pecking_ = IsDlgButtonChecked(6305) != 0 ? 1 : 0;
    if (pecking_ != 0 &&
        !platform::GetDlgItemDouble(*this, 6306, peck_, dtod::kMin,
                                    std::max(dtod::kMin, (startDia_ - endDia_) / 2.0),
                                    "Invalid peck depth"))
        return;
    type_ = IsDlgButtonChecked(6311) != 0 ? 1 : (IsDlgButtonChecked(6312) != 0 ? 2 : 0);
    approach_ = IsDlgButtonChecked(6315) != 0 ? 1 : 0;
    EndDialog(platform::IDOK);
}

void CPartingDlg::WriteOperation(CMachParting& op) const
{
    op.SetName(name_);
    op.dSafeApproach = safe_;
    op.dStartRadius = startDia_ / 2.0;
    op.dEndRadius = endDia_ / 2.0;
    op.dReducedFeedRadius = reducedDia_ / 2.0;
    op.dOvershoot = overshoot_;
    op.dCuttingSpeed = speed_;
    op.dFeed = feed_;
    op.dReducedFeedFactor = reducedFactor_;
    op.bPeckingRequired = pecking_;
    if (pecking_ != 0)
        op.dPeckDepth = peck_;
    op.dRetractDistance = retract_;
    op.nPartingType = type_;
    op.dCornerSize = corner_;
    op.nApproachMode = approach_;
}

// ---- grooving ------------------------------------------------------------------------

CGroovingDlg::CGroovingDlg(int inchUnits, QWidget* parent)
    : platform::Dialog(parent), inchUnits_(inchUnits)
{
    setWindowTitle("Grooving");
    AddEdit(5721, "Operation name");
    AddEdit(5828, "Safe approach distance");
    AddEdit(6182, "Finish allowance");
    AddEdit(6320, "Width of cut");
    AddEdit(6321, "Depth of cut");
    BeginRow();
    AddCheckBox(6322, "Roughing");
    AddCheckBox(6323, "Finishing");
    EndRow();
    BeginRow();
    AddRadioButton(6324, "Left", true);
    AddRadioButton(6325, "Right");
    EndRow();
    AddCheckBox(6326, "Pecking required");
    AddEdit(6327, "Roughing cutting speed");
    AddEdit(6328, "Roughing feed rate");
    AddEdit(6329, "Finishing cutting speed");
    AddEdit(6330, "Finishing feed rate");
    AddOkCancel("&OK", "&Cancel");
}

void CGroovingDlg::ReadOperation(const CMachGroove& op)
{
    SetDlgItemText(5721, op.GetName());
    dtod::SetNumber(*this, 5828, op.dSafeApproach);
    dtod::SetNumber(*this, 6182, op.dFinishAllowance);
    dtod::SetNumber(*this, 6320, op.dWidthOfCut);
    dtod::SetNumber(*this, 6321, op.dDepthOfCut);
    CheckDlgButton(6322, op.nProcess != 1 ? 1 : 0);
    CheckDlgButton(6323, op.nProcess != 0 ? 1 : 0);
    CheckDlgButton(op.nStartLocation == 1 ? 6325 : 6324, 1);
    CheckDlgButton(6326, op.bPeckingRequired != 0 ? 1 : 0);
    dtod::SetNumber(*this, 6327, op.dRoughCuttingSpeed);
    dtod::SetNumber(*this, 6328, op.dRoughFeed);
    dtod::SetNumber(*this, 6329, op.dFinishCuttingSpeed);
    dtod::SetNumber(*this, 6330, op.dFinishFeed);
}

void CGroovingDlg::OnOK()
{
    name_ = GetDlgItemText(5721);
    if (!platform::CheckNameNotBlank(*this, 5721, name_) ||
        !platform::GetDlgItemDouble(*this, 5828, safe_, 0.0, dtod::kMax, "Invalid safe approach distance") ||
        !platform::GetDlgItemDouble(*this, 6182, allowance_, 0.0, dtod::kMax, "Invalid finish allowance") ||
        !platform::GetDlgItemDouble(*this, 6320, widthOfCut_, dtod::kMin, 1.0, "Width of cut must be above 0 and at most 1") ||
        !platform::GetDlgItemDouble(*this, 6321, depthOfCut_, dtod::kMin, dtod::kMax, "Invalid depth of cut") ||
        !platform::GetDlgItemDouble(*this, 6327, roughSpeed_, dtod::kMin, dtod::kMax, "Invalid cutting speed") ||
        !platform::GetDlgItemDouble(*this, 6328, roughFeed_, dtod::kMin, dtod::kMax, "Invalid feed rate") ||
        !platform::GetDlgItemDouble(*this, 6329, finishSpeed_, dtod::kMin, dtod::kMax, "Invalid cutting speed") ||
        !platform::GetDlgItemDouble(*this, 6330, finishFeed_, dtod::kMin, dtod::kMax, "Invalid feed rate"))
        return;
    const bool rough = IsDlgButtonChecked(6322) != 0;
    const bool finish = IsDlgButtonChecked(6323) != 0;
    process_ = rough && !finish ? 0 : (!rough && finish ? 1 : 5);
    start_ = IsDlgButtonChecked(6325) != 0 ? 1 : 0;
    pecking_ = IsDlgButtonChecked(6326) != 0 ? 1 : 0;
    EndDialog(platform::IDOK);
}

void CGroovingDlg::WriteOperation(CMachGroove& op) const
{
    op.SetName(name_);
    op.dSafeApproach = safe_;
    op.dFinishAllowance = allowance_;
    op.dWidthOfCut = widthOfCut_;
    op.dDepthOfCut = depthOfCut_;
    op.nProcess = process_;
    op.nStartLocation = start_;
    op.bPeckingRequired = pecking_;
    op.dRoughCuttingSpeed = roughSpeed_;
    op.dRoughFeed = roughFeed_;
    op.dFinishCuttingSpeed = finishSpeed_;
    op.dFinishFeed = finishFeed_;
}
