#pragma once
// The one gate on which the simulation worker waits: for the next step
// command, or for the view to have painted. A release given before the wait
// is kept (one at most), so no click is lost between showing the prompt and
// waiting; a stop is kept until the next run and ends every wait at once.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace simulation {

class StepGate {
public:
    // Worker: waits for a release or a stop. False when the run is stopped.
    bool Wait();
    // Worker: as Wait, but gives up after `timeout` (a view that is hidden
    // never paints). False when the run is stopped.
    bool WaitFor(std::chrono::milliseconds timeout);
    // Worker, before it asks for a release (shows the prompt, asks for a
    // paint): forgets a release given before, keeps a stop.
    void ClearPending();
    // UI: Next motion, Next tool, Next operation, End, a click, a paint.
    void Release();
    // UI: Stop, Esc, a tab change, closing. Wakes the worker for good.
    void Stop();
    // Start of a run: no stop, no pending release.
    void Reset();
    bool Stopped() const { return m_stopped.load(std::memory_order_acquire); }
    // Number of waits the worker has begun (for the UI's prompt and tests).
    std::uint64_t WaitsBegun() const { return m_waitsBegun.load(std::memory_order_acquire); }
    bool Waiting() const { return m_waiting.load(std::memory_order_acquire); }

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_pending = false;
    std::atomic<bool> m_stopped{false};
    std::atomic<bool> m_waiting{false};
    std::atomic<std::uint64_t> m_waitsBegun{0};
};

}  // namespace simulation
