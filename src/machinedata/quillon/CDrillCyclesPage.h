/*
 * Connects the drilling cycle records to the shared cycle page: the overrides find a record by its
 * cycle id, move its own fields to and from the controls and hand out its word slots.
 */
#pragma once
// The drilling cycles page: one drilling cycle of the tree at a time.
#include "machinedata/quillon/CCyclePage.h"

class CDrillCyclesPage : public CCyclePage {
public:
    // These ids share one dialog with the base class's common and word controls, so they must stay
    // distinct from those.
    enum : int {
        IDC_TITLE = 1055, IDC_GROUP_NUMBER = 1018, IDC_FINAL_ABSOLUTE = 1056, IDC_FINAL_FROM_SAFE = 1057,
        IDC_AT_CURRENT_YES = 1058, IDC_AT_CURRENT_NO = 1059, IDC_WORD_LIST = 1020, IDC_WORD_BOX = 1080,
        IDC_DECIMAL = 1015, IDC_INTEGER = 1014, IDC_GROUP_MM = 1085, IDC_GROUP_INCH = 1084
    };

    explicit CDrillCyclesPage(CQuillonView& view);

protected:
    bool HasCycle(int cycleId) override;
    void LoadOwnFields(int cycleId) override;
    void StoreOwnFields(int cycleId) override;
    ncword_record* WordSlot(int cycleId, int wordId) override;
    int FirstWordId(int cycleId) override;
    unsigned WordNameId(int wordId) const override;
    void EnableOwnFields(bool enable) override;
};
