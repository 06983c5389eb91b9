#pragma once
// The simulation worker: a std::thread that runs one simulation and never
// touches widgets or OpenGL. Stop releases its gate; closing the view, New,
// Open and exit call StopAndJoin before the document goes.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include "simulation/worker/StepGate.h"

namespace simulation {

class SimulationThread {
public:
    using Run = std::function<void(StepGate& gate)>;

    SimulationThread() = default;
    ~SimulationThread();
    SimulationThread(const SimulationThread&) = delete;
    SimulationThread& operator=(const SimulationThread&) = delete;

    // Starts a run; false while one is still going.
    bool Start(Run run);
    bool Running() const { return m_running.load(std::memory_order_acquire); }
    StepGate& Gate() { return m_gate; }

    // Asks the run to stop (Stop, Esc, tab change, closing).
    void RequestStop() { m_gate.Stop(); }
    // Stops the run and waits up to `timeout` for it to end. True when the
    // worker has ended and been joined; false when it is still busy (it will
    // be joined by the next call or the destructor).
    bool StopAndJoin(std::chrono::milliseconds timeout = std::chrono::milliseconds(5000));

private:
    void JoinIfEnded();

    StepGate m_gate;
    std::thread m_thread;
    std::atomic<bool> m_running{false};
    std::mutex m_doneMutex;
    std::condition_variable m_doneCv;
};

}  // namespace simulation
