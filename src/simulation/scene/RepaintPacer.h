#pragma once
// How often the view repaints while the worker cuts without pausing: at most
// once per interval (60 times a second by default). A change that comes
// sooner is not dropped: it is repainted when the interval has passed.
#include <chrono>

namespace simulation {

class RepaintPacer {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds kSixtyPerSecond{17};

    explicit RepaintPacer(std::chrono::milliseconds interval = kSixtyPerSecond)
        : m_interval(interval)
    {
    }

    enum : int { kAlreadyScheduled = -1 };

    // A change arrived: 0 to repaint now, a positive delay in milliseconds
    // after which the caller repaints (it calls Due() then), or
    // kAlreadyScheduled when a later repaint already covers the change.
    int Request(Clock::time_point now);
    // The scheduled repaint is due.
    void Due() { m_scheduled = false; }
    // The view painted at `now`.
    void Painted(Clock::time_point now)
    {
        m_lastPaint = now;
        m_painted = true;
    }
    bool Scheduled() const { return m_scheduled; }

private:
    std::chrono::milliseconds m_interval;
    Clock::time_point m_lastPaint{};
    bool m_painted = false;
    bool m_scheduled = false;
};

}  // namespace simulation
