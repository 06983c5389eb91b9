/*
 * Collects radius, first angle and a list of angular pitches for an unevenly spaced arc. The list
 * and its buttons come from the base class, which changes m_values.pitches at once, so OnOK only
 * has to read the two fields and refuse an empty list.
 */
#include "commands/patterns/ui/CPPArcUnEqualDlg.h"

#include "commands/patterns/ui/PatternPictures.h"
#include "platform/base/MessageService.h"
#include "platform/ui/FieldEntry.h"

// The true makes the list angular: its pitches may add up to 360 degrees at most.
CPPArcUnEqualDlg::CPPArcUnEqualDlg(QWidget* parent)
    : CPPListPitchDlg(parent, "Points on arc - unequally spaced", true)
{
    SetHelpContext(platform::kDialogHelpBase + IDD);
    patternui::AddPatternPicture(*this, patternui::kArcUnEqualPicture, QSize(240, 150));
    AddEdit(IDC_RADIUS, "Arc radius");
    AddEdit(IDC_FIRST_ANGLE, "Angle of first hole");
    AddPitchControls();
    AddColorButton();
    AddOkCancel();
}

bool CPPArcUnEqualDlg::OnInitDialog()
{
    if (m_values.modify == 0)
        Empty(IDC_RADIUS);
    else
        ShowDouble(IDC_RADIUS, m_values.radius);
    ShowDouble(IDC_FIRST_ANGLE, m_values.angle);
    FillList();
    return true;
}

void CPPArcUnEqualDlg::OnOK()
{
    // Read into locals first, so a refused angle does not leave a new radius beside the old angle.
    double radius = m_values.radius, first = m_values.angle;
    if (!platform::GetDlgItemDoubleId(*this, IDC_RADIUS, radius, 0.0001, 99999.999, 40150))
        return;
    if (!platform::GetDlgItemDoubleId(*this, IDC_FIRST_ANGLE, first, 0.0, 360.0, 40576))
        return;
    m_values.radius = radius;
    m_values.angle = first;
    if (m_values.pitches.empty()) {
        platform::ShowMessageId(40099, platform::MB_OK);
        return;
    }
    EndDialog(platform::IDOK);
}
