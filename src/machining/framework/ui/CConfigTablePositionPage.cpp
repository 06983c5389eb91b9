/*
 * Shows the job's table positions and passes additions, changes and deletions on to the work
 * set-up. Rows are keyed by the id of the position, through which Modify and Delete reach the
 * record. The list is filled once, when the page is initialised, and after that each operation
 * updates just its own row.
 */
#include "machining/framework/ui/CConfigTablePositionPage.h"

#include "machining/framework/setup/CWorkSetUp.h"
#include "machining/framework/ui/CMachLocationSheet.h"
#include "machining/framework/ui/CTableRotationDlg.h"
#include "platform/base/MessageService.h"

#include "platform/base/Numbers.h"
#include "platform/base/StringTable.h"

namespace detail_configtablepositionpage {
// Used for the name column alone: an angle of 22.5 is named T22.5, while the angle column keeps
// the full 22.50000.
std::string Trimmed(double value)
{
    std::string text = platform::FormatDouble(value, "%.5lf");
    platform::TrimTrailingZeros(text);
    return text;
}
}  // namespace detail_configtablepositionpage

CConfigTablePositionPage::CConfigTablePositionPage(CMachLocationSheet& sheet)
    : MachLocationListPage(sheet, "Table rotation", 6901)
{
    SetHelpContext(platform::kDialogHelpBase + 3036);
    AddListView(6901, {platform::LoadString(25712), platform::LoadString(25713),
                       platform::LoadString(25714)});
    AddButtons();
}

// Reads the values back from the set-up, so the row shows what was stored. Row -1 stands for a
// position not yet listed.
void CConfigTablePositionPage::ShowRow(int row, int id)
{
    const CTablePosition* p = SetUp().m_tablePositions.Find(id);
    if (p == nullptr)
        return;
    SetRow(row,
           {"T" + detail_configtablepositionpage::Trimmed(p->m_dAngle),
            platform::FormatDouble(p->m_dAngle, "%.5lf"), platform::FormatDouble(p->m_dRetractZ, "%.5lf")},
           id);
}

bool CConfigTablePositionPage::OnInitDialog()
{
    ResetContent(6901);
    for (const auto& p : SetUp().m_tablePositions.GetRecords())
        ShowRow(-1, p->m_nId);
    return true;
}

void CConfigTablePositionPage::OnAdd()
{
    CTableRotationDlg dlg(false);
    if (m_runDialog(dlg) != platform::IDOK)
        return;
    // Add returns the new position's id, which ShowRow needs to find it.
    ShowRow(-1, SetUp().m_tablePositions.Add(dlg.m_dAngle, dlg.m_dRetractZ));
}

void CConfigTablePositionPage::OnModify()
{
    if (!HasSelection())
        return;
    CTablePosition* p = SetUp().m_tablePositions.Find(static_cast<int>(m_selectedData));
    if (p == nullptr)
        return;
    CTableRotationDlg dlg(true);
    dlg.m_dAngle = p->m_dAngle;
    dlg.m_dRetractZ = p->m_dRetractZ;
    m_sheet.m_nModified = 1;
    if (m_runDialog(dlg) != platform::IDOK)
        return;
    p->m_dAngle = dlg.m_dAngle;
    p->m_dRetractZ = dlg.m_dRetractZ;
    ShowRow(m_nSelected, p->m_nId);
}

void CConfigTablePositionPage::OnDelete()
{
    if (!HasSelection() || !ConfirmDelete())
        return;
    m_sheet.m_nModified = 1;
    // Any result other than 1 leaves the row in place, as the position is then still to be shown.
    if (SetUp().DeleteTablePosition(static_cast<int>(m_selectedData)) == 1)
        RemoveSelectedRow();
}
