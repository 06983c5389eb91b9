/*
 * Puts real Qt message boxes on screen and checks both what they displayed and the button code
 * that came back. Show blocks until its box is answered, so a test arms PressWhenShown first, then
 * calls Show, and reads the SeenBox only afterwards. The armed timer ticks inside the box's event
 * loop, copies the display and clicks. In the last test a worker thread calls Show while the
 * test's own thread keeps handling events.
 */
#include "platform/ui/QtMessageService.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QIcon>
#include <QImage>
#include <QPixmap>

#include <functional>
#include <thread>

namespace qtmessageservice_test {

using namespace platform;

struct SeenBox {
    QString title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    QImage iconPixmap;
};

// Presses a button of the next message box once it is up (polled, since the
// box runs its own event loop).
void PressWhenShown(QMessageBox::StandardButton press, SeenBox& seen)
{
    // On the heap because this function returns before the box exists. The timer frees itself
    // after the press, and seen has to live until then.
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, press, &seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // No modal window yet, or one of another class: look again at the next tick.
        if (box == nullptr)
            return;
        // Stopped before the click so that a later tick cannot press again; deleteLater because
        // the timer is still emitting its own signal.
        timer->stop();
        timer->deleteLater();
        seen.title = box->windowTitle();
        seen.icon = box->icon();
        seen.buttons = box->standardButtons();
        seen.defaultButton = box->standardButton(box->defaultButton());
        seen.iconPixmap = box->iconPixmap().toImage();
        // The click comes last: it ends the box, so everything must have been read by now.
        box->button(press)->click();
    });
    timer->start();
}

TEST(QtMessageService, ShowsTheBoxTypeAndReturnsThePressedButton)
{
    QtMessageService service;
    SeenBox seen;
    PressWhenShown(QMessageBox::No, seen);
    // MB_DEFBUTTON2 means the second of Yes, No, Cancel, hence No below. The empty caption gives
    // the title TAVO.
    EXPECT_EQ(service.Show("Save changes?", "", MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2, 0), IDNO);
    EXPECT_EQ(seen.title, "TAVO");
    EXPECT_EQ(seen.icon, QMessageBox::Question);
    EXPECT_EQ(seen.buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    EXPECT_EQ(seen.defaultButton, QMessageBox::No);

    PressWhenShown(QMessageBox::Ok, seen);
    EXPECT_EQ(service.Show("Disk full", "Error", MB_OK | MB_ICONSTOP | MB_HELP, 0), IDOK);
    EXPECT_EQ(seen.title, "Error");
    EXPECT_EQ(seen.icon, QMessageBox::Critical);
    EXPECT_TRUE(seen.buttons.testFlag(QMessageBox::Help));
}

// A box asked for without an icon shows the program's icon; one asked for
// with an icon shows that one.
TEST(QtMessageService, ABoxWithoutAnIconShowsTheProgramsIcon)
{
    // The window icon belongs to the whole application, so it is put back at the end.
    const QIcon before = QApplication::windowIcon();
    QPixmap programIcon(32, 32);
    programIcon.fill(QColor(12, 200, 34));
    QApplication::setWindowIcon(QIcon(programIcon));
    QtMessageService service;
    SeenBox seen;
    PressWhenShown(QMessageBox::Ok, seen);
    EXPECT_EQ(service.Show("Saved.", "", MB_OK, 0), IDOK);
    ASSERT_FALSE(seen.iconPixmap.isNull());
    // The icon is one solid colour, so its centre pixel identifies it at whatever size it is
    // shown.
    EXPECT_EQ(seen.iconPixmap.pixelColor(seen.iconPixmap.width() / 2, seen.iconPixmap.height() / 2),
              QColor(12, 200, 34));

    PressWhenShown(QMessageBox::Ok, seen);
    EXPECT_EQ(service.Show("Careful.", "", MB_OK | MB_ICONEXCLAMATION, 0), IDOK);
    EXPECT_EQ(seen.icon, QMessageBox::Warning);
    EXPECT_TRUE(seen.iconPixmap.isNull() ||
                seen.iconPixmap.pixelColor(seen.iconPixmap.width() / 2, seen.iconPixmap.height() / 2) !=
                    QColor(12, 200, 34));
    QApplication::setWindowIcon(before);
}

TEST(QtMessageService, AWorkerThreadsBoxIsShownByTheUserInterfaceThread)
{
    QtMessageService service;
    SeenBox seen;
    PressWhenShown(QMessageBox::Retry, seen);
    int answer = 0;
    bool finished = false;
    std::thread worker([&] {
        answer = service.Show("Retry?", "", MB_RETRYCANCEL, 0);
        // Queued to the thread of qApp, so finished is written and read by one thread and needs no
        // lock.
        QMetaObject::invokeMethod(qApp, [&] { finished = true; }, Qt::QueuedConnection);
    });
    // Joining at once would block the very thread that has to run the box.
    while (!finished)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    worker.join();
    EXPECT_EQ(answer, IDRETRY);
}

}  // namespace qtmessageservice_test
