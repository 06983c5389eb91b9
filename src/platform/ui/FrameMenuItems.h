#pragma once
// The main window's menu items by command, as a subsystem shows or hides
// its own (a service of the window, Service<FrameMenuItems>()).
class FrameMenuItems {
public:
    virtual ~FrameMenuItems() = default;
    virtual void SetVisible(int commandId, bool visible) = 0;
};
