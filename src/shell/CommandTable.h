#pragma once
// The command table of the main program: one row per command id with its
// name, the handler that answers it, its step handler, the snap rule of its
// clicks, its update-UI rule and how the view's input treats it. The view's command map, the step
// dispatcher, the update-UI handlers, the main frame and the application
// all read this one table, so a command comes into the program by its row.
// The shell's own rows (file, frame, view) come from the shell; every other
// row comes from the registry, where the subsystem that owns the command
// registered it.
#include <vector>

#include "platform/ui/CommandRegistry.h"

class CMainFrame;
class CTAVOApp;
class CTAVODoc;
class CTAVOView;
class CmdUI;
struct UpdateUIContext;
struct rxyzcoord_record;
namespace platform {
class DeviceContext;
}

// A step handler: (view, point, drawing DC, input kind 1 typed / 2 mouse).
using StepHandler = void (*)(CTAVOView& view, rxyzcoord_record point, platform::DeviceContext* dc,
                             int kind);
// An update-UI rule: sets the command's state from the program's state.
using UpdateRule = void (*)(const UpdateUIContext& context, CmdUI& ui);

// Who answers a command, and with what. The framework's routing order
// stands behind the owners: the view (with its document) first, then the
// main frame, then the application. A registered command is answered in the
// view, through the view's command context.
struct CommandHandler {
    // kPassOn: the view passes the command on to the main window as command
    // `passOn` (a button that stands for another command).
    enum Owner : unsigned char { kNobody, kView, kDocument, kFrame, kApplication, kContext, kPassOn };
    using View = void (*)(CTAVOView&);
    using Context = commandregistry::Handler;
    using Document = void (CTAVODoc::*)();
    using Frame = void (CMainFrame::*)();
    using Application = void (CTAVOApp::*)();

    CommandHandler() = default;
    CommandHandler(View handler) : owner(kView), view(handler) {}
    CommandHandler(Document handler) : owner(kDocument), document(handler) {}
    CommandHandler(Frame handler) : owner(kFrame), frame(handler) {}
    CommandHandler(Application handler) : owner(kApplication), application(handler) {}
    CommandHandler(Context handler) : owner(handler ? kContext : kNobody), context(handler) {}
    static CommandHandler PassOn(int id)
    {
        CommandHandler h;
        h.owner = kPassOn;
        h.passOn = id;
        return h;
    }

    Owner owner = kNobody;
    View view = nullptr;
    Document document = nullptr;
    Frame frame = nullptr;
    Application application = nullptr;
    Context context = nullptr;
    int passOn = 0;
};

// Whether the step dispatcher serves the command, and its step handler
// (null when the program has none for it: the step then only counts).
struct CommandStep {
    CommandStep() = default;
    CommandStep(StepHandler step) : dispatched(true), handler(step) {}
    CommandStep(commandregistry::StepHandler step) : dispatched(true), context(step) {}
    static CommandStep Dispatched(StepHandler step = nullptr)
    {
        CommandStep s;
        s.dispatched = true;
        s.handler = step;
        return s;
    }

    bool dispatched = false;
    StepHandler handler = nullptr;
    commandregistry::StepHandler context = nullptr;  // a registered command's step
};

struct CommandRow {
    int id;
    const char* name;
    CommandHandler handler;
    CommandStep step;
    SnapRule snap;
    UpdateRule update;                  // null: the item keeps the framework's state
    unsigned char input = kInputPlain;  // CommandInput flags
    ViewRules rules = {};               // the view's items and input while it runs
};

namespace commands {

// The one registry of the program, filled by every subsystem's registration.
const CommandRegistry& Registry();
// Every row, in table order: the shell's rows, then the registered ones.
const std::vector<CommandRow>& Table();
// The row of an id, or null.
const CommandRow* Find(int id);
// True when the id has a row with the input flag.
bool HasInput(int id, CommandInput flag);
// The view rules of the id's row (a plain command's without one).
const ViewRules& Rules(int id);

}  // namespace commands
