#pragma once
// Windows a subsystem opens on behalf of other parts of the program. The
// subsystem offers them as services of the command registry
// (CommandRegistry::AddService), so the part that opens one names this
// interface and not the subsystem that owns the window.
#include <functional>
#include <memory>
#include <vector>

#include "core/PointRecord.h"

class CMachLocationSheet;
class CommandContext;
class CToolData;
class QWidget;

// The machine configuration windows of the wizard's configuration page:
// 'Machines' and 'Install postprocessors', each after MACHINES.mdb is open
// (created on the user's word when missing).
class CMachineConfigurationWindows {
public:
    virtual ~CMachineConfigurationWindows() = default;
    virtual void RunMachines(QWidget* owner) = 0;
    virtual void RunInstallPost(QWidget* owner) = 0;
};

// The choice of one of the job's tools for an operation command: IDOK with
// the chosen tool's number, 5011 when the user asked for a new tool,
// IDCANCEL otherwise.
class CExistingToolChoice {
public:
    virtual ~CExistingToolChoice() = default;
    virtual int ChooseExistingTool(QWidget* parent, int commandId, std::vector<std::unique_ptr<CToolData>>& tools,
                                   int& toolNumber) = 0;
};

// Points picked in the drawing for a machining locations sheet that ended
// for point picking: the sheet is kept and the picking command started after
// the current message; its end resumes the sheet with the points, unless the
// view is gone by then.
class CLocationPointPicking {
public:
    using Resume = std::function<void(std::unique_ptr<CMachLocationSheet> sheet,
                                      const std::vector<rxyzcoord_record>& points)>;
    virtual ~CLocationPointPicking() = default;
    virtual void AwaitPoints(CommandContext& context, std::unique_ptr<CMachLocationSheet> sheet, Resume resume) = 0;
};
