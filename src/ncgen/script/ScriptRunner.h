#pragma once
// Runs one JavaScript script with the global "PostProceesObject" (also
// Document.PostProceesObject). The script itself runs in the script host
// program (TAVOScriptHost, beside the program), a process of its own whose
// address space is bounded by the script's memory limit: a script that
// takes more ends there, with an error text that names the limit, and the
// program goes on. A thread of the program serves the host's requests on
// the program's objects. Stop ends the script wherever it is, an endless
// loop included; a watchdog ends it the same way when it runs past its
// time limit (ScriptLimits).
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "ncgen/script/ScriptLimits.h"
#include "platform/base/FileException.h"

namespace ncgen {

class ScriptHost;
class ScriptHostProcess;

class ScriptRunner {
public:
    // A script file is text: a larger one is refused before it is read.
    static constexpr std::uint64_t kMaxScriptBytes = 16ull * 1024 * 1024;

    ScriptRunner() = default;
    ~ScriptRunner();
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    // The limits of the scripts started from now on (ScriptLimits' defaults
    // until set).
    void SetLimits(const ScriptLimits& limits) { limits_ = limits; }

    // Starts the script file; finished(error text, "" when none) is called on
    // the script's thread when it ends. false when the file cannot be read
    // (missing, a folder, a read error, larger than kMaxScriptBytes):
    // readError, when given, tells why.
    bool Start(const std::string& path, ScriptHost& host, std::function<void(const std::string&)> finished,
               platform::FileException* readError = nullptr);
    void Stop();
    void Join();
    bool IsRunning() const { return running_.load(); }

    // The script host program: "TAVOScriptHost" in the program folder, or
    // beside the running executable when the program folder has none.
    static std::string HostProgram();
    // Tests whose executable lies elsewhere name the host program ("" gives
    // the normal place again).
    static void SetHostProgramForTesting(const std::string& path);

private:
    enum Limit : int { kNoLimit = 0, kTimeLimit = 1, kMemoryLimit = 2 };
    void Run(const std::string& source, const std::string& path, ScriptHost& host, std::string& error);
    void Watch(ScriptLimits limits);
    std::string LimitText() const;

    std::thread thread_;
    std::thread watchdog_;
    std::mutex mutex_;
    std::condition_variable ended_;
    bool done_ = true;
    ScriptHostProcess* process_ = nullptr;
    ScriptLimits limits_;
    ScriptLimits runningLimits_;
    std::atomic<int> limitHit_{kNoLimit};
    std::atomic<bool> running_{false};
    std::atomic<bool> stopRequested_{false};
};

// The script files of a folder (regular *.js files, or links to them),
// sorted, without the one named exactly "App.js".
std::vector<std::string> ListScripts(const std::string& folder);

}  // namespace ncgen
