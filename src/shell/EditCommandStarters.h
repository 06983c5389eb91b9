#pragma once
// The view's starters of the edit commands (erase, trim, break, extend, the
// axes, radius, chamfer, layer copies, contour radius and the transforms)
// and the step handlers that hand each step to the command layer.
#include "core/PointRecord.h"

class CTAVOView;
class CCommandHost;
namespace platform {
class DeviceContext;
}

namespace editstarters {

using HostStep = void (*)(CCommandHost&, rxyzcoord_record, platform::DeviceContext*, int);

// Runs a step of the command layer on the view's host; the prompt that the
// step set goes to the frame.
void RunStep(CTAVOView& view, HostStep step, rxyzcoord_record point, platform::DeviceContext* dc,
             int kind);
template <HostStep Step>
void OnStep(CTAVOView& view, rxyzcoord_record point, platform::DeviceContext* dc, int kind)
{
    RunStep(view, Step, point, dc, kind);
}

void StartErase(CTAVOView& view);
void StartTrim(CTAVOView& view);
void StartBreak(CTAVOView& view);
void StartExtend(CTAVOView& view);
void StartExtendToAxis(CTAVOView& view);
void StartTrimToAxis(CTAVOView& view);
void StartRadius(CTAVOView& view);
void StartChamfer(CTAVOView& view);
void StartCopyToLayer(CTAVOView& view);
void StartCopyFromLayer(CTAVOView& view);
void StartContourRadius(CTAVOView& view);
void StartMove(CTAVOView& view);
void StartCopy(CTAVOView& view);
void StartRotate(CTAVOView& view);
void StartMirror(CTAVOView& view);
void StartScale(CTAVOView& view);

}  // namespace editstarters
