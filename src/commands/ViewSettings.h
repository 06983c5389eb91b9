#pragma once
// The main view's display, snap and print settings as plain data: their
// profile entries (sections "View setting", "Color", "Print settings") with
// the values used when the profile holds none, and the view block at the
// start of a version 7.1 document. The view applies these values; the
// legacy document reader calls ReadOldViewBlock before the rest of a file.
#include <cstdint>

namespace platform {
class Archive;
}

namespace viewsettings {

struct ViewSettings {
    int arcResolution = 100;
    int grid = 0;
    int ortho = 0;
    int snap = 1;
    int axis = 1;
    int snapToGrid = 1;
    int snapToEnd = 1;
    int snapToMid = 1;
    int snapToCenter = 1;
    int snapToIntersection = 1;
    double gridSize = 10.0;
    double aperture = 5.0;
    // Window limits of the drawing (the OpenGL view's x and y range).
    double minX = -500.0;
    double minY = -200.0;
    double maxX = 80.0;
    double maxY = 200.0;
    std::uint32_t selectedObjectColor = 0xFF;
    // Print settings: area 0 Display, 1 Limits, 2 Extents; the scale is the
    // string id of the chosen scale (53038 "Scale to fit").
    int printArea = 0;
    int printScale = 53038;
    double plotUnits = 1.0;
    double drawingUnits = 1.0;
    // Only a version 7.1 block carries these two.
    double pickDistance = 25.0;
    std::uint32_t highlightColor = 0xFF0000;
};

constexpr int kScaleToFit = 53038;
constexpr int kOldViewBlockVersion = 10;

// Reads the profile into `settings`. Integer entries that are missing take
// the defaults above; the grid size, aperture and selected object colour
// keep the values `settings` holds when their entry is missing or unreadable.
void LoadViewSettings(ViewSettings& settings);
// Writes every entry; false when the profile could not be written. The
// print ratios are kept with their fraction.
bool SaveViewSettings(const ViewSettings& settings);

// Reads the view block of a version 7.1 document into `settings`: 1 when it
// was read, 0 otherwise (message 40842 for a block version other than 10,
// 40678 for a short or damaged block; the fields read before the damage stay
// applied).
int ReadOldViewBlock(platform::Archive& ar, ViewSettings& settings);
// Writes a version 7.1 view block of `settings` (the skipped fields as 0).
void WriteOldViewBlock(platform::Archive& ar, const ViewSettings& settings);

}  // namespace viewsettings
