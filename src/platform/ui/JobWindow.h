#pragma once
// The program's windows around the open job, as a subsystem's command
// reaches them through its CommandContext (Service<JobWindow>()): the
// document's file and change mark, the main view's working mode and
// toolpath display, the frame's NC program pane and menu items. The job's
// own data is the CJob service.
#include <string>

class JobWindow {
public:
    virtual ~JobWindow() = default;

    // The document's file ("" while untitled).
    virtual std::string DocumentPath() const = 0;
    // Marks the document changed.
    virtual void SetModified() = 0;
    // 0 Geometry, 1 Machining, 2 Toolpath.
    virtual int WorkingMode() const = 0;
    // -1 without a blank contour, 0 without a part contour, 1 with both.
    virtual int CheckPartAndBlank() = 0;
    virtual void ClearToolpathDisplay() = 0;
    // The NC program file shown in the NC program pane, unchanged and
    // unmarked; false when it cannot be read.
    virtual bool ShowNCProgram(const std::string& path) = 0;
    // Shows or hides a command's menu items.
    virtual void SetMenuItemVisible(int commandId, bool visible) = 0;
};
