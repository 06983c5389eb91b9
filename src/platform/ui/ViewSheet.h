#pragma once
// A sheet a subsystem shows in the main view in place of the drawing (the
// tool layout sheet). The subsystem offers it as a service of the command
// registry (CommandRegistry::AddService); the view, which knows only that a
// sheet is shown, passes it the keys and the File menu's printing.
class CommandContext;
namespace platform {
class DeviceContext;
struct Rect;
}

class CViewSheet {
public:
    virtual ~CViewSheet() = default;
    // Esc: the sheet closes as its Close button does.
    virtual void Close(CommandContext& context) = 0;
    // File/Print (action 1) and Print Preview (2) while the sheet is shown.
    virtual void Print(CommandContext& context, int action) = 0;
    // The view's paint while the sheet is shown: the sheet over `area` of
    // the view's device context, the view having prepared an empty frame.
    virtual void Draw(CommandContext& context, platform::DeviceContext& dc, const platform::Rect& area) = 0;
};
