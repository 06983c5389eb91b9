/*
 * Shows and collects the spindle, coolant, tool change and end-of-tool settings, kept in the
 * sheet's data. Clicks on the spindle and coolant radios reach the data at once; the other fields
 * travel through DoDataExchange. OnSetActive loads the controls from the data and OnKillActive
 * reads them back, then refuses to leave while a visible radio group has no choice. The spindle
 * clip is chosen from the stored direction, so it must be refreshed after that direction changes.
 */
#include "tools/selection/ui/CToolDataPage2.h"

#include "platform/ui/DataExchange.h"
#include "platform/ui/FieldEntry.h"
#include "tools/selection/ToolSheetRules.h"
#include "tools/selection/ui/CToolDataSheet.h"
#include "tools/selection/ui/ToolChoiceControls.h"
#include "tools/selection/ui/ToolPictures.h"

CToolDataPage2::CToolDataPage2(CToolDataSheet& sheet)
    : platform::PropertyPage("Tool parameters"), m_sheet(sheet)
{
    Build();
    // The position in the array is the stored value: a click on 5132 (CCW) stores 1. The same
    // field goes through dx.Radio, so this order must match that of the radios in Build.
    const int spindle[] = {5130, 5132, 5136};
    for (int i = 0; i < 3; ++i)
        OnClicked(spindle[i], [this, i] {
            // Stored before the clip is shown, since ShowSpindleClip takes the direction from the
            // data.
            m_sheet.Data().spindleDirection = i;
            ShowSpindleClip();
        });
    // Same rule as for the spindle: Flood is 0, Through tool 1, Mist 2 and Off 3.
    const int coolant[] = {5138, 5071, 5053, 5059};
    for (int i = 0; i < 4; ++i)
        OnClicked(coolant[i], [this, i] { m_sheet.Data().coolant = i; });
    for (int id : {5975, 5978}) {
        // The data remembers which tool change field, X or Z, has the focus; -1 means neither.
        OnSetFocus(id, [this, id] { m_sheet.Data().m_nFocusedEdit = id; });
        OnKillFocus(id, [this] { m_sheet.Data().m_nFocusedEdit = -1; });
    }
}

void CToolDataPage2::Build()
{
    BeginGroup(5650, "At start of tool");
    BeginRow();
    BeginGroup(platform::IDC_STATIC, "Spindle direction");
    AddRadioButton(5130, "CW", true);
    AddRadioButton(5132, "CCW");
    AddRadioButton(5136, "Stop");
    toolselection_ui::AddSpindleClip(*this, 6886);
    EndGroup();
    BeginGroup(platform::IDC_STATIC, "Coolant");
    AddRadioButton(5138, "Flood", true);
    AddRadioButton(5071, "Through tool");
    AddRadioButton(5053, "Mist ");
    AddRadioButton(5059, "Off");
    EndGroup();
    BeginGroup(6344, "Tool change position");
    AddEdit(5975, "X ", 7276);
    AddEdit(5978, "Z ", 7193);
    AddEdit(5984, "", 7275);
    EndGroup();
    EndRow();
    EndGroup();
    AddEndOfToolGroup(*this);
    AddEdit(5127, "Safe height", 6413);
    AddStatic(6868, "from work surface");
    AddButton(7059, "Create &tool geometry text file");
    SetControlTextColor(5650, platform::RGB(0, 0, 255));
    SetControlTextColor(5649, platform::RGB(0, 0, 255));
}

void CToolDataPage2::DoDataExchange(platform::DataExchange& dx)
{
    toolselection::CToolSheetData& data = m_sheet.Data();
    dx.Radio(5138, data.coolant);
    dx.Radio(5130, data.spindleDirection);
    // Safe height and the Y position (5984) are hidden by OnInitDialog but still exchanged, so
    // their controls carry the data's values through unchanged.
    dx.Text(5127, data.safeHeight);
    dx.Check(5648, data.goToToolChange);
    dx.Check(5647, data.stopCoolant);
    dx.Check(5646, data.stopSpindle);
    dx.Text(5975, data.toolChangeX);
    dx.Text(5978, data.toolChangeZ);
    dx.Text(5984, data.toolChangeY);
}

bool CToolDataPage2::OnInitDialog()
{
    ShowSpindleClip();
    for (int id : {6413, 5127, 6868, 7275, 5984, 7059})
        ShowDlgItem(id, false);
    // A job's tool shows the spindle direction it has: the direction is
    // derived again only when another tool is picked, so opening the sheet
    // on a tool and pressing OK changes nothing.
    return true;
}

void CToolDataPage2::ShowSpindleClip()
{
    // The returned file name is kept for GetClipFile and replaced on each refresh.
    m_strClip = toolselection_ui::ShowSpindleClip(
        *this, 6886, toolselection::SpindleClipStringId(m_sheet.Data().spindleDirection));
}

bool CToolDataPage2::OnSetActive()
{
    // The tool page may have changed the data meanwhile. Without this reload OnKillActive would
    // write the old control values back over it.
    UpdateData(false);
    ShowSpindleClip();
    return platform::PropertyPage::OnSetActive();
}

bool CToolDataPage2::OnKillActive()
{
    // The fields must be in the data before the tests below, which look at the data only.
    if (!UpdateData(true))
        return false;
    const toolselection::CToolSheetData& data = m_sheet.Data();
    // -1 means that no radio is selected. A hidden group is not tested, as the user could not
    // answer the message.
    if (IsDlgItemVisible(5130) && data.spindleDirection == -1) {
        platform::ShowFieldErrorId(*this, 5130, 40249);
        return false;
    }
    if (IsDlgItemVisible(5138) && data.coolant == -1) {
        platform::ShowFieldErrorId(*this, 5138, 40250);
        return false;
    }
    return platform::PropertyPage::OnKillActive();
}

bool CToolDataPage2::OnApply()
{
    return m_sheet.ValidateSelection();
}

std::string PlaySpindleDirectionAnimation(platform::Dialog& dialog, int controlId, int hand)
{
    // A dialog without the clip control gets an empty name and nothing is shown.
    if (!dialog.HasDlgItem(controlId))
        return std::string();
    // Another hand has no clip: the control is emptied.
    return toolselection_ui::ShowSpindleClip(dialog, controlId, hand == 1 ? 25530 : hand == 0 ? 25531 : 0);
}
