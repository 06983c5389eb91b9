#pragma once
// The main view's side of the tool library editor: the tool database
// command behind the configuration password, and the 'Select an existing
// tool / new tool' dialog over the document's tools.
#include <string>

class CTAVOView;
class CCopyProgressDlg;
class QWidget;

namespace tooleditorglue {

// Command 20016.
void OnConfigureToolDatabase(CTAVOView& view);

// "&Read old version file": libraries taken over from an old database, one
// after another, then the editor opened again; 1 when a takeover ran (the
// library sheet then closes), 0 when no old database was found.
int ReadOldVersionFile(CTAVOView& view);

// The progress window of one takeover copy: modeless, the program's copy
// progress window while the copy runs (mode 0 overwrite, 1 append, 2 new
// library), deleted when the user closes it after the copy.
CCopyProgressDlg* OpenTakeoverProgress(QWidget* parent, const std::string& from, const std::string& to, int mode);
// The copy has ended: "&Done" is enabled and the window no longer takes
// progress.
void EndTakeoverProgress(bool copied);

// The dialog for an operation command: IDOK with the chosen tool's number,
// 5011 when the user asked for a new tool, IDCANCEL otherwise.
int RunSelectToolDialog(CTAVOView& view, int commandId, int& toolNumber);

}  // namespace tooleditorglue
