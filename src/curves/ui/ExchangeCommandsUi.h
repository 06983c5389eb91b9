#pragma once
// File > Import and Export: the DXF, IGES and text file commands of the
// drawing, registered with the program's commands.

class CommandRegistry;

namespace platform {
class DeviceContext;
}

// What the exchange commands need of the view around the drawing: where
// the readers draw, the job's units, and the view fitted to what was read.
class CExchangeView {
public:
    virtual ~CExchangeView() = default;
    virtual platform::DeviceContext* DrawingDC() = 0;
    // 0 millimetres, 1 inches.
    virtual int Units() const = 0;
    // As View > Zoom all.
    virtual void ZoomAll() = 0;
};

namespace exchangeui {

void RegisterExchangeCommands(CommandRegistry& registry);

}  // namespace exchangeui
