#pragma once
// The main view's side of the tool library editor: the tool database
// command behind the configuration password, and the 'Select an existing
// tool / new tool' dialog over the document's tools.
class CTAVOView;

namespace tooleditorglue {

// Command 20016.
void OnConfigureToolDatabase(CTAVOView& view);

// "&Read old version file": libraries taken over from an old database, one
// after another, then the editor opened again; 1 when a takeover ran (the
// library sheet then closes), 0 when no old database was found.
int ReadOldVersionFile(CTAVOView& view);

// The dialog for an operation command: IDOK with the chosen tool's number,
// 5011 when the user asked for a new tool, IDCANCEL otherwise.
int RunSelectToolDialog(CTAVOView& view, int commandId, int& toolNumber);

}  // namespace tooleditorglue
