#pragma once
// The main view's side of the contour commands (Auto, Interactive and
// window contour), Define part, Define blank, Delete part, Explode and
// Offset contour, Define and Delete groove and undercut, Quick shaft,
// Delete clamp and
// the curve fits:
// their starters, their steps with the view's contour
// target, and the hooks through which the commands reach the document's
// machining sequence and the 'Standard blank' dialog.
#include "core/PointRecord.h"

class CTAVOView;
namespace platform {
class DeviceContext;
}

namespace contourglue {

void StartAutoContour(CTAVOView& view);
void StartInteractiveContour(CTAVOView& view);
void StartContourWindow(CTAVOView& view);
void StartDefinePart(CTAVOView& view);
void DefineBlank(CTAVOView& view);
void StartDeletePart(CTAVOView& view);
void StartExplode(CTAVOView& view);
void StartOffsetContour(CTAVOView& view);
void StartDefineGroove(CTAVOView& view);
void StartQuickShaft(CTAVOView& view);
void StartFitCurve(CTAVOView& view);
void StartNurbsFit(CTAVOView& view);
void StartDeleteClamp(CTAVOView& view);
void StartDeleteGroove(CTAVOView& view);
void StartDefineUndercut(CTAVOView& view);
void StartDeleteUndercut(CTAVOView& view);

void AutoContourStep(CTAVOView& view, rxyzcoord_record point, platform::DeviceContext* dc, int kind);
void InteractiveContourStep(CTAVOView& view, rxyzcoord_record point, platform::DeviceContext* dc,
                            int kind);
void ContourWindowStep(CTAVOView& view, rxyzcoord_record point, platform::DeviceContext* dc, int kind);
void DeletePartStep(CTAVOView& view, rxyzcoord_record point, platform::DeviceContext* dc, int kind);
void ExplodeStep(CTAVOView& view, rxyzcoord_record point, platform::DeviceContext* dc, int kind);
void OffsetContourStep(CTAVOView& view, rxyzcoord_record point, platform::DeviceContext* dc, int kind);
void FitCurveStep(CTAVOView& view, rxyzcoord_record point, platform::DeviceContext* dc, int kind);
void QuickShaftStep(CTAVOView& view, rxyzcoord_record point, platform::DeviceContext* dc, int kind);
void DeleteClampStep(CTAVOView& view, rxyzcoord_record point, platform::DeviceContext* dc, int kind);
void DefineGrooveStep(CTAVOView& view, rxyzcoord_record point, platform::DeviceContext* dc, int kind);
void DeleteGrooveStep(CTAVOView& view, rxyzcoord_record point, platform::DeviceContext* dc, int kind);
void DefineUndercutStep(CTAVOView& view, rxyzcoord_record point, platform::DeviceContext* dc,
                        int kind);
void DeleteUndercutStep(CTAVOView& view, rxyzcoord_record point, platform::DeviceContext* dc,
                        int kind);

// Undo while a contour command chains steps the chain back; after a drawing
// Undo that brings the part back the operations take its number again.
// 1 when the Undo was handled here.
int HandleUndo(CTAVOView& view);
// Redo; a redone Delete part takes the part's number from the operations
// again.
void OnEditRedo(CTAVOView& view);

}  // namespace contourglue
