// The outline text file of a tool: "tools/<identifier>.txt" in the program
// folder, one line per line or arc and a closing line with the reference
// point.
#include <cmath>
#include <filesystem>
#include <system_error>

#include "geometry/entities/CTavArc.h"
#include "geometry/entities/CTavLine.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/ErrorLog.h"
#include "platform/base/Folders.h"
#include "platform/base/Numbers.h"
#include "tools/model/CToolData.h"

namespace detail_toolDataExport {

// The identifier names a file inside the export folder: no separators, no
// parent references, no control characters.
bool IsPlainFileName(const std::string& name)
{
    // An empty identifier would give a file called just ".txt", and "." or ".." would not name a
    // plain file in the folder.
    if (name.empty() || name == "." || name == "..")
        return false;
    // The cast matters where char is signed: a byte of 0x80 or above would otherwise count as
    // negative, fall below 0x20 and be refused as a control character.
    for (char c : name)
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20)
            return false;
    return true;
}

// Returns false only for a non-finite value. An entity that is neither a line nor an arc adds no
// text and still returns true, so the export goes on without it.
bool AppendEntityLine(std::string& text, const CTavEntity& entity)
{
    if (entity.GetType() == ENTITY_LINE) {
        const auto& line = static_cast<const CTavLine&>(entity);
        const rxyzcoord_record s = line.StartPoint(), e = line.EndPoint();
        if (!std::isfinite(s.x) || !std::isfinite(s.y) || !std::isfinite(e.x) ||
            !std::isfinite(e.y))
            return false;
        // A line from (0, 0) to (10, 5) is written as "1 0.000000 0.000000 10.000000 5.000000".
        // The z values are neither checked nor written.
        text += platform::FormatC("%d %lf %lf %lf %lf\r\n", 1, s.x, s.y, e.x, e.y);
    } else if (entity.GetType() == ENTITY_ARC) {
        const auto& arc = static_cast<const CTavArc&>(entity);
        const arctype_record& a = arc.GetArcData();
        if (!std::isfinite(a.cx) || !std::isfinite(a.cy) || !std::isfinite(a.radius) ||
            !std::isfinite(a.start_angle) || !std::isfinite(a.end_angle))
            return false;
        text += platform::FormatC("%d %d %lf %lf %lf %lf %lf\r\n", 2, arc.GetOrientation(), a.cx,
                                  a.cy, a.radius, a.start_angle, a.end_angle);
    }
    return true;
}

}  // namespace detail_toolDataExport

int CToolData::ExportOutline()
{
    std::string programFolder;
    platform::GetAppDirectory(programFolder);
    return ExportOutlineTo((std::filesystem::path(programFolder) / "tools").string());
}

int CToolData::ExportOutlineTo(const std::string& folder) const
{
    using namespace detail_toolDataExport;
    namespace fs = std::filesystem;
    // Tested before the folder is created, so a refused identifier leaves nothing on disk.
    if (!IsPlainFileName(strToolId)) {
        platform::WriteErrorLog("ToolData", __LINE__, "Unable to open file");
        return 0;
    }
    // With an error code the call reports failure without throwing. The failure is only logged
    // here, and the write below decides the result.
    std::error_code error;
    fs::create_directories(fs::path(folder), error);
    if (error)
        platform::WriteErrorLog("ToolData", __LINE__, error.message());
    // The text is composed in memory first, so a non-finite entity or reference point returns 0
    // before any file is written.
    std::string text;
    for (const auto& entity : Outline.Entities()) {
        if (entity->IsDeleted())
            continue;
        if (!AppendEntityLine(text, *entity)) {
            platform::WriteErrorLog("ToolData", __LINE__, "Unable to open file");
            return 0;
        }
    }
    if (!std::isfinite(dTipX) || !std::isfinite(dTipY))
        return 0;
    text += platform::FormatC("%d %lf %lf\r\n", 4096, dTipX, dTipY);
    const fs::path file = fs::path(folder) / (strToolId + ".txt");
    if (platform::WriteFileAtomically(file.string(), text).Failed()) {
        platform::WriteErrorLog("ToolData", __LINE__, "Unable to open file");
        return 0;
    }
    return 1;
}
