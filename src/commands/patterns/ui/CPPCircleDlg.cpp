/*
 * Collects the values of holes on a full circle, given either by their number or by the angular
 * pitch. Filling one of the two fields disables the other, and OnOK reads the enabled fields,
 * checks that a pitch divides the turn and stores the choice as the input mode. The pitch travels
 * in angle2, not in the pitch member.
 */
#include "commands/patterns/ui/CPPCircleDlg.h"

#include "geometry/objects/patterns/CPointPattern.h"
#include "commands/patterns/PatternDialogRules.h"
#include "platform/base/MessageService.h"
#include "platform/base/Numbers.h"
#include "platform/base/StringTable.h"
#include "platform/ui/FieldEntry.h"

CPPCircleDlg::CPPCircleDlg(QWidget* parent) : CPatternDlgBase(parent, "Points on circle")
{
    SetHelpContext(platform::kDialogHelpBase + IDD);
    AddEdit(IDC_DIAMETER, "Diameter");
    AddEdit(IDC_FIRST_ANGLE, "Angle of first hole");
    AddEdit(IDC_NUMBER, "Number of holes");
    AddEdit(IDC_PITCH, "Angular pitch");
    AddColorButton();
    AddOkCancel();
    OnEditChange(IDC_PITCH, [this] { EnableDlgItem(IDC_NUMBER, !IsFilled(IDC_PITCH)); });
    // A typed number makes the pitch a computed value, so the stored one is dropped as well.
    OnEditChange(IDC_NUMBER, [this] {
        const bool filled = IsFilled(IDC_NUMBER);
        EnableDlgItem(IDC_PITCH, !filled);
        if (filled)
            m_values.angle2 = CPointPattern::kUnset;
    });
}

bool CPPCircleDlg::OnInitDialog()
{
    // A copy, because the handler of the number field overwrites angle2 in m_values and may run
    // while the fields are being filled.
    const CPatternValues v = m_values;
    ShowDouble(IDC_FIRST_ANGLE, v.angle);
    if (v.modify == 0) {
        Empty(IDC_PITCH);
        Empty(IDC_DIAMETER);
        Empty(IDC_NUMBER);
        return true;
    }
    ShowDouble(IDC_DIAMETER, v.diameter);
    if (v.inputMode == 1) {
        ShowInt(IDC_NUMBER, v.count);
        Empty(IDC_PITCH);
        EnableDlgItem(IDC_PITCH, false);
    } else {
        Empty(IDC_NUMBER);
        ShowDouble(IDC_PITCH, v.angle2);
    }
    return true;
}

void CPPCircleDlg::OnOK()
{
    CPatternValues v = m_values;
    if (!platform::GetDlgItemDoubleId(*this, IDC_DIAMETER, v.diameter, 0.0001, 99999.999, 40201) ||
        !platform::GetDlgItemDoubleId(*this, IDC_FIRST_ANGLE, v.angle, 0.0, 360.0, 40576))
        return;
    if (IsDlgItemEnabled(IDC_PITCH)) {
        // A pitch of 0 divides nothing into the turn: refused with the range.
        if (!platform::GetDlgItemDoubleId(*this, IDC_PITCH, v.angle2, 0.0001, 360.0, 40578))
            return;
        double proposal = 0.0;
        // A pitch of 50 gives 7.2 holes, so 360 / 7 = 51.428571 is proposed. After Yes the dialog
        // stays open, and the next OK accepts the rounded text because its quotient lies within
        // 0.001 of 7.
        if (CirclePitchProposal(v.angle2, proposal) != 1) {
            const std::string text =
                platform::FormatC(platform::LoadString(40092).c_str(), v.angle2, proposal);
            if (platform::DoMessageBox(text, platform::MB_YESNO) == platform::IDYES)
                SetDlgItemText(IDC_PITCH, platform::FormatC("%f", proposal));
            return;
        }
    } else {
        v.angle2 = CPointPattern::kUnset;
    }
    if (IsDlgItemEnabled(IDC_NUMBER) &&
        !platform::GetDlgItemIntId(*this, IDC_NUMBER, v.count, 2, 9999, 40142))
        return;
    // Mode 2 means the pitch is given, mode 1 the number; with both fields enabled the number
    // decides.
    v.inputMode = !IsDlgItemEnabled(IDC_NUMBER) ? 2 : !IsDlgItemEnabled(IDC_PITCH) ? 1 : 0;
    if (v.inputMode == 0)
        v.inputMode = 1;
    m_values = v;
    EndDialog(platform::IDOK);
}
