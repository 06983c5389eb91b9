// The DXF import: header and units, text styles, and the entities into a
// drawing, with points, polyline conversion and texts all taken. The bytes
// are read as a file's are once it is mapped (ReadBytes), so the search
// costs no file written, mapped and unmapped for each input.
#include <cstddef>
#include <cstdint>
#include <string>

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
    CEntityList list;
    list.ResetLayers();
    tavofuzz::NullDC dc;
    CDxfReader reader;
    reader.SetDrawing(&list);
    reader.SetOptions(1, 1, 0);
    reader.ReadBytes(std::string(reinterpret_cast<const char*>(data), size), "drawing.dxf", &dc, 0);
    return 0;
}
