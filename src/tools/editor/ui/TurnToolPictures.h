#pragma once
// The pictures of the turning tool dialogs: the external turning tool with
// its dimensions named as the dialog's fields, the insert shapes, the hands
// of the tool and its position for each rotation and hand. Schematic
// drawings by bitmap id, scaled to their control.
class QPainter;
class QRect;

namespace platform {
class Dialog;
class PictureControl;
}

namespace tooleditor_ui {

// Draws the picture of a bitmap id; false (nothing drawn) for other ids.
bool PaintTurnToolPicture(QPainter& painter, const QRect& area, int bitmapId);

// The picture beside a choice of a tool dialog's radio group (insert shape
// C..W, hand Left/Right/Neutral of the external turning tool); 0 for none.
int ChoicePictureOf(int toolClass, const char* column, int index);
// The picture of the external turning tool with its dimensions.
constexpr int kExternalTurnTool = 1000;

// A picture control of these pictures showing the bitmap.
platform::PictureControl* NewTurnToolPicture(int bitmapId, int width, int height);

}  // namespace tooleditor_ui
