#pragma once
// Runs one JavaScript script on a thread of its own with the global
// "PostProceesObject" (also Document.PostProceesObject). Stop interrupts
// the script wherever it is, an endless loop included. A watchdog stops it
// the same way when it runs past its time limit or the program grows past
// its memory limit while it runs (ScriptLimits); the script then ends with
// an error text that names the limit.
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

class QJSEngine;

namespace ncgen {

class ScriptHost;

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

private:
    enum Limit : int { kNoLimit = 0, kTimeLimit = 1, kMemoryLimit = 2 };
    void Watch(ScriptLimits limits);
    std::string LimitText() const;

    std::thread thread_;
    std::thread watchdog_;
    std::mutex mutex_;
    std::condition_variable ended_;
    bool done_ = true;
    QJSEngine* engine_ = nullptr;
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
