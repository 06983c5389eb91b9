/*
 * Holds the worker on a condition variable until a release or a stop comes. Both flags change
 * under m_mutex, so a notification cannot fall between the worker's check and its sleep.
 */
#include "simulation/worker/StepGate.h"

namespace simulation {

bool StepGate::Wait() {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_waitsBegun.fetch_add(1, std::memory_order_acq_rel);
    m_waiting.store(true, std::memory_order_release);
    m_cv.wait(lock, [this] { return m_pending || m_stopped.load(std::memory_order_acquire); });
    m_waiting.store(false, std::memory_order_release);
    // The wait uses up the release, so two releases given before it let the worker pass only once.
    m_pending = false;
    return !m_stopped.load(std::memory_order_acquire);
}

// A timeout returns true just as a release does; only a stop gives false, so the caller cannot
// tell the first two apart.
bool StepGate::WaitFor(std::chrono::milliseconds timeout) {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_waitsBegun.fetch_add(1, std::memory_order_acq_rel);
    m_waiting.store(true, std::memory_order_release);
    m_cv.wait_for(lock, timeout,
                  [this] { return m_pending || m_stopped.load(std::memory_order_acquire); });
    m_waiting.store(false, std::memory_order_release);
    m_pending = false;
    return !m_stopped.load(std::memory_order_acquire);
}

void StepGate::ClearPending() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_pending = false;
}

void StepGate::Release() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_pending = true;
    }
    m_cv.notify_all();
}

void StepGate::Stop() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopped.store(true, std::memory_order_release);
    }
    m_cv.notify_all();
}

void StepGate::Reset() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_pending = false;
    m_stopped.store(false, std::memory_order_release);
}

}  // namespace simulation
