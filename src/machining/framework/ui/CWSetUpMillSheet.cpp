/*
 * Runs the milling set-up dialog on a copy of the work set-up. Edit fills m_values, the pages work
 * on it, and only OK copies it back, so a cancelled sheet leaves the set-up as it was. Saving
 * defaults is separate: it writes to the defaults list once its own dialog is confirmed, whatever
 * the sheet returns later.
 */
#include "machining/framework/ui/CWSetUpMillSheet.h"

#include "machining/framework/defaults/CTavDefaultsList.h"
#include "machining/framework/defaults/CTavWorkSetUpDefaults.h"
#include "machining/framework/setup/CWorkSetUp.h"
#include "machining/framework/ui/CSaveAsDefaultDlg.h"
#include "machining/framework/ui/CTableSetupPage.h"
#include "machining/framework/ui/CWSetUpDocumentPage.h"
#include "machining/framework/ui/CWSetUpMillPage1.h"
#include "platform/base/MessageService.h"
#include "platform/base/Numbers.h"
#include "platform/base/StringTable.h"

CWSetUpMillSheet::CWSetUpMillSheet(CTavDefaultsList* defaults, int existingJob, QWidget* parent)
    : platform::PropertySheet(platform::LoadString(25638), parent), m_pDefaults(defaults)
{
    m_values.existingJob = existingJob;
    m_page1 = std::make_unique<CWSetUpMillPage1>(*this);
    // This page and the next hold references into m_values, which is declared before the page
    // pointers and so outlives the pages.
    m_tablePage = std::make_unique<CTableSetupPage>(m_values.tableSetUpKind);
    m_documentPage = std::make_unique<CWSetUpDocumentPage>(m_values.documentation);
    AddPage(m_page1.get());
    AddPage(m_tablePage.get());
    AddPage(m_documentPage.get());
    AddHelpButton();
    AddButtonBesideOk(6389, platform::LoadString(25110));
    OnClicked(6389, [this] { OnSaveAsDefault(); });
    m_runSaveAsDefault = [](CSaveAsDefaultDlg& dlg) { return dlg.DoModal(); };
}

// Defined here because unique_ptr needs the complete page classes to delete them, and the header
// only declares them.
CWSetUpMillSheet::~CWSetUpMillSheet() = default;

int CWSetUpMillSheet::Edit(CWorkSetUp& setUp, CTavDefaultsList& defaults, int existingJob)
{
    CWSetUpMillSheet sheet(&defaults, existingJob);
    setUp.CopyToMillSheet(sheet.m_values);
    const int result = sheet.DoModal();
    if (result == platform::IDOK)
        setUp.CopyFromMillSheet(sheet.m_values);
    return result;
}

void CWSetUpMillSheet::OnSaveAsDefault()
{
    // Brings the typed text into m_values first; on an error nothing is shown or stored.
    if (!m_page1->CheckFields())
        return;
    const SetUpMillValues& v = m_values;
    CWSetUpMillPage1& p1 = *m_page1;
    CSaveAsDefaultDlg dlg;
    dlg.AddRow(p1.GetDlgItemText(6524), v.units ? "Inch" : "MM");
    dlg.AddDoubleValue(p1.GetDlgItemText(6509), v.clearanceZ);
    // Three decimals each: 1.5, 2 and 10 give "X = 1.500, Y = 2.000,Z = 10.000".
    dlg.AddRow(p1.GetDlgItemText(6344), platform::FormatC("X = %4.3lf, Y = %4.3lf,Z = %4.3lf",
                                                          v.toolChangeX, v.toolChangeY, v.toolChangeZ));
    dlg.AddRow(p1.GetDlgItemText(6512), v.materialName);
    if (m_runSaveAsDefault(dlg) != platform::IDOK || m_pDefaults == nullptr)
        return;
    CTavWorkSetUpDefaults* d = m_pDefaults->GetWorkSetUpDefaults();
    if (d == nullptr)
        return;
    // The same values that page 1 loads back. Units and material id are shared with the turning
    // sheet's defaults.
    d->m_nUnits = v.units;
    d->m_dMillClearanceZ = v.clearanceZ;
    d->m_dMillToolChangeX = v.toolChangeX;
    d->m_dMillToolChangeY = v.toolChangeY;
    d->m_dMillToolChangeZ = v.toolChangeZ;
    d->m_nMaterialId = v.materialId;
}
