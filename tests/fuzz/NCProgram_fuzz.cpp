// NC program text through the Fanuc interpreter as the plug-in runs it: the
// machine data of the common lathe (read once), the program from a file, the
// record files and the log written into the working folder. Block skipping follows the
// first byte, so both ways are reached.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "interpreter/CFanucDllApp.h"
#include "interpreter/CFanucInterpreter.h"
#include "machinedata/model/MachineData.h"

namespace detail_ncprogram_fuzz {

// Well beyond every seed (the longest expands to a few hundred blocks) and
// far below the program's own: a runaway input ends as it would, in a
// millisecond or two instead of a second.
constexpr long long kBlockBudget = 2000;

// The lathe's machine data, made once and written to a file and read back
// once, as the plug-in reads it; each input gets a copy.
const CMachineData& Lathe()
{
    static const CMachineData lathe = [] {
        const std::string made = (tavofuzz::Scratch() / "lathe.tfg").string();
        CMachineData machine;
        machine.SetDefaultsForKind(mdid::kMachineLathe);
        CMachineData read;
        if (!machine.WriteFile(made) || !read.ReadFile(made))
            std::abort();
        return read;
    }();
    return lathe;
}

}  // namespace detail_ncprogram_fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace detail_ncprogram_fuzz;
    if (size > tavofuzz::kMaxInput)
        return 0;
    const CMachineData& lathe = Lathe();
    tavofuzz::InputRun run;
    const std::string program = tavofuzz::WriteInput("NCFile.nc", data, size);
    const std::string folder = (tavofuzz::Scratch() / "work").string();
    const int blockSkip = size > 0 && (data[0] & 1) != 0 ? 1 : 0;
    CFanucDllApp app(folder, program, std::vector<std::string>(), blockSkip, nullptr);
    app.MachineData() = lathe;
    app.OpenLog();
    app.BeginLogSession();
    {
        CFanucInterpreter interpreter(app);
        // Repeated subprogram calls of a few lines expand to the whole block
        // budget, which costs the fuzzer seconds an input; a budget well
        // beyond every seed reaches the same runaway ending sooner.
        interpreter.SetMinimumBlockBudget(detail_ncprogram_fuzz::kBlockBudget);
        interpreter.Run(program);
    }
    app.EndLogSession();
    return 0;
}
