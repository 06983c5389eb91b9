/*
 * Edits the units, material, load time, clearance and tool change position held in the mill
 * sheet's m_values. On opening, a new job is filled from the work set-up defaults, while an
 * existing one keeps its own values. A click on a unit button switches the defaults to that system
 * and loads them again. Field text goes back into m_values through CheckFields, which runs when
 * the page is left and before the sheet saves defaults.
 */
#include "machining/framework/ui/CWSetUpMillPage1.h"

#include "machining/framework/defaults/CTavDefaultsList.h"
#include "machining/framework/defaults/CTavWorkSetUpDefaults.h"
#include "machining/framework/ui/CWSetUpMillSheet.h"
#include "machining/framework/ui/SetUpFields.h"
#include "machining/framework/ui/SetUpMaterials.h"
#include "platform/base/Help.h"
#include "platform/base/MessageService.h"
#include "platform/ui/FieldEntry.h"

CWSetUpMillPage1::CWSetUpMillPage1(CWSetUpMillSheet& sheet)
    : platform::PropertyPage("Setup data "), m_sheet(sheet)
{
    SetHelpContext(platform::kDialogHelpBase + 3121);
    Build();
    OnClicked(5010, [this] { OnUnits(0); });
    OnClicked(5028, [this] { OnUnits(1); });
}

// The ids 6524, 6512, 6509 and 6344 are read back by CWSetUpMillSheet::OnSaveAsDefault as row
// captions, so both places must change together.
void CWSetUpMillPage1::Build()
{
    BeginRow();
    AddStatic(6524, "Units");
    AddRadioButton(5010, "MM", true);
    AddRadioButton(5028, "Inch");
    EndRow();
    BeginRow();
    AddComboBox(5107, "Workpiece material", false, false, 6512);
    AddMaterialHelpButton(*this, 6335);
    EndRow();
    AddEdit(6375, "Part load + unload time");
    AddEdit(5960, "Clearance Z", 6509);
    AddStatic(6344, "Tool change position");
    AddEdit(5975, "X");
    AddEdit(5978, "Y");
    AddEdit(5984, "Z");
    AddCheckBox(6762, "Position through clearance Z");
}

bool CWSetUpMillPage1::OnInitDialog()
{
    SetUpMillValues& v = m_sheet.m_values;
    // The list has to be filled before either branch below selects a material in it.
    FillSetUpMaterialCombo(*this, 5107);
    if (v.existingJob) {
        EnableDlgItem(5010, false);
        EnableDlgItem(5028, false);
        SelectSetUpMaterial(*this, 5107, v.materialId);
    } else {
        LoadSetUpDefaults();
    }
    // Set after the branch, since loading the defaults can change v.units.
    CheckRadioButton(5010, 5028, v.units ? 5028 : 5010);
    CheckDlgButton(6762, v.positionThroughClearanceZ ? platform::BST_CHECKED : platform::BST_UNCHECKED);
    ShowNumbers();
    return true;
}

void CWSetUpMillPage1::OnUnits(int inch)
{
    // The switch comes first so that the load below reads the defaults of the chosen system.
    // Clearance and tool change numbers are replaced by those defaults, not converted.
    if (m_sheet.m_pDefaults != nullptr)
        m_sheet.m_pDefaults->SetUnits(inch);
    LoadSetUpDefaults();
    ShowNumbers();
}

void CWSetUpMillPage1::LoadSetUpDefaults()
{
    const CTavWorkSetUpDefaults* d =
        m_sheet.m_pDefaults ? m_sheet.m_pDefaults->GetWorkSetUpDefaults() : nullptr;
    if (d == nullptr)
        return;
    SetUpMillValues& v = m_sheet.m_values;
    v.units = d->m_nUnits;
    v.clearanceZ = d->m_dMillClearanceZ;
    v.toolChangeX = d->m_dMillToolChangeX;
    v.toolChangeY = d->m_dMillToolChangeY;
    v.toolChangeZ = d->m_dMillToolChangeZ;
    v.materialId = d->m_nMaterialId;
    // -1 is taken as no default material: the first list entry is shown and id 1 stored, until
    // CheckFields takes the id of the selected entry.
    if (v.materialId == -1) {
        if (GetCount(5107) > 0)
            SetCurSel(5107, 0);
        v.materialId = 1;
    } else {
        SelectSetUpMaterial(*this, 5107, v.materialId);
    }
}

void CWSetUpMillPage1::ShowNumbers()
{
    const SetUpMillValues& v = m_sheet.m_values;
    ShowSetUpNumber(*this, 6375, v.loadUnloadTime);
    ShowSetUpNumber(*this, 5960, v.clearanceZ);
    ShowSetUpNumber(*this, 5975, v.toolChangeX);
    ShowSetUpNumber(*this, 5978, v.toolChangeY);
    ShowSetUpNumber(*this, 5984, v.toolChangeZ);
}

bool CWSetUpMillPage1::OnSetActive()
{
    ShowNumbers();
    return true;
}

bool CWSetUpMillPage1::CheckFields()
{
    SetUpMillValues& v = m_sheet.m_values;
    if (GetDlgItemText(5107).empty()) {
        platform::ShowFieldErrorId(*this, 5107, 40113);
        return false;
    }
    v.materialName = GetDlgItemText(5107);
    // Without a selected entry the index is negative; the name is then taken from the text and the
    // earlier id stays.
    if (GetCurSel(5107) >= 0)
        v.materialId = static_cast<int>(GetItemData(5107, GetCurSel(5107)));
    // Clearance and tool change values may be negative, but the load time starts at 0, so -1 is
    // refused.
    const SetUpFieldCheck checks[] = {
        {5960, &v.clearanceZ, -kSetUpLimit, kSetUpLimit, 40116, false},
        {5975, &v.toolChangeX, -kSetUpLimit, kSetUpLimit, 40117, false},
        {5978, &v.toolChangeY, -kSetUpLimit, kSetUpLimit, 40117, false},
        {5984, &v.toolChangeZ, -kSetUpLimit, kSetUpLimit, 40117, false},
        {6375, &v.loadUnloadTime, 0.0, kSetUpLimit, 40001, true},
    };
    if (!RunSetUpChecks(*this, checks, 5))
        return false;
    v.units = IsDlgButtonChecked(5028) ? 1 : 0;
    v.positionThroughClearanceZ = IsDlgButtonChecked(6762) ? 1 : 0;
    return true;
}

bool CWSetUpMillPage1::OnKillActive()
{
    return CheckFields();
}
