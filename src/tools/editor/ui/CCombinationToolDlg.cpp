/*
 * Edits the steps, holder length and hand of a stepped tool held as a record of column values.
 * Column names built from the step index tie the picture, the loading and the storing together, so
 * the loops over the steps have to use the same names. OK and Show tool each run a copy of
 * m_values through Validate. OK then replaces m_values and closes, while Show tool turns the copy
 * into sheet fields, puts them into a new tool of class 10 and draws it.
 */
#include "tools/editor/ui/CCombinationToolDlg.h"

#include "platform/base/MessageService.h"
#include "platform/ui/FieldEntry.h"
#include "tools/editor/CombinationToolCheck.h"
#include "tools/editor/ui/DialogFieldSource.h"
#include "tools/editor/ui/ToolDialogPictures.h"
#include "tools/editor/ui/ToolShapeView.h"
#include "tools/database/ToolSheetFields.h"
#include "tools/database/ToolTable.h"
#include "tools/model/CToolData.h"
#include "tools/model/ToolFactory.h"
#include "tools/selection/ToolSheetMakers.h"

#include <string>

namespace detail_CCombinationToolDlg {
// Steps count from 0 in the code but from 1 in the column names: Column("Angle", 0) gives
// "dStep1Angle".
std::string Column(const char* what, int k) { return "dStep" + std::to_string(k + 1) + what; }
}  // namespace detail_CCombinationToolDlg

CCombinationToolDlg::CCombinationToolDlg(const tooldb::ToolDbRecord& values, QWidget* parent)
    : platform::Dialog(parent, "Combination tool"), m_values(values)
{
    SetHelpContext(platform::kDialogHelpBase + IDD);
    using F = tooleditor::CombinationFields;
    namespace d = detail_CCombinationToolDlg;
    SetHighlightFocusedEdit(true);
    // Pairs each edit control with its column for the picture: 5 steps of 3 values and the holder
    // length make 16 entries.
    std::vector<std::pair<int, std::string>> dimensions;
    for (int k = 0; k < 5; ++k) {
        dimensions.emplace_back(F::Diameter(k), d::Column("Diameter", k));
        dimensions.emplace_back(F::Length(k), d::Column("Length", k));
        dimensions.emplace_back(F::Angle(k), d::Column("Angle", k));
    }
    dimensions.emplace_back(F::kLengthFromHolder, "dLengthFromHolderFace");
    tooleditor_ui::AddToolDialogPicture(*this, tooleditor_ui::toolpic::kCombination, std::move(dimensions));
    // The headings stand over their columns, a step's label before its row.
    BeginGrid(4);
    // The empty text takes the first of the four cells; without it the headings and all cells
    // after them would move one column to the left.
    AddStatic(platform::IDC_STATIC, "");
    AddStatic(platform::IDC_STATIC, "Diameter");
    AddStatic(platform::IDC_STATIC, "Length");
    AddStatic(platform::IDC_STATIC, "Angle");
    for (int k = 0; k < 5; ++k) {
        AddStatic(platform::IDC_STATIC, "Step " + std::to_string(k + 1));
        AddEdit(F::Diameter(k));
        AddEdit(F::Length(k));
        AddEdit(F::Angle(k));
    }
    EndGrid();
    AddEdit(F::kLengthFromHolder, "Length from holder face");
    AddStatic(platform::IDC_STATIC, "Hand of tool");
    AddRadioButton(IDC_LEFT, "Left", true);
    AddRadioButton(IDC_RIGHT, "Right ");
    AddButton(IDC_SHOW_TOOL, "&Show tool");
    AddOkCancel("&OK", "&Cancel");
    AddHelpButton();
    OnClicked(IDC_SHOW_TOOL, [this] { OnShowTool(); });
}

bool CCombinationToolDlg::OnInitDialog()
{
    using F = tooleditor::CombinationFields;
    namespace d = detail_CCombinationToolDlg;
    for (int k = 0; k < 5; ++k) {
        platform::SetDlgItemDouble(*this, F::Diameter(k), "%.5f", m_values.GetDouble(d::Column("Diameter", k)));
        platform::SetDlgItemDouble(*this, F::Length(k), "%.5f", m_values.GetDouble(d::Column("Length", k)));
        platform::SetDlgItemDouble(*this, F::Angle(k), "%.5f", m_values.GetDouble(d::Column("Angle", k)));
        // m_bViewOnly is read here once for the controls, so the caller has to set it before the
        // dialog is initialised.
        for (int id : {F::Diameter(k), F::Length(k), F::Angle(k)})
            EnableDlgItem(id, m_bViewOnly == 0);
    }
    platform::SetDlgItemDouble(*this, F::kLengthFromHolder, "%.5f", m_values.GetDouble("dLengthFromHolderFace"));
    EnableDlgItem(F::kLengthFromHolder, m_bViewOnly == 0);
    // -1 stands for a record without a hand. Then, as for any value but 0 and 1, no button is
    // checked here.
    const long hand = m_values.Has("nHand") ? m_values.GetLong("nHand") : -1;
    if (hand == 0 || hand == 1)
        CheckRadioButton(IDC_LEFT, IDC_RIGHT, hand == 0 ? IDC_LEFT : IDC_RIGHT);
    EnableDlgItem(IDC_LEFT, m_bViewOnly == 0);
    EnableDlgItem(IDC_RIGHT, m_bViewOnly == 0);
    return true;
}

bool CCombinationToolDlg::Validate(tooldb::ToolDbRecord& values)
{
    namespace d = detail_CCombinationToolDlg;
    // A view-only dialog passes without reading its controls, and the record stays as the caller
    // handed it in.
    if (m_bViewOnly != 0)
        return true;
    tooleditor::DialogFieldSource fields(*this);
    // The check fills v first and the record is written only after it has passed, so a failure
    // leaves the caller's record unchanged.
    tooleditor::CombinationToolValues v;
    if (!tooleditor::ValidateCombinationTool(fields, v))
        return false;
    for (int k = 0; k < 5; ++k) {
        values.Set(d::Column("Diameter", k), v.diameter[k]);
        values.Set(d::Column("Length", k), v.length[k]);
        values.Set(d::Column("Angle", k), v.angle[k]);
    }
    values.Set("dLengthFromHolderFace", v.lengthFromHolder);
    // The number of steps has no field of its own; it comes out of the check.
    values.Set("nNumOfSteps", v.steps);
    // 0 means that neither button is checked; nHand then keeps what the record held, or stays
    // absent.
    const int checked = GetCheckedRadioButton(IDC_LEFT, IDC_RIGHT);
    if (checked != 0)
        values.Set("nHand", checked == IDC_LEFT ? 0 : 1);
    return true;
}

void CCombinationToolDlg::OnOK()
{
    // Starting from a copy of m_values keeps the columns that this dialog has no control for.
    tooldb::ToolDbRecord values = m_values;
    if (!Validate(values))
        return;
    m_values = values;
    EndDialog(platform::IDOK);
}

void CCombinationToolDlg::OnShowTool()
{
    // The tool drawn is the one typed; the dialog's values stay until OK.
    tooldb::ToolDbRecord values = m_values;
    if (!Validate(values))
        return;
    std::unique_ptr<CToolData> tool = CreateToolOfClass(10);
    if (!tool)
        return;
    tooldb::ToolSheetFields sheet;
    // PutClassValues takes sheet fields, not table columns, so each column is translated first.
    for (const auto& [column, value] : values.fields())
        CToolTable::ColumnToSheet(10, column, value, sheet);
    toolselection::PutClassValues(sheet, 0, 0, *tool);
    // The view gets a reference to a tool that this method owns and deletes on return.
    ShowToolShape(*tool, this);
}
