#include "ncgen/script/ScriptRunner.h"

#include <QJSEngine>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>

#include <unistd.h>

#include "ncgen/script/CPostProcessObject.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/StringTable.h"

namespace ncgen {

namespace detail_ScriptRunner {

constexpr unsigned kTimeLimitText = 46206;
constexpr unsigned kMemoryLimitText = 46207;
// How often the watchdog looks: a limit is noticed within this time.
constexpr auto kWatchInterval = std::chrono::milliseconds(20);

// The resident memory of the whole program, in bytes; 0 when unknown.
std::uint64_t ResidentBytes() {
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (f == nullptr) return 0;
    unsigned long long total = 0, resident = 0;
    const int got = std::fscanf(f, "%llu %llu", &total, &resident);
    std::fclose(f);
    const long page = ::sysconf(_SC_PAGESIZE);
    return got == 2 && page > 0 ? resident * static_cast<std::uint64_t>(page) : 0;
}

std::string WithNumber(unsigned id, int value) {
    std::string text = platform::LoadString(id);
    const auto at = text.find("%d");
    if (at != std::string::npos) text.replace(at, 2, std::to_string(value));
    return text;
}

}  // namespace detail_ScriptRunner

ScriptRunner::~ScriptRunner() {
    Stop();
    Join();
}

bool ScriptRunner::Start(const std::string& path, ScriptHost& host, std::function<void(const std::string&)> finished,
                         platform::FileException* readError) {
    Join();
    std::string source;
    const platform::FileException failure = platform::ReadWholeFile(path, source, kMaxScriptBytes);
    if (readError != nullptr) *readError = failure;
    if (failure.Failed()) return false;
    stopRequested_.store(false);
    limitHit_.store(kNoLimit);
    running_.store(true);
    runningLimits_ = limits_;
    {
        std::lock_guard<std::mutex> guard(mutex_);
        done_ = false;
    }
    thread_ = std::thread([this, source = std::move(source), path, &host, finished = std::move(finished)]() {
        std::string error;
        {
            QJSEngine engine;
            {
                std::lock_guard<std::mutex> guard(mutex_);
                engine_ = &engine;
                if (stopRequested_.load()) engine.setInterrupted(true);
            }
            CPostProcessObject object(host, MakeOperationObjects(engine));
            QJSValue wrapped = engine.newQObject(&object);
            QJSEngine::setObjectOwnership(&object, QJSEngine::CppOwnership);
            engine.globalObject().setProperty("PostProceesObject", wrapped);
            QJSValue document = engine.newObject();
            document.setProperty("PostProceesObject", wrapped);
            engine.globalObject().setProperty("Document", document);
            const QJSValue result = engine.evaluate(QString::fromStdString(source), QString::fromStdString(path));
            if (result.isError() && !engine.isInterrupted()) error = result.toString().toStdString();
            std::lock_guard<std::mutex> guard(mutex_);
            engine_ = nullptr;
        }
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

void ScriptRunner::Watch(ScriptLimits limits) {
    using namespace std::chrono;
    if (limits.timeSeconds <= 0 && limits.memoryMB <= 0) return;
    const auto start = steady_clock::now();
    const std::uint64_t baseline = detail_ScriptRunner::ResidentBytes();
    const std::uint64_t ceiling = static_cast<std::uint64_t>(limits.memoryMB) * 1024 * 1024;
    std::unique_lock<std::mutex> lock(mutex_);
    while (!done_) {
        ended_.wait_for(lock, detail_ScriptRunner::kWatchInterval);
        if (done_) break;
        int hit = kNoLimit;
        if (limits.timeSeconds > 0 && steady_clock::now() - start >= seconds(limits.timeSeconds)) {
            hit = kTimeLimit;
        } else if (limits.memoryMB > 0) {
            const std::uint64_t now = detail_ScriptRunner::ResidentBytes();
            if (now > baseline && now - baseline > ceiling) hit = kMemoryLimit;
        }
        if (hit != kNoLimit) {
            limitHit_.store(hit);
            // Also before the engine exists: it starts interrupted then.
            stopRequested_.store(true);
            if (engine_ != nullptr) engine_->setInterrupted(true);
            return;
        }
    }
}

std::string ScriptRunner::LimitText() const {
    if (limitHit_.load() == kTimeLimit)
        return detail_ScriptRunner::WithNumber(detail_ScriptRunner::kTimeLimitText, runningLimits_.timeSeconds);
    return detail_ScriptRunner::WithNumber(detail_ScriptRunner::kMemoryLimitText, runningLimits_.memoryMB);
}

void ScriptRunner::Stop() {
    std::lock_guard<std::mutex> guard(mutex_);
    stopRequested_.store(true);
    if (engine_ != nullptr) engine_->setInterrupted(true);
}

void ScriptRunner::Join() {
    if (thread_.joinable()) thread_.join();
    if (watchdog_.joinable()) watchdog_.join();
}

std::vector<std::string> ListScripts(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() != ".js" || name == "App.js") continue;
        // A folder named like a script is no script.
        std::error_code kindError;
        if (!entry.is_regular_file(kindError)) continue;
        names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace ncgen
