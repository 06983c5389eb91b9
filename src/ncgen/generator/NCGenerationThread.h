#pragma once
// The worker thread of one generation. Cancel only raises the generator's
// flag: the worker stops at its next block, closes its own files and then
// reports its end; whoever waits for it (the dialog) closes only after that.
#include <atomic>
#include <functional>
#include <thread>

namespace ncgen {

class CNCProgramGenerator;

class NCGenerationThread {
public:
    NCGenerationThread() = default;
    ~NCGenerationThread();
    NCGenerationThread(const NCGenerationThread&) = delete;
    NCGenerationThread& operator=(const NCGenerationThread&) = delete;

    // Runs generator.Generate() on a new thread; finished gets its result on
    // that thread, after the generator has closed its files. A previous run
    // is waited for first.
    void Start(CNCProgramGenerator& generator, std::function<void(int)> finished);
    // The same with work in place of generator.Generate(): work runs the
    // generator (a job's pipeline does) and returns 1 on success; Cancel
    // still reaches the generator.
    void Start(CNCProgramGenerator& generator, std::function<int()> work, std::function<void(int)> finished);
    void Cancel();
    // Waits for the worker to end; never call it from a place the worker
    // waits on (its questions are answered on the user-interface thread).
    void Join();
    bool IsRunning() const { return running_.load(); }

private:
    std::thread thread_;
    CNCProgramGenerator* generator_ = nullptr;
    std::atomic<bool> running_{false};
};

}  // namespace ncgen
