/*
 * Collects the values of an evenly spaced line, where two of pitch, length and number of holes fix
 * the third. Change handlers disable the field to be computed, and OnOK reads the others, marks an
 * absent length or pitch with kUnset and derives the input mode from what is disabled.
 * OnInitDialog turns that mode back into the same field state.
 */
#include "commands/patterns/ui/CPPLineEqualDlg.h"

#include "geometry/objects/patterns/CPointPattern.h"
#include "commands/patterns/PatternDialogRules.h"
#include "platform/base/MessageService.h"
#include "platform/base/Numbers.h"
#include "platform/base/StringTable.h"
#include "platform/ui/FieldEntry.h"

CPPLineEqualDlg::CPPLineEqualDlg(QWidget* parent)
    : CPatternDlgBase(parent, "Points on line - equally spaced")
{
    SetHelpContext(platform::kDialogHelpBase + IDD);
    AddEdit(IDC_ANGLE, "Angle");
    AddEdit(IDC_PITCH, "Pitch between holes");
    AddEdit(IDC_LENGTH, "Length");
    AddEdit(IDC_NUMBER, "Number of holes");
    AddColorButton();
    AddOkCancel();
    OnEditChange(IDC_PITCH, [this] { DecideThird(IDC_PITCH, IDC_LENGTH, IDC_NUMBER); });
    OnEditChange(IDC_NUMBER, [this] { DecideThird(IDC_NUMBER, IDC_LENGTH, IDC_PITCH); });
    OnEditChange(IDC_LENGTH, [this] { DecideThird(IDC_LENGTH, IDC_PITCH, IDC_NUMBER); });
}

bool CPPLineEqualDlg::OnInitDialog()
{
    const CPatternValues& v = m_values;
    ShowDouble(IDC_ANGLE, v.angle);
    if (v.modify == 0) {
        Empty(IDC_PITCH);
        Empty(IDC_LENGTH);
        Empty(IDC_NUMBER);
    } else {
        ShowDouble(IDC_PITCH, v.pitch);
        ShowDouble(IDC_LENGTH, v.length);
        ShowInt(IDC_NUMBER, v.count);
    }
    // Mode 1 computes the number, 2 the pitch and 3 the length. The numbering differs from the
    // equal arc, so the modes cannot be exchanged between the two dialogs.
    const int emptied = v.inputMode == 1 ? IDC_NUMBER : v.inputMode == 2 ? IDC_PITCH
                      : v.inputMode == 3 ? IDC_LENGTH : 0;
    for (int id : {IDC_PITCH, IDC_LENGTH, IDC_NUMBER})
        EnableDlgItem(id, true);
    if (emptied != 0) {
        Empty(emptied);
        for (int id : {IDC_PITCH, IDC_LENGTH, IDC_NUMBER})
            EnableDlgItem(id, id != emptied);
    }
    return true;
}

void CPPLineEqualDlg::OnOK()
{
    CPatternValues v = m_values;
    if (!platform::GetDlgItemDoubleId(*this, IDC_ANGLE, v.angle, 0.0, 360.0, 40149))
        return;
    // The length is read before the pitch because it is the pitch's upper limit; without a length
    // the general maximum applies.
    const bool lengthRead = IsDlgItemEnabled(IDC_LENGTH);
    if (lengthRead) {
        if (!platform::GetDlgItemDoubleId(*this, IDC_LENGTH, v.length, 0.0002, 99999.999, 40145))
            return;
    } else {
        v.length = CPointPattern::kUnset;
    }
    if (IsDlgItemEnabled(IDC_PITCH)) {
        if (!platform::GetDlgItemDoubleId(*this, IDC_PITCH, v.pitch, 0.0001,
                                          lengthRead ? v.length : 99999.999, 40146))
            return;
    } else {
        v.pitch = CPointPattern::kUnset;
    }
    if (IsDlgItemEnabled(IDC_NUMBER)) {
        if (!platform::GetDlgItemIntId(*this, IDC_NUMBER, v.count, 2, 9999, 40142))
            return;
        // Keeps the holes from falling together: 9999 holes on a length of 0.5 would lie about
        // 0.00005 apart and are refused.
        if (lengthRead && v.length / v.count <= 0.0001) {
            platform::ShowFieldErrorId(*this, IDC_NUMBER, 40147);
            return;
        }
    } else {
        // Number disabled means that pitch and length are given. A length of 100 with a pitch of
        // 30 gives 3.33 steps, so 100 / 3 = 33.333333 is proposed.
        double proposal = 0.0;
        if (LinePitchProposal(v.length, v.pitch, proposal) == 0) {
            const std::string text =
                platform::FormatC(platform::LoadString(40092).c_str(), v.pitch, proposal);
            if (platform::DoMessageBox(text, platform::MB_YESNO) != platform::IDYES)
                return;
            // The accepted proposal is read back from the field, so the stored pitch is the
            // six-decimal value shown. Here the dialog goes on and closes without a second OK.
            SetDlgItemText(IDC_PITCH, platform::FormatC("%f", proposal));
            if (!platform::GetDlgItemDoubleId(*this, IDC_PITCH, v.pitch, 0.001, v.length, 40146))
                return;
        }
    }
    v.inputMode = !IsDlgItemEnabled(IDC_LENGTH) ? 3 : !IsDlgItemEnabled(IDC_PITCH) ? 2 : 1;
    m_values = v;
    EndDialog(platform::IDOK);
}
