/*
 * Edits the jaw sizes, tool change positions, turret, tool mounting, program mode and multiple
 * part choice in the sheet's m_values. Buttons write their value when clicked, numbers only when a
 * check runs. OnKillActive applies the strict ranges for leaving the page, and CheckForDefaults
 * applies wider ones for saving defaults. Both end in TakeChoices, and ShowNumbers does the
 * reverse, from the values to the controls.
 */
#include "machining/framework/ui/CWSetUpZezaPage2.h"

#include "machining/framework/ui/CWSetUpZezaSheet.h"
#include "machining/framework/ui/SetUpFields.h"

CWSetUpZezaPage2::CWSetUpZezaPage2(CWSetUpZezaSheet& sheet)
    : platform::PropertyPage("Setup data 2"), m_sheet(sheet)
{
    SetHelpContext(platform::kDialogHelpBase + 3101);
    Build();
    // Choices are stored at the click because ShowNumbers sets the buttons from the values and
    // would otherwise bring back the old choice.
    OnClicked(6661, [this] { m_sheet.m_values.defaultTurret = 0; });
    OnClicked(6662, [this] { m_sheet.m_values.defaultTurret = 1; });
    OnClicked(6667, [this] { m_sheet.m_values.toolMounting = 0; });
    OnClicked(6668, [this] { m_sheet.m_values.toolMounting = 1; });
    OnClicked(5868, [this] { m_sheet.m_values.programMode = 0; });
    OnClicked(6402, [this] { m_sheet.m_values.programMode = 1; });
    OnClicked(5628, [this] { m_sheet.m_values.multipleParts = IsDlgButtonChecked(5628); });
}

void CWSetUpZezaPage2::Build()
{
    BeginGroup(kJawSizeGroup, "Jaw size");
    AddEdit(6124, "Jaw height");
    AddEdit(6276, "Jaw length");
    EndGroup();
    BeginGroup(kToolChangeGroup, "Tool change position");
    AddEdit(5829, "Front turret X");
    AddEdit(5846, "Front turret Z");
    AddEdit(6157, "Rear turret X");
    AddEdit(6135, "Rear turret Z");
    EndGroup();
    BeginRow();
    AddRadioButton(6661, "Front turret", true);
    AddRadioButton(6662, "Rear turret");
    EndRow();
    BeginGroup(kMountingGroup, "Default tool mounting");
    BeginRow();
    AddRadioButton(6667, "Face up", true);
    AddRadioButton(6668, "Face down");
    EndRow();
    EndGroup();
    BeginRow();
    AddRadioButton(5868, "Radius", true);
    AddRadioButton(6402, "Diameter");
    EndRow();
    AddCheckBox(5628, "Allow multiple part definition");
    for (int group : {kJawSizeGroup, kToolChangeGroup, kMountingGroup})
        SetControlTextColor(group, platform::RGB(0, 0, 255));
}

bool CWSetUpZezaPage2::OnInitDialog()
{
    const SetUpZezaValues& v = m_sheet.m_values;
    // An existing job keeps its radius or diameter mode and its multiple part setting; turret,
    // mounting and the numbers can still be changed.
    const bool existing = v.existingJob != 0;
    EnableDlgItem(5628, !existing);
    EnableDlgItem(5868, !existing);
    EnableDlgItem(6402, !existing);
    ShowNumbers();
    return true;
}

void CWSetUpZezaPage2::ShowNumbers()
{
    const SetUpZezaValues& v = m_sheet.m_values;
    ShowSetUpNumber(*this, 6124, v.jawHeight);
    ShowSetUpNumber(*this, 6276, v.jawLength);
    ShowSetUpNumber(*this, 5829, v.frontX);
    ShowSetUpNumber(*this, 5846, v.frontZ);
    ShowSetUpNumber(*this, 6157, v.rearX);
    ShowSetUpNumber(*this, 6135, v.rearZ);
    CheckRadioButton(6661, 6662, v.defaultTurret ? 6662 : 6661);
    CheckRadioButton(6667, 6668, v.toolMounting ? 6668 : 6667);
    CheckRadioButton(5868, 6402, v.programMode ? 6402 : 5868);
    CheckDlgButton(5628, v.multipleParts ? platform::BST_CHECKED : platform::BST_UNCHECKED);
}

bool CWSetUpZezaPage2::OnSetActive()
{
    // Page 1 may have loaded other defaults since the last visit, for example after a unit change,
    // so all controls are filled again.
    ShowNumbers();
    return true;
}

// In each pair the second button stands for 1 and the first for 0, the same coding that the click
// handlers and ShowNumbers use.
void CWSetUpZezaPage2::TakeChoices()
{
    SetUpZezaValues& v = m_sheet.m_values;
    v.defaultTurret = IsDlgButtonChecked(6662) ? 1 : 0;
    v.toolMounting = IsDlgButtonChecked(6668) ? 1 : 0;
    v.programMode = IsDlgButtonChecked(6402) ? 1 : 0;
    v.multipleParts = IsDlgButtonChecked(5628) ? 1 : 0;
}

bool CWSetUpZezaPage2::OnKillActive()
{
    SetUpZezaValues& v = m_sheet.m_values;
    // The lower limit of 0.0001 keeps jaw sizes above zero. The two turrets lie on opposite sides
    // of X0: front X runs up to 0 and rear X starts there, so -50 suits the front turret and is
    // refused for the rear one.
    const SetUpFieldCheck checks[] = {
        {6124, &v.jawHeight, 0.0001, kSetUpLimit, 40154, false},
        {6276, &v.jawLength, 0.0001, kSetUpLimit, 40155, false},
        {5829, &v.frontX, -kSetUpLimit, 0.0, 40894, false},
        {5846, &v.frontZ, -kSetUpLimit, kSetUpLimit, 45905, false},
        {6157, &v.rearX, 0.0, kSetUpLimit, 40156, false},
        {6135, &v.rearZ, -kSetUpLimit, kSetUpLimit, 45905, false},
    };
    if (!RunSetUpChecks(*this, checks, 6))
        return false;
    // Reached only when all six numbers have passed, so a refused page stays open with its
    // message.
    TakeChoices();
    return true;
}

bool CWSetUpZezaPage2::CheckForDefaults()
{
    SetUpZezaValues& v = m_sheet.m_values;
    // X may have either sign here: a front X of 5 passes, though OnKillActive would refuse it. The
    // X fields therefore use a different message, 45906.
    const SetUpFieldCheck checks[] = {
        {6124, &v.jawHeight, 0.0001, kSetUpLimit, 40154, false},
        {6276, &v.jawLength, 0.0001, kSetUpLimit, 40155, false},
        {5829, &v.frontX, -kSetUpLimit, kSetUpLimit, 45906, false},
        {5846, &v.frontZ, -kSetUpLimit, kSetUpLimit, 45905, false},
        {6157, &v.rearX, -kSetUpLimit, kSetUpLimit, 45906, false},
        {6135, &v.rearZ, -kSetUpLimit, kSetUpLimit, 45905, false},
    };
    if (!RunSetUpChecks(*this, checks, 6))
        return false;
    TakeChoices();
    return true;
}
