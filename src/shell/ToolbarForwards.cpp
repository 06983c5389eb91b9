/*
 * Passes two toolbar commands to the main window and sets their buttons' state by rules that only
 * disable, leaving the state as it was in every other case.
 */
#include "shell/ToolbarForwards.h"

#include "platform/ui/CommandIds.h"
#include "shell/CTAVODocFrameServices.h"
#include "shell/UpdateUI.h"

namespace detail_toolbarforwards {

void SendToMainWindow(int command)
{
    // Without frame services the command is dropped silently.
    if (CTAVOFrameServices* frame = GetFrameServices())
        frame->SendCommand(command);
}

bool SimulationStepping(const UpdateUIContext& c)
{
    return c.workingMode == cmd::kModeToolpath && c.currentCommand == cmd::kStartSimulation;
}

}  // namespace detail_toolbarforwards

void toolbarforwards::OnBlank(CTAVOView&) { detail_toolbarforwards::SendToMainWindow(cmd::kDefineBlank); }

void toolbarforwards::OnTools(CTAVOView&) { detail_toolbarforwards::SendToMainWindow(cmd::kTools); }

void toolbarforwards::BlankRule(const UpdateUIContext& c, CmdUI& ui)
{
    if (detail_toolbarforwards::SimulationStepping(c))
        ui.Enable(false);
}

void toolbarforwards::ToolsRule(const UpdateUIContext& c, CmdUI& ui)
{
    // Outside the Toolpath mode programToolsEmpty is not looked at, so an empty tool list disables
    // nothing there.
    if (c.workingMode != cmd::kModeToolpath)
        return;
    if (c.currentCommand == cmd::kStartSimulation || c.programToolsEmpty)
        ui.Enable(false);
}
