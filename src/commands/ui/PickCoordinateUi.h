#pragma once
// View > Pick coordinate: points taken from the drawing, one per click,
// into a point list shown in the modeless 'Selected points' dialog. When the
// 'Machining location' sheet ended for the pick, it waits here and runs
// again with the picked points once the command ends.
#include <functional>
#include <memory>
#include <vector>

#include "core/PointRecord.h"

class CMachLocationSheet;
class CPickedPointList;
class CSelectedPointsDlg;
class CommandContext;
class CommandRegistry;
namespace platform {
class Object;
}

// What Pick coordinate needs of the view (a service of the context): the
// pick box hidden, and an object the view keeps while the command runs and
// deletes when the command ends.
class CPickCoordinateView {
public:
    virtual ~CPickCoordinateView() = default;
    virtual void HidePickBox() = 0;
    virtual void KeepUntilDone(std::unique_ptr<platform::Object> object) = 0;
    virtual platform::Object* KeptUntilDone() const = 0;
};

namespace pickcoordinateui {

// Runs the waiting sheet again with the points (the caller's follow-ups).
using Resume = std::function<void(std::unique_ptr<CMachLocationSheet> sheet,
                                  const std::vector<rxyzcoord_record>& points)>;

void RegisterPickCoordinateCommand(CommandRegistry& registry);

// The sheet ended for point picking: it is kept and the command started
// after the current message; the end of the command resumes it, unless the
// view is gone by then.
void AwaitPoints(CommandContext& context, std::unique_ptr<CMachLocationSheet> sheet, Resume resume);

// The running command's list and dialog (null when Pick coordinate is not running).
CPickedPointList* RunningPointList(CommandContext& context);
CSelectedPointsDlg* RunningDialog(CommandContext& context);

}  // namespace pickcoordinateui
