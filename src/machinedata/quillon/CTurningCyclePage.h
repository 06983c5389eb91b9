/*
 * Fits turning cycles into the shared cycle page by overriding its hooks for finding, loading,
 * storing and enabling a cycle's fields. The overrides work from a cycle id, which hides from the
 * base class which record kind holds the cycle.
 */
#pragma once
// The turning cycles page: one single-block (201-206) or multi-block
// (207-213) turning cycle of the tree at a time.
#include "machinedata/quillon/CCyclePage.h"

class CTurningCyclePage : public CCyclePage {
public:
    enum : int {
        IDC_TITLE = 1061, IDC_GROUP_NUMBER = 1014, IDC_MULTIPLE_BLOCKS = 1006, IDC_WORD_LIST = 1059,
        IDC_WORD_BOX = 1081, IDC_DECIMAL = 1062, IDC_INTEGER = 1063, IDC_GROUP_MM = 1086,
        IDC_GROUP_INCH = 1087
    };

    explicit CTurningCyclePage(CQuillonView& view);

protected:
    bool HasCycle(int cycleId) override;
    void LoadOwnFields(int cycleId) override;
    void StoreOwnFields(int cycleId) override;
    // Callers must expect null for a word that the cycle does not have.
    ncword_record* WordSlot(int cycleId, int wordId) override;
    int FirstWordId(int cycleId) override;
    unsigned WordNameId(int wordId) const override;
    void EnableOwnFields(bool enable) override;

private:
    void OnMultipleBlocksClicked();
};
