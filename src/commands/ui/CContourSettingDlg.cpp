/*
 * Edits a tolerance and two options held in public members, which OnInitDialog copies into the
 * controls. The check boxes write their members at each click, whereas the tolerance reaches its
 * member only in OnOK, after the range check.
 */
#include "commands/ui/CContourSettingDlg.h"

#include "platform/base/MessageService.h"
#include "platform/ui/FieldEntry.h"

namespace detail_ccontoursettingdlg {

constexpr unsigned kAccuracyRange = 40304;

}  // namespace detail_ccontoursettingdlg

CContourSettingDlg::CContourSettingDlg(QWidget* parent) : platform::Dialog(parent, "Contour setting")
{
    SetHelpContext(platform::kDialogHelpBase + IDD);
    AddEdit(IDC_TOLERANCE, "Tolerance");
    AddCheckBox(IDC_REMOVE_LOOPS, "Remove loop back after offset");
    AddCheckBox(IDC_UPDATE_ENDS, "Update end points");
    BeginRow();
    AddOkCancel();
    AddButton(IDC_HELP, "&Help");
    OnClicked(IDC_HELP, [this] { OnHelp(); });
    EndRow();
    SetHighlightFocusedEdit(true);
    // The boxes store their state as they are clicked.
    OnClicked(IDC_REMOVE_LOOPS, [this] { m_bRemoveLoopBack = IsDlgButtonChecked(IDC_REMOVE_LOOPS); });
    OnClicked(IDC_UPDATE_ENDS, [this] { m_bUpdateEndPoints = IsDlgButtonChecked(IDC_UPDATE_ENDS); });
}

bool CContourSettingDlg::OnInitDialog()
{
    // Five decimals are enough to show the lowest accepted tolerance, 0.0001, without rounding it
    // to zero.
    platform::SetDlgItemDouble(*this, IDC_TOLERANCE, "%.5lf", m_dTolerance);
    CheckDlgButton(IDC_REMOVE_LOOPS, m_bRemoveLoopBack);
    CheckDlgButton(IDC_UPDATE_ENDS, m_bUpdateEndPoints);
    return true;
}

void CContourSettingDlg::OnOK()
{
    // Read into a local so that a rejected entry leaves m_dTolerance unchanged; returning before
    // EndDialog then keeps the dialog open.
    double tolerance = m_dTolerance;
    if (!platform::GetDlgItemDoubleId(*this, IDC_TOLERANCE, tolerance, 0.0001, 0.1,
                                      detail_ccontoursettingdlg::kAccuracyRange))
        return;
    m_dTolerance = tolerance;
    EndDialog(platform::IDOK);
}
