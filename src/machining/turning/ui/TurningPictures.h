#pragma once
// The pictures of the turning dialogs (cutting methods, start locations,
// tool positions, parting types, surface symbols) and their approach clips.
// The pictures are schematic drawings by bitmap id; which id a dialog shows
// is the dialog's own choice.
#include <QSize>

#include <functional>
#include <string>

class QIcon;
class QPainter;
class QRect;

namespace platform {
class AnimationControl;
class ClipControl;
class Dialog;
class PictureControl;
}

namespace turning_ui {

// Draws the picture of a bitmap id; false (nothing drawn) for other ids.
bool PaintPicture(QPainter& painter, const QRect& area, int bitmapId);

// A picture control that draws these pictures, placed in the dialog under
// the control id.
platform::PictureControl* AddPicture(platform::Dialog& dialog, int controlId);
// One of several pictures that stand for a choice, each beside its radio
// button: the chosen one is framed in the highlight colour. Whoever changes
// the choice repaints the pictures (their update()).
platform::PictureControl* AddChoicePicture(platform::Dialog& dialog, int controlId, int bitmapId,
                                           std::function<bool()> chosen, QSize size = QSize(72, 54));
// An approach clip's control: plays the clip from the program folder and
// shows the still of the same approach when the clip is not there.
platform::ClipControl* AddClip(platform::Dialog& dialog, int controlId);
// Shows a bitmap in the dialog's picture control of that id.
void SetPicture(platform::Dialog& dialog, int controlId, int bitmapId);
// A picture as the image of a button.
QIcon PictureIcon(int bitmapId);
// The button that opens the surface finish dialog: the surface symbol as its image.
void AddSurfaceFinishButton(platform::Dialog& dialog, int controlId);

// An approach clip's file: the program folder followed by the clip's
// relative name (a string), its backslashes turned into '/'.
std::string ClipPath(const std::string& programFolder, unsigned stringId);
// Closes the clip of the dialog's animation control, then opens the clip of
// the string id when there is one and the program folder is known. A clip
// control shows the still of the string id (the approach stills carry their
// clip's string id) when the clip cannot be played.
void ShowClip(platform::Dialog& dialog, int controlId, const std::string& programFolder,
              unsigned stringId);
// The clip file a dialog's animation control was last asked to open.
std::string ShownClip(const platform::Dialog& dialog, int controlId);

}  // namespace turning_ui
