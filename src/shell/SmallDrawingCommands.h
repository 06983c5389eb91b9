#pragma once
// Small commands of the main view that change the drawing or its settings
// directly: Profile threading, the contour options and the Remove loop back
// toggle.
#include "core/PointRecord.h"

class CTAVOView;
namespace platform {
class DeviceContext;
}

namespace smalldrawing {

// Machining/Profile threading: a picked contour and a typed tool nose radius
// give two offset copies of the contour (by -r and +r).
void OnProfileThreading(CTAVOView& view);
void ProfileThreadingStep(CTAVOView& view, rxyzcoord_record point, platform::DeviceContext* dc, int kind);
// The "Remove loop back after offset" switch.
void OnToggleRemoveLoopBack(CTAVOView& view);
// NCprogram/Settings/Contour options: the contour tolerance and the two
// contour switches in the 'Contour setting' dialog; Cancel changes nothing.
void OnContourOptions(CTAVOView& view);

}  // namespace smalldrawing
