#pragma once
// A sheet a subsystem shows in the main view in place of the drawing (the
// tool layout sheet). The subsystem offers it as a service of the command
// registry (CommandRegistry::AddService); the view asks it whether it is
// shown, passes it the keys and the File menu's printing, and lets it draw
// and answer the tips.
#include <string>

class CommandContext;
namespace platform {
class DeviceContext;
struct Point;
struct Rect;
}

class CViewSheet {
public:
    virtual ~CViewSheet() = default;
    // Whether the context's view shows the sheet now.
    virtual bool IsShown(const CommandContext& context) const = 0;
    // Whether `commandId`, the view's current command, is the sheet's own
    // showing: the view then counts no command in progress and takes no
    // command input.
    virtual bool IsSheetCommand(int commandId) const = 0;
    // Esc: the sheet closes as its Close button does.
    virtual void Close(CommandContext& context) = 0;
    // File/Print (action 1) and Print Preview (2) while the sheet is shown.
    virtual void Print(CommandContext& context, int action) = 0;
    // The view's paint while the sheet is shown: the sheet over `area` of
    // the view's device context, the view having prepared an empty frame.
    virtual void Draw(CommandContext& context, platform::DeviceContext& dc, const platform::Rect& area) = 0;
    // The tip at `client`, a point of the view: while the sheet is shown
    // the element of the sheet under it, else the element under it of the
    // item the Machining mode's operation preview shows. Empty: nothing there.
    virtual std::string TipText(CommandContext& context, const platform::Point& client) = 0;
};
