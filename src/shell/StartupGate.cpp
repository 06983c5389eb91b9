/*
 * Holds back user input until a start-up check has passed. The check runs once, either from a zero
 * timer posted at the window's first paint or straight from an input event, whichever comes first;
 * the state then decides whether input goes through or is swallowed.
 */
#include "shell/StartupGate.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <utility>

StartupGate::StartupGate(QWidget* window, std::function<bool()> finish)
    : window_(window), finish_(std::move(finish))
{
    // The application's filter sees every input before any window does;
    // the window's own filter sees its paint.
    qApp->installEventFilter(this);
    if (window_ != nullptr)
        window_->installEventFilter(this);
}

StartupGate::~StartupGate()
{
    // The gate may outlive the application object, and qApp is null then.
    if (qApp != nullptr)
        qApp->removeEventFilter(this);
}

bool StartupGate::IsUserInput(int eventType)
{
    switch (eventType) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::InputMethod:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

bool StartupGate::Finish()
{
    if (state_ != State::Waiting)
        return state_ == State::Passed;
    // Set before the call, because finish_ may run its own event loop: input for its dialogs must
    // pass and must not start the check again.
    state_ = State::Running;
    const bool passed = finish_ ? finish_() : true;
    state_ = passed ? State::Passed : State::Failed;
    if (passed) {
        qApp->removeEventFilter(this);
        if (window_ != nullptr)
            window_->removeEventFilter(this);
    }
    return passed;
}

bool StartupGate::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::Paint && watched == window_ && !posted_ && state_ == State::Waiting) {
        // After the paint, the frame goes to the screen; the check follows.
        posted_ = true;
        // With the gate as context object, the call is dropped if the gate is destroyed first; if
        // input already ran the check, Finish() returns at once.
        QTimer::singleShot(0, this, [this] { Finish(); });
        return false;
    }
    if (!IsUserInput(type))
        return false;
    switch (state_) {
    case State::Waiting:
        // Returning true swallows the event, so input that triggers a failed check goes nowhere.
        return !Finish();
    case State::Running:  // the check's own questions are answered
    case State::Passed:
        return false;
    case State::Failed:
        return true;
    }
    return false;
}
