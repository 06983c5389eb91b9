/*
 * Collects the values of an evenly spaced arc, where two of pitch, last angle and number of holes
 * fix the third. The change handlers disable the field that is to be computed, and OnOK takes the
 * enabled state of the three as the user's choice. From it come the fields to read, the checks
 * between them and the input mode, which OnInitDialog uses to restore the same state when the
 * dialog opens again.
 */
#include "commands/patterns/ui/CPPArcEqualDlg.h"

#include "geometry/objects/patterns/CPointPattern.h"
#include "commands/patterns/PatternDialogRules.h"
#include "commands/patterns/ui/PatternPictures.h"
#include "platform/base/MessageService.h"
#include "platform/base/Numbers.h"
#include "platform/base/StringTable.h"
#include "platform/ui/FieldEntry.h"

CPPArcEqualDlg::CPPArcEqualDlg(QWidget* parent)
    : CPatternDlgBase(parent, "Points on arc - equally spaced")
{
    SetHelpContext(platform::kDialogHelpBase + IDD);
    patternui::AddPatternPicture(*this, patternui::kArcEqualPicture, QSize(240, 150));
    AddEdit(IDC_RADIUS, "Arc radius");
    AddEdit(IDC_FIRST_ANGLE, "Angle of first hole");
    AddEdit(IDC_LAST_ANGLE, "Angle of last hole");
    AddEdit(IDC_PITCH, "Angular pitch");
    AddEdit(IDC_NUMBER, "Number of holes");
    AddColorButton();
    AddOkCancel();
    // The changed field goes first and the two linked fields follow; radius and first angle take
    // no part, so they stay open for entry.
    OnEditChange(IDC_PITCH, [this] { DecideThird(IDC_PITCH, IDC_LAST_ANGLE, IDC_NUMBER); });
    OnEditChange(IDC_LAST_ANGLE, [this] { DecideThird(IDC_LAST_ANGLE, IDC_PITCH, IDC_NUMBER); });
    OnEditChange(IDC_NUMBER, [this] { DecideThird(IDC_NUMBER, IDC_LAST_ANGLE, IDC_PITCH); });
}

bool CPPArcEqualDlg::OnInitDialog()
{
    const CPatternValues& v = m_values;
    ShowDouble(IDC_FIRST_ANGLE, v.angle);
    if (v.modify == 0) {
        Empty(IDC_RADIUS);
        Empty(IDC_PITCH);
        Empty(IDC_LAST_ANGLE);
        Empty(IDC_NUMBER);
    } else {
        ShowDouble(IDC_RADIUS, v.radius);
        ShowDouble(IDC_PITCH, v.pitch);
        ShowDouble(IDC_LAST_ANGLE, v.angle2);
        ShowInt(IDC_NUMBER, v.count);
    }
    // Mode 1 computes the last angle, 2 the number and 3 the pitch; the computed field is shown
    // empty and disabled. Enabling is set after the texts, so the mode decides the final state
    // whatever the change handlers did while the fields were filled.
    const int emptied = v.inputMode == 1 ? IDC_LAST_ANGLE : v.inputMode == 2 ? IDC_NUMBER
                      : v.inputMode == 3 ? IDC_PITCH : 0;
    for (int id : {IDC_PITCH, IDC_LAST_ANGLE, IDC_NUMBER})
        EnableDlgItem(id, true);
    if (emptied != 0) {
        Empty(emptied);
        for (int id : {IDC_PITCH, IDC_LAST_ANGLE, IDC_NUMBER})
            EnableDlgItem(id, id != emptied);
    }
    return true;
}

void CPPArcEqualDlg::OnOK()
{
    // Works on a copy, so a refused field leaves m_values as it was.
    CPatternValues v = m_values;
    if (!platform::GetDlgItemDoubleId(*this, IDC_FIRST_ANGLE, v.angle, 0.0, 360.0, 40576) ||
        !platform::GetDlgItemDoubleId(*this, IDC_RADIUS, v.radius, 0.0001, 99999.999, 40150))
        return;
    const bool pitchOn = IsDlgItemEnabled(IDC_PITCH);
    if (pitchOn) {
        if (!platform::GetDlgItemDoubleId(*this, IDC_PITCH, v.pitch, 0.0, 180.0, 40141))
            return;
        if (v.pitch <= 0.0001) {
            platform::ShowFieldErrorId(*this, IDC_PITCH, 40147);
            return;
        }
    } else {
        v.pitch = CPointPattern::kUnset;
    }
    const bool numberOn = IsDlgItemEnabled(IDC_NUMBER);
    if (numberOn && !platform::GetDlgItemIntId(*this, IDC_NUMBER, v.count, 2, 9999, 40142))
        return;
    const bool lastOn = IsDlgItemEnabled(IDC_LAST_ANGLE);
    if (lastOn) {
        if (!platform::GetDlgItemDoubleId(*this, IDC_LAST_ANGLE, v.angle2, 0.0, 360.0, 40596))
            return;
    } else {
        v.angle2 = CPointPattern::kUnset;
    }
    // The holes may not go past a full turn: 12 at 30 degrees give 360 and pass, 13 give 390 and
    // are refused.
    if (numberOn && pitchOn && v.count * v.pitch - 360.0 > 1e-05) {
        platform::ShowMessageId(40102, platform::MB_OK);
        return;
    }
    // From 0 to 100 degrees a pitch of 30 gives 4.33 holes, so 4 holes and a pitch of 33.333333
    // are proposed. Yes only writes the field; the dialog stays open and the next OK checks the
    // new pitch, which then passes within the tolerance.
    if (lastOn && pitchOn) {
        double proposal = 0.0;
        const int rule = ArcPitchProposal(v.angle, v.angle2, v.pitch, proposal);
        if (rule == 2) {
            platform::ShowMessageId(40889, platform::MB_OK);
            return;
        }
        if (rule == 0) {
            const std::string text =
                platform::FormatC(platform::LoadString(40092).c_str(), v.pitch, proposal);
            if (platform::DoMessageBox(text, platform::MB_YESNO) == platform::IDYES)
                SetDlgItemText(IDC_PITCH, platform::FormatC("%f", proposal));
            return;
        }
    }
    v.inputMode = !lastOn ? 1 : !numberOn ? 2 : 3;
    m_values = v;
    EndDialog(platform::IDOK);
}
