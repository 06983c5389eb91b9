#pragma once
// Readable traces of the interpreter's record files, for golden tests and for
// the fanuc_trace driver, and a small runner of the real plug-in.
#include <string>
#include <vector>

struct TAVOFanucProgress;

namespace fanuctrace {

// One line per record; stops with a "!!" line at a code it does not know or
// at a payload cut short, and reports bytes after code 301.
std::string TraceProgramFile(const std::vector<unsigned char>& bytes);
std::string TraceErrorFile(const std::vector<unsigned char>& bytes);

// The plug-in loaded with dlopen, as the main program loads it.
class PluginRunner {
public:
    explicit PluginRunner(const std::string& libraryPath);
    ~PluginRunner();
    PluginRunner(const PluginRunner&) = delete;
    PluginRunner& operator=(const PluginRunner&) = delete;

    bool Loaded() const { return m_interpret != nullptr && m_toolChange != nullptr; }
    const std::string& LoadError() const { return m_error; }
    int Interpret(const std::string& program, const std::string& workingFolder, const std::string& machineData,
                  const std::vector<std::string>& progressTexts, int blockSkip,
                  const TAVOFanucProgress* progress) const;
    int ToolChangePosition(const std::string& machineData, double& x, double& y, double& z) const;

private:
    void* m_handle = nullptr;
    void* m_interpret = nullptr;
    void* m_toolChange = nullptr;
    std::string m_error;
};

// Runs the plug-in and gives "result N" followed by both traces.
std::string RunAndTrace(const PluginRunner& plugin, const std::string& program, const std::string& workingFolder,
                        const std::string& machineData, int blockSkip);

}  // namespace fanuctrace
