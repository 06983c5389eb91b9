/*
 * Runs one generation at a time on a worker thread: Start waits for the previous run, and the
 * destructor cancels and joins, since destroying a joinable std::thread ends the program.
 */
#include "ncgen/generator/NCGenerationThread.h"

#include "ncgen/generator/CNCProgramGenerator.h"

namespace ncgen {

NCGenerationThread::~NCGenerationThread() {
    Cancel();
    Join();
}

void NCGenerationThread::Start(CNCProgramGenerator& generator, std::function<void(int)> finished) {
    Start(generator, [&generator] { return generator.Generate(); }, std::move(finished));
}

void NCGenerationThread::Start(CNCProgramGenerator& generator, std::function<int()> work,
                               std::function<void(int)> finished) {
    Join();
    generator_ = &generator;
    // Cleared after the join and before the new thread starts, so a cancel of the previous run
    // cannot stop this one.
    generator.ClearCancel();
    running_.store(true);
    thread_ = std::thread([this, work = std::move(work), finished = std::move(finished)]() {
        const int result = work();
        // Lowered before the callback, so finished already sees IsRunning as false.
        running_.store(false);
        if (finished) finished(result);
    });
}

void NCGenerationThread::Cancel() {
    if (generator_ != nullptr && running_.load()) generator_->Cancel();
}

void NCGenerationThread::Join() {
    if (thread_.joinable()) thread_.join();
}

}  // namespace ncgen
