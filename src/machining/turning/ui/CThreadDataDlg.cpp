/*
 * Edits one thread row, keeping pitch and threads per inch reciprocal to each other while the user
 * types. The members fill the fields at the start and are written back only on OK, after each
 * field that applies has passed its range check.
 */
#include "machining/turning/ui/CThreadDataDlg.h"

#include <cstdio>

#include "machining/turning/ui/TurningDialogSupport.h"
#include "platform/base/ExpressionEvaluator.h"
#include "platform/base/MessageService.h"
#include "platform/ui/FieldEntry.h"

CThreadDataDlg::CThreadDataDlg(int inchType, QWidget* parent)
    : platform::Dialog(parent, "Threading data"), inchType_(inchType)
{
    SetHelpContext(platform::kDialogHelpBase + 3296);
    AddEdit(7125, "T P I");
    AddEdit(5912, "Pitch");
    AddEdit(5758, "Depth");
    AddEdit(7134, "Number of cuts");
    AddOkCancel();
    SetHighlightFocusedEdit(true);
    OnEditChange(5912, [this] { FollowReciprocal(5912, 7125); });
    OnEditChange(7125, [this] { FollowReciprocal(7125, 5912); });
}

bool CThreadDataDlg::OnInitDialog()
{
    // Writing the fields is no typing: the reciprocals stay as stored.
    following_ = true;
    platform::SetDlgItemDouble(*this, 5758, "%.5lf", m_dDepth);
    platform::SetDlgItemDouble(*this, 5912, "%.5lf", m_dPitch);
    SetDlgItemInt(7134, m_nCuts);
    platform::SetDlgItemDouble(*this, 7125, "%.5lf", m_dThreadsPerInch);
    // A metric row has no threads per inch, so the field is blank and locked.
    if (inchType_ == 0) {
        SetDlgItemText(7125, "");
        EnableDlgItem(7125, false);
    }
    following_ = false;
    return true;
}

void CThreadDataDlg::FollowReciprocal(int typed, int other)
{
    // SetDlgItemText below can fire the other field's change handler; the flag stops that from
    // rewriting the field being typed in.
    if (inchType_ == 0 || following_)
        return;
    double value = 0.0;
    // Text that does not evaluate yet leaves the other field as it is.
    if (platform::EvaluateExpression(GetDlgItemText(typed), value) != platform::EVAL_OK)
        return;
    following_ = true;
    char text[64];
    // Typing 8 gives 0.12500 in the other field; 0 gives 0.00000 instead of a division by zero.
    std::snprintf(text, sizeof text, "%.5lf", value != 0.0 ? 1.0 / value : 0.0);
    SetDlgItemText(other, text);
    following_ = false;
}

void CThreadDataDlg::OnOK()
{
    const double tolerance = turning_ui::GeometryTolerance(inchType_);
    const double max = turning_ui::kMaxField;
    double depth = m_dDepth, pitch = m_dPitch, tpi = m_dThreadsPerInch;
    int cuts = m_nCuts;
    if (!platform::GetDlgItemDoubleId(*this, 5758, depth, tolerance, max, 40001)) return;
    if (!platform::GetDlgItemDoubleId(*this, 5912, pitch, tolerance, max, 40001)) return;
    if (!platform::GetDlgItemIntId(*this, 7134, cuts, 1, 9999, 40001)) return;
    if (inchType_ != 0 && !platform::GetDlgItemDoubleId(*this, 7125, tpi, tolerance, max, 40001))
        return;
    // Reached only when all reads succeeded, so a refused entry changes no member.
    m_dDepth = depth;
    m_dPitch = pitch;
    m_nCuts = cuts;
    m_dThreadsPerInch = inchType_ != 0 ? tpi : 0.0;
    EndDialog(platform::IDOK);
}
