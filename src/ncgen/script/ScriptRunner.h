#pragma once
// Runs one JavaScript script on a thread of its own with the global
// "PostProceesObject" (also Document.PostProceesObject). Stop interrupts
// the script wherever it is, an endless loop included.
#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class QJSEngine;

namespace ncgen {

class ScriptHost;

class ScriptRunner {
public:
    ScriptRunner() = default;
    ~ScriptRunner();
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    // Starts the script file; finished(error text, "" when none) is called on
    // the script's thread when it ends. false when the file cannot be read.
    bool Start(const std::string& path, ScriptHost& host, std::function<void(const std::string&)> finished);
    void Stop();
    void Join();
    bool IsRunning() const { return running_.load(); }

private:
    std::thread thread_;
    std::mutex mutex_;
    QJSEngine* engine_ = nullptr;
    std::atomic<bool> running_{false};
    std::atomic<bool> stopRequested_{false};
};

// The script files of a folder (*.js), sorted, without the one named
// exactly "App.js".
std::vector<std::string> ListScripts(const std::string& folder);

}  // namespace ncgen
