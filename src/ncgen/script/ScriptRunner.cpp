/*
 * Runs a script file in a separate host process and lists the scripts of a folder. Start reads the
 * file and makes two threads: one launches the host, sends it the script and answers its requests
 * until the end message comes, the other watches the time limit. Both threads and Stop meet at
 * process_, which is set, killed and cleared under mutex_, so a kill cannot hit a process object
 * that is already gone. limitHit_ records why a run was cut short and decides the error text that
 * the finished callback gets.
 */
#include "ncgen/script/ScriptRunner.h"

#include <QJsonObject>
#include <algorithm>
#include <chrono>
#include <filesystem>

#include <unistd.h>

#include "ncgen/script/CPostProcessObject.h"
#include "ncgen/script/ScriptChannel.h"
#include "ncgen/script/ScriptHostProcess.h"
#include "ncgen/script/ScriptObjectServer.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/Folders.h"
#include "platform/base/StringTable.h"

namespace ncgen {

namespace detail_ScriptRunner {

// Entries of the string table: the two limit texts take a number for "%d", the two host texts a
// string for "%s".
constexpr unsigned kTimeLimitText = 46206;
constexpr unsigned kMemoryLimitText = 46207;
constexpr unsigned kHostMissingText = 46209;
constexpr unsigned kHostEndedText = 46210;
// How often the watchdog looks: a time limit is noticed within this time.
constexpr auto kWatchInterval = std::chrono::milliseconds(20);

std::string& HostProgramOverride() {
    static std::string path;
    return path;
}

// Replaces the first "%d" only; a text without one comes back unchanged. With the value 30, "after
// %d s" becomes "after 30 s".
std::string WithNumber(unsigned id, int value) {
    std::string text = platform::LoadString(id);
    const auto at = text.find("%d");
    if (at != std::string::npos) text.replace(at, 2, std::to_string(value));
    return text;
}

std::string WithText(unsigned id, const std::string& value) {
    std::string text = platform::LoadString(id);
    const auto at = text.find("%s");
    if (at != std::string::npos) text.replace(at, 2, value);
    return text;
}

}  // namespace detail_ScriptRunner

std::string ScriptRunner::HostProgram() {
    if (!detail_ScriptRunner::HostProgramOverride().empty()) return detail_ScriptRunner::HostProgramOverride();
    std::string folder;
    platform::GetAppDirectory(folder);
    const std::string inProgramFolder = (std::filesystem::path(folder) / "TAVOScriptHost").string();
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    const std::string besideExecutable = (self.parent_path() / "TAVOScriptHost").string();
    // The place beside the executable wins only when it alone has an executable host. When neither
    // has one, the program folder's path is returned, and Run names it in its error text.
    return ::access(inProgramFolder.c_str(), X_OK) != 0 && ::access(besideExecutable.c_str(), X_OK) == 0
               ? besideExecutable
               : inProgramFolder;
}

void ScriptRunner::SetHostProgramForTesting(const std::string& path) {
    detail_ScriptRunner::HostProgramOverride() = path;
}

ScriptRunner::~ScriptRunner() {
    // Join alone would wait without end for a script that loops forever, so the host is killed
    // first.
    Stop();
    Join();
}

// Waits for an earlier run to end but does not stop it. The host object is captured by reference
// and must outlive the run. finished runs on the script's thread, so it must not call Join or
// Start: they would join the very thread they run on.
bool ScriptRunner::Start(const std::string& path, ScriptHost& host, std::function<void(const std::string&)> finished,
                         platform::FileException* readError) {
    Join();
    std::string source;
    const platform::FileException failure = platform::ReadWholeFile(path, source, kMaxScriptBytes);
    if (readError != nullptr) *readError = failure;
    if (failure.Failed()) return false;
    // Clears what the last run left, so a Stop made before Start does not affect the new script.
    stopRequested_.store(false);
    limitHit_.store(kNoLimit);
    running_.store(true);
    // The run keeps its own copy, because SetLimits may change limits_ while the script is still
    // running.
    runningLimits_ = limits_;
    {
        std::lock_guard<std::mutex> guard(mutex_);
        // Must be false before the watchdog exists: Watch leaves its loop as soon as it sees done_
        // true.
        done_ = false;
    }
    thread_ = std::thread([this, source = std::move(source), path, &host, finished = std::move(finished)]() {
        std::string error;
        Run(source, path, host, error);
        // A limit text replaces whatever Run left in error, which is empty when the time limit
        // killed the host.
        if (limitHit_.load() != kNoLimit) error = LimitText();
        {
            std::lock_guard<std::mutex> guard(mutex_);
            done_ = true;
        }
        ended_.notify_all();
        running_.store(false);
        if (finished) finished(error);
    });
    watchdog_ = std::thread([this, limits = runningLimits_]() { Watch(limits); });
    return true;
}

// The program's objects live on this thread; the script runs in the host
// process and asks for them until it sends its end.
void ScriptRunner::Run(const std::string& source, const std::string& path, ScriptHost& host, std::string& error) {
    CPostProcessObject object(host, MakeOperationObjects());
    ScriptObjectServer server(object);
    ScriptHostProcess process;
    const std::string program = HostProgram();
    if (!process.Start(program)) {
        error = detail_ScriptRunner::WithText(detail_ScriptRunner::kHostMissingText, program);
        return;
    }
    {
        std::lock_guard<std::mutex> guard(mutex_);
        process_ = &process;
        // Stop sets its flag under the same mutex. Either it finds process_ here and kills it, or
        // its flag is already set and the kill happens now; a stop during the launch is not lost.
        if (stopRequested_.load()) process.Kill();
    }
    bool ended = false;
    // One object serves the whole exchange: first the script on its way out, then each message
    // received.
    QJsonObject message{{"path", QString::fromStdString(path)},
                        {"source", QString::fromStdString(source)},
                        {"memoryMB", runningLimits_.memoryMB}};
    if (process.Channel().Send(message)) {
        while (process.Channel().Receive(message)) {
            if (message.contains("end")) {
                error = message.value("end").toString().toStdString();
                ended = true;
                break;
            }
            if (!process.Channel().Send(server.Serve(message))) break;
        }
    }
    // Without its end message the host may still be alive, for instance after a failed Send, and
    // Wait could then block.
    if (!ended) process.Kill();
    const ScriptHostProcess::Ending ending = process.Wait();
    {
        std::lock_guard<std::mutex> guard(mutex_);
        // process is a local of this function, so the pointer must be cleared before it is
        // destroyed.
        process_ = nullptr;
    }
    // After a stop the error stays empty, so a user's Stop is reported like a normal end.
    if (ended || stopRequested_.load()) return;
    // The host ended before the script did: its own memory limit stopped
    // it, or it failed.
    if (runningLimits_.memoryMB > 0 &&
        ((ending.exited && ending.code == ScriptHostExit::kOutOfMemory) || !ending.exited)) {
        limitHit_.store(kMemoryLimit);
        return;
    }
    // Left for a run without a memory limit, or an exit with some other code. With memoryMB 0 and
    // an end by signal 11, the text gets "signal 11".
    error = detail_ScriptRunner::WithText(
        detail_ScriptRunner::kHostEndedText,
        ending.exited ? "exit code " + std::to_string(ending.code) : "signal " + std::to_string(ending.code));
}

void ScriptRunner::Watch(ScriptLimits limits) {
    using namespace std::chrono;
    // Zero or less means no time limit; the thread ends at once and Join still collects it.
    if (limits.timeSeconds <= 0) return;
    const auto start = steady_clock::now();
    std::unique_lock<std::mutex> lock(mutex_);
    while (!done_) {
        // The wait releases mutex_, so Run and Stop can take it meanwhile. An early wake-up does
        // no harm, since done_ and the clock are checked again. With a limit of 5 seconds the kill
        // comes at about 5.02 seconds at the latest.
        ended_.wait_for(lock, detail_ScriptRunner::kWatchInterval);
        if (done_) break;
        if (steady_clock::now() - start >= seconds(limits.timeSeconds)) {
            // Stored before the kill, so the script's thread finds the reason once the host's end
            // wakes it.
            limitHit_.store(kTimeLimit);
            // Also before the host runs: it is ended as soon as it starts.
            stopRequested_.store(true);
            if (process_ != nullptr) process_->Kill();
            return;
        }
    }
}

// Expects a limit to have been hit: any value but kTimeLimit is reported as the memory limit.
std::string ScriptRunner::LimitText() const {
    if (limitHit_.load() == kTimeLimit)
        return detail_ScriptRunner::WithNumber(detail_ScriptRunner::kTimeLimitText, runningLimits_.timeSeconds);
    return detail_ScriptRunner::WithNumber(detail_ScriptRunner::kMemoryLimitText, runningLimits_.memoryMB);
}

// Does not wait for the end; Join does that.
void ScriptRunner::Stop() {
    std::lock_guard<std::mutex> guard(mutex_);
    stopRequested_.store(true);
    if (process_ != nullptr) process_->Kill();
}

void ScriptRunner::Join() {
    // The script's thread sets done_ on its way out, which also ends the watchdog joined next.
    if (thread_.joinable()) thread_.join();
    if (watchdog_.joinable()) watchdog_.join();
}

std::vector<std::string> ListScripts(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    // A folder that cannot be opened gives an empty list through ec instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        // The comparison is exact: "part.JS" is left out, and "app.js" is listed.
        if (entry.path().extension() != ".js" || name == "App.js") continue;
        // A folder named like a script is no script.
        std::error_code kindError;
        if (!entry.is_regular_file(kindError)) continue;
        names.push_back(name);
    }
    // Directory order is unspecified. The sort goes by character code, so "B.js" comes before
    // "a.js".
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace ncgen
