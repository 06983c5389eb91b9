// The points file of "Points from file": read from its path by the command
// (the folder input gives it a folder) into a drawing with its layers, and
// the same lines read into a drawing that has no current layer yet.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "commands/FakeHost.h"
#include "commands/patterns/PatternCommands.h"
#include "fuzz/FuzzSupport.h"
#include "geometry/drawing/CEntityList.h"
#include "geometry/math/MathCore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > tavofuzz::kMaxInput)
        return 0;
    tavofuzz::InputRun run;
    const double tolerance = GetChainingTolerance();
    const std::string path = tavofuzz::WriteInputOrFolder("points.txt", data, size);
    {
        FakeHost host;
        patterncommands::ReadPointsFileAt(host, path);
    }
    {
        CEntityList drawing;
        std::istringstream lines(std::string(reinterpret_cast<const char*>(data), size));
        int badLine = 0;
        patterncommands::ReadPointsFile(drawing, lines, badLine);
    }
    SetChainingTolerance(tolerance);
    return 0;
}
