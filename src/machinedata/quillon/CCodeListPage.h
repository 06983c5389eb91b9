#pragma once
// The G code and M code pages: a list of functions by name and the fields of
// the chosen function's record (supported, code text, modal, group number).
#include "machinedata/quillon/CQuillonPage.h"

#include <vector>

struct gmcode_record;

class CCodeListPage : public CQuillonPage {
public:
    enum : int { IDC_SUPPORTED = 1031, IDC_MODAL_YES = 1007, IDC_MODAL_NO = 1008 };
    enum : int { kNoId = -1 };

    struct Layout {
        const char* caption;
        int groupBoxId;
        const char* groupTitle;
        int listId;
        int codeId;
        const char* codeLabel;
        int groupNumberId;
    };

    bool OnSetActive() override;
    bool OnKillActive() override;

    int CurrentId() const { return currentId_; }
    const Layout& GetLayout() const { return layout_; }

protected:
    CCodeListPage(CQuillonView& view, const Layout& layout);
    // The record list the page edits and the ids it lists.
    virtual std::vector<gmcode_record>& Records() = 0;
    virtual std::vector<int> EntryIds() const = 0;
    virtual unsigned NameId(int id) const = 0;

private:
    gmcode_record* Find(int id);
    void OnEntryChosen();
    bool CheckGroup();
    void Load(int id);
    void Store();
    void EnableBySupported();

    Layout layout_;
    int currentIndex_ = 0;
    int currentId_ = kNoId;
    bool restoring_ = false;
};
