#pragma once
// NCprogram/Utilities: DNC, Editor and Postprocessor builder start the
// outside programs of the program folder (the transfer to the machine, the
// NC text editor and the post-processor builder) and leave them running;
// so does Configure/Machine data builder, with the machine data program.
#include <functional>
#include <string>
#include <vector>

class CommandRegistry;

namespace outsideprograms {

// The program of a command and its arguments; an empty program for an id
// that starts none.
struct ProgramLine {
    std::string program;  // a file of the program folder
    std::vector<std::string> arguments;
};
ProgramLine OutsideProgram(int commandId, const std::string& programFolder);

// Starts an outside program: false with the reason when it failed (by
// default a detached process in the program folder).
using ProgramStarter = std::function<bool(const std::string& program,
                                          const std::vector<std::string>& arguments, std::string& why)>;
void SetProgramStarter(ProgramStarter starter);

void RegisterOutsideProgramCommands(CommandRegistry& registry);

}  // namespace outsideprograms
