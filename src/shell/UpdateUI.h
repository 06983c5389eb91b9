#pragma once
// The update-UI handlers of the main view, the document and the main frame:
// from the state of the program to the enabled state, the check mark or the
// text of each command, by the rule its row of the command table names. The
// frame asks before a menu opens, for its toolbars and status panes, and
// before it runs a command.
#include <string>

#include "platform/ui/CommandState.h"

class UpdateUI {
public:
    // Runs the command's update rule on the state; false when its row names
    // none (the caller then leaves the item to its own rules).
    static bool Update(const UpdateUIContext& context, CmdUI& ui);
    // The status pane text " X %10.5lf" style: a blank, the axis letter, a
    // blank, the value in ten characters with five decimals (C locale).
    static std::string FormatCoordinatePane(const char* axis, double value);
};
