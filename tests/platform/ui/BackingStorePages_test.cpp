#include "platform/ui/BackingStorePages.h"

#include <gtest/gtest.h>

#include <QBackingStore>
#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

namespace backingstorepages_test {

// A window of several widgets, one of them drawing a pattern of its own;
// it counts its paints.
class Window : public QWidget {
public:
    Window()
    {
        auto* layout = new QVBoxLayout(this);
        auto* row = new QHBoxLayout;
        row->addWidget(new QLabel(QStringLiteral("Line : 12")));
        row->addWidget(new QPushButton(QStringLiteral("Finish")));
        layout->addLayout(row);
        auto* text = new QPlainTextEdit;
        text->setPlainText(QStringLiteral("N10 G0 X20 Z2\nN20 G1 Z-30 F0.2"));
        layout->addWidget(text, 1);
    }
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override
    {
        ++paints;
        QPainter painter(this);
        for (int x = 0; x < width(); x += 16)
            painter.fillRect(x, 0, 8, height(), QColor(40, 90, 160));
    }
};

QImage StoreImage(QWidget& window)
{
    const auto* image = dynamic_cast<const QImage*>(window.backingStore()->paintDevice());
    return image == nullptr ? QImage() : image->copy(QRect(QPoint(0, 0), window.size() * image->devicePixelRatio()))
                                             .convertToFormat(QImage::Format_RGB32);
}

QImage Drawn(QWidget& window)
{
    return window.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

void WaitForPaint(Window& window, int paintsBefore)
{
    for (int i = 0; i < 200 && window.paints == paintsBefore; ++i)
        QTest::qWait(10);
    QCoreApplication::processEvents();
}

// The store made before the first paint and before the paint after the
// window grew holds every widget as they draw themselves, nothing left out
// of the picture or left over from the smaller one.
TEST(BackingStorePages, TheStoreHoldsTheWholeWindowAfterItShowsAndAfterItGrows)
{
    Window window;
    platform::BackingStorePages pages(window);
    EXPECT_FALSE(pages.Prepare());  // hidden: nothing to paint yet
    window.resize(320, 200);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    WaitForPaint(window, 0);
    ASSERT_GT(window.paints, 0);
    EXPECT_EQ(window.backingStore()->size(), window.size());
    EXPECT_EQ(StoreImage(window), Drawn(window));

    const int paints = window.paints;
    window.resize(520, 360);
    WaitForPaint(window, paints);
    ASSERT_GT(window.paints, paints);
    EXPECT_EQ(window.backingStore()->size(), QSize(520, 360));
    EXPECT_EQ(StoreImage(window), Drawn(window));
    EXPECT_TRUE(pages.Prepare());
}

}  // namespace backingstorepages_test
