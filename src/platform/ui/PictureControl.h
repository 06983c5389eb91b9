#pragma once
// A picture control: shows the picture of a bitmap id, drawn by the painter
// its owner gives (the program's pictures are schematic drawings, not image
// files). Bitmap 0, or an id the painter does not know, leaves it empty.
#include <QWidget>

#include <functional>

class QPainter;

namespace platform {

class PictureControl : public QWidget {
    // Its own meta-object, so qobject_cast and findChildren tell it from
    // the other widgets of its base class.
    Q_OBJECT

public:
    // Draws the picture of a bitmap id into the rectangle.
    using Painter = std::function<void(QPainter& painter, const QRect& area, int bitmapId)>;

    explicit PictureControl(Painter painter, QSize size = QSize(96, 72), QWidget* parent = nullptr);

    // Replaces the picture shown (the earlier one is let go) and repaints.
    void SetBitmap(int bitmapId);
    int GetBitmap() const { return bitmapId_; }

    QSize sizeHint() const override { return size_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Painter painter_;
    QSize size_;
    int bitmapId_ = 0;
};

}  // namespace platform
