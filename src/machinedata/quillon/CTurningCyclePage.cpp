/*
 * Shows and stores one turning cycle, which may sit in either of two record kinds. Each method
 * that needs the record tries FindZezaCycleById first and then GetMultiBlockCycle. LoadOwnFields
 * fills the controls from the record, StoreOwnFields writes them back, and WordSlot gives access
 * to a single word inside it. Records hold Windows-1252 text and the controls UTF-8, so the code
 * is converted in both directions.
 */
#include "machinedata/quillon/CTurningCyclePage.h"

#include "machinedata/builder/QuillonLists.h"
#include "machinedata/model/MachineData.h"
#include "platform/base/Cp1252.h"

#include <QLineEdit>

namespace detail_turnpage {

// A plain range test with both ends included: a new cycle id placed between these two would get
// the multiple block box as well.
bool HasMultipleBlockField(int cycleId)
{
    return cycleId >= mdid::Z_ROUGH_TURNING && cycleId <= mdid::Z_FACE_GROOVING;
}

}  // namespace detail_turnpage

CTurningCyclePage::CTurningCyclePage(CQuillonView& view)
    : CCyclePage(view, Layout{"Turning cycles", IDC_TITLE, IDC_GROUP_NUMBER, IDC_WORD_LIST, IDC_WORD_BOX,
                              IDC_DECIMAL, IDC_INTEGER, IDC_GROUP_MM, IDC_GROUP_INCH})
{
    // Titled with the cycle shown; the page is only ever shown with one, so
    // the frame measured before any is chosen keeps the title's room.
    BeginGroup(IDC_TITLE, "Turning cycles");
    BuildCommonTop(23);
    AddCheckBox(IDC_MULTIPLE_BLOCKS, "Cycle is specified in multiple block");
    BuildWordPart();
    EndGroup();
    OnClicked(IDC_MULTIPLE_BLOCKS, [this] { OnMultipleBlocksClicked(); });
}

bool CTurningCyclePage::HasCycle(int cycleId)
{
    return Data().FindZezaCycleById(cycleId) != nullptr || Data().GetMultiBlockCycle(cycleId) != nullptr;
}

void CTurningCyclePage::LoadOwnFields(int cycleId)
{
    const bool multiple = detail_turnpage::HasMultipleBlockField(cycleId);
    ShowDlgItem(IDC_MULTIPLE_BLOCKS, multiple);
    if (const turncycle_record* r = Data().FindZezaCycleById(cycleId)) {
        // One edit serves both record kinds, so its limit is set again on each load, before the
        // text goes in. A shorter limit left from the previous cycle would cut the new code.
        Item<QLineEdit>(IDC_CODE)->setMaxLength(23);
        CheckDlgButton(IDC_SUPPORTED, r->supported ? platform::BST_CHECKED : platform::BST_UNCHECKED);
        SetDlgItemText(IDC_CODE, platform::Cp1252ToUtf8(r->Code()));
        SetDlgItemInt(IDC_GROUP_NUMBER, r->group);
        // The stored flag runs opposite to the buttons' wording: 1 checks No and any other value
        // checks Yes. StoreOwnFields keeps the same rule, writing 1 for No and 0 otherwise.
        CheckRadioButton(IDC_MODAL_YES, IDC_MODAL_NO, r->modal == 1 ? IDC_MODAL_NO : IDC_MODAL_YES);
    } else if (const multiblockcycle_record* m = Data().GetMultiBlockCycle(cycleId)) {
        Item<QLineEdit>(IDC_CODE)->setMaxLength(m->CodeLimit());
        CheckDlgButton(IDC_SUPPORTED, m->supported ? platform::BST_CHECKED : platform::BST_UNCHECKED);
        SetDlgItemText(IDC_CODE, platform::Cp1252ToUtf8(m->Code()));
        SetDlgItemInt(IDC_GROUP_NUMBER, m->group);
        CheckRadioButton(IDC_MODAL_YES, IDC_MODAL_NO, m->modal == 1 ? IDC_MODAL_NO : IDC_MODAL_YES);
        CheckDlgButton(IDC_MULTIPLE_BLOCKS, multiple && m->multipleBlocks ? platform::BST_CHECKED
                                                                          : platform::BST_UNCHECKED);
    }
}

// Writes straight into the record that the id finds; an id found in neither kind changes nothing.
void CTurningCyclePage::StoreOwnFields(int cycleId)
{
    const std::string code = platform::Utf8ToCp1252(GetDlgItemText(IDC_CODE));
    bool translated = false;
    const int group = GetDlgItemInt(IDC_GROUP_NUMBER, &translated);
    const int32_t supported = IsSupportedChecked() ? 1 : 0;
    const int16_t modal = IsDlgButtonChecked(IDC_MODAL_NO) == platform::BST_CHECKED ? 1 : 0;
    if (turncycle_record* r = Data().FindZezaCycleById(cycleId)) {
        r->SetCode(code);
        r->supported = supported;
        r->modal = modal;
        // The group is replaced only if the field gave a number; otherwise the record keeps its
        // old one.
        if (translated)
            r->group = group;
    } else if (multiblockcycle_record* m = Data().GetMultiBlockCycle(cycleId)) {
        m->SetCode(code);
        m->supported = supported;
        m->modal = modal;
        if (translated)
            m->group = group;
        // For a cycle outside the range the box is hidden, so its state means nothing and the
        // record's flag is left alone.
        if (detail_turnpage::HasMultipleBlockField(cycleId))
            m->multipleBlocks = IsDlgButtonChecked(IDC_MULTIPLE_BLOCKS) == platform::BST_CHECKED ? 1 : 0;
    }
}

// Returns a pointer into the record itself, not a copy, so a write through it changes the machine
// data at once. A null result means that the cycle is unknown or has no such word.
ncword_record* CTurningCyclePage::WordSlot(int cycleId, int wordId)
{
    if (turncycle_record* r = Data().FindZezaCycleById(cycleId)) {
        // The slot depends on the word alone, so the cycle has to be checked separately: for cycle
        // 202, slot 1 is returned but slot 2 gives null.
        const int slot = ZezaWordSlot(wordId);
        // The plain cycles 201-203 have no taper word.
        if (slot < 0 || (slot == 2 && cycleId < mdid::Z_TAPER))
            return nullptr;
        return &r->words[slot];
    }
    if (multiblockcycle_record* m = Data().GetMultiBlockCycle(cycleId)) {
        const int slot = MultiBlockWordSlot(cycleId, wordId);
        return slot >= 0 ? &m->words[slot] : nullptr;
    }
    return nullptr;
}

int CTurningCyclePage::FirstWordId(int cycleId)
{
    // The first word comes from the same list function that fills the word list on a click; an
    // empty list gives kNone.
    const std::vector<int> words = quillon::ZezaCycleWordIds(cycleId);
    return words.empty() ? kNone : words.front();
}

unsigned CTurningCyclePage::WordNameId(int wordId) const { return quillon::ZezaWordNameId(wordId); }

void CTurningCyclePage::EnableOwnFields(bool enable) { EnableDlgItem(IDC_MULTIPLE_BLOCKS, enable); }

void CTurningCyclePage::OnMultipleBlocksClicked()
{
    const int cycleId = ShownCycleId();
    // Only these two cycles change their word list with the box. For the others a click changes
    // just the check mark, which StoreOwnFields reads later.
    if (cycleId != mdid::Z_ROUGH_TURNING && cycleId != mdid::Z_ROUGH_FACING)
        return;
    // The list follows the box on screen, since the record does not have the new state until the
    // fields are stored.
    const bool checked = IsDlgButtonChecked(IDC_MULTIPLE_BLOCKS) == platform::BST_CHECKED;
    SetWordList(quillon::ZezaCycleWordIds(cycleId, checked), false);
}
