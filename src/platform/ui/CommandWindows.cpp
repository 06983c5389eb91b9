#include "platform/ui/CommandWindows.h"

#include <filesystem>
#include <utility>

#include <QColor>
#include <QColorDialog>
#include <QDialog>
#include <QFileDialog>
#include <QString>

#include "platform/base/MessageService.h"
#include "platform/ui/Dialog.h"

namespace detail_commandwindows {

commandwindows::FileAsker g_fileAsker;
commandwindows::DialogRunner g_dialogRunner;
commandwindows::ColourAsker g_colourAsker;

}  // namespace detail_commandwindows

void commandwindows::SetFileAsker(FileAsker asker) { detail_commandwindows::g_fileAsker = std::move(asker); }

void commandwindows::SetColourAsker(ColourAsker asker) { detail_commandwindows::g_colourAsker = std::move(asker); }

bool commandwindows::AskForColour(QWidget* parent, unsigned& colour)
{
    if (detail_commandwindows::g_colourAsker)
        return detail_commandwindows::g_colourAsker(colour);
    const QColor start(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
    const QColor chosen = QColorDialog::getColor(start, parent);
    if (!chosen.isValid())
        return false;
    colour = static_cast<unsigned>(chosen.red() | (chosen.green() << 8) | (chosen.blue() << 16));
    return true;
}

bool commandwindows::AskForFile(const FileRequest& request, std::string& path)
{
    if (detail_commandwindows::g_fileAsker)
        return detail_commandwindows::g_fileAsker(request, path);
    const QString title = QString::fromStdString(request.title);
    const QString filter = QString::fromStdString(request.filter);
    const QString folder = QString::fromStdString(request.folder);
    const QString chosen = request.save ? QFileDialog::getSaveFileName(nullptr, title, folder, filter)
                                        : QFileDialog::getOpenFileName(nullptr, title, folder, filter);
    if (chosen.isEmpty())
        return false;
    path = chosen.toStdString();
    if (request.save && !request.extension.empty() && std::filesystem::path(path).extension().empty())
        path += "." + request.extension;
    return true;
}

void commandwindows::SetDialogRunner(DialogRunner runner)
{
    detail_commandwindows::g_dialogRunner = std::move(runner);
}

bool commandwindows::HasDialogRunner() { return static_cast<bool>(detail_commandwindows::g_dialogRunner); }

bool commandwindows::RunWithRunner(QWidget& dialog, int& result)
{
    if (!detail_commandwindows::g_dialogRunner)
        return false;
    result = detail_commandwindows::g_dialogRunner(dialog);
    return true;
}

int commandwindows::RunModal(platform::Dialog& dialog)
{
    int result = 0;
    if (RunWithRunner(dialog, result))
        return result;
    return dialog.DoModal();
}

int commandwindows::RunModalQDialog(QDialog& dialog)
{
    int result = 0;
    if (RunWithRunner(dialog, result))
        return result;
    return dialog.exec() == QDialog::Accepted ? platform::IDOK : platform::IDCANCEL;
}
