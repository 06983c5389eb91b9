#pragma once
// Draw/Text in the main view: the 'Text' dialog, the text that then follows
// the cursor, and the step that places it.
#include <functional>

#include "core/PointRecord.h"

class CTAVOView;
class CTextTTFSettings;
namespace platform {
class DeviceContext;
}

namespace textglue {

// Shows the 'Text' dialog on the settings: IDOK (1) or IDCANCEL. Tests
// replace it; an empty function restores the dialog.
using TextDialog = std::function<int(CTAVOView& view, CTextTTFSettings& settings)>;
void SetTextDialog(TextDialog dialog);

// The dialog's start: the document's geometry defaults with the height and
// spacing of its unit.
void FillFromDefaults(CTAVOView& view, CTextTTFSettings& settings);

void OnDrawText(CTAVOView& view);
void OnTextStep(CTAVOView& view, rxyzcoord_record point, platform::DeviceContext* dc, int kind);

}  // namespace textglue
