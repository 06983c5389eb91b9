#pragma once
// The main view's side of the undercuts: the Undercut command's starter and
// step handler, and the dialogs that the undercut model asks for, opened as
// the windows of the undercuts' ui library.
#include "core/PointRecord.h"

class CTAVOView;
namespace platform {
class DeviceContext;
}

namespace undercutglue {

void StartUndercut(CTAVOView& view);
void UndercutStep(CTAVOView& view, rxyzcoord_record point, platform::DeviceContext* dc, int kind);
// Installs the dialogs for the model (once; also Modify object's undercut step uses them).
void InstallUndercutDialogs();

}  // namespace undercutglue
