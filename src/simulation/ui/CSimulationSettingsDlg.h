#pragma once
// The "Simulation settings" dialog: line or solid mode, how the tool is
// shown, collision checks, outlines and the colour of the first tool's path.
// It only moves values between its controls and the view's settings; the
// rules of OK live in the settings model.
#include "platform/ui/Dialog.h"
#include "simulation/settings/SimulationSettings.h"

namespace simulation {

class CSimulationSettingsDlg : public platform::Dialog {
public:
    enum : int {
        IDD = 301,
        IDC_LINE_MODE = 6787,
        IDC_SOLID_MODE = 6788,
        IDC_POINT_TO_POINT = 7148,
        IDC_CONTINUOUS = 7156,
        IDC_TOOL_DISPLAY_GROUP = 5483,
        IDC_WIRE_FRAME_TOOL = 6772,
        IDC_SHOW_TOOL_CHANGE = 6853,
        IDC_TOOL_IN_LINE_MODE = 6770,
        IDC_TOOL_AT_PREVIOUS = 6771,
        IDC_BLANK_COLLISION = 6774,
        IDC_CLAMP_COLLISION = 6775,
        IDC_PART_OUTLINE = 6776,
        IDC_BLANK_OUTLINE = 6956,
        IDC_SHOW_CLAMPS = 6821,
    };
    // The tool path colour buttons, radio index 0 .. 9.
    static const int kColourIds[kToolPathColourCount];

    // `editionFlag` set (this edition) also hides "Display part outline".
    explicit CSimulationSettingsDlg(QWidget* parent = nullptr, bool editionFlag = true);

    // The simulation page's load (before running) and store (after OK); the
    // store answers the command to post: 20215, 20217, or 0 when the mode
    // did not change.
    void LoadFrom(const SimulationSettings& settings);
    int StoreTo(SimulationSettings& settings) const;

    // The values as the controls exchange them.
    int m_nSolidMode = -1;
    int m_nToolDisplayMode = -1;
    int m_nToolPathColour = -1;
    int m_bWireFrameTool = 0;
    int m_bShowToolChangePosition = 0;
    int m_bToolInLineMode = 0;
    int m_bToolAtEveryMotion = 0;
    int m_bCheckBlankCollision = 0;
    int m_bCheckClampCollision = 0;
    int m_bShowPartOutline = 0;
    int m_bShowBlankOutline = 0;
    int m_bShowClamps = 0;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(platform::DataExchange& dx) override;

private:
    void EnableLineModeGroup(bool enable);
    void OnLineMode();
    void OnSolidMode();
    void OnWireFrameTool();

    bool m_bEditionFlag;
    // Colours the dialog does not show, carried through unchanged.
    SimulationSettings m_loaded;
};

}  // namespace simulation
