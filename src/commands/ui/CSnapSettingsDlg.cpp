/*
 * Edits five snap switches held as public members, which the caller sets before and reads after
 * the dialog. OnInitDialog copies them to the check boxes and OnOK copies them back.
 */
#include "commands/ui/CSnapSettingsDlg.h"

#include "platform/base/MessageService.h"

CSnapSettingsDlg::CSnapSettingsDlg(QWidget* parent) : platform::Dialog(parent, "Snap settings")
{
    SetHelpContext(platform::kDialogHelpBase + 3073);
    AddCheckBox(kEnd, "Snap to end point");
    AddCheckBox(kMid, "Snap to mid point");
    AddCheckBox(kCentre, "Snap to center point");
    AddCheckBox(kIntersection, "Snap to intersection point");
    AddCheckBox(kGrid, "Snap to grid point");
    BeginRow();
    AddButton(1, "OK");
    AddButton(2, "Cancel");
    AddButton(kDefault, "&Default");
    EndRow();
    OnClicked(1, [this] { OnOK(); });
    OnClicked(2, [this] { OnCancel(); });
    // Default ticks the boxes without touching the members, so Cancel still discards it.
    OnClicked(kDefault, [this] {
        for (int id : {kEnd, kMid, kCentre, kIntersection, kGrid})
            CheckDlgButton(id, 1);
    });
}

bool CSnapSettingsDlg::OnInitDialog()
{
    CheckDlgButton(kEnd, m_bSnapEnd);
    CheckDlgButton(kMid, m_bSnapMid);
    CheckDlgButton(kCentre, m_bSnapCentre);
    CheckDlgButton(kIntersection, m_bSnapIntersection);
    CheckDlgButton(kGrid, m_bSnapGrid);
    return true;
}

void CSnapSettingsDlg::OnOK()
{
    // The boxes are read into locals first and stored after the check. With all five off the
    // message appears, the dialog stays open and the members keep their old values.
    const int end = IsDlgButtonChecked(kEnd), mid = IsDlgButtonChecked(kMid);
    const int centre = IsDlgButtonChecked(kCentre), inter = IsDlgButtonChecked(kIntersection);
    const int grid = IsDlgButtonChecked(kGrid);
    if (!end && !mid && !centre && !inter && !grid) {
        platform::ShowMessageId(40007, platform::MB_OK);
        return;
    }
    m_bSnapEnd = end;
    m_bSnapMid = mid;
    m_bSnapCentre = centre;
    m_bSnapIntersection = inter;
    m_bSnapGrid = grid;
    EndDialog(platform::IDOK);
}
