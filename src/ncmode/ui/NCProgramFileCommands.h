#pragma once
// File/New, Open, Save and Save As NCprogram: the "*.prg" file read into and
// written from the NC program text alone, without the job.
#include <functional>
#include <string>

class CNCModeFrame;
class CommandRegistry;

namespace ncprogramfiles {

void RegisterNCProgramFileCommands(CommandRegistry& registry);

// Before the NC program text of a job's pane is replaced or dropped (another
// file opened into it, emptied, the job's window closed): changes not saved
// are offered for saving as every other unsaved work is. Yes writes them to
// the text's own file (a name is asked when it has none); No lets them go.
// False on Cancel or when nothing could be written: the text must stay.
bool OfferToSaveProgramText(CNCModeFrame& frame);

// The file dialog: open (a file that must exist) or save; the flags and the
// filter as the framework's dialog takes them; the folder it opens in.
// Returns the chosen full path, empty on Cancel.
struct FileRequest {
    bool open = true;
    unsigned flags = 0;
    std::string defaultExtension;
    std::string initialName;
    std::string filter;
    std::string folder;
};
using FileChooser = std::function<std::string(const FileRequest&)>;
// Replaces the Qt file dialog (tests); an empty chooser restores it.
void SetFileChooser(FileChooser chooser);

constexpr unsigned kOpenFlags = 0x1004;    // hide read-only, file must exist
constexpr unsigned kSaveFlags = 0x1004;
constexpr unsigned kSaveAsFlags = 0x1006;  // plus the overwrite prompt
extern const char* const kOpenFilter;
extern const char* const kSaveFilter;

}  // namespace ncprogramfiles
