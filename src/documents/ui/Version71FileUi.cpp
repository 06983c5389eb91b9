/*
 * Replaces the open job with the contents of a version 7.1 file. The menu handler asks for a path
 * and settles unsaved changes, then passes the path to ReadVersion71Into, which does not ask about
 * changes itself. That function loads the bytes before it clears the old job, so a file that
 * cannot be loaded costs nothing, while a later failure finds the job already emptied.
 */
#include "documents/ui/Version71FileUi.h"

#include <functional>
#include <utility>
#include <vector>

#include "documents/legacy/CLegacyDocumentReader.h"
#include "documents/legacy/LegacyJobRead.h"
#include "job/CJob.h"
#include "machining/framework/operations/COperationList.h"
#include "platform/base/MessageService.h"
#include "documents/ui/DocumentCommandIds.h"
#include "platform/ui/CommandRegistry.h"
#include "platform/ui/CommandState.h"
#include "platform/ui/CommandWindows.h"
#include "platform/ui/JobWindow.h"

namespace detail_version71fileui {

void ReadVersion71File(CommandContext& context)
{
    CJob* job = context.Service<CJob>();
    JobWindow* window = context.Service<JobWindow>();
    if (job == nullptr || window == nullptr)
        return;
    commandwindows::FileRequest request;
    request.title = "Open";
    request.filter = "TAVOturn file (*.tvt)";
    request.extension = "tvt";
    std::string path;
    if (!commandwindows::AskForFile(request, path))
        return;
    if (window->IsModified()) {
        const int answer = platform::ShowMessageId(40857, platform::MB_YESNOCANCEL);
        if (answer == platform::IDCANCEL)
            return;
        // Answering No skips this block, and the read goes on without saving.
        if (answer == platform::IDYES) {
            window->SaveDocument();
            // A document still marked modified after the save was not stored, so the command stops
            // before its contents are replaced.
            if (window->IsModified())
                return;
        }
    }
    if (version71fileui::ReadVersion71Into(context, path) == 1) {
        window->ZoomAll();
        window->NoteRecentFile(path);
    }
    // Runs after a failed read too, since the old job may already be gone from the view.
    context.Invalidate();
}

}  // namespace detail_version71fileui

int version71fileui::ReadVersion71Into(CommandContext& context, const std::string& path)
{
    CJob* job = context.Service<CJob>();
    JobWindow* window = context.Service<JobWindow>();
    if (job == nullptr || window == nullptr)
        return 0;
    std::vector<unsigned char> bytes;
    if (CLegacyDocumentReader::LoadFile(path, bytes) != CLegacyDocumentReader::Read)
        return 0;
    // The windows of the old job close before its items go.
    window->RenewDocument();
    job->Operations().DeleteAll();
    // The legacy reader reaches the window only through this callback, which holds the window
    // pointer by value.
    std::function<int(platform::Archive&)> readViewBlock = [window](platform::Archive& ar) {
        return window->ReadOldViewBlock(ar);
    };
    const int result = legacyjob::ReadVersion71(*job, std::move(bytes), std::move(readViewBlock));
    if (result != 1) {
        // Both outcomes must end what RenewDocument began; the flag tells the window whether the
        // read succeeded.
        window->EndNewContents(false);
        return 0;
    }
    window->EndNewContents(true);
    return 1;
}

void version71fileui::RegisterVersion71FileCommand(CommandRegistry& registry)
{
    using namespace detail_version71fileui;
    registry.Add(CommandRegistration{cmd::kReadVersion71File, "Read version 7.1 file", &ReadVersion71File, nullptr,
                                     kSnapInGeometryMode, &commandrules::LeaveAlone}
                     .InMenu({menuplace::kJobMenu, "&File", "Read &version 7.1 file", 140}));
}
