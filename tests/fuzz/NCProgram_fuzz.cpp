// NC program text through the Fanuc interpreter as the plug-in runs it: the
// machine data of the common lathe, the program from a file, the record files
// and the log written into the working folder. Block skipping follows the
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

// The lathe's machine data, written once beside the scratch folder's
// working folder (which each input clears).
const std::string& MachineDataPath()
{
    static const std::string path = [] {
        const std::string made = (tavofuzz::Scratch() / "lathe.tfg").string();
        CMachineData machine;
        machine.SetDefaultsForKind(mdid::kMachineLathe);
        if (!machine.WriteFile(made))
            std::abort();
        return made;
    }();
    return path;
}

}  // namespace detail_ncprogram_fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace detail_ncprogram_fuzz;
    if (size > tavofuzz::kMaxInput)
        return 0;
    const std::string& machineData = MachineDataPath();
    tavofuzz::InputRun run;
    const std::string program = tavofuzz::WriteInput("NCFile.nc", data, size);
    const std::string folder = (tavofuzz::Scratch() / "work").string();
    const int blockSkip = size > 0 && (data[0] & 1) != 0 ? 1 : 0;
    CFanucDllApp app(folder, program, std::vector<std::string>(), blockSkip, nullptr);
    if (!app.ReadMachineData(machineData))
        std::abort();
    app.OpenLog();
    app.BeginLogSession();
    {
        CFanucInterpreter interpreter(app);
        interpreter.Run(program);
    }
    app.EndLogSession();
    return 0;
}
