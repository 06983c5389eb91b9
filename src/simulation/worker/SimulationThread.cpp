/*
 * Runs one simulation at a time on a worker thread and ends it through the gate that the run waits
 * on; the finished run clears m_running under m_doneMutex and notifies, which is what StopAndJoin
 * waits for.
 */
#include "simulation/worker/SimulationThread.h"

namespace simulation {

SimulationThread::~SimulationThread() {
    m_gate.Stop();
    if (m_thread.joinable()) m_thread.join();
}

bool SimulationThread::Start(Run run) {
    if (m_running.load(std::memory_order_acquire)) return false;
    // A run that has ended leaves its thread joinable, and assigning to a joinable std::thread
    // would terminate the program.
    if (m_thread.joinable()) m_thread.join();
    m_gate.Reset();
    m_running.store(true, std::memory_order_release);
    m_thread = std::thread([this, run = std::move(run)]() {
        run(m_gate);
        {
            std::lock_guard<std::mutex> lock(m_doneMutex);
            m_running.store(false, std::memory_order_release);
        }
        m_doneCv.notify_all();
    });
    return true;
}

bool SimulationThread::StopAndJoin(std::chrono::milliseconds timeout) {
    m_gate.Stop();
    {
        std::unique_lock<std::mutex> lock(m_doneMutex);
        if (!m_doneCv.wait_for(lock, timeout,
                               [this] { return !m_running.load(std::memory_order_acquire); }))
            return false;
    }
    JoinIfEnded();
    return true;
}

void SimulationThread::JoinIfEnded() {
    if (m_thread.joinable()) m_thread.join();
}

}  // namespace simulation
