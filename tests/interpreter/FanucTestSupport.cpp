#include "interpreter/FanucTestSupport.h"

#include "machinedata/MachineData.h"

#include <stdexcept>

namespace fanuctest {

std::string WriteMachineData(const tavotest::TempDir& folder, bool lathe)
{
    CMachineData data;
    data.SetDefaultsForKind(lathe ? mdid::kMachineLathe : mdid::kMachineMill);
    const std::string path = (folder / (lathe ? "lathe.tfg" : "mill.mfg")).string();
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

}  // namespace fanuctest
