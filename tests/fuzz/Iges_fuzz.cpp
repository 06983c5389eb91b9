// The IGES import: sections, global units, directory entries and parameter
// data of lines, arcs, points, composite curves and transformation matrices,
// into a drawing with points and composite curves taken.
#include <cstddef>
#include <cstdint>

#include "curves/exchange/CIgesReader.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzDrawing.h"
#include "geometry/drawing/CEntityList.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > tavofuzz::kMaxInput)
        return 0;
    tavofuzz::EnsurePointPatternClass();
    tavofuzz::InputRun run;
    const std::string path = tavofuzz::WriteInput("drawing.igs", data, size);
    CEntityList list;
    list.ResetLayers();
    CIgesReader reader;
    reader.SetDrawing(&list);
    reader.SetOptions(1, 1);
    reader.ReadFile(path, 0);
    return 0;
}
