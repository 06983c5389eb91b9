/*
 * Moves view settings between a ViewSettings structure, the profile and the binary view block of
 * an old document. Loading and saving the profile rely on the same section and entry names, with
 * doubles and the colour kept as text and the rest as integers. The block holds bare values
 * without names, so ReadOldViewBlock and WriteOldViewBlock must keep the same order and types.
 * Text that does not parse leaves its target as it was, which is how fallback values survive a
 * load.
 */
#include "commands/ViewSettings.h"

#include <cerrno>
#include <cstdlib>
#include <string>

#include "platform/base/Archive.h"
#include "platform/base/MessageService.h"
#include "platform/base/Numbers.h"
#include "platform/services/Profile.h"

namespace viewsettings {

namespace detail_ViewSettings {

const char* const kView = "View setting";
const char* const kColor = "Color";
const char* const kPrint = "Print settings";

std::string FormatDouble(double value) { return platform::FormatDouble(value, "%lf"); }

// The double of a profile string; false when it is empty or not a number.
bool ParseDouble(const std::string& text, double& value) { return platform::ParseDouble(text, value); }

// Accepts a whole decimal number from 0 to 4294967295 and leaves value alone otherwise. "255"
// gives 255, while "-1", "4294967296" and "255x" are refused.
bool ParseLong(const std::string& text, std::uint32_t& value)
{
    if (text.empty()) return false;
    // strtoll sets errno on overflow but does not clear it on success, so an older error would
    // otherwise refuse a good number.
    errno = 0;
    char* end = nullptr;
    const long long v = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || end == text.c_str() || *end != '\0' || v < 0 || v > 0xFFFFFFFFLL) return false;
    value = static_cast<std::uint32_t>(v);
    return true;
}

// The empty fallback string makes ParseDouble fail for a missing entry, so the caller's value
// stands as the default.
void ReadDoubleEntry(const char* section, const char* entry, double& value)
{
    double parsed = 0.0;
    if (ParseDouble(platform::GetProfileString(section, entry, std::string()), parsed)) value = parsed;
}

}  // namespace detail_ViewSettings

void LoadViewSettings(ViewSettings& s)
{
    using namespace detail_ViewSettings;
    auto get = [](const char* entry, int fallback) { return platform::GetProfileInt(kView, entry, fallback); };
    s.arcResolution = get("Arc resolution", 100);
    s.grid = get("Grid", 0);
    s.ortho = get("Ortho", 0);
    s.snap = get("Snap", 1);
    s.axis = get("Axis", 1);
    s.snapToGrid = get("Snap to grid", 1);
    s.snapToEnd = get("Snap to End", 1);
    s.snapToMid = get("Snap to Mid", 1);
    s.snapToCenter = get("Snap to Center", 1);
    s.snapToIntersection = get("Snap to Intersection", 1);
    std::uint32_t colour = 0;
    if (ParseLong(platform::GetProfileString(kColor, "Selected object color", std::string()), colour))
        s.selectedObjectColor = colour;
    // The entry name is matched as text, so this spelling has to stay equal to the one in
    // SaveViewSettings or stored sizes are no longer found.
    ReadDoubleEntry(kView, "Gride size", s.gridSize);
    ReadDoubleEntry(kView, "Aperture", s.aperture);
    // The limits are reset before they are read, so a missing entry gives these numbers and not
    // what s held before, unlike the grid size and aperture above.
    s.minX = -500.0;
    s.minY = -200.0;
    s.maxX = 80.0;
    s.maxY = 200.0;
    ReadDoubleEntry(kView, "Min x", s.minX);
    ReadDoubleEntry(kView, "Min y", s.minY);
    ReadDoubleEntry(kView, "Max x", s.maxX);
    ReadDoubleEntry(kView, "Max y", s.maxY);
    s.printArea = platform::GetProfileInt(kPrint, "Area to print", 0);
    s.printScale = platform::GetProfileInt(kPrint, "Scale", kScaleToFit);
    // The ratios were once kept as whole numbers; both forms read back.
    s.plotUnits = 1.0;
    s.drawingUnits = 1.0;
    ReadDoubleEntry(kPrint, "X Scale ratio", s.plotUnits);
    ReadDoubleEntry(kPrint, "Y Scale ratio", s.drawingUnits);
}

// Writes the entries LoadViewSettings reads. pickDistance and highlightColor are not among them,
// as they travel only in the old view block.
bool SaveViewSettings(const ViewSettings& s)
{
    using namespace detail_ViewSettings;
    bool ok = true;
    auto put = [&ok](const char* section, const char* entry, int value) {
        // The write stands left of && so that it still runs after an earlier failure; one failed
        // entry turns the result false without stopping the others.
        ok = platform::WriteProfileInt(section, entry, value) && ok;
    };
    auto putText = [&ok](const char* section, const char* entry, const std::string& value) {
        ok = platform::WriteProfileString(section, entry, value) && ok;
    };
    put(kView, "Arc resolution", s.arcResolution);
    put(kView, "Grid", s.grid);
    put(kView, "Ortho", s.ortho);
    put(kView, "Snap", s.snap);
    put(kView, "Axis", s.axis);
    put(kView, "Snap to grid", s.snapToGrid);
    put(kView, "Snap to End", s.snapToEnd);
    put(kView, "Snap to Mid", s.snapToMid);
    put(kView, "Snap to Center", s.snapToCenter);
    put(kView, "Snap to Intersection", s.snapToIntersection);
    // Written as an unsigned decimal, the form ParseLong reads back: 0xFF is stored as "255".
    putText(kColor, "Selected object color", std::to_string(s.selectedObjectColor));
    putText(kView, "Gride size", FormatDouble(s.gridSize));
    putText(kView, "Aperture", FormatDouble(s.aperture));
    putText(kView, "Min x", FormatDouble(s.minX));
    putText(kView, "Min y", FormatDouble(s.minY));
    putText(kView, "Max x", FormatDouble(s.maxX));
    putText(kView, "Max y", FormatDouble(s.maxY));
    put(kPrint, "Area to print", s.printArea);
    put(kPrint, "Scale", s.printScale);
    putText(kPrint, "X Scale ratio", FormatDouble(s.plotUnits));
    putText(kPrint, "Y Scale ratio", FormatDouble(s.drawingUnits));
    return ok;
}

int ReadOldViewBlock(platform::Archive& ar, ViewSettings& s)
{
    auto damaged = [] {
        platform::ShowMessageId(40678, platform::MB_OK);
        return 0;
    };
    const int version = ar.ReadInt32();
    // A failed read is tested before the version, so a block that is too short is reported as
    // damaged and not as a wrong version.
    if (ar.Failed()) return damaged();
    if (version != kOldViewBlockVersion) {
        platform::ShowMessageId(40842, platform::MB_OK);
        return 0;
    }
    // One integer and four doubles are passed over to reach the first setting; WriteOldViewBlock
    // puts zeros there.
    ar.ReadInt32();
    for (int i = 0; i < 4; ++i) ar.ReadDouble();
    if (ar.Failed()) return damaged();
    // Each field is applied only when it was read whole.
    auto readInt = [&ar](int& target) {
        const int v = ar.ReadInt32();
        if (ar.Ok()) target = v;
        return ar.Ok();
    };
    auto readDouble = [&ar](double& target) {
        const double v = ar.ReadDouble();
        if (ar.Ok()) target = v;
        return ar.Ok();
    };
    int skippedInt = 0;
    double skippedDouble = 0.0;
    int highlight = 0;
    // The window limits are collected in a copy and applied together at the end, so damage
    // anywhere in the block leaves the old four in place.
    ViewSettings limits = s;
    // The && chain reads in block order and stops at the first failed read. The colour arrives as
    // a signed integer and is converted inside the chain; the comma expression yields true, so a
    // colour of 0 does not count as a failure.
    const bool complete =
        readInt(s.grid) && readInt(s.ortho) && readInt(s.snap) && readInt(s.axis) && readDouble(s.gridSize) &&
        readDouble(s.pickDistance) && readDouble(skippedDouble) && readInt(s.arcResolution) &&
        readInt(skippedInt) && readInt(highlight) && (s.highlightColor = static_cast<std::uint32_t>(highlight), true) &&
        readDouble(limits.minX) && readDouble(limits.minY) && readDouble(limits.maxX) && readDouble(limits.maxY) &&
        readInt(s.snapToGrid) && readInt(s.snapToEnd) && readInt(s.snapToMid) && readInt(s.snapToCenter) &&
        readInt(s.snapToIntersection);
    if (!complete) return damaged();
    s.minX = limits.minX;
    s.minY = limits.minY;
    s.maxX = limits.maxX;
    s.maxY = limits.maxY;
    return 1;
}

// Writes the sequence ReadOldViewBlock expects, zeros included. Adding, dropping or moving a value
// here without the same change there shifts each later field.
void WriteOldViewBlock(platform::Archive& ar, const ViewSettings& s)
{
    ar.WriteInt32(kOldViewBlockVersion);
    ar.WriteInt32(0);
    for (int i = 0; i < 4; ++i) ar.WriteDouble(0.0);
    ar.WriteInt32(s.grid);
    ar.WriteInt32(s.ortho);
    ar.WriteInt32(s.snap);
    ar.WriteInt32(s.axis);
    ar.WriteDouble(s.gridSize);
    ar.WriteDouble(s.pickDistance);
    ar.WriteDouble(0.0);
    ar.WriteInt32(s.arcResolution);
    ar.WriteInt32(0);
    // The cast to signed is undone by the cast to unsigned on reading, so the colour keeps its
    // bits.
    ar.WriteInt32(static_cast<std::int32_t>(s.highlightColor));
    ar.WriteDouble(s.minX);
    ar.WriteDouble(s.minY);
    ar.WriteDouble(s.maxX);
    ar.WriteDouble(s.maxY);
    ar.WriteInt32(s.snapToGrid);
    ar.WriteInt32(s.snapToEnd);
    ar.WriteInt32(s.snapToMid);
    ar.WriteInt32(s.snapToCenter);
    ar.WriteInt32(s.snapToIntersection);
}

}  // namespace viewsettings
