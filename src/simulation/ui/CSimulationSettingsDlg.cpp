/*
 * Edits a copy of the simulation settings through the dialog's controls. LoadFrom fills the
 * members, DoDataExchange moves them to and from the controls, and StoreTo writes them out.
 * LoadFrom has to come before StoreTo, which also returns colours that have no control here from
 * the copy kept in m_loaded. The click handlers only adjust the controls, so the members follow at
 * the next exchange.
 */
#include "simulation/ui/CSimulationSettingsDlg.h"

#include "platform/ui/DataExchange.h"

namespace simulation {

// The position in this table is the radio index of the colour and the index given to
// ToolPathColourName. The ids aren't consecutive, so the buttons can't be reached by counting up
// from the first.
const int CSimulationSettingsDlg::kColourIds[kToolPathColourCount] = {6785, 6858, 7160, 7161, 7094,
                                                                      7163, 7164, 7165, 6786, 7166};

CSimulationSettingsDlg::CSimulationSettingsDlg(QWidget* parent, bool editionFlag)
    : platform::Dialog(parent, "Simulation settings"), m_bEditionFlag(editionFlag)
{
    SetHelpContext(platform::kDialogHelpBase + IDD);
    AddRadioButton(IDC_LINE_MODE, "Line mode", true);
    AddRadioButton(IDC_SOLID_MODE, "Solid mode");
    BeginGroup(IDC_TOOL_DISPLAY_GROUP, "Tool display mode");
    AddRadioButton(IDC_POINT_TO_POINT, "Point to point", true);
    AddRadioButton(IDC_CONTINUOUS, "Continous");
    EndGroup();
    AddCheckBox(IDC_WIRE_FRAME_TOOL, "Display tool in wire frame in solid simulation");
    AddCheckBox(IDC_SHOW_TOOL_CHANGE, "Show tool chan&ge position");
    AddCheckBox(IDC_TOOL_IN_LINE_MODE, "Display tool in &line mode");
    AddCheckBox(IDC_TOOL_AT_PREVIOUS, "Diplay tool at previous position");
    AddCheckBox(IDC_BLANK_COLLISION, "Check collision with blank");
    AddCheckBox(IDC_CLAMP_COLLISION, "Check collision with clamp");
    AddCheckBox(IDC_PART_OUTLINE, "Display part outline");
    AddCheckBox(IDC_BLANK_OUTLINE, "Display blank outline");
    AddCheckBox(IDC_SHOW_CLAMPS, "Display clamp");
    BeginGroup(platform::IDC_STATIC, "Tool path color");
    for (int i = 0; i < kToolPathColourCount; ++i)
        AddRadioButton(kColourIds[i], ToolPathColourName(i), i == 0);
    EndGroup();
    AddOkCancel();
    OnClicked(IDC_LINE_MODE, [this] { OnLineMode(); });
    OnClicked(IDC_SOLID_MODE, [this] { OnSolidMode(); });
    OnClicked(IDC_WIRE_FRAME_TOOL, [this] { OnWireFrameTool(); });
}

void CSimulationSettingsDlg::LoadFrom(const SimulationSettings& s)
{
    // Kept whole because StoreTo takes the part, blank and clamp colours from it.
    m_loaded = s;
    m_nSolidMode = s.solidMode;
    // One stored mode is split over two controls: 2 becomes the wire frame check with the radio on
    // Continuous, while 0 and 1 leave the check off and set the radio directly.
    m_bWireFrameTool = s.toolDisplayMode == 2 ? 1 : 0;
    m_nToolDisplayMode = s.toolDisplayMode == 2 ? 1 : s.toolDisplayMode;
    m_bShowToolChangePosition = s.showToolChangePosition;
    m_bToolInLineMode = s.toolInLineMode;
    m_bToolAtEveryMotion = s.toolAtEveryMotion;
    m_bCheckBlankCollision = s.checkBlankCollision;
    m_bCheckClampCollision = s.checkClampCollision;
    m_bShowPartOutline = s.showPartOutline;
    m_bShowBlankOutline = s.showBlankOutline;
    m_bShowClamps = s.showClamps;
    m_nToolPathColour = RadioFromToolPathColour(s.toolPathColour);
}

int CSimulationSettingsDlg::StoreTo(SimulationSettings& s) const
{
    s.showToolChangePosition = m_bShowToolChangePosition;
    s.toolInLineMode = m_bToolInLineMode;
    s.toolAtEveryMotion = m_bToolAtEveryMotion;
    s.checkBlankCollision = m_bCheckBlankCollision;
    s.checkClampCollision = m_bCheckClampCollision;
    s.showPartOutline = m_bShowPartOutline;
    s.showBlankOutline = m_bShowBlankOutline;
    s.showClamps = m_bShowClamps;
    s.partColour = m_loaded.partColour;
    s.blankColour = m_loaded.blankColour;
    s.clampColour = m_loaded.clampColour;
    // Solid mode, tool display and path colour aren't copied like the fields above. The wire frame
    // check and the radio together describe one stored mode, so ApplySettingsChoice works out the
    // fields, and its result is handed to the caller.
    SimulationSettingsChoice choice;
    choice.solidMode = m_nSolidMode;
    choice.toolDisplayMode = m_nToolDisplayMode;
    choice.wireFrameTool = m_bWireFrameTool;
    choice.toolPathRadio = m_nToolPathColour;
    return ApplySettingsChoice(s, choice);
}

void CSimulationSettingsDlg::DoDataExchange(platform::DataExchange& dx)
{
    // Each radio group is named by its first button, and the member holds the index of the chosen
    // one, so 1 here is solid mode.
    dx.Radio(IDC_LINE_MODE, m_nSolidMode);
    dx.Radio(IDC_POINT_TO_POINT, m_nToolDisplayMode);
    dx.Radio(kColourIds[0], m_nToolPathColour);
    dx.Check(IDC_WIRE_FRAME_TOOL, m_bWireFrameTool);
    dx.Check(IDC_SHOW_TOOL_CHANGE, m_bShowToolChangePosition);
    dx.Check(IDC_TOOL_IN_LINE_MODE, m_bToolInLineMode);
    // The check box labelled as the previous position sets the flag for the tool at every motion.
    dx.Check(IDC_TOOL_AT_PREVIOUS, m_bToolAtEveryMotion);
    dx.Check(IDC_BLANK_COLLISION, m_bCheckBlankCollision);
    dx.Check(IDC_CLAMP_COLLISION, m_bCheckClampCollision);
    dx.Check(IDC_PART_OUTLINE, m_bShowPartOutline);
    dx.Check(IDC_BLANK_OUTLINE, m_bShowBlankOutline);
    dx.Check(IDC_SHOW_CLAMPS, m_bShowClamps);
}

bool CSimulationSettingsDlg::OnInitDialog()
{
    platform::Dialog::OnInitDialog();
    // Hidden controls still take part in DoDataExchange, so the values loaded for them stay in the
    // members and go out through StoreTo.
    ShowDlgItem(IDC_WIRE_FRAME_TOOL, false);
    ShowDlgItem(IDC_CLAMP_COLLISION, false);
    ShowDlgItem(IDC_SHOW_CLAMPS, false);
    // Brings the enabled state in line with the loaded mode, since no click has happened yet. Only
    // the enabling is done here; the radio keeps its loaded choice, unlike after a click on solid
    // mode.
    EnableLineModeGroup(m_nSolidMode == 0);
    if (m_bEditionFlag)
        ShowDlgItem(IDC_PART_OUTLINE, false);
    return true;
}

void CSimulationSettingsDlg::EnableLineModeGroup(bool enable)
{
    for (int id : {int(IDC_TOOL_IN_LINE_MODE), int(IDC_TOOL_AT_PREVIOUS), int(IDC_TOOL_DISPLAY_GROUP),
                   int(IDC_POINT_TO_POINT), int(IDC_CONTINUOUS)})
        EnableDlgItem(id, enable);
}

void CSimulationSettingsDlg::OnLineMode()
{
    EnableLineModeGroup(true);
    update();
}

void CSimulationSettingsDlg::OnSolidMode()
{
    EnableLineModeGroup(false);
    // The tool display group is greyed in solid mode, so its radio is set to Continuous for the
    // user; going back to line mode enables the group but doesn't bring the earlier choice back.
    CheckRadioButton(IDC_POINT_TO_POINT, IDC_CONTINUOUS, IDC_CONTINUOUS);
}

void CSimulationSettingsDlg::OnWireFrameTool()
{
    const bool on = IsDlgButtonChecked(IDC_WIRE_FRAME_TOOL) == platform::BST_CHECKED;
    for (int id : {int(IDC_TOOL_DISPLAY_GROUP), int(IDC_POINT_TO_POINT), int(IDC_CONTINUOUS)})
        EnableDlgItem(id, !on);
    // Runs when the check is cleared as well as when it is set, so the radio shows Continuous
    // either way. This matches LoadFrom, which shows stored mode 2 as the check plus Continuous.
    CheckRadioButton(IDC_POINT_TO_POINT, IDC_CONTINUOUS, IDC_CONTINUOUS);
}

}  // namespace simulation
