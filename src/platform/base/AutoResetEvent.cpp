/*
 * A flag under a mutex holds the signal, so a Set with nobody waiting is kept for the next Wait,
 * and several Sets before one Wait count once.
 */
#include "platform/base/AutoResetEvent.h"

#include <chrono>

namespace platform {

void AutoResetEvent::Set()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        set_ = true;
    }
    changed_.notify_one();
}

void AutoResetEvent::Reset()
{
    std::lock_guard<std::mutex> lock(mutex_);
    set_ = false;
}

bool AutoResetEvent::Wait(int timeoutMs)
{
    std::unique_lock<std::mutex> lock(mutex_);
    if (timeoutMs < 0) {
        changed_.wait(lock, [this] { return set_; });
    } else if (!changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return set_; })) {
        return false;
    }
    // Cleared under the lock that saw it true, so no second waiter passes on the same Set.
    set_ = false;
    return true;
}

bool AutoResetEvent::IsSet() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return set_;
}

}  // namespace platform
