#pragma once
// The G code page: the G codes the builder lists, edited in the G code records.
#include "machinedata/quillon/CCodeListPage.h"

class CGCodesPage : public CCodeListPage {
public:
    enum : int { IDC_GROUP_BOX = 1005, IDC_LIST = 1018, IDC_CODE = 1032, IDC_GROUP_NUMBER = 1033 };
    explicit CGCodesPage(CQuillonView& view);

protected:
    std::vector<gmcode_record>& Records() override;
    std::vector<int> EntryIds() const override;
    unsigned NameId(int id) const override;
};
