#pragma once
// The step handlers and completions of Move, Copy, Rotate, Mirror and
// Scale: a selection of objects, then the points or the value of the
// transform, committed with one undo record.
#include "core/PointRecord.h"

class CCommandHost;
namespace platform {
class DrawingTarget;
}
namespace platform {
class DeviceContext;
}

namespace transformcommands {

enum : int { kMove = 20075, kRotate = 20076, kMirror = 20077, kScale = 20078, kCopy = 20125 };

void MoveStep(CCommandHost& host, rxyzcoord_record p, platform::DeviceContext* dc, int kind);
void CopyStep(CCommandHost& host, rxyzcoord_record p, platform::DeviceContext* dc, int kind);
void RotateStep(CCommandHost& host, rxyzcoord_record p, platform::DeviceContext* dc, int kind);
void MirrorStep(CCommandHost& host, rxyzcoord_record p, platform::DeviceContext* dc, int kind);
void ScaleStep(CCommandHost& host, rxyzcoord_record p, platform::DeviceContext* dc, int kind);

void CompleteMoveSelection(CCommandHost& host, platform::DeviceContext* dc);
void CompleteRotateSelection(CCommandHost& host, platform::DeviceContext* dc);
void CompleteMirrorSelection(CCommandHost& host, platform::DeviceContext* dc);
void CompleteScaleSelection(CCommandHost& host, platform::DeviceContext* dc);

// The preview while the command waits for its last point (step 3): the
// working copies follow the cursor.
void DragPreview(CCommandHost& host, const rxyzcoord_record& cursor, platform::DrawingTarget* gl);

}  // namespace transformcommands
