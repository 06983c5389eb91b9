#pragma once
// The main toolbar's Blank and Tools buttons: the frame's own buttons for
// Define blank and Tools, passed on to the main window, and their state
// rules while a simulation steps.
class CTAVOView;
class CmdUI;
struct UpdateUIContext;

namespace toolbarforwards {

// The toolbar buttons 20062 and 20424 (Define blank), 20425 and 20426 (Tools).
void OnBlank(CTAVOView& view);
void OnTools(CTAVOView& view);

// Disabled in the Toolpath mode while the single-step simulation runs.
void BlankRule(const UpdateUIContext& c, CmdUI& ui);
// In the Toolpath mode only: disabled while the single-step simulation runs
// or when the interpreted NC program has no tools.
void ToolsRule(const UpdateUIContext& c, CmdUI& ui);

}  // namespace toolbarforwards
