/*
 * Assigns a tool to each tool number that a program uses, in a property sheet with one list page,
 * and asks for the reference edge when a grooving tool is chosen. The sheet holds pointers to the
 * assignment and operation lists, which must outlive it, and the page reaches them through
 * GetSheet. The tool numbers have to be set before the page is initialised, because its rows are
 * built there. A choice is written into the assignment record at once; applying the page only
 * checks that none is missing.
 */
#include "ncmode/ui/CNCConfigureSheet.h"

#include <QLabel>
#include <QTabWidget>
#include <QTreeWidget>

#include "machining/framework/operations/COperationList.h"
#include "job/NCAssignLists.h"
#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/ColumnShares.h"
#include "tools/model/CToolData.h"
#include "tools/model/form/CToolForm.h"
#include "tools/model/turning/CToolGrooving.h"
#include "tools/selection/ui/ReferenceEdgePicture.h"
#include "tools/model/ToolClasses.h"

namespace detail_CNCConfigureSheet {

// A form tool stands in for the tool it is based on, so questions about class and grooving have to
// be put to that base. A form tool without a base, any other tool and null come back unchanged.
CToolData* BaseOf(CToolData* tool)
{
    if (tool != nullptr && tool->GetToolClass() == toolclass::kForm)
        if (CToolData* base = static_cast<CToolForm*>(tool)->GetBaseTool())
            return base;
    return tool;
}

}  // namespace detail_CNCConfigureSheet

// ---- reference edge -------------------------------------------------------------------------

CToolReferenceEdgeDlg::CToolReferenceEdgeDlg(int toolClass, QWidget* parent)
    : platform::Dialog(parent, "Tool reference edge"), m_nToolClass(toolClass)
{
    SetHelpContext(platform::kDialogHelpBase + IDD);
    toolselection_ui::AddReferenceEdgePicture(*this, IDC_PICTURE);
    AddRadioButton(IDC_FIRST, platform::LoadString(25111), true);
    AddRadioButton(IDC_SECOND, platform::LoadString(25112));
    AddOkCancel();
    // The choice is stored before the picture is drawn, as PictureId reads it.
    OnClicked(IDC_FIRST, [this] {
        m_nChoice = 0;
        ShowPicture();
    });
    OnClicked(IDC_SECOND, [this] {
        m_nChoice = 1;
        ShowPicture();
    });
}

// The two pairs run in opposite order: the first choice is the lower number for face grooving but
// the higher one for the other classes. The choice can therefore not simply be added to a base
// number.
int CToolReferenceEdgeDlg::PictureId() const
{
    if (m_nToolClass == toolclass::kFaceGroove)
        return m_nChoice == 0 ? 378 : 379;
    return m_nChoice == 0 ? 381 : 380;
}

void CToolReferenceEdgeDlg::ShowPicture()
{
    toolselection_ui::SetReferenceEdgePicture(*this, IDC_PICTURE, PictureId());
}

// Face grooving starts with the second choice and has captions of its own; the other classes keep
// those from the constructor. m_nChoice has to be settled before the button is checked and the
// picture shown, since both depend on it.
bool CToolReferenceEdgeDlg::OnInitDialog()
{
    if (m_nToolClass == toolclass::kFaceGroove) {
        m_nChoice = 1;
        SetDlgItemText(IDC_FIRST, platform::LoadString(25857));
        SetDlgItemText(IDC_SECOND, platform::LoadString(25858));
    }
    CheckRadioButton(IDC_FIRST, IDC_SECOND, m_nChoice == 0 ? IDC_FIRST : IDC_SECOND);
    ShowPicture();
    return platform::Dialog::OnInitDialog();
}

void CToolReferenceEdgeDlg::DoDataExchange(platform::DataExchange& dx) { dx.Radio(IDC_FIRST, m_nChoice); }

// ---- tool page --------------------------------------------------------------------------------

CNCConfigureTools::CNCConfigureTools() : platform::PropertyPage(platform::LoadString(53054))
{
    SetHelpContext(platform::kDialogHelpBase + IDD);
    QTreeWidget* list = AddListView(IDC_TOOL_LIST, {platform::LoadString(32947), platform::LoadString(32948),
                                                    platform::LoadString(32949)});
    // A fifth, a third and a half of the list.
    platform::ShowGridLines(*list);
    platform::KeepColumnShares(*list, {20, 33, 50});
    AddButton(IDC_ASSIGN, platform::LoadString(32938));
    OnClicked(IDC_ASSIGN, [this] { AssignTool(); });
    OnSelChange(IDC_TOOL_LIST, [this] { SelectRow(GetCurSel(IDC_TOOL_LIST)); });
    // Selects the row before assigning, so that the assignment goes to the row that was
    // double-clicked.
    OnDoubleClick(IDC_TOOL_LIST, [this] {
        SelectRow(GetCurSel(IDC_TOOL_LIST));
        AssignTool();
    });
    // The default way to ask for the edge, held in a member so that it can be replaced. The choice
    // is handed back whichever button closed the dialog, so the caller must look at the result
    // before using it.
    m_askEdge = [this](int toolClass, int& choice) {
        CToolReferenceEdgeDlg dialog(toolClass, this);
        const int result = dialog.DoModal();
        choice = dialog.m_nChoice;
        return result;
    };
}

// Puts the reference edge in brackets behind the type name if the tool, or the base of a form
// tool, is a grooving tool. An edge other than 0 or 1 adds nothing, and without a type name
// handler the name part is empty. The const_cast only serves the signature of BaseOf; the tool is
// not changed.
std::string CNCConfigureTools::TypeText(const CToolData& tool) const
{
    std::string text = m_typeName ? m_typeName(tool) : std::string();
    CToolData* base = detail_CNCConfigureSheet::BaseOf(const_cast<CToolData*>(&tool));
    const int cls = base != nullptr ? base->GetToolClass() : 0;
    const auto* grooving = dynamic_cast<const CToolGrooving*>(base);
    if (grooving == nullptr)
        return text;
    const int edge = grooving->nReferenceCorner;
    if (cls == toolclass::kFaceGroove && (edge == 0 || edge == 1))
        text += "(" + platform::LoadString(edge == 0 ? 25857 : 25858) + ")";
    else if ((toolclass::IsRadialGrooving(cls)) && (edge == 0 || edge == 1))
        text += "(" + platform::LoadString(edge == 0 ? 25111 : 25112) + ")";
    return text;
}

// Builds one row for each tool number that has an assignment record. Numbers without one are
// skipped, which is why the row is counted apart from the loop. Type and tool name stay blank
// until a tool is assigned.
bool CNCConfigureTools::OnInitDialog()
{
    auto* sheet = dynamic_cast<CNCConfigureSheet*>(GetSheet());
    ResetContent(IDC_TOOL_LIST);
    if (sheet != nullptr) {
        int row = 0;
        for (unsigned number : sheet->m_toolNumbers) {
            CConfigureTool* record = sheet->m_pTools->FindByKey(static_cast<int>(number));
            if (record == nullptr)
                continue;
            InsertItem(IDC_TOOL_LIST, row, std::to_string(record->m_nToolNumber));
            // The key stored here is what SelectRow reads back and AssignTool uses to find the
            // record.
            SetItemData(IDC_TOOL_LIST, row, record->m_nKey);
            if (CToolData* tool = sheet->m_pOperations->FindTool(record->m_nAssignedTool)) {
                SetItemText(IDC_TOOL_LIST, row, 2, tool->GetToolId());
                SetItemText(IDC_TOOL_LIST, row, 1, TypeText(*tool));
            }
            ++row;
        }
    }
    return platform::PropertyPage::OnInitDialog();
}

// Without a selected row the key becomes -1, which AssignTool takes as nothing to do.
void CNCConfigureTools::SelectRow(int row)
{
    m_nSelectedRow = row;
    m_nSelectedKey = row >= 0 ? static_cast<int>(GetItemData(IDC_TOOL_LIST, row)) : -1;
}

// Lets the user choose a tool, adds it to the operation list, records its number in the assignment
// and refreshes the row. Leaving the choice empty changes nothing.
void CNCConfigureTools::AssignTool()
{
    auto* sheet = dynamic_cast<CNCConfigureSheet*>(GetSheet());
    if (sheet == nullptr || m_nSelectedKey == -1 || m_nSelectedKey == 0)
        return;
    CConfigureTool* record = sheet->m_pTools->FindByKey(m_nSelectedKey);
    if (record == nullptr || !m_selectTool)
        return;
    std::unique_ptr<CToolData> chosen = m_selectTool();
    if (!chosen)
        return;
    // Ownership passes to the operation list. The pointer is still used below for the edge and the
    // texts, so this relies on AddTool keeping this very object.
    CToolData* tool = chosen.release();
    record->m_nAssignedTool = sheet->m_pOperations->AddTool(tool);
    CToolData* base = detail_CNCConfigureSheet::BaseOf(tool);
    const int cls = base != nullptr ? base->GetToolClass() : 0;
    // The class is that of the base tool, so a form tool based on a grooving tool is asked about
    // as well. Only OK writes the corner; with another answer the tool stays assigned with the
    // corner it came with.
    if ((toolclass::IsGrooving(cls)) && m_askEdge) {
        int choice = 0;
        if (m_askEdge(cls, choice) == platform::IDOK)
            if (auto* grooving = dynamic_cast<CToolGrooving*>(base))
                grooving->nReferenceCorner = choice;
    }
    // The texts come last because TypeText reads the corner that may just have been set.
    SetItemText(IDC_TOOL_LIST, m_nSelectedRow, 2, tool->GetToolId());
    SetItemText(IDC_TOOL_LIST, m_nSelectedRow, 1, TypeText(*tool));
}

// Refuses to apply while a listed tool number has no tool, and names the first one found. Numbers
// without an assignment record are passed over, as in the list, so the user is not asked for a row
// that is not there.
bool CNCConfigureTools::OnApply()
{
    auto* sheet = dynamic_cast<CNCConfigureSheet*>(GetSheet());
    if (sheet == nullptr)
        return true;
    for (unsigned number : sheet->m_toolNumbers) {
        CConfigureTool* record = sheet->m_pTools->FindByKey(static_cast<int>(number));
        if (record != nullptr && record->m_nAssignedTool == 0) {
            platform::DoMessageBox("Specify the tool for tool number " + std::to_string(record->m_nToolNumber),
                                   platform::MB_OK | platform::MB_ICONEXCLAMATION);
            return false;
        }
    }
    return platform::PropertyPage::OnApply();
}

// ---- sheet ------------------------------------------------------------------------------------

CNCConfigureSheet::CNCConfigureSheet(CConfigureToolList& tools, COperationList& operations, QWidget* parent)
    : platform::PropertySheet(platform::LoadString(53059), parent), m_pTools(&tools), m_pOperations(&operations)
{
    AddPage(&m_toolPage);
}

// Appends to the numbers already there instead of replacing them. A number passed twice gets two
// rows for the same record.
void CNCConfigureSheet::SetToolNumbers(const std::vector<unsigned>& numbers)
{
    m_toolNumbers.insert(m_toolNumbers.end(), numbers.begin(), numbers.end());
}

bool CNCConfigureSheet::OnInitDialog() { return platform::PropertySheet::OnInitDialog(); }
