/*
 * Lists the job's local coordinate records and edits them directly in the work set-up. Each row
 * carries its record's id, and Modify and Delete use the selected row's id to find the record
 * again. The dialog works on copies of the values, so cancelling it changes no record.
 */
#include "machining/framework/ui/CConfigLocalCoordinate.h"

#include "machining/framework/setup/CWorkSetUp.h"
#include "machining/framework/ui/CLocalCoordinateDlg.h"
#include "machining/framework/ui/CMachLocationSheet.h"
#include "platform/base/MessageService.h"
#include "platform/base/Numbers.h"
#include "platform/base/StringTable.h"

CConfigLocalCoordinate::CConfigLocalCoordinate(CMachLocationSheet& sheet)
    : MachLocationListPage(sheet, "Local coordinate system", 6902)
{
    SetHelpContext(platform::kDialogHelpBase + 3045);
    AddListView(6902, {platform::LoadString(25712), platform::LoadString(25716),
                       platform::LoadString(25717), platform::LoadString(25718)});
    AddButtons();
    AddButton(6903, "&Pick coordinate");
    OnClicked(6903, [this] {
        // Calling an empty std::function throws, so a cleared callback makes the button do
        // nothing.
        if (m_sheet.m_onPickCoordinate)
            m_sheet.m_onPickCoordinate();
    });
}

// Row -1 is passed for a record that has no row yet, and Modify passes the selected row to redraw
// it. An id without a record leaves the list as it is.
void CConfigLocalCoordinate::ShowRow(int row, int id)
{
    const CLocalCoordinates* l = SetUp().m_localCoordinates.Find(id);
    if (l == nullptr)
        return;
    SetRow(row,
           {platform::FormatC("%d", l->m_nId), platform::FormatDouble(l->m_dX, "%.5lf"),
            platform::FormatDouble(l->m_dY, "%.5lf"), platform::FormatDouble(l->m_dZ, "%.5lf")},
           l->m_nId);
}

void CConfigLocalCoordinate::Fill()
{
    ResetContent(6902);
    // The emptied list has no selected row, so an index kept from before would point Modify and
    // Delete at the wrong one.
    m_nSelected = -1;
    for (const auto& l : SetUp().m_localCoordinates.GetRecords())
        ShowRow(-1, l->m_nId);
}

bool CConfigLocalCoordinate::OnSetActive()
{
    Fill();
    return true;
}

void CConfigLocalCoordinate::OnAdd()
{
    CLocalCoordinateDlg dlg(false);
    if (m_runDialog(dlg) != platform::IDOK)
        return;
    ShowRow(-1, SetUp().m_localCoordinates.Add(dlg.m_dX, dlg.m_dY, dlg.m_dZ, dlg.m_nOutputAbsolute));
}

void CConfigLocalCoordinate::OnModify()
{
    if (!HasSelection())
        return;
    CLocalCoordinates* l = SetUp().m_localCoordinates.Find(static_cast<int>(m_selectedData));
    if (l == nullptr)
        return;
    CLocalCoordinateDlg dlg(true);
    dlg.m_dX = l->m_dX;
    dlg.m_dY = l->m_dY;
    dlg.m_dZ = l->m_dZ;
    dlg.m_nOutputAbsolute = l->m_nOutputAbsolute;
    if (m_runDialog(dlg) != platform::IDOK)
        return;
    m_sheet.m_nModified = 1;
    l->m_dX = dlg.m_dX;
    l->m_dY = dlg.m_dY;
    l->m_dZ = dlg.m_dZ;
    l->m_nOutputAbsolute = dlg.m_nOutputAbsolute;
    ShowRow(m_nSelected, l->m_nId);
}

void CConfigLocalCoordinate::OnDelete()
{
    if (!HasSelection() || !ConfirmDelete())
        return;
    m_sheet.m_nModified = 1;
    // The row goes only when the set-up reports 1, so list and records stay in step if the
    // deletion is not carried out.
    if (SetUp().DeleteLocalSystem(static_cast<int>(m_selectedData)) == 1)
        RemoveSelectedRow();
}
