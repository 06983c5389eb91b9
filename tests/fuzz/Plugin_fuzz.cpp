// The interpreter plug-in through its C interface, as the main program calls
// it: the NC program from a file against the common lathe's machine data,
// the record files and log written into the working folder, with progress
// callbacks. Block skipping follows the first byte; a last byte of 0x80 or
// above asks for an abort after as many polls as its low three bits say.
// The machine data are the plug-in's surroundings, not the input under test:
// one file made once, whose tool change position is read once through the
// other export (machine data files of any bytes are MachineData_fuzz's).
// The input is the NC program alone, so the fuzzer's inputs stay as short as
// programs are.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "interpreter/CFanucInterpreter.h"
#include "interpreter/TAVOFanuc.h"
#include "machinedata/model/MachineData.h"

namespace detail_plugin_fuzz {

// The least block budget of the plug-in's interpreter, far below the
// program's own: runaway programs reach the same ending sooner.
constexpr long long kBlockBudget = 500;

const std::string& MachineDataPath()
{
    static const std::string path = [] {
        const std::string made = (tavofuzz::Scratch() / "lathe.tfg").string();
        CMachineData machine;
        machine.SetDefaultsForKind(mdid::kMachineLathe);
        if (!machine.WriteFile(made))
            std::abort();
        double x = 0.0, y = 0.0, z = 0.0;
        if (TAVOFanuc_ToolChangePosition(made.c_str(), &x, &y, &z) != TAVOFANUC_POSITION_READ ||
            x != machine.m_dToolChangeX || y != machine.m_dToolChangeY || z != machine.m_dToolChangeZ)
            std::abort();  // the machine data the program is checked against do not read back
        CFanucInterpreter::SetDefaultMinimumBlockBudgetForTesting(kBlockBudget);
        return made;
    }();
    return path;
}

struct Progress {
    int pollsBeforeAbort = -1;  // never
    int lines = -1;
};

void SetLineCount(void* context, int lines)
{
    static_cast<Progress*>(context)->lines = lines;
}

void SetLinesChecked(void* context, int lines)
{
    (void)context;
    (void)lines;
}

void SetStatus(void*, const char* text)
{
    if (text == nullptr)
        std::abort();
    volatile std::size_t length = std::strlen(text);
    (void)length;
}

int AbortRequested(void* context)
{
    Progress& progress = *static_cast<Progress*>(context);
    if (progress.pollsBeforeAbort < 0)
        return 0;
    return progress.pollsBeforeAbort-- == 0 ? 1 : 0;
}

}  // namespace detail_plugin_fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace detail_plugin_fuzz;
    if (size > tavofuzz::kMaxInput)
        return 0;
    const std::string& machineData = MachineDataPath();
    tavofuzz::InputRun run;
    const std::string program = tavofuzz::WriteInputOrFolder("NCFile.nc", data, size);
    const std::string folder = (tavofuzz::Scratch() / "work").string();
    const int blockSkip = size > 0 && (data[0] & 1) != 0 ? 1 : 0;
    Progress state;
    if (size > 0 && data[size - 1] >= 0x80)
        state.pollsBeforeAbort = data[size - 1] & 0x7;
    TAVOFanucProgress progress{&state, &SetLineCount, &SetLinesChecked, &SetStatus, &AbortRequested, 0};
    const char* const texts[] = {"Start", "Tools", "2", "3", "4", "5", "Syntax"};
    const int result = TAVOFanuc_Interpret(program.c_str(), folder.c_str(), machineData.c_str(), texts, 7,
                                           blockSkip, &progress);
    // Readable machine data never give "no machine data".
    if (result < TAVOFANUC_ERRORS || result > TAVOFANUC_ABORTED || result == TAVOFANUC_NO_MACHINE_DATA)
        std::abort();
    return 0;
}
