#include "ncmode/ui/NCProgramFileCommands.h"

#include <QFileDialog>
#include <QFileInfo>

#include "ncmode/ui/NCModeFrame.h"
#include "platform/base/Folders.h"
#include "ncmode/ui/NCModeCommandIds.h"
#include "platform/ui/CommandRegistry.h"

const char* const ncprogramfiles::kOpenFilter = "NCprogram files (*.prg) |*.prg|All files (*.*) |*.*||";
const char* const ncprogramfiles::kSaveFilter = "NCprogram files (*.prg) |*.prg||";

namespace detail_ncprogramfiles {

ncprogramfiles::FileChooser& Chooser()
{
    static ncprogramfiles::FileChooser chooser;
    return chooser;
}

// "Text |*.a|Other |*.b||" as Qt's filter list "Text (*.a);;Other (*.b)".
QString QtFilter(const std::string& framework)
{
    const QStringList parts = QString::fromStdString(framework).split('|');
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty())
            break;
        QString description = parts[i].trimmed();
        if (!description.contains('('))
            description += " (" + parts[i + 1] + ")";
        filters << description;
    }
    return filters.join(";;");
}

// The framework's dialog: with the file-must-exist flag a name that does not
// stand for an existing file is not accepted, in the save dialogs too.
std::string AskWithQt(const ncprogramfiles::FileRequest& r)
{
    QFileDialog dialog(nullptr, QString(), QString::fromStdString(r.folder), QtFilter(r.filter));
    dialog.setAcceptMode(r.open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QString::fromStdString(r.defaultExtension));
    const bool mustExist = (r.flags & 0x1000) != 0;
    dialog.setFileMode(mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if ((r.flags & 0x0002) == 0)
        dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    while (dialog.exec() == QDialog::Accepted) {
        const QStringList chosen = dialog.selectedFiles();
        if (chosen.isEmpty())
            continue;
        if (!mustExist || QFileInfo::exists(chosen.front()))
            return chosen.front().toStdString();
    }
    return {};
}

std::string Ask(bool open, unsigned flags, const char* filter)
{
    ncprogramfiles::FileRequest request;
    request.open = open;
    request.flags = flags;
    request.defaultExtension = "prg";
    request.initialName = "*.prg";
    request.filter = filter;
    platform::GetAppDirectory(request.folder);
    return Chooser() ? Chooser()(request) : AskWithQt(request);
}

// The window's NC program text; null while it has no editor.
CNCModeFrame* TextOf(CommandContext& context)
{
    CNCModeFrame* frame = context.Service<CNCModeFrame>();
    return frame != nullptr && frame->Editor() != nullptr ? frame : nullptr;
}

void OnNewNCProgram(CommandContext& context)
{
    if (CNCModeFrame* text = TextOf(context)) {
        text->ClearProgramText();
        text->SetProgramFileName({});
    }
}

void OnOpenNCProgram(CommandContext& context)
{
    CNCModeFrame* text = TextOf(context);
    if (text == nullptr)
        return;
    const std::string path = Ask(true, ncprogramfiles::kOpenFlags, ncprogramfiles::kOpenFilter);
    if (path.empty())
        return;
    text->ReadProgramFile(path);
    text->SetProgramFileName(path);
}

void OnSaveNCProgram(CommandContext& context)
{
    CNCModeFrame* text = TextOf(context);
    if (text == nullptr)
        return;
    std::string path = text->ProgramFileName();
    if (path.empty()) {
        path = Ask(false, ncprogramfiles::kSaveFlags, ncprogramfiles::kSaveFilter);
        if (path.empty())
            return;
        text->SetProgramFileName(path);
    }
    text->WriteProgramFile(path);
}

void OnSaveNCProgramAs(CommandContext& context)
{
    CNCModeFrame* text = TextOf(context);
    if (text == nullptr)
        return;
    const std::string path = Ask(false, ncprogramfiles::kSaveAsFlags, ncprogramfiles::kSaveFilter);
    if (path.empty())
        return;
    text->WriteProgramFile(path);
    text->SetProgramFileName(path);
}

}  // namespace detail_ncprogramfiles

void ncprogramfiles::SetFileChooser(FileChooser chooser) { detail_ncprogramfiles::Chooser() = std::move(chooser); }

void ncprogramfiles::RegisterNCProgramFileCommands(CommandRegistry& registry)
{
    using namespace detail_ncprogramfiles;
    constexpr unsigned kJobMenu = menuplace::kJobMenu;
    const auto file = [&](int id, const char* name, commandregistry::Handler run, int order) {
        registry.Add(CommandRegistration{id, name, run}.InMenu({kJobMenu, "&File", name, order}));
    };
    file(cmd::kNewNCProgram, "New NCprogram", &OnNewNCProgram, 50);
    file(cmd::kOpenNCProgram, "Open NCprogram", &OnOpenNCProgram, 60);
    file(cmd::kSaveNCProgram, "Save NCprogram", &OnSaveNCProgram, 70);
    file(cmd::kSaveNCProgramAs, "Save NCprogram As", &OnSaveNCProgramAs, 80);
}
