#pragma once
// The process a script runs in: the script host program, started with one
// end of a socket pair as its standard input and output. The process keeps
// its own memory limit, so a runaway script ends there and the program
// goes on. Kill may be called from any thread, also after the end.
#include <memory>
#include <mutex>
#include <string>

#include <sys/types.h>

#include "ncgen/script/ScriptChannel.h"

namespace ncgen {

class ScriptHostProcess {
public:
    struct Ending {
        bool exited = false;  // else ended by a signal
        int code = 0;         // the exit code, or the signal
    };

    ScriptHostProcess() = default;
    ~ScriptHostProcess();
    ScriptHostProcess(const ScriptHostProcess&) = delete;
    ScriptHostProcess& operator=(const ScriptHostProcess&) = delete;

    // false when the program cannot be started (missing, not executable).
    bool Start(const std::string& program);
    ScriptChannel& Channel() { return *channel_; }
    void Kill();
    // Waits for the process to end and tells how it ended.
    Ending Wait();

private:
    std::mutex mutex_;
    pid_t pid_ = 0;
    bool reaped_ = true;
    int fd_ = -1;
    std::unique_ptr<ScriptChannel> channel_;
};

}  // namespace ncgen
