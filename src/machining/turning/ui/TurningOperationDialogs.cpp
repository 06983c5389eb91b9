/*
 * Shows a grooving operation in an edit dialog and carries the user's values back in two stages.
 * ReadOperation fills the controls from the operation, OnOK checks the controls and gathers them
 * into members, and WriteOperation copies those members to an operation. The caller must therefore
 * write only after the dialog has closed with OK, since the members do not hold the operation's
 * values before that. Control ids are the sole link between building, filling and reading the
 * fields.
 */
#include "machining/turning/ui/TurningOperationDialogs.h"

#include <cstdio>

#include "machining/turning/CMachGroove.h"
#include "platform/base/StringTable.h"
#include "platform/ui/FieldEntry.h"

namespace detail_TurningOperationDialogs {

constexpr double kMax = 99999.999;
// The smallest step that the five-decimal format of SetNumber can show. A stored 0.000004 appears
// as 0.00000 and so lies below this bound when OK reads it back.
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

// ---- grooving ------------------------------------------------------------------------

CGroovingDlg::CGroovingDlg(int inchUnits, QWidget* parent)
    : platform::Dialog(parent), inchUnits_(inchUnits)
{
    // An id changed here must be changed in ReadOperation and OnOK too, as both find the controls
    // by number.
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
    // The two boxes are the inverse of the process choice in OnOK: 0 checks roughing alone, 1
    // finishing alone, and 5 checks both because it differs from 1 and from 0.
    CheckDlgButton(6322, op.nProcess != 1 ? 1 : 0);
    CheckDlgButton(6323, op.nProcess != 0 ? 1 : 0);
    // Any start location other than 1 selects Left, and is written back as 0 after OK.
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
    // The checks run in field order and stop at the first failure, so the dialog stays open
    // without reaching EndDialog. Members read before that point already hold new values, which is
    // harmless to the operation because only WriteOperation touches it.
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
    // Roughing alone gives 0, finishing alone gives 1 and both together give 5.
    process_ = rough && !finish ? 0 : (!rough && finish ? 1 : 5);
    start_ = IsDlgButtonChecked(6325) != 0 ? 1 : 0;
    pecking_ = IsDlgButtonChecked(6326) != 0 ? 1 : 0;
    EndDialog(platform::IDOK);
}

void CGroovingDlg::WriteOperation(CMachGroove& op) const
{
    // Copies the members without checking them again, relying on the ranges OnOK has enforced.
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
