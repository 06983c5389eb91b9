/*
 * Keeps the triangulation library's process-wide state in function-local statics, each built on
 * first use, and wraps the solid in plain load and write calls. A load fills the one solid and
 * then hands it the STL path; a write works from that same solid, so the load has to come first.
 * The error code and the debug path are kept apart from the solid.
 */
#include "curves/solid/SolidLibrary.h"

#include <cstdio>
#include <filesystem>

#include "curves/solid/CSolidFace.h"
#include "curves/solid/CSolidModel.h"
#include "platform/base/Numbers.h"

namespace detail_solid_library {

int& ErrorCode()
{
    static int code = TRIANGULATION_OK;
    return code;
}

std::string& DebugFile()
{
    static std::string path;
    return path;
}

}  // namespace detail_solid_library

int LoadSolidDefinition(const std::string& definitionPath, const std::string& stlPath)
{
    std::error_code ec;
    // This overload of exists does not throw; a path that cannot be examined counts as missing.
    if (definitionPath.empty() || !std::filesystem::exists(definitionPath, ec))
        return 0;
    CSolidModel& solid = TheSolidModel();
    if (!solid.ReadDefinitionFile(definitionPath))
        return 0;
    solid.SetStlPath(stlPath);
    return 1;
}

int WriteSolidStl()
{
    return TheSolidModel().WriteStl();
}

int GetTriangulationError()
{
    return detail_solid_library::ErrorCode();
}

void SetTriangulationError(int code)
{
    // Replaces the code already there, so the last one reported is the one read back.
    detail_solid_library::ErrorCode() = code;
}

CSolidModel& TheSolidModel()
{
    static CSolidModel solid;
    return solid;
}

std::vector<std::unique_ptr<CSolidFace>>& SolidTriangleList()
{
    static std::vector<std::unique_ptr<CSolidFace>> triangles;
    return triangles;
}

void SetTriangulationDebugFile(const std::string& path)
{
    detail_solid_library::DebugFile() = path;
}

const std::string& GetTriangulationDebugFile()
{
    return detail_solid_library::DebugFile();
}

void DumpFace(const CSolidFace& face, const std::string& header)
{
    const std::string& path = detail_solid_library::DebugFile();
    if (path.empty())
        return;
    // Binary mode keeps the \r\n below unchanged on every platform, and appending puts each face
    // after the earlier ones.
    std::FILE* file = std::fopen(path.c_str(), "ab");
    if (!file)
        return;
    std::string text = "--- FACE : " + header + "---\r\n";
    for (const CSolidEdge* edge : face.m_edges) {
        text += "1 " + platform::FormatGeneral(edge->m_pStart->x) + "  " +
                platform::FormatGeneral(edge->m_pStart->y) + "  " +
                platform::FormatGeneral(edge->m_pEnd->x) + "  " +
                platform::FormatGeneral(edge->m_pEnd->y) + "\r\n";
    }
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
}
