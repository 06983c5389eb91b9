#pragma once
// The command table of the main view: every command id that the view (and,
// through it, the document) answers, with its handler. Commands whose
// handlers belong to subsystems not yet in the program report so in a
// message box; the owning subsystem takes an id over with Register.
#include <vector>

class CTAVOView;

class CommandMap {
public:
    using Handler = void (*)(CTAVOView& view);

    // Every id of the table, in table order.
    static std::vector<int> CommandIds();
    // Every private pane message (WM_USER + n) the view answers.
    static std::vector<int> PaneMessages();
    // The handler for an id: a registered one first, else the table's;
    // null when the id is not in the table.
    static Handler Find(int commandId);
    // A subsystem's handler replaces the table's for the id.
    static void Register(int commandId, Handler handler);
    // The table's answer to a command whose handler is not in the program yet.
    static void NotAvailable(CTAVOView& view);
    // The same message for the frame's commands of those subsystems.
    static void ReportNotAvailable();
};
