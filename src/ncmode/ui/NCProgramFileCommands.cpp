/*
 * Carries NC program text between the window's editor and a file on disk for four File menu
 * commands. Each handler gets the frame through TextOf and does nothing without an editor, then
 * takes a path from Ask where it needs one and lets the frame do the reading or writing. New and
 * Open go through OfferToSaveProgramText before they touch the text, so it is replaced only once
 * its unsaved changes are settled. The frame holds the file name and change mark the handlers
 * share; the only state kept here is the replaceable file chooser.
 */
#include "ncmode/ui/NCProgramFileCommands.h"

#include <QFileDialog>
#include <QFileInfo>

#include <filesystem>

#include "ncmode/ui/NCModeFrame.h"
#include "platform/base/Folders.h"
#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"
#include "ncmode/ui/NCModeCommandIds.h"
#include "platform/ui/CommandRegistry.h"
#include "platform/ui/TypedFileNames.h"

const char* const ncprogramfiles::kOpenFilter = "NCprogram files (*.prg) |*.prg|All files (*.*) |*.*||";
const char* const ncprogramfiles::kSaveFilter = "NCprogram files (*.prg) |*.prg||";

namespace detail_ncprogramfiles {

// Made on the first call and kept from then on; the returned reference is what lets SetFileChooser
// assign a new one.
ncprogramfiles::FileChooser& Chooser()
{
    static ncprogramfiles::FileChooser chooser;
    return chooser;
}

// "Text |*.a|Other |*.b||" as Qt's filter list "Text (*.a);;Other (*.b)".
QString QtFilter(const std::string& framework)
{
    // kOpenFilter splits into six parts, the last two empty: the pairs at 0 and 2 become filters
    // and the empty part at 4 ends the loop, giving "NCprogram files (*.prg);;All files (*.*)".
    const QStringList parts = QString::fromStdString(framework).split('|');
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty())
            break;
        QString description = parts[i].trimmed();
        // Qt takes the patterns from the parentheses, so a description without any gets its
        // pattern added.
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
    // Qt asks before overwriting by default, so the prompt is switched off unless this bit is set:
    // 0x1006 has it, 0x1004 does not.
    if ((r.flags & 0x0002) == 0)
        dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    platform::AcceptTypedFileNames(dialog);
    // A name refused below brings the same dialog up again; only Cancel leaves the loop without a
    // path, and callers take the empty string as a stop.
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
    CNCModeFrame* text = TextOf(context);
    // The offer comes before anything is cleared, so Cancel leaves text, name and mark as they
    // were.
    if (text == nullptr || !ncprogramfiles::OfferToSaveProgramText(*text))
        return;
    text->ClearProgramText();
    // With the name emptied, the next Save asks for one instead of writing over the previous
    // program's file.
    text->SetProgramFileName({});
    text->SetProgramTextModified(0);
}

void OnOpenNCProgram(CommandContext& context)
{
    CNCModeFrame* text = TextOf(context);
    if (text == nullptr)
        return;
    const std::string path = Ask(true, ncprogramfiles::kOpenFlags, ncprogramfiles::kOpenFilter);
    // The path is chosen first, so cancelling the file dialog never raises the question about
    // unsaved changes.
    if (path.empty() || !ncprogramfiles::OfferToSaveProgramText(*text))
        return;
    text->ReadProgramFile(path);
    text->SetProgramFileName(path);
    text->SetProgramTextModified(0);
}

void OnSaveNCProgram(CommandContext& context)
{
    CNCModeFrame* text = TextOf(context);
    if (text == nullptr)
        return;
    // A text that has a file is written straight back to it without a dialog.
    std::string path = text->ProgramFileName();
    if (path.empty()) {
        path = Ask(false, ncprogramfiles::kSaveFlags, ncprogramfiles::kSaveFilter);
        if (path.empty())
            return;
        text->SetProgramFileName(path);
    }
    // After a failed write the mark stays set, so a later New or Open still offers to save the
    // changes.
    if (text->WriteProgramFile(path))
        text->SetProgramTextModified(0);
}

void OnSaveNCProgramAs(CommandContext& context)
{
    CNCModeFrame* text = TextOf(context);
    if (text == nullptr)
        return;
    const std::string path = Ask(false, ncprogramfiles::kSaveAsFlags, ncprogramfiles::kSaveFilter);
    if (path.empty())
        return;
    if (text->WriteProgramFile(path))
        text->SetProgramTextModified(0);
    text->SetProgramFileName(path);
}

}  // namespace detail_ncprogramfiles

void ncprogramfiles::SetFileChooser(FileChooser chooser) { detail_ncprogramfiles::Chooser() = std::move(chooser); }

bool ncprogramfiles::OfferToSaveProgramText(CNCModeFrame& frame)
{
    using namespace detail_ncprogramfiles;
    // Only a mark of exactly 1 counts as changed; a frame that keeps the interface's default of 0
    // is never asked about.
    if (frame.Editor() == nullptr || frame.IsProgramTextModified() != 1)
        return true;
    std::string path = frame.ProgramFileName();
    const std::string name = path.empty() ? std::string("the NC program") : std::filesystem::path(path).filename().string();
    std::string question = platform::LoadString(45952);
    // Only the first %1 is filled in, with the bare file name; a string without the placeholder is
    // shown as it is.
    if (const auto at = question.find("%1"); at != std::string::npos)
        question.replace(at, 2, name);
    switch (platform::DoMessageBox(question, platform::MB_YESNOCANCEL | platform::MB_ICONEXCLAMATION)) {
    case platform::IDYES:
        break;
    case platform::IDNO:
        // Clearing the mark keeps a second call from asking again about changes already given up.
        frame.SetProgramTextModified(0);
        return true;
    default:
        return false;
    }
    // Taking 0x1000 out of 0x1006 leaves 0x0006, so the overwrite prompt still guards an existing
    // file.
    if (path.empty()) {
        // A new name is taken here, unlike Save NCprogram's dialog, which
        // only takes a file that is there already.
        path = Ask(false, kSaveAsFlags & ~0x1000u, kSaveFilter);
        if (path.empty())
            return false;
    }
    // The name is set only after the write succeeds: on failure the text keeps its old name and
    // its mark, and false tells the caller not to replace it.
    if (!frame.WriteProgramFile(path))
        return false;
    frame.SetProgramFileName(path);
    frame.SetProgramTextModified(0);
    return true;
}

void ncprogramfiles::RegisterNCProgramFileCommands(CommandRegistry& registry)
{
    using namespace detail_ncprogramfiles;
    constexpr unsigned kJobMenu = menuplace::kJobMenu;
    // The name serves both as the command's name and as its menu text; the last argument is its
    // order value in the File menu.
    const auto file = [&](int id, const char* name, commandregistry::Handler run, int order) {
        registry.Add(CommandRegistration{id, name, run}.InMenu({kJobMenu, "&File", name, order}));
    };
    file(cmd::kNewNCProgram, "New NCprogram", &OnNewNCProgram, 50);
    file(cmd::kOpenNCProgram, "Open NCprogram", &OnOpenNCProgram, 60);
    file(cmd::kSaveNCProgram, "Save NCprogram", &OnSaveNCProgram, 70);
    file(cmd::kSaveNCProgramAs, "Save NCprogram As", &OnSaveNCProgramAs, 80);
}
