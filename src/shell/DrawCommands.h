#pragma once
// The view's starters of the drawing commands and the step handlers that hand
// each step to the command layer with the view as its host.
#include "core/PointRecord.h"

class CTAVOView;
class CCommandHost;
namespace platform {
class DeviceContext;
}

namespace drawcommands {

using HostStep = void (*)(CCommandHost&, rxyzcoord_record, platform::DeviceContext*, int);

// Runs a step of the command layer on the view's host; the prompt that the
// step set goes to the frame.
template <HostStep Step>
void OnStep(CTAVOView& view, rxyzcoord_record point, platform::DeviceContext* dc, int kind);

void StartLinePointPoint(CTAVOView& view);
void StartMultiline(CTAVOView& view);
void StartLineHorizontal(CTAVOView& view);
void StartLineVertical(CTAVOView& view);
void StartLinePointAngle(CTAVOView& view);
// The "End selection" action: the running command's completion, once.
void EndSelection(CTAVOView& view);

}  // namespace drawcommands
