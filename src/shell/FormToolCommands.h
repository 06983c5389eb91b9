#pragma once
// File/Form tools/Export and Import: a drawn profile saved as a form tool
// file relative to a reference point, and a saved profile brought back into
// the drawing at a chosen point. The export's selection ends with "End
// selection" (the popup's Done of a selection), which asks for the
// reference point.
#include "core/PointRecord.h"

class CTAVOView;
namespace platform {
class DeviceContext;
}

namespace formtoolcommands {

void OnFormToolExport(CTAVOView& view);
void FormToolExportStep(CTAVOView& view, rxyzcoord_record point, platform::DeviceContext* dc, int kind);
// From selecting to the reference point: only while the selection runs.
void BeginFormToolReference(CTAVOView& view);
void OnFormToolImport(CTAVOView& view);
void FormToolImportStep(CTAVOView& view, rxyzcoord_record point, platform::DeviceContext* dc, int kind);

}  // namespace formtoolcommands
