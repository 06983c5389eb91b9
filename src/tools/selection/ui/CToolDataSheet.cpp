#include "tools/selection/ui/CToolDataSheet.h"

#include <QTreeWidget>

#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"
#include "platform/qt/FieldEntry.h"
#include "tools/database/ToolMaterialTable.h"
#include "tools/database/ToolMfrTable.h"
#include "tools/database/ToolTable.h"
#include "tools/database/ToolTypeTable.h"
#include "tools/model/CToolData.h"
#include "tools/selection/ToolSheetRules.h"
#include "tools/selection/ui/CToolDataPage1.h"
#include "tools/selection/ui/CToolDataPage2.h"
#include "tools/selection/ui/CToolDataWnd.h"

namespace detail_CToolDataSheet {

// The first entry that begins with the text (case-insensitive), else the
// first entry; -1 for an empty list.
int FindPrefix(platform::Dialog& dialog, int id, const std::string& text)
{
    const int count = dialog.GetCount(id);
    if (count == 0)
        return -1;
    if (!text.empty()) {
        const QString wanted = QString::fromStdString(text);
        for (int i = 0; i < count; ++i)
            if (QString::fromStdString(dialog.GetItemText(id, i)).startsWith(wanted, Qt::CaseInsensitive))
                return i;
    }
    return 0;
}

}  // namespace detail_CToolDataSheet

CToolDataSheet::CToolDataSheet(const std::string& caption, int operationKind, int machineKind,
                               const toolselection::SheetSetUp& setUp,
                               std::vector<toolselection::DocumentTool> documentTools,
                               platform::Database* db, QWidget* parent)
    : platform::PropertySheet(caption, parent),
      m_data(operationKind, machineKind, setUp, documentTools),
      m_documentTools(std::move(documentTools)),
      m_pDb(db)
{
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
    m_data.LookUpNames(db);
    Init();
}

CToolDataSheet::~CToolDataSheet() = default;

void CToolDataSheet::Init()
{
    m_page1 = std::make_unique<CToolDataPage1>(*this);
    m_page2 = std::make_unique<CToolDataPage2>(*this);
    AddPage(m_page1.get());
    AddPage(m_page2.get());
    AddButton(6389, platform::LoadString(25110));
    OnClicked(6389, [this] { OnSaveAsDefault(); });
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

void CToolDataSheet::FillLibraryCombo()
{
    CToolDataPage1& page = *m_page1;
    CToolMfrTable libraries(m_pDb);
    libraries.FillManufacturerList(6377, 1, &page, 0);
    const int none = page.AddString(6377, "NONE");
    page.SetItemData(6377, none, -1);
    std::string name;
    if (m_data.m_nManufacturerId > 0)
        libraries.GetManufacturerName(m_data.m_nManufacturerId, name);
    const int index = detail_CToolDataSheet::FindPrefix(page, 6377, name);
    if (index < 0) {
        m_data.m_nManufacturerId = -1;
        return;
    }
    page.SetCurSel(6377, index);
    OnLibrarySelected();
}

void CToolDataSheet::OnLibrarySelected()
{
    CToolDataPage1& page = *m_page1;
    const int index = page.GetCurSel(6377);
    m_data.m_nManufacturerId = index < 0 ? -1 : static_cast<long>(page.GetItemData(6377, index));
    page.ResetContent(6857);
    page.ResetContent(5013);
    FillToolTree();
}

void CToolDataSheet::FillToolTree()
{
    CToolDataPage1& page = *m_page1;
    QTreeWidget* tree = page.Tree();
    page.FindList(6851)->Clear();
    const int kind = m_data.m_nOperationType;
    const std::vector<int> classes = toolselection::AllowedToolClasses(kind);
    CToolTypeTable types(m_pDb);
    const long library = m_data.m_nManufacturerId;
    auto addClass = [&](int toolClass) {
        QTreeWidgetItem* root = page.AddToolClassItem(toolClass);
        CToolTypeTable(m_pDb).FillToolTypeList(library, toolClass, &page, 6851, 4, toolClass);
        return root;
    };
    if (kind == toolselection::kToolChangeMotion) {
        for (int toolClass : classes) {
            QTreeWidgetItem* root = addClass(toolClass);
            if (toolClass == m_data.m_nToolClass) {
                root->setExpanded(true);
                page.SelectToolTypeItem(m_data.treeText, true);
            }
        }
    } else if (m_data.m_bModify != 0) {
        bool allowed = false;
        for (int toolClass : classes)
            allowed = allowed || toolClass == m_data.m_nToolClass;
        if (!allowed) {
            platform::ShowMessageId(50225, platform::MB_OK);
            return;
        }
        QTreeWidgetItem* root = addClass(m_data.m_nToolClass);
        root->setExpanded(true);
        page.SelectToolTypeItem(m_data.treeText, true);
    } else {
        for (int toolClass : classes)
            addClass(toolClass);
        if (tree->topLevelItemCount() > 0) {
            QTreeWidgetItem* first = tree->topLevelItem(0);
            first->setExpanded(true);
            if (first->childCount() > 0)
                tree->setCurrentItem(first->child(0));
        }
    }
    if (m_data.m_bModify == 0 || kind == toolselection::kToolChangeMotion)
        m_data.m_arrFormBaseClasses = toolselection::FormBaseClasses(kind);
}

void CToolDataSheet::OnToolTypeChosen(long toolTypeId, int toolClass, const std::string& classText)
{
    m_data.m_nToolTypeId = toolTypeId;
    m_data.m_nToolClass = toolClass;
    m_data.treeText = classText;
    m_data.CreateWorkingTool();
    FillMaterialList();
    FillToolList();
}

void CToolDataSheet::FillMaterialList()
{
    CToolDataPage1& page = *m_page1;
    CToolMaterialTable materials(m_pDb);
    page.ResetContent(6857);
    materials.FillMaterialList(m_data.m_nManufacturerId, m_data.m_nToolTypeId, 6857, 2, &page);
    std::string name;
    materials.GetMaterialName(m_data.m_nToolMaterialId, name);
    const int index = detail_CToolDataSheet::FindPrefix(page, 6857, name);
    if (index < 0) {
        m_data.m_nToolMaterialId = -1;
        return;
    }
    page.SetCurSel(6857, index);
    m_data.m_nToolMaterialId = static_cast<long>(page.GetItemData(6857, index));
    m_data.toolMaterialName = page.GetItemText(6857, index);
}

void CToolDataSheet::FillToolList()
{
    CToolDataPage1& page = *m_page1;
    const int toolClass = m_data.m_nToolClass;
    page.ResetContent(5013);
    if (toolClass < 1 || toolClass > 28)
        return;
    CToolTable tools(toolClass, m_pDb);
    if (toolClass == 28)
        tools.FillFormToolList(m_data.m_nManufacturerId, m_data.m_nToolTypeId, &page, 5013, 2,
                               m_data.m_arrFormBaseClasses);
    else
        tools.FillToolList(m_data.m_nManufacturerId, m_data.m_nToolTypeId, &page, 5013, 2);
    std::string name = m_data.selectedToolName;
    if (m_data.m_nToolId >= 0)
        CToolTable(toolClass, m_pDb).GetToolName(m_data.m_nToolId, name);
    const int index = detail_CToolDataSheet::FindPrefix(page, 5013, name);
    if (index >= 0)
        page.SetCurSel(5013, index);
    OnToolChosen(index);
}

void CToolDataSheet::OnToolChosen(int index)
{
    CToolDataPage1& page = *m_page1;
    if (index < 0) {
        m_data.m_nToolId = -1;
        if (page.Picture() != nullptr)
            page.Picture()->SetTool(nullptr);
        return;
    }
    m_data.m_nToolId = static_cast<long>(page.GetItemData(5013, index));
    m_data.CopyToolFromDatabase(m_pDb);
    UpdateToolPicture();
    m_data.selectedToolName = page.GetItemText(5013, index);
    page.SetDlgItemText(7124, m_data.selectedToolName);
}

void CToolDataSheet::UpdateToolPicture()
{
    m_data.UpdateToolPicture();
    if (m_page1->Picture() != nullptr)
        m_page1->Picture()->SetTool(m_data.GetWorkingTool());
}

void CToolDataSheet::ApplyDefaults()
{
    if (m_data.ApplyDefaults(m_pDefaults, m_pDb))
        RestoreSelection();
}

void CToolDataSheet::RestoreSelection()
{
    CToolTypeTable(m_pDb).GetToolTypeName(m_data.m_nToolTypeId, m_data.treeText);
    CToolMaterialTable(m_pDb).GetMaterialName(m_data.m_nToolMaterialId, m_data.toolMaterialName);
    const long type = m_data.m_nToolTypeId, material = m_data.m_nToolMaterialId, tool = m_data.m_nToolId;
    const std::string typeName = m_data.treeText;
    CToolDataPage1& page = *m_page1;
    std::string library;
    CToolMfrTable(m_pDb).GetManufacturerName(m_data.m_nManufacturerId, library);
    const int index = detail_CToolDataSheet::FindPrefix(page, 6377, library);
    if (index < 0) {
        m_data.m_nManufacturerId = -1;
        return;
    }
    page.SetCurSel(6377, index);
    OnLibrarySelected();
    m_data.m_nToolTypeId = type;
    m_data.m_nToolMaterialId = material;
    m_data.m_nToolId = tool;
    page.Tree()->setCurrentItem(nullptr);
    page.SelectToolTypeItem(typeName, true);
}

bool CToolDataSheet::ValidateSelection()
{
    if (m_data.m_bApplied != 0)
        return true;
    // A page never shown holds its values in the data only.
    for (platform::PropertyPage* page : {static_cast<platform::PropertyPage*>(m_page1.get()),
                                         static_cast<platform::PropertyPage*>(m_page2.get())})
        if (page->IsInitialised() && !page->UpdateData(true))
            return false;
    const toolselection::SheetCheck check = m_data.ValidateSelection(m_documentTools, m_ask);
    if (check.Passed())
        return true;
    if (check.messageId == toolselection::SheetCheck::kSilentStop)
        return false;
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
    if (m_page1->Picture() != nullptr)
        m_page1->Picture()->SetTool(nullptr);
    platform::PropertySheet::OnCancel();
}

void CToolDataSheet::OnSaveAsDefault()
{
    if (m_pDefaults == nullptr)
        return;
    CToolDataPage1& page = *m_page1;
    Rows rows;
    const int library = page.GetCurSel(6377);
    rows.push_back({page.GetDlgItemText(5560), library < 0 ? std::string() : page.GetItemText(6377, library)});
    rows.push_back({page.GetDlgItemText(6467), m_data.treeText});
    rows.push_back({page.GetDlgItemText(6880), m_data.toolMaterialName});
    rows.push_back({page.GetDlgItemText(6881), m_data.selectedToolName});
    rows.push_back({platform::LoadString(32956), std::string()});
    auto yesNo = [](int flag) { return platform::LoadString(flag != 0 ? 25421 : 25422); };
    rows.push_back({platform::LoadString(32957), yesNo(m_data.stopSpindle)});
    rows.push_back({platform::LoadString(32958), yesNo(m_data.stopCoolant)});
    rows.push_back({platform::LoadString(32959), yesNo(m_data.goToToolChange)});
    if (m_data.m_nDefaultsKind == 83 || m_data.m_nDefaultsKind == 81)
        rows.push_back({page.GetDlgItemText(5494),
                        page.GetDlgItemText(m_data.referenceEdge == 1 ? 5432 : 5419)});
    if (m_confirmSaveAsDefault && m_confirmSaveAsDefault(rows))
        m_data.SaveAsDefault(*m_pDefaults);
}
