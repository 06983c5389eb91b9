/*
 * Asks for an arc by its end point and radius, and can refuse a pair that makes no arc.
 * OnInitDialog shows the public members and OnOK stores them again once every entry has passed.
 * The caller may set m_fits before the dialog runs.
 */
#include "machining/motions/ui/CArcEndRadiusDlg.h"

#include "platform/ui/FieldEntry.h"

CArcEndRadiusDlg::CArcEndRadiusDlg(const MiscFunctionChoices* functions, QWidget* parent)
    : CMotionDialog(functions, "Arc : End and Radius", parent),
      m_end{6344, {5843, 5860, 5741}, {5874, 5879}, {5949, 5901}, &m_nEndMode, &g_nLastEndPointMode, "Z"} {
    AddPointGroup(m_end, "End point", 5627);
    AddEdit(5772, "Radius");
    AddButton(5627, "Pick an arc");
    OnClicked(5627, [this] { EndDialog(5627); });
    AddFeedField();
    AddMiscCombo(5867);
    AddOkCancel();
}

bool CArcEndRadiusDlg::OnInitDialog() {
    SetHelpContext(platform::kDialogHelpBase + 3133);
    InitPoint(m_end, m_dEndX, m_dEndZ);
    ShowValue(5772, m_dRadius, false);
    ShowValue(5770, m_dFeedRate, true);
    InitMiscCombo();
    InitFeedUnit();
    return true;
}

void CArcEndRadiusDlg::OnOK() {
    if (!CheckFeedInEffect()) return;
    double ex = m_dEndX, ez = m_dEndZ, radius = m_dRadius;
    if (!ReadPoint(m_end, ex, ez, {40723, "Enter a valid end X", "Enter a valid end Y"})) return;
    if (!platform::GetDlgItemDouble(*this, 5772, radius, 0.00001, 99999.999, "Enter a valid arc radius")) return;
    // Without a callback this check is skipped. The end goes over as entered, so the callback has
    // to apply the mode itself. An end 10 from the start needs a radius of at least 5.
    if (m_fits && !m_fits(ex, ez, m_nEndMode, radius)) {
        platform::ShowFieldError(*this, 5772, "The end point is farther from the start than the arc's diameter");
        return;
    }
    if (!ReadFeed(0.00001, "Enter a valid feed rate")) return;
    m_dEndX = ex;
    m_dEndZ = ez;
    m_dRadius = radius;
    m_dFeedRate = m_dFeedRateValue;
    EndDialog(platform::IDOK);
}
