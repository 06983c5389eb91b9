/*
 * Lists, runs and installs shared libraries that generate contours. Listing, running and
 * installing all go through IsMarked or InspectCustomObjectFile, and a library is loaded only
 * after that check has passed. A run hands the library a result path, then ReadCustomObjectResult
 * turns the text records written there into lines and arcs. Installing works on a temporary copy
 * that gets its final name only once it has been checked itself.
 */
#include "ncgen/customobjects/CustomObjects.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "geometry/contour/Contour.h"
#include "ncgen/customobjects/CustomObjectFile.h"
#include "platform/base/LineFileReader.h"
#include "platform/base/MessageService.h"
#include "platform/base/SharedLibrary.h"
#include "platform/base/StringTable.h"

namespace ncgen {

namespace detail_CustomObjects {

using DescriptionFunction = const char* (*)();
using GenerateFunction = int (*)(const char*, short*);

// The comparison is exact: "gear.so" passes, while "gear.so.1" has the extension ".1" and
// "gear.SO" differs in case.
bool IsLibrary(const std::filesystem::path& p) { return p.extension() == ".so"; }

bool IsMarked(const std::filesystem::path& p)
{
    return InspectCustomObjectFile(p.string()) == CustomObjectFileKind::Marked;
}

// The numbers of a record line: fields separated by tabs and blanks, read in
// the C locale.
std::vector<double> Numbers(const std::string& line) {
    std::vector<double> values;
    const char* p = line.c_str();
    while (*p != 0) {
        char* end = nullptr;
        const double v = std::strtod(p, &end);
        // strtod leaves end at p when no number follows, which ends the loop at trailing blanks as
        // well as at text. A line "7 1 2 end" gives 7, 1 and 2, and a line that begins with text
        // gives an empty list.
        if (end == p) break;
        values.push_back(v);
        p = end;
    }
    return values;
}

rxyzcoord_record Point(double x, double y) { return rxyzcoord_record{x, y, 0.0}; }

// A record line is short; the bytes of a longer line beyond this are not read.
constexpr std::size_t kMaxRecordLine = 4096;

// The record's kind fits an integer and every number is finite.
bool IsUsableRecord(const std::vector<double>& v) {
    // v must not be empty. The negated comparison also refuses a NaN, for which every comparison
    // is false. This check is what makes the later cast of the kind to int well defined.
    if (!(std::fabs(v[0]) < 2147483648.0)) return false;
    for (double x : v)
        if (!std::isfinite(x)) return false;
    return true;
}

}  // namespace detail_CustomObjects

using namespace detail_CustomObjects;

// RunCustomObject compares a library's parent folder with the same name, so the two must change
// together.
std::string CustomObjectFolder(const std::string& programFolder) {
    return (std::filesystem::path(programFolder) / "customobjects").string();
}

std::vector<CCustomObjectInfo> EnumerateRegisteredControls(const std::string& programFolder) {
    std::vector<CCustomObjectInfo> found;
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    // With the error code passed in, a missing or unreadable folder gives an empty range, and so
    // an empty list, instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(CustomObjectFolder(programFolder), ec))
        if (IsLibrary(entry.path()) && entry.is_regular_file(ec)) files.push_back(entry.path());
    // A directory is walked in no particular order; sorting keeps the list the same from call to
    // call.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        platform::SharedLibrary library;
        // The marker check must stand first: loading already runs the library's constructors.
        if (!IsMarked(file) || !library.Load(file.string())) continue;
        auto describe = library.Resolve<DescriptionFunction>("TavoCustomObjectDescription");
        if (describe == nullptr || library.Symbol("GenerateGeometryData") == nullptr) continue;
        const char* text = describe();
        // The text belongs to the library, so it is copied while the library is still in scope,
        // cut to 255 characters. A null description still lists the object, with an empty text.
        found.push_back({file.string(), text != nullptr ? std::string(text).substr(0, 255) : std::string()});
    }
    return found;
}

std::string CustomObjectHelpFile(const CCustomObjectInfo& object) {
    if (object.path.empty()) return std::string();
    std::error_code ec;
    for (const char* extension : {".html", ".htm", ".pdf"}) {
        std::filesystem::path help(object.path);
        // Swaps only the extension: "customobjects/gear.so" is tried as "gear.html", then
        // "gear.htm", then "gear.pdf" in the same folder.
        help.replace_extension(extension);
        if (std::filesystem::is_regular_file(help, ec)) return help.string();
    }
    return std::string();
}

// Entities are appended as the records are read, so after a failure the contour may hold part of
// the file. Only outcome.read tells that it is complete.
CustomObjectResultRead ReadCustomObjectResult(const std::string& path, CContour& contour) {
    CustomObjectResultRead outcome;
    platform::LineFileReader file;
    outcome.error = file.Open(path);
    if (outcome.error.Failed()) return outcome;
    rxyzcoord_record current{0.0, 0.0, 0.0};
    // A kind 8 record draws from the current point, so it is ignored until a kind 7 record has set
    // one.
    bool moved = false;
    std::string line;
    while (file.Next(line, kMaxRecordLine)) {
        if (line.empty()) continue;
        const std::vector<double> v = Numbers(line);
        if (v.empty()) continue;
        // A kind no integer holds, or a coordinate that is no number, is
        // damage: the file gives no contour at all.
        if (!IsUsableRecord(v)) {
            // The line number is capped before the cast, so a huge file cannot turn it negative;
            // the caller takes a badLine above 0 as the sign of damage.
            outcome.badLine = static_cast<int>(std::min<std::uint64_t>(file.LineNumber(), INT_MAX));
            return outcome;
        }
        // The cast drops a fraction, so 1.9 counts as kind 1. Each branch also asks for enough
        // fields before indexing them; a record with too few, or of another kind, is passed over
        // without an error.
        const int kind = static_cast<int>(v[0]);
        if (kind == 1 && v.size() >= 5) {
            contour.AppendLine({Point(v[1], v[2]), Point(v[3], v[4])});
            current = Point(v[1], v[2]);
        } else if (kind == 3 && v.size() >= 10) {
            arctype_record arc;
            arc.cx = v[5];
            arc.cy = v[6];
            arc.radius = v[7];
            arc.start_angle = v[8];
            arc.end_angle = v[9];
            contour.AppendArc(arc);
            // The record gives its angles in degrees, while cos and sin take radians.
            const double a = v[8] * M_PI / 180.0;
            current = Point(v[5] + v[7] * std::cos(a), v[6] + v[7] * std::sin(a));
        } else if (kind == 7 && v.size() >= 3) {
            current = Point(v[1], v[2]);
            moved = true;
        } else if (kind == 8 && v.size() >= 3 && moved) {
            const rxyzcoord_record next = Point(v[1], v[2]);
            contour.AppendLine({current, next});
            current = next;
        }
    }
    // Next returning false ends the loop for a read error as well as for the end of the file, so
    // the error has to be asked for before the contour counts as complete.
    outcome.error = file.Error();
    if (outcome.error.Failed()) return outcome;
    contour.SetZ(0.0);
    outcome.read = true;
    return outcome;
}

int RunCustomObject(const CCustomObjectInfo& object, const std::string& resultPath,
                    std::unique_ptr<CContour>& contour) {
    // Cleared first so that no early return leaves the caller with the contour of an earlier run.
    contour.reset();
    const std::filesystem::path library(object.path);
    std::error_code ec;
    // Only libraries of the custom-object folder are ever loaded.
    if (library.parent_path().filename() != "customobjects" || !std::filesystem::is_regular_file(library, ec)) {
        platform::ShowMessageId(50178, platform::MB_OK | platform::MB_ICONEXCLAMATION);
        return 0;
    }
    platform::SharedLibrary loaded;
    if (!IsMarked(library) || !loaded.Load(object.path)) {
        platform::ShowMessageId(50178, platform::MB_OK | platform::MB_ICONEXCLAMATION);
        return 0;
    }
    auto generate = loaded.Resolve<GenerateFunction>("GenerateGeometryData");
    if (generate == nullptr) {
        platform::ShowMessageId(50178, platform::MB_OK | platform::MB_ICONEXCLAMATION);
        return 0;
    }
    short declined = 0;
    if (generate(resultPath.c_str(), &declined) == 0) {
        platform::ShowMessageId(40705, platform::MB_OK | platform::MB_ICONEXCLAMATION);
        return 0;
    }
    if (declined != -1) {
        // Read into a contour of its own and handed over only when complete, so the caller never
        // gets a partial one.
        auto made = std::make_unique<CContour>();
        const CustomObjectResultRead read = ReadCustomObjectResult(resultPath, *made);
        if (read.read) {
            contour = std::move(made);
        } else if (read.badLine > 0) {
            std::string text = platform::LoadString(46205);
            const auto at = text.find("%d");
            // The line number goes in before the path, because a path that itself contains "%d"
            // would otherwise be hit by this search. Each placeholder is looked up first, as a
            // message text need not contain it.
            if (at != std::string::npos) text.replace(at, 2, std::to_string(read.badLine));
            const auto path = text.find("%s");
            if (path != std::string::npos) text.replace(path, 2, resultPath);
            platform::DoMessageBox(text, platform::MB_OK | platform::MB_ICONEXCLAMATION);
        } else {
            platform::DoMessageBox("Unable to open " + resultPath + ". Failed to create contour.",
                                   platform::MB_OK | platform::MB_ICONEXCLAMATION);
        }
    }
    std::filesystem::remove(resultPath, ec);
    return 1;
}

InstallResult InstallCustomObject(const std::string& library, const std::string& programFolder)
{
    const std::filesystem::path source(library);
    const auto refuse = [](InstallResult result, unsigned message) {
        platform::ShowMessageId(message, platform::MB_OK | platform::MB_ICONEXCLAMATION);
        return result;
    };
    const CustomObjectFileKind kind =
        IsLibrary(source) ? InspectCustomObjectFile(library) : CustomObjectFileKind::NotALibrary;
    if (kind == CustomObjectFileKind::NotALibrary) return refuse(InstallResult::NotALibrary, 50181);
    if (kind == CustomObjectFileKind::Unmarked) return refuse(InstallResult::NotACustomObject, 50178);

    const std::filesystem::path folder = CustomObjectFolder(programFolder);
    std::error_code ec;
    // A failure here is not tested: without the folder the copy below fails and reports it.
    std::filesystem::create_directories(folder, ec);
    const std::filesystem::path target = folder / source.filename();
    // The temporary file lies in the target folder, so the rename stays within one file system.
    // Its extension is ".part", so EnumerateRegisteredControls passes over a copy left half done.
    const std::filesystem::path temporary = target.string() + ".part";
    if (!std::filesystem::copy_file(source, temporary, std::filesystem::copy_options::overwrite_existing, ec)) {
        std::filesystem::remove(temporary, ec);
        return refuse(InstallResult::Failed, 50180);
    }
    // The copy is what gets loaded later: it must show the marker itself,
    // whatever happened to the source since it was read.
    if (!IsMarked(temporary)) {
        std::filesystem::remove(temporary, ec);
        return refuse(InstallResult::NotALibrary, 50181);
    }
    // The rename puts the checked copy in place in one step and replaces an older library of the
    // same name, so the final name never stands for a half-written file.
    std::filesystem::rename(temporary, target, ec);
    if (ec) {
        std::filesystem::remove(temporary, ec);
        return refuse(InstallResult::Failed, 50180);
    }
    platform::ShowMessageId(50179, platform::MB_OK | platform::MB_ICONINFORMATION);
    return InstallResult::Installed;
}

}  // namespace ncgen
