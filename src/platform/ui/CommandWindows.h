#pragma once
// The one place where a command's modal windows run: its dialogs and its
// file questions. Tests answer them here, whichever subsystem's command
// asks, so no command opens a window a test cannot close.
#include <functional>
#include <string>

class QDialog;
class QWidget;
namespace platform {
class Dialog;
}

namespace commandwindows {

struct FileRequest {
    bool save = false;
    std::string title;
    std::string filter;     // Qt filter text
    std::string extension;  // default extension without the dot
    std::string folder;     // where the dialog opens ("" the last one used)
};
// Asks for a file: false when cancelled.
using FileAsker = std::function<bool(const FileRequest&, std::string& path)>;
void SetFileAsker(FileAsker asker);
// The file dialog opens in the request's folder, else in the folder of the
// last file chosen, with the filter last chosen for this kind of file; both
// are kept in the profile for the next time (and the next session).
bool AskForFile(const FileRequest& request, std::string& path);
std::string RememberedFolder(const FileRequest& request);
std::string RememberedFilter(const FileRequest& request);
void Remember(const FileRequest& request, const std::string& path, const std::string& filter);

// Asks for a colour (0x00BBGGRR) starting from the one given: false when
// cancelled.
using ColourAsker = std::function<bool(unsigned& colour)>;
void SetColourAsker(ColourAsker asker);
bool AskForColour(QWidget* parent, unsigned& colour);

// Runs a modal dialog (a platform::Dialog or a Qt dialog): its result.
using DialogRunner = std::function<int(QWidget& dialog)>;
void SetDialogRunner(DialogRunner runner);
bool HasDialogRunner();
// Through the runner set, DoModal when none.
int RunModal(platform::Dialog& dialog);
// A Qt dialog through the same runner: IDOK when accepted, else IDCANCEL.
int RunModalQDialog(QDialog& dialog);
// Through the runner set; false when none is set.
bool RunWithRunner(QWidget& dialog, int& result);

}  // namespace commandwindows
