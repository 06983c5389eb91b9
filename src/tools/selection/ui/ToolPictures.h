#pragma once
// The pictures of the tool dialogs: the spindle direction, drawn when its clip
// is not installed. A still carries the string id of the clip it stands for.
#include <string>

class QPainter;
class QRect;

namespace platform {
class ClipControl;
class Dialog;
}

namespace toolselection_ui {

// Draws the picture of a bitmap id; false (nothing drawn) for other ids.
bool PaintToolPicture(QPainter& painter, const QRect& area, int bitmapId);

// A spindle clip's control, placed in the dialog under the control id.
platform::ClipControl* AddSpindleClip(platform::Dialog& dialog, int controlId);
// Shows the clip of the string id from the program folder in the dialog's
// clip control, its still when the clip is not there; string id 0 empties
// the control. Returns the clip file ("" for none).
std::string ShowSpindleClip(platform::Dialog& dialog, int controlId, unsigned clipStringId);

}  // namespace toolselection_ui
