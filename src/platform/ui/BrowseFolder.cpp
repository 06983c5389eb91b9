/*
 * Runs Qt's folder and open-file dialogs and hands back the choice as a std::string, empty when
 * the user cancels. The program writes its filters as description and pattern pairs separated by
 * bars, so the file dialog's filter is first split, cleaned and joined again in Qt's notation.
 */
#include "platform/ui/BrowseFolder.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QString>

#include "platform/ui/TypedFileNames.h"

#include <vector>

namespace platform {
namespace detail_browsefolder {

// Empty parts are kept, since an empty description is what ends a filter: "a|b||" gives "a", "b",
// "" and "".
std::vector<std::string> SplitBars(const std::string& text)
{
    std::vector<std::string> parts;
    std::string part;
    for (char c : text) {
        if (c == '|') {
            parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    parts.push_back(part);
    return parts;
}

// "*.txt;*.doc" -> "*.txt *.doc"; "*.*" means every file, which is "*" here.
std::string Patterns(const std::string& patterns)
{
    std::string out;
    std::string one;
    auto flush = [&] {
        if (one.empty())
            return;
        if (!out.empty())
            out += ' ';
        out += one == "*.*" ? "*" : one;
        one.clear();
    };
    for (char c : patterns) {
        if (c == ';' || c == ' ')
            flush();
        else
            one += c;
    }
    flush();
    return out;
}

// Drops a closing "(...)" and the spaces before it, because ConvertFilter adds the patterns in
// brackets itself: "Text files (*.txt)" becomes "Text files". Text that does not end in ')' keeps
// its brackets.
std::string Description(std::string text)
{
    const auto open = text.rfind('(');
    if (open != std::string::npos && !text.empty() && text.back() == ')')
        text.erase(open);
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

}  // namespace detail_browsefolder

std::string CBrowseFolder::ConvertFilter(const std::string& filter)
{
    const std::vector<std::string> parts = detail_browsefolder::SplitBars(filter);
    std::string out;
    // Takes the parts in pairs; a description left without a pattern is ignored.
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].empty())
            break;
        if (!out.empty())
            out += ";;";
        out += detail_browsefolder::Description(parts[i]) + " (" +
               detail_browsefolder::Patterns(parts[i + 1]) + ")";
    }
    return out;
}

std::string CBrowseFolder::Browse(QWidget* owner, const std::string& title)
{
    const QString folder = QFileDialog::getExistingDirectory(
        owner, QString::fromStdString(title), QString(), QFileDialog::ShowDirsOnly);
    return folder.toStdString();
}

std::string CBrowseFolder::BrowseFile(const std::string& filter, bool wholePath, QWidget* owner)
{
    QFileDialog dialog(owner, QString(), QString(), QString::fromStdString(ConvertFilter(filter)));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // Only one file that already exists can be chosen.
    dialog.setFileMode(QFileDialog::ExistingFile);
    AcceptTypedFileNames(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::string();
    const QString file = dialog.selectedFiles().front();
    if (file.isEmpty())
        return std::string();
    return wholePath ? file.toStdString() : QFileInfo(file).fileName().toStdString();
}

}  // namespace platform
