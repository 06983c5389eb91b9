/*
 * Stacks a still picture and an animation in one widget and shows one of them at a time. A request
 * loads the still first and then tries the clip, so the fallback is ready if the clip does not
 * open. The free functions build the path of a clip file.
 */
#include "platform/ui/ClipControl.h"

#include <QCoreApplication>
#include <QStackedLayout>

#include <algorithm>

#include "platform/ui/AnimationControl.h"

namespace platform {

ClipControl::ClipControl(PictureControl::Painter stillPainter, QSize size, QWidget* parent)
    : QWidget(parent), size_(size)
{
    setMinimumSize(size_);
    stack_ = new QStackedLayout(this);
    stack_->setContentsMargins(0, 0, 0, 0);
    animation_ = new AnimationControl(this);
    still_ = new PictureControl(std::move(stillPainter), size_, this);
    stack_->addWidget(still_);
    stack_->addWidget(animation_);
    stack_->setCurrentWidget(still_);
}

bool ClipControl::Show(const std::string& clipPath, int stillBitmapId)
{
    clipFile_ = clipPath;
    animation_->Close();
    still_->SetBitmap(stillBitmapId);
    if (!clipPath.empty() && animation_->Open(clipPath)) {
        stack_->setCurrentWidget(animation_);
        return true;
    }
    // A failed Open leaves the animation holding the file name; closing it again clears that too.
    animation_->Close();
    stack_->setCurrentWidget(still_);
    return false;
}

void ClipControl::Close()
{
    clipFile_.clear();
    animation_->Close();
    still_->SetBitmap(0);
    stack_->setCurrentWidget(still_);
}

bool ClipControl::IsClipShown() const
{
    // Both are checked, as the animation can be closed from outside through Animation() while it
    // is still the page on top.
    return stack_->currentWidget() == animation_ && animation_->IsOpen();
}

std::string ClipFile(const std::string& programFolder, const std::string& clipName)
{
    std::string name = clipName;
    std::replace(name.begin(), name.end(), '\\', '/');
    // An empty folder adds no slash, so the name stays a relative path.
    if (programFolder.empty() || programFolder.back() == '/') return programFolder + name;
    return programFolder + "/" + name;
}

std::string RunningProgramFolder()
{
    if (QCoreApplication::instance() == nullptr) return std::string();
    return QCoreApplication::applicationDirPath().toStdString() + "/";
}

}  // namespace platform
