#pragma once
// What a script's post-processing object needs of the running program. Every
// call but RunOnUiThread is made on the user-interface thread (inside
// RunOnUiThread), so the job is never touched from the script's thread.
#include <functional>
#include <string>

class COperationList;

namespace ncgen {

class CPostProcessor;
class CNCProgramGenerator;

class ScriptHost {
public:
    virtual ~ScriptHost() = default;
    // Runs f on the user-interface thread and returns when it has run.
    virtual void RunOnUiThread(const std::function<void()>& f) = 0;
    // The active job; none when no job is open.
    virtual COperationList* Operations() = 0;
    virtual CPostProcessor* Post() = 0;
    virtual CNCProgramGenerator& Generator() = 0;
    virtual bool HasMachine() = 0;
    // Validates the toolpaths and shows the generation dialog for one
    // generation (or one step); 1 when it succeeded, -8 when not.
    virtual int RunGeneration(bool validate) = 0;
};

}  // namespace ncgen
