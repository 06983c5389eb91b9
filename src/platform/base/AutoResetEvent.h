#pragma once
// An event that lets exactly one waiting thread through per Set and then
// resets itself (the simulation's single-step and drawing hand-shakes).
#include <condition_variable>
#include <mutex>

namespace platform {

class AutoResetEvent {
public:
    explicit AutoResetEvent(bool initiallySet = false) : set_(initiallySet) {}
    AutoResetEvent(const AutoResetEvent&) = delete;
    AutoResetEvent& operator=(const AutoResetEvent&) = delete;

    // Signals the event; one waiter (present or next) is released.
    void Set();
    // Clears a signal that no waiter has taken yet.
    void Reset();
    // Waits for the signal and takes it. timeoutMs < 0 waits without limit;
    // returns false when the time ran out without a signal.
    bool Wait(int timeoutMs = -1);
    // True when signalled (without taking the signal).
    bool IsSet() const;

private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    bool set_;
};

}  // namespace platform
