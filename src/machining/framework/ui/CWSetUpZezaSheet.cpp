/*
 * Runs the turning set-up dialog on a copy of the work set-up. Edit copies the set-up into
 * m_values, adds proposals from the blank, opens the sheet and copies back on OK. The pages share
 * m_values, so page 1 can load defaults that page 2 shows. "Save as default" takes its own path:
 * it checks the fields, lists the values for confirmation and writes them to the defaults list,
 * independent of how the sheet is closed.
 */
#include "machining/framework/ui/CWSetUpZezaSheet.h"

#include <cstdio>

#include "machining/framework/defaults/CTavDefaultsList.h"
#include "machining/framework/defaults/CTavWorkSetUpDefaults.h"
#include "machining/framework/setup/CWorkSetUp.h"
#include "machining/framework/ui/CSaveAsDefaultDlg.h"
#include "machining/framework/ui/CWSetUpDocumentPage.h"
#include "machining/framework/ui/CWSetUpZezaPage1.h"
#include "machining/framework/ui/CWSetUpZezaPage2.h"
#include "machining/framework/ui/SetUpFields.h"
#include "platform/base/MessageService.h"
#include "platform/base/Numbers.h"
#include "platform/base/StringTable.h"
#include "platform/ui/FieldEntry.h"

CWSetUpZezaSheet::CWSetUpZezaSheet(CTavDefaultsList* defaults, int existingJob, QWidget* parent)
    : platform::PropertySheet(platform::LoadString(25638), parent), m_pDefaults(defaults)
{
    m_values.existingJob = existingJob;
    m_page1 = std::make_unique<CWSetUpZezaPage1>(*this);
    m_page2 = std::make_unique<CWSetUpZezaPage2>(*this);
    // The page keeps a reference to this member of m_values, which is declared before the page
    // pointers and so is destroyed after them.
    m_documentPage = std::make_unique<CWSetUpDocumentPage>(m_values.documentation);
    AddPage(m_page1.get());
    AddPage(m_page2.get());
    AddPage(m_documentPage.get());
    AddHelpButton();
    AddButtonBesideOk(6389, platform::LoadString(25110));
    OnClicked(6389, [this] { OnSaveAsDefault(); });
    m_runSaveAsDefault = [](CSaveAsDefaultDlg& dlg) { return dlg.DoModal(); };
}

// Defined here because deleting the pages through unique_ptr needs their complete classes.
CWSetUpZezaSheet::~CWSetUpZezaSheet() = default;

int CWSetUpZezaSheet::Edit(CWorkSetUp& setUp, CTavDefaultsList& defaults, int existingJob,
                           const BlankExtent* blank)
{
    CWSetUpZezaSheet sheet(&defaults, existingJob);
    setUp.CopyToZezaSheet(sheet.m_values);
    // Has to be set before DoModal, since page 1 tests the clearances against it on being left.
    sheet.m_pBlank = blank;
    // Comes after the copy, which would otherwise overwrite the proposals, and changes only the
    // sheet's values.
    if (blank != nullptr)
        CWorkSetUp::ProposeClearances(sheet.m_values.clearanceOd, sheet.m_values.jawPositionZ, sheet.m_values.units,
                                      sheet.m_values.jawLength, *blank);
    const int result = sheet.DoModal();
    if (result == platform::IDOK) {
        setUp.CopyFromZezaSheet(sheet.m_values);
        // Jaws over the part are met by the tools that finish it: the user
        // hears of it when setting them, not from a collision later.
        if (blank != nullptr && setUp.JawsReachOverPart(*blank)) {
            char text[256];
            // snprintf cuts the text to fit the buffer, and %g drops trailing zeros, so -30.50
            // appears as Z-30.5.
            std::snprintf(text, sizeof text,
                          "The chuck jaws stand at Z%g, over the part, which ends at Z%g: the tools that finish the "
                          "part would run into them. Set the jaw position behind the part's end.",
                          setUp.m_dJawPosition, blank->partMinZ);
            // A notice only: the set-up has already been taken over, and the result stays IDOK.
            platform::DoMessageBox(text, platform::MB_OK | platform::MB_ICONEXCLAMATION);
        }
    }
    return result;
}

// Tests the stored jaw sizes, not the fields, because page 2 may not be the active page or may
// never have been opened. A jaw height of 0 from the set-up is caught here.
bool CWSetUpZezaSheet::CheckJawSize()
{
    const SetUpZezaValues& v = m_values;
    const struct { double value; unsigned message; int id; } jaws[] = {
        {v.jawHeight, 40111, 6124}, {v.jawLength, 40112, 6276}};
    for (const auto& jaw : jaws) {
        if (jaw.value < 0.0001 || jaw.value > kSetUpLimit) {
            // The message belongs to a field on page 2, so that page is brought to the front
            // first.
            SetActivePage(m_page2.get());
            platform::ShowFieldErrorId(*m_page2, jaw.id, jaw.message);
            return false;
        }
    }
    return true;
}

void CWSetUpZezaSheet::OnSaveAsDefault()
{
    // Only an active page 2 can hold typed text that is not yet in m_values; leaving it has
    // already checked and stored its fields.
    if (GetActivePage() == m_page2.get() && !m_page2->CheckForDefaults())
        return;
    // Page 1's fields are read whichever page is active. Its clearance diameters are not checked,
    // as they are not stored as defaults.
    if (!m_page1->CheckCommonFields() || !CheckJawSize())
        return;
    CSaveAsDefaultDlg dlg;
    FillSaveAsDefaultRows(dlg);
    if (m_runSaveAsDefault(dlg) == platform::IDOK)
        StoreAsDefaults();
}

void CWSetUpZezaSheet::FillSaveAsDefaultRows(CSaveAsDefaultDlg& dlg)
{
    const SetUpZezaValues& v = m_values;
    CWSetUpZezaPage1& p1 = *m_page1;
    dlg.AddTextById(25099, v.units ? 25085 : 25086);
    dlg.AddRow(p1.GetDlgItemText(6608), v.materialName);
    // The value column shows the caption of the chosen holding button, so it matches the wording
    // on page 1.
    dlg.AddRow(p1.GetDlgItemText(6607), p1.GetDlgItemText(v.holding ? 6397 : 6355));
    dlg.AddDoubleValue(p1.GetDlgItemText(6604), v.loadUnloadTime);
    dlg.AddDoubleValue(p1.GetDlgItemText(6602), v.limitingSpindleSpeed);
    dlg.AddDoubleValue(p1.GetDlgItemText(6601), v.clearanceZ);
    // Joined with the turret name into a caption of the form "position ( turret) ". Numbers are
    // padded to 11 characters: -50 becomes -50.00000 with two spaces before it.
    const std::string position = platform::LoadString(25106) + " ( ";
    dlg.AddRow(position + platform::LoadString(25100) + ") ",
               platform::FormatC("X = %11.5lf, Z = %11.5lf", v.frontX, v.frontZ));
    dlg.AddRow(position + platform::LoadString(25101) + ") ",
               platform::FormatC("X = %11.5lf, Z = %11.5lf", v.rearX, v.rearZ));
    dlg.AddTextById(25098, v.programMode ? 25097 : 25096);
    // Uses the same two turret names as the position rows above, 25101 for value 1 and 25100 for
    // 0.
    dlg.AddTextById(25102, v.defaultTurret ? 25101 : 25100);
    dlg.AddTextById(25105, v.toolMounting ? 25104 : 25103);
    dlg.AddDoubleValueById(25094, v.jawLength);
    dlg.AddDoubleValueById(25095, v.jawHeight);
}

void CWSetUpZezaSheet::StoreAsDefaults()
{
    if (m_pDefaults == nullptr)
        return;
    CTavWorkSetUpDefaults* d = m_pDefaults->GetWorkSetUpDefaults();
    if (d == nullptr)
        return;
    const SetUpZezaValues& v = m_values;
    // The counterpart of CWSetUpZezaPage1::LoadSetUpDefaults: a value added to one must be added
    // to the other, or it is not restored for the next new job. Jaw position, clearance diameters
    // and the multiple part choice belong to the single job and are left out.
    d->m_nProgramMode = v.programMode;
    d->m_nUnits = v.units;
    d->m_dJawLength = v.jawLength;
    d->m_dJawHeight = v.jawHeight;
    d->m_nMaterialId = v.materialId;
    d->m_dFrontToolChangeX = v.frontX;
    d->m_dFrontToolChangeZ = v.frontZ;
    d->m_dRearToolChangeX = v.rearX;
    d->m_dRearToolChangeZ = v.rearZ;
    d->m_nHolding = v.holding;
    d->m_dLoadUnloadTime = v.loadUnloadTime;
    d->m_dLimitingSpindleSpeed = v.limitingSpindleSpeed;
    d->m_nToolMounting = v.toolMounting;
    d->m_nDefaultTurret = v.defaultTurret;
    d->m_dClearanceZ = v.clearanceZ;
}
