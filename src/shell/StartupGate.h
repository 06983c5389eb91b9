#pragma once
// The part of the start-up that may wait until the main window is on the
// screen (the tool database's password check, the machine's tool change
// position): it runs on the event loop's turn after the window's first
// paint, and nothing the user does reaches any window before it has passed.
// A key, click or wheel that comes first runs it at once and goes on only
// when it passed; when it fails, input is held back from then on (the
// program is ending).
#include <QObject>

#include <functional>

class QWidget;

class StartupGate : public QObject {
public:
    enum class State { Waiting, Running, Passed, Failed };

    // Watches window's paints and the application's input until finish has
    // run; finish returns whether the start-up may go on.
    StartupGate(QWidget* window, std::function<bool()> finish);
    ~StartupGate() override;
    StartupGate(const StartupGate&) = delete;
    StartupGate& operator=(const StartupGate&) = delete;

    // Runs finish now unless it ran (or runs) already; whether it passed.
    bool Finish();
    State GetState() const { return state_; }

    // The events of a user's doing: keys, buttons, wheels, touches,
    // shortcuts, context menus and drops.
    static bool IsUserInput(int eventType);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window_;
    std::function<bool()> finish_;
    State state_ = State::Waiting;
    bool posted_ = false;
};
