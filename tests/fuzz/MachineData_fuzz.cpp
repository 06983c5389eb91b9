// The machine data file (*.tfg, *.mfg) read from a file as the builder and
// the interpreter read it. Data read cleanly are written again; reading and
// writing what that gives must repeat the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "machinedata/model/MachineData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > tavofuzz::kMaxInput)
        return 0;
    tavofuzz::InputRun run;
    CMachineData machine;
    if (!machine.ReadFile(tavofuzz::WriteInput("machine.tfg", data, size)))
        return 0;
    const std::vector<unsigned char> first = machine.ToBytes();
    CMachineData again;
    if (!again.ReadFromBytes(first) || again.ToBytes() != first)
        std::abort();  // machine data the program wrote do not read back as written
    return 0;
}
