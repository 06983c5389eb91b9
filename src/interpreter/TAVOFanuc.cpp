// The two exports of the plug-in. Nothing here outlives a call but the
// machine data read, kept for the next call with the same file.
#include "interpreter/TAVOFanuc.h"

#include "interpreter/CFanucDllApp.h"
#include "interpreter/CFanucInterpreter.h"

#include <memory>
#include <new>
#include <string>
#include <vector>

namespace detail_exports {

// A null pointer gives an empty string, because building a std::string from null is undefined.
std::string Text(const char* s)
{
    return s ? std::string(s) : std::string();
}

int Interpret(const char* ncProgramPath, const char* workingFolder, const char* machineDataPath,
              const char* const* progressTexts, int progressTextCount, int blockSkip,
              const TAVOFanucProgress* progress)
{
    std::vector<std::string> texts;
    // A null list is skipped whatever its count says. A null entry still takes its place as an
    // empty text, so that the texts behind it keep their positions: with three texts and the
    // second one null, the third stays at index 2.
    for (int i = 0; progressTexts && i < progressTextCount; ++i)
        texts.push_back(Text(progressTexts[i]));
    const std::string program = Text(ncProgramPath);
    // Both checks of the machine data come before the app object is made, so these two returns
    // begin no log session.
    if (!machineDataPath)
        return TAVOFANUC_NO_MACHINE_DATA;
    std::shared_ptr<const CFanucMachineData> machine = CFanucDllApp::SharedMachineData(machineDataPath);
    if (!machine)
        return TAVOFANUC_NO_MACHINE_DATA;
    CFanucDllApp app(Text(workingFolder), program, texts, blockSkip, progress);
    // The app takes over this call's share of the machine data; `machine` is null from here on and
    // must not be used again.
    app.UseMachineData(std::move(machine));
    app.BeginLogSession(__FILE__, __LINE__, "Selected NC program--> " + program);
    int result = TAVOFANUC_FILE_FAILED;
    {
        // The inner block ends the interpreter's life before the log session is closed, so its
        // destructor still runs inside the session.
        CFanucInterpreter interpreter(app);
        result = interpreter.Run(program);
    }
    app.EndLogSession();
    return result;
}

}  // namespace detail_exports

// The caller reaches this through a plain C function pointer, so no exception may leave it.
// Whatever is thrown below becomes a result code here.
extern "C" int TAVOFanuc_Interpret(const char* ncProgramPath, const char* workingFolder,
                                   const char* machineDataPath, const char* const* progressTexts,
                                   int progressTextCount, int blockSkip, const TAVOFanucProgress* progress)
{
    try {
        return detail_exports::Interpret(ncProgramPath, workingFolder, machineDataPath, progressTexts,
                                         progressTextCount, blockSkip, progress);
    } catch (const std::bad_alloc&) {
        return TAVOFANUC_FILE_FAILED;
    } catch (...) {
        return TAVOFANUC_FILE_FAILED;
    }
}

extern "C" int TAVOFanuc_ToolChangePosition(const char* machineDataPath, double* x, double* y, double* z)
{
    try {
        if (!machineDataPath)
            return TAVOFANUC_POSITION_UNREADABLE;
        const std::shared_ptr<const CFanucMachineData> machine = CFanucDllApp::SharedMachineData(machineDataPath);
        if (!machine)
            return TAVOFANUC_POSITION_UNREADABLE;
        const CMachineData& data = machine->data;
        // The targets are written only once the data is there, which keeps them unchanged on
        // failure. Each may be null by itself, so a caller can ask for a single axis.
        if (x)
            *x = data.m_dToolChangeX;
        if (y)
            *y = data.m_dToolChangeY;
        if (z)
            *z = data.m_dToolChangeZ;
        return TAVOFANUC_POSITION_READ;
    } catch (...) {
        return TAVOFANUC_POSITION_UNREADABLE;
    }
}
