// The DXF import: header and units, text styles, and the entities into a
// drawing, with points, polyline conversion and texts all taken.
#include <cstddef>
#include <cstdint>

#include "curves/exchange/CDxfReader.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzDrawing.h"
#include "geometry/drawing/CEntityList.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > tavofuzz::kMaxInput)
        return 0;
    tavofuzz::EnsurePointPatternClass();
    tavofuzz::InputRun run;
    const std::string path = tavofuzz::WriteInput("drawing.dxf", data, size);
    CEntityList list;
    list.ResetLayers();
    tavofuzz::NullDC dc;
    CDxfReader reader;
    reader.SetDrawing(&list);
    reader.SetOptions(1, 1, 0);
    reader.ReadFile(path, &dc, 0);
    return 0;
}
