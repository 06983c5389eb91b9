#pragma once
// The view's context menu while a command runs (menu 114): Cancel, Done,
// End selection, the selection commands, the one-shot snaps and the view
// commands. Each action carries its command id as data.
#include <functional>

class QMenu;
class QWidget;

// enabled(id) decides each item's state.
QMenu* BuildDrawingContextMenu(QWidget* parent, const std::function<bool(int)>& enabled);
