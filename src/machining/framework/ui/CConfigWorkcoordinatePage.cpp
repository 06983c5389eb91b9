/*
 * Lists the job's work offsets and edits them in the work set-up. Rows are keyed by offset number,
 * not by a separate id, so a change of number also changes the row's key. Renumbering and deleting
 * go through the work set-up itself, whereas adding goes straight to the offset list.
 */
#include "machining/framework/ui/CConfigWorkcoordinatePage.h"

#include "machining/framework/setup/CWorkSetUp.h"
#include "machining/framework/ui/CMachLocationSheet.h"
#include "machining/framework/ui/CWorkOffsetDlg.h"
#include "platform/base/DeviceContext.h"

#include "platform/base/MessageService.h"
#include "platform/base/Numbers.h"
#include "platform/base/StringTable.h"

CConfigWorkcoordinatePage::CConfigWorkcoordinatePage(CMachLocationSheet& sheet)
    : MachLocationListPage(sheet, "Work coordinate system", 7060)
{
    SetHelpContext(platform::kDialogHelpBase + 3293);
    AddListView(7060, {platform::LoadString(25712), platform::LoadString(25716),
                       platform::LoadString(25717), platform::LoadString(25718)});
    AddButtons();
    AddStatic(7085, "Note: The coordinates shown here are used only in simulation and will not be "
                    "output in the NC program");
    SetControlTextColor(7085, platform::RGB(0, 0, 255));
}

// Finds the offset by its number, so after a renumbering it must be called with the new one. A
// number that is not in the list draws nothing.
void CConfigWorkcoordinatePage::ShowRow(int row, int number)
{
    const CWorkCoordinates* w = SetUp().m_workOffsets.FindByNumber(number);
    if (w == nullptr)
        return;
    SetRow(row,
           {platform::FormatC("%i", w->m_nNumber), platform::FormatDouble(w->m_dX, "%.4f"),
            platform::FormatDouble(w->m_dY, "%.4f"), platform::FormatDouble(w->m_dZ, "%.4f")},
           w->m_nNumber);
}

bool CConfigWorkcoordinatePage::OnInitDialog()
{
    CWorkCoordinatesList& offsets = SetUp().m_workOffsets;
    // Opening the page on a job without offsets creates the defaults in the set-up itself, before
    // the rows are made from them.
    if (offsets.GetRecords().empty())
        offsets.CreateDefaults();
    ResetContent(7060);
    for (const auto& w : offsets.GetRecords())
        ShowRow(-1, w->m_nNumber);
    return true;
}

void CConfigWorkcoordinatePage::OnAdd()
{
    CWorkCoordinatesList& offsets = SetUp().m_workOffsets;
    // The dialog starts with a free number, but the one it holds after OK is what gets added.
    CWorkOffsetDlg dlg(offsets, CWorkOffsetDlg::kAdd, offsets.NextFreeNumber());
    if (m_runDialog(dlg) != platform::IDOK)
        return;
    offsets.Add(dlg.m_nNumber, dlg.m_dX, dlg.m_dY, dlg.m_dZ);
    ShowRow(-1, dlg.m_nNumber);
}

void CConfigWorkcoordinatePage::OnModify()
{
    if (!HasSelection())
        return;
    const int number = static_cast<int>(m_selectedData);
    CWorkOffsetDlg dlg(SetUp().m_workOffsets, CWorkOffsetDlg::kModify, number);
    // Fills the dialog from the record; if the offset cannot be read, no dialog is shown.
    if (!SetUp().m_workOffsets.GetValues(number, dlg.m_nNumber, dlg.m_dX, dlg.m_dY, dlg.m_dZ))
        return;
    m_sheet.m_nModified = 1;
    if (m_runDialog(dlg) != platform::IDOK)
        return;
    if (SetUp().RenumberWorkOffset(number, dlg.m_nNumber, dlg.m_dX, dlg.m_dY, dlg.m_dZ) == 1) {
        ShowRow(m_nSelected, dlg.m_nNumber);
        // The row now stands for the new number. With the old key kept, a second Modify or Delete
        // without a new selection would look for an offset that has moved: after 7 becomes 9, it
        // would still ask for 7.
        m_selectedData = dlg.m_nNumber;
    }
}

void CConfigWorkcoordinatePage::OnDelete()
{
    if (!HasSelection())
        return;
    const int number = static_cast<int>(m_selectedData);
    // Offsets 1 to 6 are refused before the user is asked to confirm; 7 is the first that can be
    // deleted.
    if (number >= 1 && number <= 6) {
        platform::ShowMessageId(40666, platform::MB_OK | platform::MB_ICONEXCLAMATION);
        return;
    }
    if (!ConfirmDelete())
        return;
    m_sheet.m_nModified = 1;
    if (SetUp().DeleteWorkOffset(number) == 1)
        RemoveSelectedRow();
}
