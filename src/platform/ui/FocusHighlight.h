#pragma once
// The program's input convention for windows built without the dialog
// frame: the edit that has the keyboard focus is drawn on yellow, and gets
// its own colours back when the focus leaves it.
class QWidget;

namespace platform {

// Marks the edit yellow while it has the focus (for the edit's lifetime).
void HighlightWhileFocused(QWidget& edit);

}  // namespace platform
