#include "machining/framework/ui/DefaultsCommandsUi.h"

#include <string>

#include "machining/framework/defaults/CTAVGeometryDefaults.h"
#include "machining/framework/defaults/CTavDefaultsList.h"
#include "machining/framework/defaults/DefaultsFile.h"
#include "machining/framework/defaults/DefaultsFileInUse.h"
#include "platform/base/FileException.h"
#include "platform/base/Folders.h"
#include "platform/base/StringTable.h"
#include "platform/ui/AskUser.h"
#include "machining/framework/ui/MachiningCommandIds.h"
#include "platform/ui/CommandRegistry.h"
#include "platform/ui/CommandWindows.h"

namespace detail_defaultscommandsui {

// The file dialog opens in the working folder, where the defaults file of
// the profile lives.
bool AskForDefaultsFile(bool save, unsigned captionId, std::string& path)
{
    commandwindows::FileRequest request;
    request.save = save;
    request.title = platform::LoadString(captionId);
    request.filter = "TAVO defaults files(*.dft)";
    request.folder = platform::GetTempDirectory();
    return commandwindows::AskForFile(request, path);
}

// The job's defaults and the name of their file; false without a job.
struct JobDefaults {
    CTavDefaultsList* list = nullptr;
    CTAVGeometryDefaults* geometry = nullptr;
    DefaultsFileInUse* file = nullptr;
    bool Found() const { return list != nullptr && geometry != nullptr && file != nullptr && file->name != nullptr; }
};

JobDefaults DefaultsOf(CommandContext& context)
{
    return {context.Service<CTavDefaultsList>(), context.Service<CTAVGeometryDefaults>(),
            context.Service<DefaultsFileInUse>()};
}

void LoadDefaults(CommandContext& context)
{
    const JobDefaults job = DefaultsOf(context);
    std::string path;
    if (!job.Found() || !AskForDefaultsFile(false, 25626, path))
        return;
    // A file that does not read leaves the defaults in use and the remembered
    // name alone, so closing never writes built-in values over the user's file.
    DefaultsFile file;
    file.SetName(*job.file->name);
    if (file.LoadFrom(path, *job.list, *job.geometry) == 1)
        *job.file->name = file.GetName();
}

// The name gets the defaults extension (the user told when it changed), an
// existing file is replaced only when the user says so, and a write that
// fails is reported as every other save of the job reports it.
void SaveDefaults(CommandContext& context)
{
    const JobDefaults job = DefaultsOf(context);
    std::string chosen;
    if (!job.Found() || !AskForDefaultsFile(true, 25625, chosen))
        return;
    DefaultsFile file;
    platform::FileException error;
    file.SaveAs(chosen, *job.list, *job.geometry, &platform::AskUser, &error);
    if (error.Failed())
        platform::ShowFileException(error);
}

}  // namespace detail_defaultscommandsui

void defaultsui::RegisterDefaultsCommands(CommandRegistry& registry)
{
    using namespace detail_defaultscommandsui;
    constexpr unsigned kJob = menuplace::kJobMenu;
    registry.Add(CommandRegistration{cmd::kSaveDefaults, "Save defaults", &SaveDefaults, nullptr, kSnapInGeometryMode,
                                     nullptr}
                     .InMenu({kJob, "&File", "Save defaults", 150}));
    registry.Add(CommandRegistration{cmd::kLoadDefaults, "Load defaults", &LoadDefaults, nullptr, kSnapInGeometryMode,
                                     nullptr}
                     .InMenu({kJob, "&File", "Load defaults", 160}));
}
