#pragma once
// File/New, Open, Save and Save As NCprogram: the "*.prg" file read into and
// written from the NC program text alone, without the job.
#include <functional>
#include <string>

class CommandRegistry;

namespace ncprogramfiles {

void RegisterNCProgramFileCommands(CommandRegistry& registry);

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
