#pragma once
// Common part of the drilling and turning cycle pages: the cycle's own
// fields (code, supported, group number, modal), the list of its words and
// the word fields of the chosen word, stored into the word's fixed slot.
//
// The page remembers which cycle it shows and always stores into that one,
// whichever way the tree selection moved in the meantime.
#include "machinedata/quillon/CQuillonPage.h"
#include "machinedata/quillon/CWordFields.h"

#include <vector>

struct ncword_record;

class CCyclePage : public CQuillonPage {
public:
    enum : int { IDC_SUPPORTED = 1031, IDC_CODE = 1004, IDC_ADDRESS = 1005, IDC_MODAL_YES = 1089,
                 IDC_MODAL_NO = 1090 };
    enum : int { kNone = -1 };

    struct Layout {
        const char* caption;
        int titleBoxId;        // group box titled with the cycle's name
        int groupNumberId;
        int listId;
        int listBoxId;         // "Cycle NCwords"
        int decimalId, integerId;
        int groupMetric, groupInch;
    };

    bool OnSetActive() override;
    bool OnKillActive() override;

    // Shows the cycle of the view's current selection under its name.
    void ShowCycle(const std::string& name);
    // Fills the word list (ids with their names) and selects the first entry;
    // without selectFirst the fields keep showing the current word.
    void SetWordList(const std::vector<int>& wordIds, bool selectFirst = true);

    int ShownCycleId() const { return shownCycleId_; }
    int CurrentWordId() const { return currentWordId_; }

protected:
    CCyclePage(CQuillonView& view, const Layout& layout);

    // Cycle access by id; HasCycle false for ids that are not this page's.
    virtual bool HasCycle(int cycleId) = 0;
    virtual void LoadOwnFields(int cycleId) = 0;
    virtual void StoreOwnFields(int cycleId) = 0;
    virtual ncword_record* WordSlot(int cycleId, int wordId) = 0;
    virtual int FirstWordId(int cycleId) = 0;
    virtual unsigned WordNameId(int wordId) const = 0;
    // Controls besides the common ones that follow "Is supported".
    virtual void EnableOwnFields(bool enable) = 0;

    // The common fields, for the derived pages' own layout.
    void BuildCommonTop(int codeLength);
    void BuildWordPart();
    void OnSupportedClicked();
    int CodeLength() const;
    const Layout& GetLayout() const { return layout_; }
    bool IsSupportedChecked() const;
    void EnableBySupported();

private:
    bool CheckAll();
    void StoreShown();
    void LoadWord(int wordId);
    void OnWordChosen();

    Layout layout_;
    CWordFields fields_;
    int shownCycleId_ = kNone;
    int currentWordId_ = kNone;
    int currentWordIndex_ = 0;
    bool restoring_ = false;
};
