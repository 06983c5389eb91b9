#include "platform/ui/PictureControl.h"

#include <QColor>
#include <QPainter>

namespace platform {

PictureControl::PictureControl(Painter painter, QSize size, QWidget* parent)
    : QWidget(parent), painter_(std::move(painter)), size_(size)
{
    setMinimumSize(size_);
}

void PictureControl::SetBitmap(int bitmapId)
{
    bitmapId_ = bitmapId;
    update();
}

void PictureControl::paintEvent(QPaintEvent*)
{
    if (bitmapId_ == 0 || !painter_) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter_(painter, rect(), bitmapId_);
    // A picture whose choice cannot be taken is shown faded, as its text is.
    if (!isEnabled())
        painter.fillRect(rect(), QColor(255, 255, 255, 150));
}

}  // namespace platform
