/*
 * Edits a list of code records one entry at a time. OnSetActive fills the list and loads the first
 * entry; choosing another entry checks the group number, stores the fields into the old record and
 * then loads the new one. Leaving the page does the same check and store. currentId_ names the
 * record the fields belong to, and currentIndex_ its row in the list, so both must change only
 * after the store.
 */
#include "machinedata/quillon/CCodeListPage.h"

#include "machinedata/model/MachineData.h"
#include "machinedata/quillon/QuillonValidate.h"
#include "platform/base/Cp1252.h"
#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"

#include <QLineEdit>
#include <QListWidget>

CCodeListPage::CCodeListPage(CQuillonView& view, const Layout& layout)
    : CQuillonPage(view, layout.caption), layout_(layout)
{
    BeginGroup(layout_.groupBoxId, layout_.groupTitle);
    BeginRow();
    AddListBox(layout_.listId)->setMinimumWidth(220);
    BeginGroup(platform::IDC_STATIC, "");
    AddCheckBox(IDC_SUPPORTED, "Is supported");
    AddEdit(layout_.codeId, layout_.codeLabel)->setMaxLength(9);
    BeginRow();
    AddStatic(platform::IDC_STATIC, "Is it modal ?");
    AddRadioButton(IDC_MODAL_YES, "Yes", true);
    AddRadioButton(IDC_MODAL_NO, "No");
    EndRow();
    AddEdit(layout_.groupNumberId, "Group number");
    EndGroup();
    EndRow();
    EndGroup();
    MakeBlue(layout_.groupBoxId);
    OnListChoice(layout_.listId, [this] { OnEntryChosen(); });
    OnClicked(IDC_SUPPORTED, [this] { EnableBySupported(); });
}

// The pointer leads into the derived page's vector and is valid only until that vector grows or
// shrinks, so it is looked up afresh for each load and store.
gmcode_record* CCodeListPage::Find(int id)
{
    for (gmcode_record& r : Records())
        if (r.id == id)
            return &r;
    return nullptr;
}

bool CCodeListPage::OnSetActive()
{
    // While this is set OnEntryChosen returns at once, so filling the list cannot store
    // half-loaded fields into a record.
    restoring_ = true;
    ResetContent(layout_.listId);
    for (int id : EntryIds()) {
        const int index = AddString(layout_.listId, platform::LoadString(NameId(id)));
        SetItemData(layout_.listId, index, id);
    }
    SetCurSel(layout_.listId, 0);
    restoring_ = false;
    currentIndex_ = 0;
    const std::vector<int> ids = EntryIds();
    Load(ids.empty() ? kNoId : ids.front());
    return true;
}

void CCodeListPage::Load(int id)
{
    // The id is taken over even if no record has it. Store then finds no record either, so the
    // values left in the controls are written nowhere.
    currentId_ = id;
    const gmcode_record* r = Find(id);
    if (!r)
        return;
    CheckDlgButton(IDC_SUPPORTED, r->supported ? platform::BST_CHECKED : platform::BST_UNCHECKED);
    SetDlgItemText(layout_.codeId, platform::Cp1252ToUtf8(r->Code()));
    // The stored flag runs opposite to the question: 1 means "No", and other values show "Yes".
    CheckRadioButton(IDC_MODAL_YES, IDC_MODAL_NO, r->modal == 1 ? IDC_MODAL_NO : IDC_MODAL_YES);
    SetDlgItemInt(layout_.groupNumberId, r->group);
    EnableBySupported();
}

bool CCodeListPage::CheckGroup()
{
    int32_t group = 0;
    if (ValidateIntField(*this, layout_.groupNumberId, &group, 0, 25, platform::LoadString(5010), false, 0))
        return true;
    // A group number outside 0 to 25 puts the selection back on the entry whose fields are still
    // shown, under the guard so that this is not taken for a new choice.
    restoring_ = true;
    SetCurSel(layout_.listId, currentIndex_);
    restoring_ = false;
    return false;
}

void CCodeListPage::Store()
{
    gmcode_record* r = Find(currentId_);
    if (!r)
        return;
    r->supported = IsDlgButtonChecked(IDC_SUPPORTED) == platform::BST_CHECKED ? 1 : 0;
    r->SetCode(platform::Utf8ToCp1252(GetDlgItemText(layout_.codeId)));
    r->modal = IsDlgButtonChecked(IDC_MODAL_NO) == platform::BST_CHECKED ? 1 : 0;
    bool translated = false;
    const int group = GetDlgItemInt(layout_.groupNumberId, &translated);
    // Text that is not a number leaves the record's old group in place.
    if (translated)
        r->group = group;
}

void CCodeListPage::OnEntryChosen()
{
    if (restoring_)
        return;
    const int index = GetCurSel(layout_.listId);
    if (index < 0 || index == currentIndex_)
        return;
    if (!CheckGroup())
        return;
    // Store writes to currentId_, which Load replaces, so it has to run first.
    Store();
    currentIndex_ = index;
    Load(static_cast<int>(GetItemData(layout_.listId, index)));
}

bool CCodeListPage::OnKillActive()
{
    if (!CheckGroup())
        return false;
    Store();
    // With no current id a later Store has no record to write to until OnSetActive loads one
    // again.
    currentId_ = kNoId;
    return true;
}

void CCodeListPage::EnableBySupported()
{
    const bool on = IsDlgButtonChecked(IDC_SUPPORTED) == platform::BST_CHECKED;
    for (int id : {layout_.codeId, static_cast<int>(IDC_MODAL_YES), static_cast<int>(IDC_MODAL_NO), layout_.groupNumberId})
        EnableDlgItem(id, on);
}
