/*
 * Edits one modal feed rate from 0.00001 to 99999.999. The member changes only after OnOK has
 * accepted the input.
 */
#include "machining/motions/ui/CFeedRateDlg.h"

#include "platform/ui/FieldEntry.h"

CFeedRateDlg::CFeedRateDlg(QWidget* parent) : CMotionDialog(nullptr, "Feed rate", parent) {
    SetHelpContext(platform::kDialogHelpBase + 3062);
    // This is only a preset: InitFeedUnit reads the mode when the dialog opens, so a caller can
    // still change it.
    m_nFeedMode = 1;
    BeginRow();
    AddEdit(5770, "Feed rate", 5226);
    AddStatic(5642, "");
    EndRow();
    AddOkCancel();
}

bool CFeedRateDlg::OnInitDialog() {
    InitFeedUnit();
    platform::SetDlgItemDouble(*this, 5770, "%.5lf", m_dFeedRate);
    return true;
}

void CFeedRateDlg::OnOK() {
    double feed = m_dFeedRate;
    if (!platform::GetDlgItemDouble(*this, 5770, feed, 0.00001, 99999.999, "Enter a valid feedrate")) return;
    m_dFeedRate = feed;
    EndDialog(platform::IDOK);
}
