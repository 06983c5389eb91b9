#pragma once
// The main view's side of the tool library editor: the tool database
// command behind the configuration password, and the 'Select an existing
// tool / new tool' dialog over the document's tools.
class CTAVOView;

namespace tooleditorglue {

// Command 20016.
void OnConfigureToolDatabase(CTAVOView& view);

// The dialog for an operation command: IDOK with the chosen tool's number,
// 5011 when the user asked for a new tool, IDCANCEL otherwise.
int RunSelectToolDialog(CTAVOView& view, int commandId, int& toolNumber);

}  // namespace tooleditorglue
