#pragma once
// The command lines of the outside programs started from the program folder.
#include <string>
#include <vector>

namespace textfileexchange {

enum : int { kDnc = 20140, kEditor = 20141, kPostprocessorBuilder = 20015 };

struct ProgramLine {
    std::string program;              // a file of the program folder
    std::vector<std::string> arguments;
};
// The outside program of a command (empty program for another id).
ProgramLine OutsideProgram(int commandId, const std::string& programFolder);

}  // namespace textfileexchange
