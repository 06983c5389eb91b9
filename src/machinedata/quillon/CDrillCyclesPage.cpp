/*
 * Supplies the drilling side of the shared cycle page. The constructor adds the two drilling
 * choices, final depth and current position, between the common fields and the word part. The
 * other methods look the record up by cycle id on each call and copy values to or from it, so no
 * pointer to a record is kept between calls. The base class decides when loading and storing
 * happen.
 */
#include "machinedata/quillon/CDrillCyclesPage.h"

#include "machinedata/builder/QuillonLists.h"
#include "machinedata/model/MachineData.h"
#include "platform/base/Cp1252.h"

CDrillCyclesPage::CDrillCyclesPage(CQuillonView& view)
    : CCyclePage(view, Layout{"Drilling cycles", IDC_TITLE, IDC_GROUP_NUMBER, IDC_WORD_LIST, IDC_WORD_BOX,
                              IDC_DECIMAL, IDC_INTEGER, IDC_GROUP_MM, IDC_GROUP_INCH})
{
    // Titled with the cycle shown; the page is only ever shown with one, so
    // the frame measured before any is chosen keeps the title's room.
    BeginGroup(IDC_TITLE, "Drilling cycles");
    BuildCommonTop(47);
    BeginRow();
    AddStatic(platform::IDC_STATIC, "Is final depth");
    AddRadioButton(IDC_FINAL_ABSOLUTE, "Absolute", true);
    AddRadioButton(IDC_FINAL_FROM_SAFE, "With reference to safe point");
    EndRow();
    BeginRow();
    AddStatic(platform::IDC_STATIC, "Perform this cycle at current tool position when cycle is activated");
    AddRadioButton(IDC_AT_CURRENT_YES, "Yes", true);
    AddRadioButton(IDC_AT_CURRENT_NO, "No");
    EndRow();
    BuildWordPart();
    EndGroup();
}

// The base class asks this before it shows or stores a cycle, so an id without a drilling record
// is passed over.
bool CDrillCyclesPage::HasCycle(int cycleId) { return Data().FindDrillCycleById(cycleId) != nullptr; }

void CDrillCyclesPage::LoadOwnFields(int cycleId)
{
    const drillcycle_record* r = Data().FindDrillCycleById(cycleId);
    if (!r)
        return;
    CheckDlgButton(IDC_SUPPORTED, r->supported ? platform::BST_CHECKED : platform::BST_UNCHECKED);
    SetDlgItemText(IDC_CODE, platform::Cp1252ToUtf8(r->Code()));
    SetDlgItemInt(IDC_GROUP_NUMBER, r->group);
    CheckRadioButton(IDC_MODAL_YES, IDC_MODAL_NO, r->modal == 1 ? IDC_MODAL_NO : IDC_MODAL_YES);
    // Only the value 1 selects the second button. A stored 2 would show as "Absolute" and be
    // written back as 0.
    CheckRadioButton(IDC_FINAL_ABSOLUTE, IDC_FINAL_FROM_SAFE,
                     r->finalDepthMode == 1 ? IDC_FINAL_FROM_SAFE : IDC_FINAL_ABSOLUTE);
    // As with modal, 1 stands for "No" here, so the flag reads opposite to the label.
    CheckRadioButton(IDC_AT_CURRENT_YES, IDC_AT_CURRENT_NO,
                     r->currentPosition == 1 ? IDC_AT_CURRENT_NO : IDC_AT_CURRENT_YES);
}

void CDrillCyclesPage::StoreOwnFields(int cycleId)
{
    drillcycle_record* r = Data().FindDrillCycleById(cycleId);
    if (!r)
        return;
    r->SetCode(platform::Utf8ToCp1252(GetDlgItemText(IDC_CODE)));
    r->supported = IsSupportedChecked() ? 1 : 0;
    bool translated = false;
    const int group = GetDlgItemInt(IDC_GROUP_NUMBER, &translated);
    // The old group number stays if the text could not be read as a number.
    if (translated)
        r->group = group;
    r->modal = IsDlgButtonChecked(IDC_MODAL_NO) == platform::BST_CHECKED ? 1 : 0;
    r->finalDepthMode = IsDlgButtonChecked(IDC_FINAL_FROM_SAFE) == platform::BST_CHECKED ? 1 : 0;
    r->currentPosition = IsDlgButtonChecked(IDC_AT_CURRENT_NO) == platform::BST_CHECKED ? 1 : 0;
}

ncword_record* CDrillCyclesPage::WordSlot(int cycleId, int wordId)
{
    drillcycle_record* r = Data().FindDrillCycleById(cycleId);
    // The word id is turned into its fixed place in the record: 184 gives slot 4, because 185
    // comes before it in the table. An id outside the table gives -1 and so a null result, which
    // the base class takes as nothing to load or store.
    const int slot = DrillWordSlot(wordId);
    return r && slot >= 0 ? &r->words[slot] : nullptr;
}

// The cycle id is ignored, as the drilling cycles share one word table and start with the same
// word.
int CDrillCyclesPage::FirstWordId(int) { return mdid::DW_FINAL_DEPTH; }

unsigned CDrillCyclesPage::WordNameId(int wordId) const { return quillon::DrillWordNameId(wordId); }

void CDrillCyclesPage::EnableOwnFields(bool enable)
{
    for (int id : {IDC_FINAL_ABSOLUTE, IDC_FINAL_FROM_SAFE, IDC_AT_CURRENT_YES, IDC_AT_CURRENT_NO})
        EnableDlgItem(id, enable);
}
