#pragma once
// File/New, Open, Save and Save As NCprogram: the "*.prg" file read into and
// written from the NC program text control alone, without the document. Also
// the main toolbar's Blank and Tools buttons, passed on to the main window as
// Define blank and Tools, and the state rules of those buttons and of Syntax
// while a simulation steps.
#include <functional>
#include <string>

class CTAVOView;
class CmdUI;
struct UpdateUIContext;

namespace ncprogramfiles {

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

void OnNewNCProgram(CTAVOView& view);
void OnOpenNCProgram(CTAVOView& view);
void OnSaveNCProgram(CTAVOView& view);
void OnSaveNCProgramAs(CTAVOView& view);

// The toolbar buttons 20062 and 20424 (Define blank), 20425 and 20426 (Tools).
void OnToolbarBlank(CTAVOView& view);
void OnToolbarTools(CTAVOView& view);

// Disabled in the Toolpath mode while the single-step simulation runs.
void BlankRule(const UpdateUIContext& c, CmdUI& ui);
// In the Toolpath mode only: disabled while the single-step simulation runs
// or when the interpreted NC program has no tools.
void ToolsRule(const UpdateUIContext& c, CmdUI& ui);

}  // namespace ncprogramfiles
