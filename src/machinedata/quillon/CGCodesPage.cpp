/*
 * Gives the shared code list page its G code parts: control ids and captions, the entry ids and
 * names, and the model's own record list by reference, so that stored edits land in the model
 * directly.
 */
#include "machinedata/quillon/CGCodesPage.h"

#include "machinedata/builder/QuillonLists.h"
#include "machinedata/model/MachineData.h"

CGCodesPage::CGCodesPage(CQuillonView& view)
    : CCodeListPage(view, Layout{"G Codes", IDC_GROUP_BOX, "GCodes", IDC_LIST, IDC_CODE, "G Code", IDC_GROUP_NUMBER})
{
}

std::vector<gmcode_record>& CGCodesPage::Records() { return Data().m_GCodeList; }

std::vector<int> CGCodesPage::EntryIds() const { return quillon::GCodePageIds(); }

unsigned CGCodesPage::NameId(int id) const { return quillon::GCodeNameId(id); }
