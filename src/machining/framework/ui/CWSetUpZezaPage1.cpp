/*
 * Edits the first part of the turning set-up in the sheet's m_values. For a new job the defaults
 * fill the values, including many that page 2 shows; an existing job keeps its own and cannot
 * change its units. Leaving the page runs three checks in turn, the last of which compares the
 * clearances with the job's blank. The sheet calls CheckCommonFields by itself before saving
 * defaults, because the clearance diameters are not among them.
 */
#include "machining/framework/ui/CWSetUpZezaPage1.h"

#include "machining/framework/defaults/CTavDefaultsList.h"
#include "machining/framework/defaults/CTavWorkSetUpDefaults.h"
#include "machining/framework/setup/CWorkSetUp.h"
#include "machining/framework/setup/ClearanceInsideBlank.h"
#include "machining/framework/ui/CWSetUpZezaSheet.h"
#include "machining/framework/ui/SetUpFields.h"
#include "machining/framework/ui/SetUpMaterials.h"
#include "platform/base/Help.h"
#include "platform/base/MessageService.h"
#include "platform/ui/FieldEntry.h"

CWSetUpZezaPage1::CWSetUpZezaPage1(CWSetUpZezaSheet& sheet)
    : platform::PropertyPage("Setup data 1"), m_sheet(sheet)
{
    SetHelpContext(platform::kDialogHelpBase + 3100);
    Build();
    OnClicked(5847, [this] { OnUnits(0); });
    OnClicked(6398, [this] { OnUnits(1); });
    // Holding is stored at the click, so a refresh of the buttons from the values keeps the choice
    // when no defaults replace it.
    OnClicked(6355, [this] { m_sheet.m_values.holding = 0; });
    OnClicked(6397, [this] { m_sheet.m_values.holding = 1; });
}

// The ids 6608, 6607, 6604, 6602 and 6601 and the captions of 6355 and 6397 supply texts for the
// sheet's "Save as default" rows.
void CWSetUpZezaPage1::Build()
{
    BeginRow();
    AddStatic(6524, "Units");
    AddRadioButton(5847, "MM", true);
    AddRadioButton(6398, "Inch");
    EndRow();
    BeginRow();
    AddComboBox(5718, "Workpiece material", false, false, 6608);
    AddMaterialHelpButton(*this, 5720);
    EndRow();
    BeginRow();
    AddStatic(6607, "Holding");
    AddRadioButton(6355, "External", true);
    AddRadioButton(6397, "Internal");
    EndRow();
    AddEdit(6375, "Part load + unload time", 6604);
    AddEdit(6112, "Limiting spindle speed", 6602);
    AddEdit(6273, "Jaw position absolute Z");
    AddEdit(5832, "Clearance Z", 6601);
    AddEdit(6143, "Clearance ID");
    AddEdit(5819, "Clearance OD");
}

bool CWSetUpZezaPage1::OnInitDialog()
{
    SetUpZezaValues& v = m_sheet.m_values;
    FillSetUpMaterialCombo(*this, 5718);
    // Defaults are not loaded for an existing job, as they would overwrite the values copied in
    // from its set-up.
    if (v.existingJob) {
        EnableDlgItem(5847, false);
        EnableDlgItem(6398, false);
        SelectSetUpMaterial(*this, 5718, v.materialId);
    } else {
        LoadSetUpDefaults();
    }
    CheckRadioButton(5847, 6398, v.units ? 6398 : 5847);
    CheckRadioButton(6355, 6397, v.holding ? 6397 : 6355);
    ShowNumbers();
    return true;
}

void CWSetUpZezaPage1::OnUnits(int inch)
{
    // Must precede the load, which reads the defaults of the unit system set here.
    if (m_sheet.m_pDefaults != nullptr)
        m_sheet.m_pDefaults->SetUnits(inch);
    LoadSetUpDefaults();
    // The defaults carry a holding as well, so its buttons may have to change along with the
    // numbers.
    CheckRadioButton(6355, 6397, m_sheet.m_values.holding ? 6397 : 6355);
    ShowNumbers();
}

void CWSetUpZezaPage1::LoadSetUpDefaults()
{
    if (m_sheet.m_pDefaults == nullptr)
        return;
    const CTavWorkSetUpDefaults* d = m_sheet.m_pDefaults->GetWorkSetUpDefaults();
    if (d == nullptr)
        return;
    SetUpZezaValues& v = m_sheet.m_values;
    v.materialId = d->m_nMaterialId;
    v.units = d->m_nUnits;
    v.clearanceZ = d->m_dClearanceZ;
    v.limitingSpindleSpeed = d->m_dLimitingSpindleSpeed;
    v.holding = d->m_nHolding;
    v.loadUnloadTime = d->m_dLoadUnloadTime;
    // From here on the values are mostly page 2's; it shows them when it is next activated.
    v.programMode = d->m_nProgramMode;
    v.jawLength = d->m_dJawLength;
    v.jawHeight = d->m_dJawHeight;
    v.frontX = d->m_dFrontToolChangeX;
    v.frontZ = d->m_dFrontToolChangeZ;
    v.rearX = d->m_dRearToolChangeX;
    v.rearZ = d->m_dRearToolChangeZ;
    v.toolMounting = d->m_nToolMounting;
    v.defaultTurret = d->m_nDefaultTurret;
    // -1 is taken as no default material: the first entry is shown and id 1 stored, until
    // TakeMaterial reads the id of the selected entry.
    if (v.materialId == -1) {
        if (GetCount(5718) > 0)
            SetCurSel(5718, 0);
        v.materialId = 1;
    } else {
        SelectSetUpMaterial(*this, 5718, v.materialId);
    }
}

void CWSetUpZezaPage1::ShowNumbers()
{
    const SetUpZezaValues& v = m_sheet.m_values;
    ShowSetUpNumber(*this, 6375, v.loadUnloadTime);
    ShowSetUpNumber(*this, 6112, v.limitingSpindleSpeed);
    ShowSetUpNumber(*this, 6273, v.jawPositionZ, true);
    ShowSetUpNumber(*this, 5832, v.clearanceZ);
    ShowSetUpNumber(*this, 6143, v.clearanceId);
    ShowSetUpNumber(*this, 5819, v.clearanceOd, true);
}

bool CWSetUpZezaPage1::OnSetActive()
{
    ShowNumbers();
    return true;
}

bool CWSetUpZezaPage1::CheckClearances()
{
    SetUpZezaValues& v = m_sheet.m_values;
    // The outer diameter starts at the geometry tolerance, so 0 is not enough, while the inner one
    // may be 0.
    const SetUpFieldCheck checks[] = {
        {5819, &v.clearanceOd, GetGeometryToleranceForSetUp(), kSetUpLimit, 40569, false},
        {6143, &v.clearanceId, 0.0, kSetUpLimit, 40570, false},
    };
    if (!RunSetUpChecks(*this, checks, 2))
        return false;
    // OD 60 with ID 40 leaves 20 and passes; 40 with 40 leaves 0 and is refused at the ID field.
    // The negated test also refuses a NaN.
    if (!(v.clearanceOd - v.clearanceId > 0.0)) {
        platform::ShowFieldErrorId(*this, 6143, 40115);
        return false;
    }
    return true;
}

bool CWSetUpZezaPage1::CheckClearancesAgainstBlank()
{
    // Without a blank, as for a new job, there is nothing to compare with and the page may be
    // left.
    if (m_sheet.m_pBlank == nullptr)
        return true;
    const SetUpZezaValues& v = m_sheet.m_values;
    const unsigned message = ClearanceInsideBlank(v.clearanceOd, v.clearanceZ, *m_sheet.m_pBlank);
    // The message number also picks the field: 40766 is shown at the outer clearance, others at
    // clearance Z.
    if (message != 0)
        platform::ShowFieldErrorId(*this, message == 40766 ? 5819 : 5832, message);
    return message == 0;
}

void CWSetUpZezaPage1::TakeMaterial()
{
    SetUpZezaValues& v = m_sheet.m_values;
    v.materialName = GetDlgItemText(5718);
    const int sel = GetCurSel(5718);
    // A negative index means that no list entry is selected; the earlier id then stays beside the
    // new name.
    if (sel >= 0)
        v.materialId = static_cast<int>(GetItemData(5718, sel));
}

bool CWSetUpZezaPage1::CheckCommonFields()
{
    SetUpZezaValues& v = m_sheet.m_values;
    if (GetDlgItemText(5718).empty()) {
        platform::ShowFieldErrorId(*this, 5718, 40113);
        return false;
    }
    TakeMaterial();
    const SetUpFieldCheck checks[] = {
        {5832, &v.clearanceZ, -kSetUpLimit, kSetUpLimit, 40567, false},
        {6273, &v.jawPositionZ, -kSetUpLimit, kSetUpLimit, 40568, false},
        {6375, &v.loadUnloadTime, 0.0, kSetUpLimit, 40001, true},
        {6112, &v.limitingSpindleSpeed, 0.0, kSetUpLimit, 40447, true},
    };
    if (!RunSetUpChecks(*this, checks, 4))
        return false;
    v.units = IsDlgButtonChecked(6398) ? 1 : 0;
    v.holding = IsDlgButtonChecked(6397) ? 1 : 0;
    return true;
}

bool CWSetUpZezaPage1::OnKillActive()
{
    // The order matters: the blank test needs clearanceOd from the first check and clearanceZ from
    // the second. The chain stops at the first failure, so later checks add no further message.
    return CheckClearances() && CheckCommonFields() && CheckClearancesAgainstBlank();
}
