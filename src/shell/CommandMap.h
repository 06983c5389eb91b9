#pragma once
// The main view's command map: the view answers the commands whose rows in
// the command table (CommandTable.cpp) name the view or the document, and
// the private messages of the panes. A command whose handler is not in the
// program reports so in a message box; a subsystem may take an id over at
// run time with Register.
#include <vector>

class CTAVOView;

class CommandMap {
public:
    using Handler = void (*)(CTAVOView& view);

    // Every id the view answers (its own and its document's), in table order.
    static std::vector<int> CommandIds();
    // Every private pane message (WM_USER + n) the view answers.
    static std::vector<int> PaneMessages();
    // The view's handler for an id: a registered one first, else the
    // table's; null when the view has none of its own (an id of the
    // document or of nobody in the view).
    static Handler Find(int commandId);
    // True when the view answers the id: with a handler of its own or with
    // the handler its subsystem registered.
    static bool Answers(int commandId);
    // A subsystem's handler replaces the table's for the id; null gives the
    // table's back.
    static void Register(int commandId, Handler handler);
    // The answer to a command whose handler is not in the program.
    static void NotAvailable(CTAVOView& view);
    // The same message for the frame's commands of that kind.
    static void ReportNotAvailable();
};
