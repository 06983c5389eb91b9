#pragma once
// A group box whose caption is drawn in a colour of its own: the colour is
// the caption's alone, the controls inside (also those added later) keep the
// window's text colours, and a disabled control inside looks disabled.
class QColor;
class QGroupBox;
class QWidget;

namespace platform {

// Draws the caption in the colour (the group's active and inactive text).
void ColourGroupCaption(QGroupBox& group, const QColor& colour, const QWidget& window);
// Keeps the colour the group's palette has on its caption only.
void KeepColourOnCaption(QGroupBox& group, const QWidget& window);

}  // namespace platform
