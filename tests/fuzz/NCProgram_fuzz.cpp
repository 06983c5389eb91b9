// NC program text through the Fanuc interpreter as the plug-in runs it: the
// machine data of the common lathe (read once) in a set-up made once, the
// program from a file, the record files and the log written into the working
// folder. Block skipping follows the first byte, so both ways are reached.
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

// The least block budget, far below the program's own: a runaway input ends
// as it would, in a millisecond instead of a second. Programs of more than
// five lines still get the interpreter's 20 blocks a line, which every seed
// that ends by itself stays well within; of the short programs the fuzzer
// made, those that end by themselves between 100 and 500 blocks are
// repeated subprogram calls, whose every path the first 100 blocks reach
// (the same edges as with 500), and the runaway ones, a sixth of all
// inputs, had cost half of the interpretation's time.
constexpr long long kBlockBudget = 100;

// The lathe's machine data, made once and written to a file and read back
// once, as the plug-in reads it.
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

// What the plug-in makes for a call, made once for each block skip setting:
// the interpreter reads the machine data and the paths through it and
// changes nothing of it, so each input meets the same set-up.
CFanucDllApp& App(int blockSkip)
{
    static CFanucDllApp* const apps[2] = {
        [] {
            auto* app = new CFanucDllApp((tavofuzz::Scratch() / "work").string(),
                                         (tavofuzz::Scratch() / "work" / "NCFile.nc").string(),
                                         std::vector<std::string>(), 0, nullptr);
            app->SetMachineData(Lathe());
            return app;
        }(),
        [] {
            auto* app = new CFanucDllApp((tavofuzz::Scratch() / "work").string(),
                                         (tavofuzz::Scratch() / "work" / "NCFile.nc").string(),
                                         std::vector<std::string>(), 1, nullptr);
            app->SetMachineData(Lathe());
            return app;
        }(),
    };
    return *apps[blockSkip != 0 ? 1 : 0];
}

}  // namespace detail_ncprogram_fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace detail_ncprogram_fuzz;
    if (size > tavofuzz::kMaxInput)
        return 0;
    const int blockSkip = size > 0 && (data[0] & 1) != 0 ? 1 : 0;
    CFanucDllApp& app = App(blockSkip);
    tavofuzz::InputRun run;
    const std::string program = tavofuzz::WriteInput("NCFile.nc", data, size);
    if (program != app.NCProgramPath())
        std::abort();  // the program is where the set-up names it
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
