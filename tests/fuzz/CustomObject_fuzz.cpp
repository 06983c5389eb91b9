// The two files of custom objects read by the program: a library's file as
// the marker check reads it (never loaded), and the result file a custom
// object writes, read into a contour.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "geometry/contour/Contour.h"
#include "geometry/math/MathCore.h"
#include "ncgen/customobjects/CustomObjectFile.h"
#include "ncgen/customobjects/CustomObjects.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > tavofuzz::kMaxInput)
        return 0;
    tavofuzz::InputRun run;
    const double tolerance = GetChainingTolerance();
    const std::string library = tavofuzz::WriteInputOrFolder("object.so", data, size);
    ncgen::InspectCustomObjectFile(library);
    const std::string result = tavofuzz::WriteInputOrFolder("Output.txt", data, size);
    CContour contour;
    ncgen::ReadCustomObjectResult(result, contour);
    SetChainingTolerance(tolerance);
    return 0;
}
