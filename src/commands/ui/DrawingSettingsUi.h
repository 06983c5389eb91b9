#pragma once
// The drawing settings: the Grid, Ortho, Snap and Axis switches, the grid
// size, limits, snap, mask, aperture, circle resolution, selection colour
// and accuracy settings, and View > Hide basic objects.

class CommandRegistry;

// The settings the view keeps for its drawing.
class CDrawingSettingsView {
public:
    enum Switch { kGrid, kOrtho, kSnap, kAxis };
    // The points the snap finds.
    struct SnapTargets {
        int end = 1, mid = 1, centre = 1, intersection = 1, grid = 1;
    };

    virtual ~CDrawingSettingsView() = default;
    virtual bool IsOn(Switch which) const = 0;
    virtual void Set(Switch which, bool on) = 0;
    virtual double GridSize() const = 0;
    virtual void SetGridSize(double size) = 0;
    // The window point of a drawing point.
    virtual void ToWindow(double x, double y, int& windowX, int& windowY) const = 0;
    // The drawing limits (the world window kept for Zoom limits).
    virtual void GetLimits(double& xMin, double& yMin, double& xMax, double& yMax) const = 0;
    // Sets the limits and shows them.
    virtual void SetLimits(double xMin, double yMin, double xMax, double yMax) = 0;
    virtual SnapTargets SnapTo() const = 0;
    virtual void SetSnapTo(const SnapTargets& targets) = 0;
    // The pick box in pixels; the pick distance follows it.
    virtual int Aperture() const = 0;
    virtual void SetAperture(int pixels) = 0;
    // Segments of a full circle as drawn.
    virtual int ArcResolution() const = 0;
    virtual void SetArcResolution(int segments) = 0;
    virtual unsigned SelectedObjectColour() const = 0;
    virtual void SetSelectedObjectColour(unsigned colour) = 0;
};

namespace drawingsettingsui {

void RegisterDrawingSettingsCommands(CommandRegistry& registry);

}  // namespace drawingsettingsui
