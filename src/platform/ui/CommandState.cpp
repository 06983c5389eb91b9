/*
 * Shared rules that disable a command outside the working mode it needs, all but the empty one
 * going through a single helper.
 */
#include "platform/ui/CommandState.h"

namespace detail_commandstate {

void OffWhen(CmdUI& ui, bool condition)
{
    // Never enables: with the condition false, an earlier decision stands, and an undecided state
    // (-1) counts as enabled.
    if (condition)
        ui.Enable(false);
}

}  // namespace detail_commandstate

namespace commandrules {

using detail_commandstate::OffWhen;

void DrawingCommand(const UpdateUIContext& c, CmdUI& ui) { OffWhen(ui, c.workingMode != kModeGeometry); }
void GeometryModeOnly(const UpdateUIContext& c, CmdUI& ui) { OffWhen(ui, c.workingMode != kModeGeometry); }
void MachiningOperation(const UpdateUIContext& c, CmdUI& ui)
{
    OffWhen(ui, c.workingMode != kModeMachining || c.motionOperationOpen || c.subprogramOpen);
}
void SingleMotion(const UpdateUIContext& c, CmdUI& ui) { OffWhen(ui, c.workingMode != kModeMachining); }
void LeaveAlone(const UpdateUIContext&, CmdUI&) {}

}  // namespace commandrules
