// The form tool's shape file (*.ft): a title line with the version, then one
// line or arc a line, read into the tool's outline, turned by the tool's
// rotation angle as the tool selection sheet offers it (0, 90, -90).
#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "fuzz/FuzzSupport.h"
#include "tools/model/form/CToolForm.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > tavofuzz::kMaxInput)
        return 0;
    tavofuzz::InputRun run;
    tavofuzz::WriteInput("shape.ft", data, size);
    const std::string folder = (tavofuzz::Scratch() / "work").string();
    for (const double rotation : {0.0, 90.0, -90.0}) {
        CToolForm tool;
        tool.strShapeFileName = "shape";
        tool.lFormToolClass = 1;
        tool.CreateBaseTool();
        tool.dRotationAngle = rotation;
        tool.BuildOutlineFrom(folder);
    }
    return 0;
}
