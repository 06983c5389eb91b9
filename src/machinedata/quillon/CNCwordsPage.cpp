/*
 * Edits the listed NC words one at a time. Choosing an entry checks the fields of the word shown,
 * stores them in its record and only then loads the new one; leaving the page checks and stores in
 * the same way. currentIndex_ and currentId_ name the word shown, and restoring_ silences the
 * list's handler while code moves the selection.
 */
#include "machinedata/quillon/CNCwordsPage.h"

#include "machinedata/builder/QuillonLists.h"
#include "machinedata/model/MachineData.h"
#include "platform/base/StringTable.h"

#include <QListWidget>

CNCwordsPage::CNCwordsPage(CQuillonView& view)
    : CQuillonPage(view, "NC words"),
      fields_(*this, WordControlIds{IDC_ADDRESS, IDC_BEFORE_MM, IDC_AFTER_MM, IDC_MIN_MM, IDC_MAX_MM,
                                    IDC_BEFORE_INCH, IDC_AFTER_INCH, IDC_MIN_INCH, IDC_MAX_INCH, IDC_FACTOR,
                                    IDC_DECIMAL, IDC_INTEGER, IDC_GROUP_MM, IDC_GROUP_INCH})
{
    BeginGroup(IDC_GROUP_BOX, "NC words");
    BeginRow();
    AddListBox(IDC_LIST)->setMinimumWidth(190);
    BeginGroup(platform::IDC_STATIC, "");
    AddCheckBox(IDC_SUPPORTED, "Is supported");
    fields_.Build();
    EndGroup();
    EndRow();
    EndGroup();
    for (int id : {IDC_GROUP_BOX, IDC_GROUP_MM, IDC_GROUP_INCH})
        MakeBlue(id);
    OnListChoice(IDC_LIST, [this] { OnEntryChosen(); });
    OnClicked(IDC_SUPPORTED, [this] { EnableBySupported(); });
}

bool CNCwordsPage::OnSetActive()
{
    // Filling the list and selecting its first row can call OnEntryChosen, which would store the
    // fields before a word is loaded into them.
    restoring_ = true;
    ResetContent(IDC_LIST);
    for (int id : quillon::NCWordPageIds()) {
        const int index = AddString(IDC_LIST, platform::LoadString(quillon::NCWordNameId(id)));
        SetItemData(IDC_LIST, index, id);
    }
    SetCurSel(IDC_LIST, 0);
    restoring_ = false;
    currentIndex_ = 0;
    // front() requires that the builder lists at least one word.
    Load(quillon::NCWordPageIds().front());
    return true;
}

void CNCwordsPage::Load(int id)
{
    // The id is taken over even when no record has it; the fields then keep their former contents,
    // and Store looks up the same id.
    currentId_ = id;
    const ncword_record* w = Data().FindNCWordById(id);
    if (!w)
        return;
    CheckDlgButton(IDC_SUPPORTED, w->supported ? platform::BST_CHECKED : platform::BST_UNCHECKED);
    fields_.Load(*w);
    EnableBySupported();
}

bool CNCwordsPage::CheckWord()
{
    if (fields_.Check())
        return true;
    // The list has already moved to the new entry, so it is put back on the word whose fields were
    // refused.
    restoring_ = true;
    SetCurSel(IDC_LIST, currentIndex_);
    restoring_ = false;
    return false;
}

void CNCwordsPage::Store()
{
    ncword_record* w = Data().FindNCWordById(currentId_);
    if (!w)
        return;
    w->supported = IsDlgButtonChecked(IDC_SUPPORTED) == platform::BST_CHECKED ? 1 : 0;
    fields_.Store(*w);
}

void CNCwordsPage::OnEntryChosen()
{
    if (restoring_)
        return;
    const int index = GetCurSel(IDC_LIST);
    // OnListChoice may report one choice twice; the second time the index equals currentIndex_ and
    // nothing is left to do.
    if (index < 0 || index == currentIndex_)
        return;
    if (!CheckWord())
        return;
    // Store writes to the record of currentId_, which Load replaces, so the order cannot be
    // swapped.
    Store();
    currentIndex_ = index;
    Load(static_cast<int>(GetItemData(IDC_LIST, index)));
}

bool CNCwordsPage::OnKillActive()
{
    if (!CheckWord())
        return false;
    Store();
    currentId_ = kNoId;
    return true;
}

void CNCwordsPage::EnableBySupported()
{
    const bool on = IsDlgButtonChecked(IDC_SUPPORTED) == platform::BST_CHECKED;
    fields_.Enable(on);
    // Only a supported decimal word goes without ApplyFormat; integer words and unsupported ones
    // get it with the same on value.
    if (!fields_.IsDecimal() || !on)
        fields_.ApplyFormat(on);
}
