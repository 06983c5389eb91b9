/*
 * Keeps one output folder for the whole program and joins file names to it. SetOutputFolder must
 * succeed before MakeOutputPath can give a path; until then the stored folder is empty and the
 * result has length 0.
 */
#include "curves/numeric/MatrixOutputPath.h"

#include <cstdio>
#include <filesystem>

namespace detail_matrixoutputpath {
std::string& Folder()
{
    // Built on the first call, so other static initialisers can use it.
    static std::string folder;
    return folder;
}
}  // namespace detail_matrixoutputpath

bool SetOutputFolder(const std::string& folder)
{
    // A refused folder leaves the previous one in force.
    if (folder.size() > 498)
        return false;
    detail_matrixoutputpath::Folder() = folder;
    return true;
}

const std::string& GetOutputFolder()
{
    return detail_matrixoutputpath::Folder();
}

std::size_t MakeOutputPath(const std::string& name, std::string& result)
{
    result.clear();
    if (name.empty()) {
        std::puts("File name specified is improper.");
        return 0;
    }
    const std::string& folder = detail_matrixoutputpath::Folder();
    if (folder.empty()) {
        std::puts("Folder path not specified.");
        return 0;
    }
    result = (std::filesystem::path(folder) / name).string();
    return result.size();
}
