#pragma once
// Keeps a dialog's whole window on the screen it opens on.
class QDialog;
class QRect;

namespace platform {

// A dialog taller or wider than the area (with the title bar and borders
// the window manager adds) shows its controls in a pane that scrolls,
// inside a window that fits; the controls keep their ids and their dialog.
// A dialog that fits is left as it is. True when the controls scroll.
bool FitDialogInto(QDialog& dialog, const QRect& area);

}  // namespace platform
