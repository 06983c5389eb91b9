/*
 * Starts separate programs from menu commands and shows a message box when a start fails.
 * OutsideProgram turns a command id into a path in the program folder plus arguments; that line
 * then goes to the installed starter function or, when none is set, to the platform's detached
 * process start. Three commands share one handler and are disabled while the simulation runs,
 * while the machine data builder has a handler of its own with a different start folder and
 * message. The starter is the state both handlers share.
 */
#include "ncgen/ui/OutsidePrograms.h"

#include <filesystem>
#include <utility>

#include "platform/base/Folders.h"
#include "platform/base/MessageService.h"
#include "platform/base/Numbers.h"
#include "platform/base/StringTable.h"
#include "platform/base/SystemError.h"
#include "platform/services/ProcessStarter.h"
#include "ncgen/ui/NCGenerationCommandIds.h"
#include "platform/ui/CommandRegistry.h"

namespace detail_OutsidePrograms {

// The function-local static is created on first use and starts out empty, which both handlers read
// as "use the platform's process start". It is returned by reference so that SetProgramStarter can
// replace it.
outsideprograms::ProgramStarter& Starter()
{
    static outsideprograms::ProgramStarter starter;
    return starter;
}

void Start(int id)
{
    std::string folder;
    platform::GetAppDirectory(folder);
    const outsideprograms::ProgramLine line = outsideprograms::OutsideProgram(id, folder);
    std::string why;
    bool started = false;
    if (Starter()) {
        // An installed starter has to fill in the reason itself; the system error text is looked
        // up only on the other branch.
        started = Starter()(line.program, line.arguments, why);
    } else {
        int error = 0;
        started = platform::ProcessStarter::StartDetached(line.program, line.arguments, folder, &error);
        if (!started)
            why = platform::GetSystemErrorText(error);
    }
    if (!started) {
        // The loaded text serves as a format that receives the program path, so a translation must
        // keep a placeholder fitting one string. The reason follows on a line of its own.
        const std::string text = platform::LoadString(69902);
        platform::DoMessageBox(platform::FormatC(text.c_str(), line.program.c_str()) + "\n" + why,
                               platform::MB_OK | platform::MB_ICONSTOP);
    }
}

// Making the id a template argument gives each command its own plain function, so its address can
// be registered without any captured data.
template <int Id>
void Run(CommandContext&)
{
    Start(Id);
}

// Configure/Machine data builder: the machine data program starts from the
// current folder, and a failure shows the system's reason.
void StartMachineDataBuilder(CommandContext&)
{
    std::string folder;
    platform::GetAppDirectory(folder);
    const outsideprograms::ProgramLine line = outsideprograms::OutsideProgram(cmd::kMachineDataBuilder, folder);
    std::string why;
    if (Starter()) {
        if (Starter()(line.program, line.arguments, why))
            return;
    } else {
        int error = 0;
        if (platform::ProcessStarter::StartDetached(line.program, line.arguments, std::string(), &error))
            return;
        why = platform::GetSystemErrorText(error);
    }
    platform::DoMessageBox(why, platform::MB_OK | platform::MB_ICONSTOP);
}

// An outside program is not started while the simulation runs.
void NotWhileSimulating(const UpdateUIContext& c, CmdUI& ui)
{
    // It only ever disables: when no simulation runs, the item keeps the state it already had.
    if (c.simulationRunning)
        ui.Enable(false);
}

}  // namespace detail_OutsidePrograms

namespace outsideprograms {

// With the folder C:\App, the editor command gives C:\App\Gedral.exe and no arguments. An id
// without a case gives an empty program, which the caller has to tell apart.
ProgramLine OutsideProgram(int commandId, const std::string& programFolder)
{
    const std::filesystem::path folder(programFolder);
    switch (commandId) {
    case cmd::kDnc: return {(folder / "Zelbrin.exe").string(), {"TAVOturn"}};
    case cmd::kEditor: return {(folder / "Gedral.exe").string(), {}};
    case cmd::kPostprocessorBuilder: return {(folder / "TAVOturnGpost.exe").string(), {}};
    case cmd::kMachineDataBuilder: return {(folder / "Quillon").string(), {}};
    default: return {};
    }
}

// Passing an empty function brings back the platform's process start.
void SetProgramStarter(ProgramStarter starter) { detail_OutsidePrograms::Starter() = std::move(starter); }

void RegisterOutsideProgramCommands(CommandRegistry& registry)
{
    using namespace detail_OutsidePrograms;
    using menuplace::kJobMenu;
    registry.Add(CommandRegistration{cmd::kDnc, "DNC", &Run<cmd::kDnc>, nullptr, kSnapInGeometryMode,
                                     &NotWhileSimulating}
                     .InMenu({kJobMenu, "&NCprogram/&Utilities", "DNC", 0}));
    registry.Add(CommandRegistration{cmd::kEditor, "Editor", &Run<cmd::kEditor>, nullptr, kSnapInGeometryMode,
                                     &NotWhileSimulating}
                     .InMenu({kJobMenu, "&NCprogram/&Utilities", "Editor", 10}));
    registry.Add(CommandRegistration{cmd::kPostprocessorBuilder, "Postprocessor builder",
                                     &Run<cmd::kPostprocessorBuilder>, nullptr, kSnapInGeometryMode,
                                     &NotWhileSimulating}
                     .InMenu({kJobMenu, "&NCprogram/&Utilities", "Postprocessor builder", 20}));
    registry.Add(CommandRegistration{cmd::kMachineDataBuilder, "Machine data builder", &StartMachineDataBuilder}
                     .InMenu({menuplace::kNCProgramMenu, "&Simulate/&Configure", "&Machine data builder", 0}));
}

}  // namespace outsideprograms
