#pragma once
// A dialog's clip: plays the clip file from the program folder's Misc folder
// when it is there and can be played, and otherwise shows the matching still
// picture, so a dialog shows what its choice means whether or not the clips
// were installed.
#include <QWidget>

#include <string>

#include "platform/ui/PictureControl.h"

class QStackedLayout;

namespace platform {

class AnimationControl;

class ClipControl : public QWidget {
public:
    explicit ClipControl(PictureControl::Painter stillPainter, QSize size = QSize(160, 120),
                         QWidget* parent = nullptr);

    // Plays the clip file, or shows the still picture when it cannot be played
    // (an empty path, a missing or damaged file). True when the clip plays.
    bool Show(const std::string& clipPath, int stillBitmapId);
    // Stops the clip and empties the control.
    void Close();

    bool IsClipShown() const;
    int GetStill() const { return still_->GetBitmap(); }
    // The clip file last asked for (also when it could not be played).
    const std::string& GetClipFile() const { return clipFile_; }
    AnimationControl& Animation() { return *animation_; }
    PictureControl& Still() { return *still_; }

    QSize sizeHint() const override { return size_; }

private:
    QSize size_;
    QStackedLayout* stack_ = nullptr;
    AnimationControl* animation_ = nullptr;
    PictureControl* still_ = nullptr;
    std::string clipFile_;
};

// The clip file of a clip name as the string table gives it ("Misc\Approach
// to hole_1.avi"): the program folder, then the name with '/' for '\'.
std::string ClipFile(const std::string& programFolder, const std::string& clipName);
// The folder of the running program, with a trailing '/'.
std::string RunningProgramFolder();

}  // namespace platform
