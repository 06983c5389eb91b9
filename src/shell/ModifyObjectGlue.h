#pragma once
// Modify object in the main view: its starter and step handler, and the
// view's answers to the command's windows (CModifyObjectDialogs).
#include "core/PointRecord.h"

class CTAVOView;
namespace platform {
class DeviceContext;
}

namespace modifyobjectglue {

void StartModifyObject(CTAVOView& view);
void ModifyObjectStep(CTAVOView& view, rxyzcoord_record point, platform::DeviceContext* dc, int kind);

}  // namespace modifyobjectglue
