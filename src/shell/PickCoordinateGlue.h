#pragma once
// View > Pick coordinate: the view takes points from the drawing, one per
// click, into its point list shown in the modeless 'Selected points'
// dialog. When the 'Machining location' sheet ended for the pick, it waits
// here and runs again with the picked points once the command ends.
#include <functional>
#include <memory>
#include <vector>

#include "core/PointRecord.h"

class CMachLocationSheet;
class CPickedPointList;
class CSelectedPointsDlg;
class CTAVOView;
namespace platform {
class DeviceContext;
}

namespace pickcoordinateglue {

constexpr int kPickCoordinate = 20229;

// Runs the waiting sheet again with the points (the caller's follow-ups).
using Resume = std::function<void(CTAVOView& view, std::unique_ptr<CMachLocationSheet> sheet,
                                  const std::vector<rxyzcoord_record>& points)>;

void StartPickCoordinate(CTAVOView& view);
void PickCoordinateStep(CTAVOView& view, rxyzcoord_record point, platform::DeviceContext* dc,
                        int kind);

// The sheet ended for point picking: it is kept and the command started
// after the current message; the end of the command resumes it.
void AwaitPoints(CTAVOView& view, std::unique_ptr<CMachLocationSheet> sheet, Resume resume);

// The running command's list and dialog (null when Pick coordinate is not running).
CPickedPointList* RunningPointList(CTAVOView& view);
CSelectedPointsDlg* RunningDialog(CTAVOView& view);

}  // namespace pickcoordinateglue
