/*
 * Maps a command id to the path of a program in the given folder and its arguments; it starts
 * nothing itself, and only kDnc gets an argument.
 */
#include "commands/TextFileExchange.h"

#include <filesystem>
#include <string>

namespace textfileexchange {

ProgramLine OutsideProgram(int commandId, const std::string& programFolder)
{
    const std::filesystem::path folder(programFolder);
    switch (commandId) {
    case kDnc: return {(folder / "Zelbrin.exe").string(), {"TAVOturn"}};
    case kEditor: return {(folder / "Gedral.exe").string(), {}};
    case kPostprocessorBuilder: return {(folder / "TAVOturnGpost.exe").string(), {}};
    default: return {};
    }
}

}  // namespace textfileexchange
