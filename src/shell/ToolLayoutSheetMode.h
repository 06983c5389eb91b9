#pragma once
// The tool layout sheet as the main view shows it: the view's paint while
// the sheet is shown, and the tip over the sheet and over the operation
// preview of the Machining mode. The mode's commands and its stepping state
// are the shop documents' (documents/ui/ToolLayoutSheetUi.h).
#include <string>

#include "documents/ui/ToolLayoutSheetUi.h"

class CTAVOView;
namespace platform {
struct Point;
}

namespace layoutsheetmode {

// True while the view shows the sheet.
bool IsShown(const CTAVOView& view);
// The view's paint while the sheet is shown.
void DrawToolLayoutSheet(CTAVOView& view);
// The sheet's item as it is drawn (the current item with its tool and stock).
LayoutSheetItem CurrentItem(CTAVOView& view);
// The sheet's colours: the simulation settings of the view's controller, else
// the profile's.
LayoutColours Colours(CTAVOView& view);

// The tip over the sheet (the element under the client point of the drawn
// sheet) and over the operation preview of the Machining mode (the element
// of the shown item at the world point under the cursor).
std::string TipText(CTAVOView& view, const platform::Point& client);

}  // namespace layoutsheetmode
