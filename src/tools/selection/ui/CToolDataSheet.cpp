/*
 * Joins the tool page and the parameters page over one CToolSheetData, which both change through
 * Data(). Init builds the pages and links them, so that a spindle change made on the tool page
 * reaches the parameters page. Either page's OnApply ends in ValidateSelection, which gathers the
 * controls into the data, checks it and shows any error. Once that has passed, CreateSelectedTool
 * delivers the tool. "Save as default" is a separate path that asks for confirmation before it
 * writes the defaults.
 */
#include "tools/selection/ui/CToolDataSheet.h"


#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"
#include "platform/ui/FieldEntry.h"
#include "tools/model/CToolData.h"
#include "tools/selection/ToolSheetRules.h"
#include "tools/selection/ui/CToolDataPage1.h"
#include "tools/selection/ui/CToolDataPage2.h"
#include "tools/selection/ui/CToolDataWnd.h"
#include "tools/selection/ui/ToolChoiceControls.h"


CToolDataSheet::CToolDataSheet(const std::string& caption, int operationKind, int machineKind,
                               const toolselection::SheetSetUp& setUp,
                               std::vector<toolselection::DocumentTool> documentTools,
                               platform::Database* db, QWidget* parent)
    : platform::PropertySheet(caption, parent),
      m_data(operationKind, machineKind, setUp, documentTools),
      m_documentTools(std::move(documentTools)),
      m_pDb(db)
{
    SetHelpContext(toolselection::SheetHelpContext(operationKind));
    Init();
}

CToolDataSheet::CToolDataSheet(const std::string& caption, std::unique_ptr<CToolData> tool,
                               int operationKind,
                               std::vector<toolselection::DocumentTool> documentTools,
                               platform::Database* db, QWidget* parent)
    : platform::PropertySheet(caption, parent),
      m_data(std::move(tool), operationKind),
      m_documentTools(std::move(documentTools)),
      m_pDb(db)
{
    SetHelpContext(toolselection::SheetHelpContext(operationKind));
    // Done before Init, so the data is complete when the pages are built on it.
    m_data.LookUpNames(db);
    Init();
}

CToolDataSheet::~CToolDataSheet() = default;

void CToolDataSheet::Init()
{
    // The pages keep a reference to this sheet and use its data in their constructors, so Init may
    // run only after m_data exists. The sheet owns them; AddPage gets bare pointers.
    m_page1 = std::make_unique<CToolDataPage1>(*this);
    m_page2 = std::make_unique<CToolDataPage2>(*this);
    AddPage(m_page1.get());
    AddPage(m_page2.get());
    AddHelpButton();
    // A tool picked or given another hand on the tool page turns the
    // spindle its way: the parameters page, shown before, shows it too and
    // does not give its old direction back at OK.
    m_page1->Choice().SetSpindleChanged([this] {
        // A page not yet initialised has no controls to refresh and loads the data when it is
        // first activated.
        if (m_page2->IsInitialised() && GetActivePage() != m_page2.get())
            m_page2->UpdateData(false);
    });
    AddButtonBesideOk(6389, platform::LoadString(25110));
    OnClicked(6389, [this] { OnSaveAsDefault(); });
    // Only a default: the member is public, and ValidateSelection uses whatever it holds when
    // called.
    m_ask = [](unsigned id) { return platform::ShowMessageId(id, platform::MB_YESNO); };
}

bool CToolDataSheet::OnInitDialog()
{
    return platform::PropertySheet::OnInitDialog();
}

std::unique_ptr<CToolData> CToolDataSheet::CreateSelectedTool(int workMaterialId)
{
    return m_data.CreateSelectedTool(workMaterialId, m_pDb);
}

// These calls forward to the tool page's controls, so code that holds the sheet can drive the
// choice without going through the page.
void CToolDataSheet::FillLibraryCombo() { m_page1->Choice().FillLibraryCombo(); }
void CToolDataSheet::OnLibrarySelected() { m_page1->Choice().OnLibrarySelected(); }
void CToolDataSheet::FillToolTree() { m_page1->Choice().FillToolTree(); }
void CToolDataSheet::FillMaterialList() { m_page1->Choice().FillMaterialList(); }
void CToolDataSheet::FillToolList() { m_page1->Choice().FillToolList(); }
void CToolDataSheet::OnToolChosen(int index) { m_page1->Choice().OnToolChosen(index); }
void CToolDataSheet::UpdateToolPicture() { m_page1->Choice().UpdateToolPicture(); }
void CToolDataSheet::RestoreSelection() { m_page1->Choice().RestoreSelection(); }
void CToolDataSheet::ApplyDefaults() { m_page1->Choice().ApplyDefaults(m_pDefaults); }

void CToolDataSheet::OnToolTypeChosen(long toolTypeId, int toolClass, const std::string& classText)
{
    m_page1->Choice().OnToolTypeChosen(toolTypeId, toolClass, classText);
}

bool CToolDataSheet::ValidateSelection()
{
    // Both pages' OnApply come here. When the data is already applied, the second call passes
    // without repeating checks or questions.
    if (m_data.m_bApplied != 0)
        return true;
    // A page never shown holds its values in the data only.
    for (platform::PropertyPage* page : {static_cast<platform::PropertyPage*>(m_page1.get()),
                                         static_cast<platform::PropertyPage*>(m_page2.get())})
        if (page->IsInitialised() && !page->UpdateData(true))
            return false;
    // Needs the controls' values in the data, hence after the loop. m_ask may put Yes/No questions
    // to the user on the way.
    const toolselection::SheetCheck check = m_data.ValidateSelection(m_documentTools, m_ask);
    if (check.Passed())
        return true;
    // Stops the OK without a further message.
    if (check.messageId == toolselection::SheetCheck::kSilentStop)
        return false;
    // The tool change position is on the parameters page, which is brought to the front before the
    // error is shown at its field. Other controls are looked up on the tool page, and 0 means a
    // plain message with no field.
    if (check.focusControl == toolselection::CToolSheetData::IDC_TOOL_CHANGE_X) {
        SetActivePage(m_page2.get());
        platform::ShowFieldErrorId(*m_page2, check.focusControl, check.messageId);
    } else if (check.focusControl != 0) {
        platform::ShowFieldErrorId(*m_page1, check.focusControl, check.messageId);
    } else {
        platform::ShowMessageId(check.messageId, platform::MB_OK);
    }
    return false;
}

void CToolDataSheet::OnCancel()
{
    m_data.Cancel();
    // The picture is created when the tool page is initialised, so it can still be null here.
    if (m_page1->Picture() != nullptr)
        m_page1->Picture()->SetTool(nullptr);
    platform::PropertySheet::OnCancel();
}

void CToolDataSheet::OnSaveAsDefault()
{
    if (m_pDefaults == nullptr)
        return;
    // The end-of-tool checks reach the data only at OK: the choice saved is
    // the one the page shows now.
    if (m_page2->IsInitialised()) {
        m_data.goToToolChange = m_page2->IsDlgButtonChecked(5648);
        m_data.stopCoolant = m_page2->IsDlgButtonChecked(5647);
        m_data.stopSpindle = m_page2->IsDlgButtonChecked(5646);
    }
    CToolDataPage1& page = *m_page1;
    Rows rows;
    const int library = page.GetCurSel(6377);
    // A combo box without a selection gives -1, and the row then has an empty value.
    rows.push_back({page.GetDlgItemText(5560), library < 0 ? std::string() : page.GetItemText(6377, library)});
    rows.push_back({page.GetDlgItemText(6467), m_data.treeText});
    // The row labels come from the page's own captions, which can be read although these controls
    // are hidden.
    rows.push_back({page.GetDlgItemText(6880), m_data.toolMaterialName});
    rows.push_back({page.GetDlgItemText(6881), m_data.selectedToolName});
    rows.push_back({platform::LoadString(32956), std::string()});
    auto yesNo = [](int flag) { return platform::LoadString(flag != 0 ? 25421 : 25422); };
    rows.push_back({platform::LoadString(32957), yesNo(m_data.stopSpindle)});
    rows.push_back({platform::LoadString(32958), yesNo(m_data.stopCoolant)});
    rows.push_back({platform::LoadString(32959), yesNo(m_data.goToToolChange)});
    // For these two kinds the edge is listed by the caption of its radio: 1 takes the text of
    // 5432, any other value that of 5419.
    if (m_data.m_nDefaultsKind == 83 || m_data.m_nDefaultsKind == 81)
        rows.push_back({page.GetDlgItemText(5494),
                        page.GetDlgItemText(m_data.referenceEdge == 1 ? 5432 : 5419)});
    // Without a confirm function the answer counts as no, and the defaults stay as they were.
    if (!m_confirmSaveAsDefault || !m_confirmSaveAsDefault(rows))
        return;
    // The defaults are updated first, so the listener receives the new choice.
    m_data.SaveAsDefault(*m_pDefaults);
    if (m_defaultsSaved)
        m_defaultsSaved(*m_pDefaults);
}
