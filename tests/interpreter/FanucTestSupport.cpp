/*
 * Writes the input files for interpreter tests into a temporary folder, and counts trace lines by
 * how they start.
 */
#include "interpreter/FanucTestSupport.h"

#include "machinedata/model/MachineData.h"

#include <stdexcept>

namespace fanuctest {

std::string WriteMachineData(const tavotest::TempDir& folder, bool lathe)
{
    CMachineData data;
    data.SetDefaultsForKind(lathe ? mdid::kMachineLathe : mdid::kMachineMill);
    const std::string path = (folder / (lathe ? "lathe.tfg" : "mill.mfg")).string();
    // A failed write throws here, so a test never goes on with a path to machine data that was not
    // written.
    if (!data.WriteFile(path))
        throw std::runtime_error("cannot write machine data");
    return path;
}

std::string PluginPath()
{
    return (tavotest::BinDir() / "libTAVOFanuc.so").string();
}

std::string WriteProgram(const tavotest::TempDir& folder, const std::string& program, const std::string& name)
{
    const auto path = folder / name;
    tavotest::WriteText(path, program);
    return path.string();
}

std::string Header()
{
    return "300\n356 X=100 Y=100 Z=10\n357 0\n358 0\n352 count=16\n353 count=5\n354 count=5\n302\n";
}

int CountLines(const std::string& trace, const std::string& prefix)
{
    int count = 0;
    std::size_t start = 0;
    while (start < trace.size()) {
        // The prefix is tested only at line starts: "30" counts both "300" and "302", while "30 "
        // counts neither. A last line without a line end still counts.
        if (trace.compare(start, prefix.size(), prefix) == 0)
            ++count;
        const std::size_t end = trace.find('\n', start);
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return count;
}

}  // namespace fanuctest
