#pragma once
// Small rules of the shell kept apart from its windows: the mode tabs, the
// proposed NC program name, the wheel zoom, the printed area, the password
// checks and the block numbers handed to the NC generation.
#include <string>

namespace shellrules {

// ---- mode tabs ----------------------------------------------------------------------
struct ModeTabOutcome {
    int command = 0;          // 20279, 20280 or 20281 to send; 0 none
    unsigned message = 0;     // message to show first; 0 none
    int selectTab = -1;       // the tab to select again; -1 keep the choice
    bool stopSimulation = false;
};
// The choice of tab 0 Geometry, 1 Machining or 2 Toolpath.
ModeTabOutcome ChooseModeTab(int tab, bool machineSelected, bool simulationRunning, int currentMode);

// ---- wheel zoom -----------------------------------------------------------------------
struct WorldWindow {
    double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
};
// One wheel step about the window's centre: forward (delta > 0) widens the
// window by 2 %, backward narrows it by 2 %.
WorldWindow WheelZoom(const WorldWindow& window, int delta);

// ---- printing --------------------------------------------------------------------------
constexpr int kScaleToFit = 53038;
// The drawing rectangle a printed page shows, in drawing units: with "Scale
// to fit" the given area, else paperWidth by paperHeight millimetres at
// drawingUnits drawing units a millimetre from the drawing's origin.
WorldWindow PrintedArea(int scaleId, const WorldWindow& area, double paperWidthMm, double paperHeightMm,
                        double drawingUnits);
// The isotropic mapping of that rectangle onto a page of the given size
// (any unit, y upwards): the scale and the page point of the rectangle's
// lower left corner, centred along the direction with room to spare.
struct PageMapping {
    double scale = 1.0;
    double originX = 0.0;
    double originY = 0.0;
};
PageMapping MapToPage(const WorldWindow& rect, double pageWidth, double pageHeight);

// ---- passwords -----------------------------------------------------------------------
// The password dialog's check: exactly the configuration password.
bool PasswordMatches(const std::string& entered, const std::string& configured);

// ---- NC generation numbers --------------------------------------------------------------
// Block and subprogram numbers reach the generation whole; a value outside
// 0 to 99999999 is refused (false).
bool ProgramNumbersValid(long long firstBlock, long long firstSubprogram, long long blockIncrement,
                         long long subprogramIncrement);

}  // namespace shellrules
