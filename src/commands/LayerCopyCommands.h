#pragma once
// Copy to layer and Copy from layer: a selection of objects copied into a
// layer chosen in the 'Layers' dialog, or from a chosen layer into the
// current one.
#include <string>
#include <vector>

#include "core/PointRecord.h"

class CCommandHost;
class CEntityList;
class CLayer;
namespace platform {
class DeviceContext;
}

namespace layercopy {

enum : int { kCopyToLayer = 20089, kCopyFromLayer = 20352 };

// The layers the dialog lists for the command: never the current one, and
// for Copy to layer never Blank, Part or Fixture.
std::vector<const CLayer*> ListedLayers(CEntityList& drawing, int commandId);

// Copy from layer's start after the source dialog: 0 when it was cancelled
// (the command has ended).
int BeginCopyFromLayer(CCommandHost& host);

void CopyToLayerStep(CCommandHost& host, rxyzcoord_record p, platform::DeviceContext* dc, int kind);
void CopyFromLayerStep(CCommandHost& host, rxyzcoord_record p, platform::DeviceContext* dc,
                       int kind);
void CopySelectionToLayer(CCommandHost& host, platform::DeviceContext* dc);
void CopySelectionFromLayer(CCommandHost& host, platform::DeviceContext* dc);

}  // namespace layercopy
