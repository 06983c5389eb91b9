/*
 * Carries out the New, Open, Save and Save As commands on the NC program text, plus two toolbar
 * buttons and their state rules. Each file command first fetches the text control from the main
 * window and does nothing without one. Names come from Ask, which uses an installed chooser or
 * else Qt's dialog, and an empty answer means cancelled. The control's m_strFileName links the
 * commands: New clears it, Open and Save As set it, and Save asks for a name only while it is
 * empty.
 */
#include "shell/NCProgramFileCommands.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QTextCursor>

#include "platform/base/Folders.h"
#include "shell/CMainFrame.h"
#include "shell/CNCProgramEditCtrl.h"
#include "shell/CTAVODocFrameServices.h"
#include "shell/CTAVOView.h"
#include "platform/ui/CommandIds.h"
#include "shell/UpdateUI.h"

const char* const ncprogramfiles::kOpenFilter = "NCprogram files (*.prg) |*.prg|All files (*.*) |*.*||";
const char* const ncprogramfiles::kSaveFilter = "NCprogram files (*.prg) |*.prg||";

namespace detail_ncprogramfiles {

// Held in a function so that it is constructed on first use; an empty chooser means that Qt's
// dialog is used.
ncprogramfiles::FileChooser& Chooser()
{
    static ncprogramfiles::FileChooser chooser;
    return chooser;
}

// "Text |*.a|Other |*.b||" as Qt's filter list "Text (*.a);;Other (*.b)".
QString QtFilter(const std::string& framework)
{
    // Descriptions and patterns alternate, and the closing "||" yields empty parts. kOpenFilter
    // splits into two pairs and two empty parts, so the loop stops at index 4 and returns
    // "NCprogram files (*.prg);;All files (*.*)".
    const QStringList parts = QString::fromStdString(framework).split('|');
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty())
            break;
        QString description = parts[i].trimmed();
        // A description that already shows its pattern in brackets is kept, or the pattern would
        // appear twice.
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
    // The 0x0002 bit asks for the overwrite prompt: 0x1006 of Save As has it, 0x1004 of Save does
    // not.
    if ((r.flags & 0x0002) == 0)
        dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    // An unacceptable name opens the dialog again; only a usable choice or Cancel ends the loop.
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

CNCProgramEditCtrl* TextControl()
{
    // The cast gives null when there is no frame or it is another kind of frame, and the commands
    // then return quietly.
    auto* frame = dynamic_cast<CMainFrame*>(GetFrameServices());
    return frame ? frame->GetNCProgramEdit() : nullptr;
}

void SendToMainWindow(int command)
{
    if (CTAVOFrameServices* frame = GetFrameServices())
        frame->SendCommand(command);
}

bool SimulationStepping(const UpdateUIContext& c)
{
    return c.workingMode == cmd::kModeToolpath && c.currentCommand == cmd::kStartSimulation;
}

}  // namespace detail_ncprogramfiles

void ncprogramfiles::SetFileChooser(FileChooser chooser) { detail_ncprogramfiles::Chooser() = std::move(chooser); }

void ncprogramfiles::OnNewNCProgram(CTAVOView&)
{
    CNCProgramEditCtrl* text = detail_ncprogramfiles::TextControl();
    if (text == nullptr)
        return;
    QTextCursor cursor(text->document());
    // Removal through a cursor is an ordinary edit, so it can be undone where the document keeps
    // undo steps.
    cursor.select(QTextCursor::Document);
    cursor.removeSelectedText();
    // With the name forgotten, the next Save asks for a file and does not write over the previous
    // one.
    text->m_strFileName.clear();
}

void ncprogramfiles::OnOpenNCProgram(CTAVOView&)
{
    CNCProgramEditCtrl* text = detail_ncprogramfiles::TextControl();
    if (text == nullptr)
        return;
    const std::string path = detail_ncprogramfiles::Ask(true, kOpenFlags, kOpenFilter);
    if (path.empty())
        return;
    // The second argument gives the direction: 1 reads the file into the control, 0 in the save
    // commands writes it.
    text->StreamFile(path, 1);
    text->m_strFileName = path;
}

void ncprogramfiles::OnSaveNCProgram(CTAVOView&)
{
    CNCProgramEditCtrl* text = detail_ncprogramfiles::TextControl();
    if (text == nullptr)
        return;
    if (text->m_strFileName.empty()) {
        const std::string path = detail_ncprogramfiles::Ask(false, kSaveFlags, kSaveFilter);
        // Cancel leaves the program nameless and writes nothing, so the next Save asks again.
        if (path.empty())
            return;
        text->m_strFileName = path;
    }
    text->StreamFile(text->m_strFileName, 0);
}

void ncprogramfiles::OnSaveNCProgramAs(CTAVOView&)
{
    CNCProgramEditCtrl* text = detail_ncprogramfiles::TextControl();
    if (text == nullptr)
        return;
    const std::string path = detail_ncprogramfiles::Ask(false, kSaveAsFlags, kSaveFilter);
    if (path.empty())
        return;
    text->StreamFile(path, 0);
    // Later Saves go to the new file.
    text->m_strFileName = path;
}

void ncprogramfiles::OnToolbarBlank(CTAVOView&) { detail_ncprogramfiles::SendToMainWindow(cmd::kDefineBlank); }

void ncprogramfiles::OnToolbarTools(CTAVOView&) { detail_ncprogramfiles::SendToMainWindow(cmd::kTools); }

void ncprogramfiles::BlankRule(const UpdateUIContext& c, CmdUI& ui)
{
    // The rule only ever disables; in other states it leaves the button as it finds it.
    if (detail_ncprogramfiles::SimulationStepping(c))
        ui.Enable(false);
}

void ncprogramfiles::ToolsRule(const UpdateUIContext& c, CmdUI& ui)
{
    if (c.workingMode != cmd::kModeToolpath)
        return;
    if (c.currentCommand == cmd::kStartSimulation || c.programToolsEmpty)
        ui.Enable(false);
}
