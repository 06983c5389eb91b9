#pragma once
// The M code page: the M codes the builder lists, edited in the M code records.
#include "machinedata/quillon/CCodeListPage.h"

class CMCodesPage : public CCodeListPage {
public:
    enum : int { IDC_GROUP_BOX = 1010, IDC_LIST = 1015, IDC_CODE = 1035, IDC_GROUP_NUMBER = 1036 };
    explicit CMCodesPage(CQuillonView& view);

protected:
    std::vector<gmcode_record>& Records() override;
    std::vector<int> EntryIds() const override;
    unsigned NameId(int id) const override;
};
