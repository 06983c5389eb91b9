/*
 * Moves one cycle's values between its record and the controls, with the derived page supplying
 * the record access through virtual methods. ShowCycle takes the cycle from the view's selection
 * and loads its own fields and its first word; SetWordList fills the list, each row carrying its
 * word id. Choosing another word checks everything, stores the old word and loads the new one, and
 * leaving the page checks and stores. shownCycleId_ and currentWordId_ together name the slot
 * being edited.
 */
#include "machinedata/quillon/CCyclePage.h"

#include "machinedata/model/MachineDataRecords.h"
#include "machinedata/quillon/CQuillonView.h"
#include "machinedata/quillon/QuillonValidate.h"
#include "platform/base/StringTable.h"

#include <QLineEdit>
#include <QListWidget>

// No controls are added here; the derived constructor does that through BuildCommonTop and
// BuildWordPart, so that it can put its own controls between them.
CCyclePage::CCyclePage(CQuillonView& view, const Layout& layout)
    : CQuillonPage(view, layout.caption), layout_(layout),
      fields_(*this, WordControlIds{IDC_ADDRESS, 1007, 1009, 1011, 1012, 1008, 1010, 1016, 1017, 1013,
                                    layout.decimalId, layout.integerId, layout.groupMetric, layout.groupInch})
{
}

void CCyclePage::BuildCommonTop(int codeLength)
{
    AddCheckBox(IDC_SUPPORTED, "Is supported");
    AddEdit(IDC_CODE, "Cycle code")->setMaxLength(codeLength);
    AddEdit(layout_.groupNumberId, "Group number");
    BeginRow();
    AddStatic(platform::IDC_STATIC, "Is it modal ?");
    AddRadioButton(IDC_MODAL_YES, "Yes", true);
    AddRadioButton(IDC_MODAL_NO, "No");
    EndRow();
}

void CCyclePage::BuildWordPart()
{
    BeginGroup(layout_.listBoxId, "Cycle NCwords");
    BeginRow();
    AddListBox(layout_.listId)->setMinimumWidth(190);
    BeginGroup(platform::IDC_STATIC, "");
    fields_.Build();
    EndGroup();
    EndRow();
    EndGroup();
    for (int id : {layout_.titleBoxId, layout_.listBoxId, layout_.groupMetric, layout_.groupInch})
        MakeBlue(id);
    OnListChoice(layout_.listId, [this] { OnWordChosen(); });
    OnClicked(IDC_SUPPORTED, [this] { OnSupportedClicked(); });
}

int CCyclePage::CodeLength() const
{
    const auto* edit = Item<QLineEdit>(IDC_CODE);
    return edit ? edit->maxLength() : 0;
}

bool CCyclePage::IsSupportedChecked() const
{
    return IsDlgButtonChecked(IDC_SUPPORTED) == platform::BST_CHECKED;
}

bool CCyclePage::OnSetActive()
{
    if (GetCount(layout_.listId) > 0) {
        restoring_ = true;
        SetCurSel(layout_.listId, 0);
        restoring_ = false;
    }
    currentWordIndex_ = 0;
    return true;
}

void CCyclePage::ShowCycle(const std::string& name)
{
    SetDlgItemText(layout_.titleBoxId, name);
    const int cycleId = View().CurrentSelectionId();
    // An id that is not this page's leaves the shown cycle and its fields as they were.
    if (!HasCycle(cycleId))
        return;
    // This is set before LoadWord, which finds the word's slot through it.
    shownCycleId_ = cycleId;
    LoadOwnFields(cycleId);
    LoadWord(FirstWordId(cycleId));
    EnableBySupported();
}

void CCyclePage::SetWordList(const std::vector<int>& wordIds, bool selectFirst)
{
    restoring_ = true;
    ResetContent(layout_.listId);
    // Stays -1 if the current word is not in the new list. Without selectFirst that becomes
    // currentWordIndex_, and then a choice of row 0 also counts as a change.
    int currentIndex = -1;
    for (int id : wordIds) {
        const int index = AddString(layout_.listId, platform::LoadString(WordNameId(id)));
        SetItemData(layout_.listId, index, id);
        if (id == currentWordId_)
            currentIndex = index;
    }
    if (selectFirst)
        SetCurSel(layout_.listId, 0);
    restoring_ = false;
    if (!selectFirst) {
        currentWordIndex_ = currentIndex;
        return;
    }
    // The fields are reloaded only if the first entry is another word than the one shown, and not
    // before a cycle has been shown.
    currentWordIndex_ = 0;
    // The first entry is the word the fields show.
    if (!wordIds.empty() && wordIds.front() != currentWordId_ && shownCycleId_ != kNone)
        LoadWord(wordIds.front());
}

void CCyclePage::LoadWord(int wordId)
{
    // If the word has no slot, the fields keep their contents, and StoreShown finds no slot to
    // write them to.
    currentWordId_ = wordId;
    if (const ncword_record* w = WordSlot(shownCycleId_, wordId))
        fields_.Load(*w);
    EnableBySupported();
}

bool CCyclePage::CheckAll()
{
    // The group number is looked at only once the word fields have passed. If either check fails,
    // the selection returns to the word still being edited.
    bool ok = fields_.Check();
    if (ok) {
        int32_t group = 0;
        ok = ValidateIntField(*this, layout_.groupNumberId, &group, 0, 25, platform::LoadString(5010), false, 0);
    }
    if (!ok) {
        restoring_ = true;
        SetCurSel(layout_.listId, currentWordIndex_);
        restoring_ = false;
    }
    return ok;
}

void CCyclePage::StoreShown()
{
    if (!HasCycle(shownCycleId_))
        return;
    StoreOwnFields(shownCycleId_);
    if (ncword_record* slot = WordSlot(shownCycleId_, currentWordId_)) {
        // A slot keeps its own id; words inside cycles are never "supported".
        const int32_t slotId = slot->id;
        // The id was saved before this call and is put back after it, so whatever Store writes
        // there does not last.
        fields_.Store(*slot);
        slot->id = slotId;
        slot->supported = 0;
    }
}

void CCyclePage::OnWordChosen()
{
    if (restoring_)
        return;
    const int index = GetCurSel(layout_.listId);
    if (index < 0 || index == currentWordIndex_)
        return;
    if (!CheckAll())
        return;
    // StoreShown works on currentWordId_, which LoadWord changes, so the old word must be stored
    // first.
    StoreShown();
    currentWordIndex_ = index;
    // The cycle's own fields are read back from the record, so the controls show what was really
    // stored.
    LoadOwnFields(shownCycleId_);
    LoadWord(static_cast<int>(GetItemData(layout_.listId, index)));
}

bool CCyclePage::OnKillActive()
{
    // Before a first cycle is shown there is nothing to check or store, and the page may be left
    // freely.
    if (shownCycleId_ == kNone)
        return true;
    if (!CheckAll())
        return false;
    StoreShown();
    // Forgetting the word makes the next SetWordList that selects the first entry load it from the
    // record again.
    currentWordId_ = kNone;
    return true;
}

void CCyclePage::OnSupportedClicked() { EnableBySupported(); }

void CCyclePage::EnableBySupported()
{
    const bool on = IsSupportedChecked();
    for (int id : {static_cast<int>(IDC_CODE), layout_.listId, layout_.groupNumberId,
                   static_cast<int>(IDC_MODAL_YES), static_cast<int>(IDC_MODAL_NO)})
        EnableDlgItem(id, on);
    // ApplyFormat runs after this general switch, so the states it sets are not overwritten by it.
    fields_.Enable(on);
    EnableOwnFields(on);
    fields_.ApplyFormat(on);
}
