/*
 * Sorts a file name into post-processor, machine data or unknown by its extension alone; the file
 * is never opened.
 */
#include "ncgen/engine/MachineFile.h"

#include <cctype>
#include <filesystem>

ncgen::MachineFileKind ncgen::MachineFileKindOf(const std::string& fileName)
{
    // Only the last extension counts: "a.tfg.GPT" gives ".gpt" and is a post-processor.
    std::string extension = std::filesystem::path(fileName).extension().string();
    for (char& c : extension)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (extension == ".gpt")
        return MachineFileKind::PostProcessor;
    if (extension == ".tfg" || extension == ".mfg")
        return MachineFileKind::MachineData;
    return MachineFileKind::Unknown;
}
