#include "ncgen/script/ScriptRunner.h"

#include <QJSEngine>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "ncgen/script/CPostProcessObject.h"

namespace ncgen {

ScriptRunner::~ScriptRunner() {
    Stop();
    Join();
}

bool ScriptRunner::Start(const std::string& path, ScriptHost& host, std::function<void(const std::string&)> finished) {
    Join();
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::string source((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    stopRequested_.store(false);
    running_.store(true);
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
        running_.store(false);
        if (finished) finished(error);
    });
    return true;
}

void ScriptRunner::Stop() {
    std::lock_guard<std::mutex> guard(mutex_);
    stopRequested_.store(true);
    if (engine_ != nullptr) engine_->setInterrupted(true);
}

void ScriptRunner::Join() {
    if (thread_.joinable()) thread_.join();
}

std::vector<std::string> ListScripts(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() != ".js" || name == "App.js") continue;
        names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace ncgen
