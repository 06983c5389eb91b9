/*
 * Fills in what the shared code list page leaves open for M codes: its labels and control ids, the
 * records to edit, the entries to list and their names.
 */
#include "machinedata/quillon/CMCodesPage.h"

#include "machinedata/builder/QuillonLists.h"
#include "machinedata/model/MachineData.h"

CMCodesPage::CMCodesPage(CQuillonView& view)
    : CCodeListPage(view, Layout{"M Codes", IDC_GROUP_BOX, "MCodes", IDC_LIST, IDC_CODE, "M Code", IDC_GROUP_NUMBER})
{
}

std::vector<gmcode_record>& CMCodesPage::Records() { return Data().m_MCodeList; }

std::vector<int> CMCodesPage::EntryIds() const { return quillon::MCodePageIds(); }

unsigned CMCodesPage::NameId(int id) const { return quillon::MCodeNameId(id); }
