#pragma once
// The update-UI rules that rows of the command table name. Each sets the
// state of one command from the state of the program; a rule that does not
// disable its item leaves it enabled.
#include "shell/UpdateUI.h"

namespace updaterules {

// Families: one rule for many commands.
using commandrules::DrawingCommand;
using commandrules::GeometryModeOnly;
using commandrules::LeaveAlone;
using commandrules::MachiningOperation;
using commandrules::SingleMotion;

// Done, Cancel, the snaps, picking and selection.
void Done(const UpdateUIContext& c, CmdUI& ui);
void Cancel(const UpdateUIContext& c, CmdUI& ui);
void SnapOf(const UpdateUIContext& c, CmdUI& ui);
void TangentTo(const UpdateUIContext& c, CmdUI& ui);
void Deselect(const UpdateUIContext& c, CmdUI& ui);
void SelectAll(const UpdateUIContext& c, CmdUI& ui);

// View commands and status panes.
void XCoordinatePane(const UpdateUIContext& c, CmdUI& ui);
void ZCoordinatePane(const UpdateUIContext& c, CmdUI& ui);
void EmptyPane(const UpdateUIContext& c, CmdUI& ui);
void PreviousView(const UpdateUIContext& c, CmdUI& ui);
void Redraw(const UpdateUIContext& c, CmdUI& ui);
void ZoomAndPan(const UpdateUIContext& c, CmdUI& ui);
void DynamicZoomAndPan(const UpdateUIContext& c, CmdUI& ui);
void NotWhileSimulating(const UpdateUIContext& c, CmdUI& ui);
void NotInToolpathMode(const UpdateUIContext& c, CmdUI& ui);

// The main frame's items.
void NCProgramView(const UpdateUIContext& c, CmdUI& ui);
void OperationView(const UpdateUIContext& c, CmdUI& ui);
void ShowStartupDialog(const UpdateUIContext& c, CmdUI& ui);
void ErrorMessagesPane(const UpdateUIContext& c, CmdUI& ui);
void NCProgramPane(const UpdateUIContext& c, CmdUI& ui);

}  // namespace updaterules
