/*
 * Edits the values of one hole-making tool in a form generated from tooleditor::HoleToolFields,
 * which supplies control id, label and database column for each number. OnInitDialog writes the
 * record into the fields, and Validate reads them back into a copy. OnOK and OnShowTool both go
 * through Validate; OnOK then keeps the copy, while OnShowTool uses it just to draw the tool.
 * m_bViewOnly must be set before the dialog is shown, because the fields are enabled or disabled
 * during initialisation.
 */
#include "tools/editor/ui/CHoleToolDlg.h"

#include "platform/base/DeviceContext.h"
#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"
#include "platform/ui/FieldEntry.h"
#include "tools/database/ToolSheetFields.h"
#include "tools/database/ToolTable.h"
#include "tools/editor/HoleToolChecks.h"
#include "tools/editor/ui/DialogFieldSource.h"
#include "tools/editor/ui/ToolDialogPictures.h"
#include "tools/editor/ui/ToolShapeView.h"
#include "tools/model/CToolData.h"
#include "tools/model/ToolFactory.h"
#include "tools/selection/ToolSheetMakers.h"
#include "tools/selection/ui/CToolDataPage2.h"
#include "tools/selection/ui/ToolPictures.h"

namespace detail_CHoleToolDlg {

// The dialog templates, for the help topics.
unsigned TemplateOf(int toolClass)
{
    // Zero stands for a class without a help topic here, and the constructor then sets no help
    // context.
    switch (toolClass) {
    case 2: return 3174;
    case 3: return 3178;
    case 4: return 3179;
    case 7: return 3175;
    case 8: return 3176;
    case 9: return 3033;
    default: return 0;
    }
}

// Each window's caption, as the tool's dialog names it (not always as the
// class list names the class).
std::string CaptionOf(int toolClass)
{
    switch (toolClass) {
    case 2: return "Drill";
    case 3: return "Reamer";
    case 4: return "Tap";
    case 7: return "Bore";
    case 8: return "Countersink";
    case 9: return "Backspot face";
    default: return platform::LoadString(25030u + static_cast<unsigned>(toolClass));
    }
}

// The bore, countersink and back spotface turn with the spindle that
// drives them: their hand buttons show its direction.
bool PlaysSpindle(int toolClass) { return toolClass == 7 || toolClass == 8 || toolClass == 9; }

}  // namespace detail_CHoleToolDlg

CHoleToolDlg::CHoleToolDlg(int toolClass, const tooldb::ToolDbRecord& values, QWidget* parent)
    : CHoleToolDlg(toolClass, values, parent, false, std::string())
{
}

// A flag of its own records that the tool is named here, so an empty name still gets its field.
CHoleToolDlg::CHoleToolDlg(int toolClass, const tooldb::ToolDbRecord& values, const std::string& identification,
                           QWidget* parent)
    : CHoleToolDlg(toolClass, values, parent, true, identification)
{
}

CHoleToolDlg::CHoleToolDlg(int toolClass, const tooldb::ToolDbRecord& values, QWidget* parent, bool namesTheTool,
                           const std::string& identification)
    : platform::Dialog(parent, detail_CHoleToolDlg::CaptionOf(toolClass)),
      m_nToolClass(toolClass),
      m_values(values),
      m_bNamesTheTool(namesTheTool),
      m_strIdentification(identification)
{
    namespace d = detail_CHoleToolDlg;
    if (const unsigned templateId = d::TemplateOf(toolClass)) {
        const unsigned context = platform::kDialogHelpBase + templateId;
        SetHelpContext(context);
    }
    SetHighlightFocusedEdit(true);
    if (const int picture = tooleditor_ui::ToolDialogPictureOf(toolClass)) {
        // The picture receives control id and column name of every field, so that a dimension in
        // the drawing can be matched to its entry.
        std::vector<std::pair<int, std::string>> dimensions;
        for (const auto& field : tooleditor::HoleToolFields(toolClass))
            dimensions.emplace_back(field.field, field.column);
        tooleditor_ui::AddToolDialogPicture(*this, picture, std::move(dimensions));
    }
    if (m_bNamesTheTool)
        AddEdit(IDC_IDENTIFICATION, "Identification");
    // The control id comes straight from the field table, and OnInitDialog walks the same table,
    // so the form and its filling stay in step.
    for (const auto& field : tooleditor::HoleToolFields(toolClass))
        AddEdit(field.field, field.label);
    BeginGroup(IDC_HAND_GROUP, "Hand of tool");
    AddRadioButton(IDC_LEFT, "Left", true);
    AddRadioButton(IDC_RIGHT, "Right");
    EndGroup();
    SetControlTextColor(IDC_HAND_GROUP, platform::RGB(0, 0, 255));
    if (d::PlaysSpindle(toolClass)) {
        toolselection_ui::AddSpindleClip(*this, IDC_ANIMATION);
        // The last argument uses the coding of the nHand column, 0 for left and 1 for right.
        OnClicked(IDC_LEFT, [this] { PlaySpindleDirectionAnimation(*this, IDC_ANIMATION, 0); });
        OnClicked(IDC_RIGHT, [this] { PlaySpindleDirectionAnimation(*this, IDC_ANIMATION, 1); });
    }
    AddButton(IDC_SHOW_TOOL, "&Show tool");
    AddOkCancel("&OK", "&Cancel");
    OnClicked(IDC_SHOW_TOOL, [this] { OnShowTool(); });
}

bool CHoleToolDlg::OnInitDialog()
{
    if (m_bNamesTheTool) {
        SetDlgItemText(IDC_IDENTIFICATION, m_strIdentification);
        EnableDlgItem(IDC_IDENTIFICATION, m_bViewOnly == 0);
    }
    for (const auto& field : tooleditor::HoleToolFields(m_nToolClass)) {
        platform::SetDlgItemDouble(*this, field.field, "%.5f", m_values.GetDouble(field.column));
        EnableDlgItem(field.field, m_bViewOnly == 0);
    }
    // A record without nHand gives -1, and neither that nor another value outside 0 and 1 checks a
    // button. The spindle animation below receives the number as it is, -1 included.
    const long hand = m_values.Has("nHand") ? m_values.GetLong("nHand") : -1;
    if (hand == 0 || hand == 1)
        CheckRadioButton(IDC_LEFT, IDC_RIGHT, hand == 0 ? IDC_LEFT : IDC_RIGHT);
    EnableDlgItem(IDC_LEFT, m_bViewOnly == 0);
    EnableDlgItem(IDC_RIGHT, m_bViewOnly == 0);
    if (detail_CHoleToolDlg::PlaysSpindle(m_nToolClass))
        PlaySpindleDirectionAnimation(*this, IDC_ANIMATION, static_cast<int>(hand));
    return true;
}

// Writes into the record passed in and leaves m_values alone, so callers pass a copy and drop it
// on failure.
bool CHoleToolDlg::Validate(tooldb::ToolDbRecord& values)
{
    tooleditor::DialogFieldSource fields(*this);
    // In view-only mode the disabled fields are not read, and the stored values pass through
    // unchanged. This also spares them the rounding to five decimals shown in the fields.
    if (m_bViewOnly != 0)
        return true;
    if (!tooleditor::ValidateHoleTool(m_nToolClass, fields, values))
        return false;
    const int checked = GetCheckedRadioButton(IDC_LEFT, IDC_RIGHT);
    // With no button checked the record keeps the hand it had, or stays without one.
    if (checked != 0)
        values.Set("nHand", checked == IDC_LEFT ? 0 : 1);
    return true;
}

void CHoleToolDlg::OnOK()
{
    // Starting from the stored name means that OK in view-only mode, or without a name field,
    // hands back the same name.
    std::string name = m_strIdentification;
    if (m_bNamesTheTool && m_bViewOnly == 0) {
        name = GetDlgItemText(IDC_IDENTIFICATION);
        // A name of nothing but spaces and tabs is refused. Otherwise it is kept exactly as typed,
        // with blanks at either end.
        if (name.find_first_not_of(" \t") == std::string::npos) {
            platform::ShowFieldErrorId(*this, IDC_IDENTIFICATION, 40065);
            return;
        }
    }
    // Values and name are taken over together once the checks pass; a failed check leaves both
    // members untouched and the dialog open.
    tooldb::ToolDbRecord values = m_values;
    if (!Validate(values))
        return;
    m_values = values;
    m_strIdentification = name;
    EndDialog(platform::IDOK);
}

void CHoleToolDlg::OnShowTool()
{
    // Drawing works on a copy, so showing a tool and then cancelling leaves Values() unchanged.
    tooldb::ToolDbRecord values = m_values;
    if (!Validate(values))
        return;
    std::unique_ptr<CToolData> tool = CreateToolOfClass(m_nToolClass);
    if (!tool)
        return;
    // The tool object is filled from sheet fields, not from database columns, so each column is
    // first translated for this class. The hand is passed separately from the record.
    tooldb::ToolSheetFields sheet;
    for (const auto& [column, value] : values.fields())
        CToolTable::ColumnToSheet(m_nToolClass, column, value, sheet);
    toolselection::PutClassValues(sheet, static_cast<int>(values.GetLong("nHand")), 0, *tool);
    // The tool belongs to this method and is destroyed on return, so the view must not hold on to
    // it.
    ShowToolShape(*tool, this);
}
