// The entity text file: one line or arc a line of text, read onto the
// drawing's current layer (the drawing's text import and the body of form
// tool files).
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "geometry/drawing/CEntityList.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > tavofuzz::kMaxInput)
        return 0;
    tavofuzz::InputRun run;
    CEntityList list;
    list.ResetLayers();
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    int skipped = 0;
    list.ReadProfileText(in, 1.5, -2.5, 1, &skipped);
    return 0;
}
