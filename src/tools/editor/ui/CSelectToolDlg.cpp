/*
 * Lists a job's tools for an operation command and lets the user choose one, ask for a new one,
 * remove one or view one. FillList gets the rows from the selection rules and stores each tool's
 * number with its row; SelectRow copies that number into m_nSelectedToolNumber, which OK, Remove
 * and View act on, with -1 for nothing chosen. The tool list belongs to the caller and is changed
 * in place. Viewing tries the dedicated tool dialogs first and falls back to a plain list of
 * parameters.
 */
#include "tools/editor/ui/CSelectToolDlg.h"

#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"
#include "platform/ui/ColumnShares.h"
#include "tools/database/ToolMaterialTable.h"
#include "tools/database/ToolMfrTable.h"
#include "tools/database/ToolTypeTable.h"
#include "tools/editor/HoleToolChecks.h"
#include "tools/editor/ToolForms.h"
#include "tools/editor/ui/CHoleToolDlg.h"
#include "tools/editor/ui/ToolFormDialogs.h"
#include "tools/editor/ui/ToolShapeView.h"
#include "tools/model/CToolData.h"
#include "tools/model/ToolClasses.h"

#include <QApplication>
#include <QCursor>
#include <QHeaderView>
#include <QTreeWidget>

namespace detail_CSelectToolDlg {

constexpr unsigned kNoToolCreate = 50099;
constexpr unsigned kNoTool = 50100;
constexpr unsigned kToolInUse = 50104;
// The dialog result that asks the opener for a new tool; the New tool button and a Yes in OnOK
// both end with it.
constexpr int kNewTool = 5011;

// Each lookup makes its own table object per call and gives an empty name when the id is not
// found. The lambdas capture nothing, so they stay valid after this function returns.
toolselection::ToolNameLookup DatabaseNames()
{
    toolselection::ToolNameLookup names;
    names.manufacturer = [](long id) {
        std::string name;
        CToolMfrTable table;
        return table.GetManufacturerName(id, name) ? name : std::string();
    };
    names.toolType = [](long id) {
        std::string name;
        CToolTypeTable table;
        return table.GetToolTypeName(id, name) ? name : std::string();
    };
    names.material = [](long id) {
        std::string name;
        CToolMaterialTable table;
        return table.GetMaterialName(id, name) ? name : std::string();
    };
    return names;
}

// Lets a tool's ListParameters write into a tree widget. It only refers to the list, which must
// outlive it.
class ParameterRows : public CToolParameterList {
public:
    explicit ParameterRows(QTreeWidget& list) : list_(list) {}
    int InsertItem(int row, const std::string& label) override
    {
        auto* item = new QTreeWidgetItem(QStringList{QString::fromStdString(label)});
        list_.insertTopLevelItem(row, item);
        return list_.indexOfTopLevelItem(item);
    }
    void SetItemText(int row, int column, const std::string& text) override
    {
        // topLevelItem gives null for a row outside the list, so text for such a row is dropped.
        if (QTreeWidgetItem* item = list_.topLevelItem(row))
            item->setText(column, QString::fromStdString(text));
    }

private:
    QTreeWidget& list_;
};

}  // namespace detail_CSelectToolDlg

// Keeps the pointer to the tool list without copying it, so the vector must outlive the dialog.
// Null is allowed: the list gets no rows, and Remove and View report that no tool is chosen.
CSelectToolDlg::CSelectToolDlg(int commandId, int machineKind, std::vector<std::unique_ptr<CToolData>>* tools,
                               QWidget* parent)
    : platform::Dialog(parent, "Select an existing tool / new tool "),
      m_nCommandId(commandId),
      m_nMachineKind(machineKind),
      m_pTools(tools)
{
    SetHelpContext(platform::kDialogHelpBase + IDD);
    m_names = detail_CSelectToolDlg::DatabaseNames();
    // The first viewer that can supply the tool's values wins: the hole tool dialog, then the
    // class's form dialog, then the parameter list.
    m_viewTool = [this](CToolData& tool) {
        tooldb::ToolDbRecord values;
        if (tooleditor::HoleToolValues(tool, values)) {
            CHoleToolDlg viewer(tool.GetToolClass(), values, this);
            viewer.m_bViewOnly = 1;
            viewer.DoModal();
            return;
        }
        if (tooleditor::ToolFormValues(tool, values)) {
            std::unique_ptr<CToolFormDlg> viewer = CreateToolFormDlg(tool.GetToolClass(), values, this);
            if (auto* ext = dynamic_cast<CExtZezaDlg*>(viewer.get()))
                ext->m_dRotationAngle = tooleditor::AngleOfRotation(tooleditor::RadioValue(values, "@nRotation"));
            // The form tool's window has no caption of its own: it is named
            // after its class, as the list of tool classes names it.
            if (auto* form = dynamic_cast<CFormDlg*>(viewer.get()))
                form->m_strCaption = platform::LoadString(25030u + static_cast<unsigned>(toolclass::kForm));
            // Name and view-only flag must be set before DoModal, because the form dialog reads
            // both while it initialises.
            viewer->m_strIdentification = tool.GetToolId();
            viewer->m_bViewOnly = 1;
            viewer->DoModal();
            return;
        }
        ShowToolReadOnly(tool, this);
    };
    BeginGroup(IDC_LIST_GROUP, "Current list of tools");
    // The list starts without columns, since these depend on the command; FillList sets them.
    platform::ShowGridLines(*AddListView(IDC_TOOL_LIST, {}));
    EndGroup();
    AddStatic(IDC_HINT, "Pick a tool from the list above or click on new tool");
    BeginRow();
    AddButton(IDC_NEW_TOOL, "&New tool");
    AddButton(IDC_REMOVE_TOOL, "&Remove tool");
    AddButton(IDC_VIEW_TOOL, "&View tool");
    EndRow();
    AddOkCancel();
    OnClicked(IDC_NEW_TOOL, [this] { EndDialog(detail_CSelectToolDlg::kNewTool); });
    OnClicked(IDC_REMOVE_TOOL, [this] { OnRemoveTool(); });
    OnClicked(IDC_VIEW_TOOL, [this] { OnViewTool(); });
    OnSelChange(IDC_TOOL_LIST, [this] { SelectRow(GetCurSel(IDC_TOOL_LIST)); });
    OnDoubleClick(IDC_TOOL_LIST, [this] { OnViewTool(); });
    resize(820, 360);
}

int CSelectToolDlg::IsToolClassSuitable(int toolClass) const
{
    return toolselection::IsToolClassSuitable(m_nCommandId, m_nMachineKind, toolClass);
}

bool CSelectToolDlg::OnInitDialog()
{
    m_nSelectedRow = -1;
    m_nSelectedToolNumber = -1;
    FillList();
    return true;
}

// Rebuilds headings and rows from the job's tools. It leaves the selection members alone, so its
// callers reset them.
void CSelectToolDlg::FillList()
{
    const toolselection::ToolListFamily family = toolselection::ListFamilyFor(m_nCommandId);
    // Returning before the wait cursor is set leaves no override behind; from there on, each path
    // must reach restoreOverrideCursor.
    if (family == toolselection::ToolListFamily::None)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    auto* list = Item<QTreeWidget>(IDC_TOOL_LIST);
    list->clear();
    QStringList headings;
    const auto columns = toolselection::ColumnsFor(family);
    for (const auto& column : columns)
        headings << QString::fromStdString(platform::LoadString(column.heading));
    list->setColumnCount(headings.size());
    list->setHeaderLabels(headings);
    for (int c = 0; c < static_cast<int>(columns.size()); ++c)
        list->setColumnWidth(c, columns[static_cast<size_t>(c)].width);
    std::vector<const CToolData*> tools;
    if (m_pTools != nullptr)
        for (const auto& tool : *m_pTools)
            tools.push_back(tool.get());
    for (const auto& row : toolselection::BuildSelectToolRows(tools, m_nCommandId, m_nMachineKind, m_names)) {
        const int index = InsertItem(IDC_TOOL_LIST, GetCount(IDC_TOOL_LIST), row.cells[0]);
        // A row's position need not match the tool's position in the job, so the row carries the
        // tool number itself.
        SetItemData(IDC_TOOL_LIST, index, row.toolNumber);
        for (size_t c = 1; c < row.cells.size(); ++c)
            SetItemText(IDC_TOOL_LIST, index, static_cast<int>(c), row.cells[c]);
    }
    // No tool is preselected: the user has to pick one before OK accepts it.
    list->setCurrentItem(nullptr);
    list->clearSelection();
    QApplication::restoreOverrideCursor();
}

// A row outside the list keeps the earlier choice. With three rows, 0 to 2 are taken, while -1 and
// 3 change nothing.
void CSelectToolDlg::SelectRow(int row)
{
    if (row < 0 || row >= GetCount(IDC_TOOL_LIST))
        return;
    m_nSelectedRow = row;
    m_nSelectedToolNumber = static_cast<int>(GetItemData(IDC_TOOL_LIST, row));
}

// With a tool chosen, the opener finds its number in m_nSelectedToolNumber. Without one, the user
// is asked whether to create a tool; any answer but Yes leaves the dialog open.
void CSelectToolDlg::OnOK()
{
    if (m_nSelectedToolNumber != -1) {
        EndDialog(platform::IDOK);
        return;
    }
    if (platform::DoMessageBox(platform::LoadString(detail_CSelectToolDlg::kNoToolCreate),
                               platform::MB_YESNO | platform::MB_ICONQUESTION) == platform::IDYES)
        EndDialog(detail_CSelectToolDlg::kNewTool);
}

void CSelectToolDlg::OnRemoveTool()
{
    if (m_nSelectedToolNumber == -1 || m_pTools == nullptr) {
        platform::DoMessageBox(platform::LoadString(detail_CSelectToolDlg::kNoTool));
        return;
    }
    // A tool in use stays in the job and stays selected; only the message appears.
    if (toolselection::RemoveUnusedTool(*m_pTools, m_nSelectedToolNumber) == toolselection::RemoveToolResult::InUse) {
        platform::DoMessageBox(platform::LoadString(detail_CSelectToolDlg::kToolInUse));
        return;
    }
    // The selection is cleared after the refill, so that a selection change reported while the
    // rows are rebuilt cannot leave the number of a removed tool behind.
    FillList();
    m_nSelectedRow = -1;
    m_nSelectedToolNumber = -1;
}

void CSelectToolDlg::OnViewTool()
{
    if (m_nSelectedToolNumber == -1 || m_pTools == nullptr) {
        platform::DoMessageBox(platform::LoadString(detail_CSelectToolDlg::kNoTool));
        return;
    }
    // The tool is looked up by number, and empty entries of the list are skipped.
    for (const auto& tool : *m_pTools)
        if (tool && tool->nToolNumber == m_nSelectedToolNumber) {
            // This acts on the job's own tool, not on a copy, and comes before the viewer reads
            // its values.
            tool->SetMachineKindLathe();
            if (m_viewTool)
                m_viewTool(*tool);
            return;
        }
}

// The caption's string id is 25030 plus the class number, so class 20 loads string 25050. The row
// adapter and the button's handler refer to locals of this function, which is why the dialog has
// to run and close in here.
void ShowToolReadOnly(CToolData& tool, QWidget* parent)
{
    platform::Dialog dlg(parent, platform::LoadString(25030u + static_cast<unsigned>(tool.GetToolClass())));
    constexpr int kValues = 100;
    constexpr int kShowTool = 101;
    auto* list = dlg.AddListView(kValues, {"", ""});
    detail_CSelectToolDlg::ParameterRows rows(*list);
    tool.ListParameters(rows);
    dlg.AddButton(kShowTool, "&Show tool");
    dlg.OnClicked(kShowTool, [&] { ShowToolShape(tool, &dlg); });
    dlg.AddOkCancel();
    dlg.DoModal();
}
