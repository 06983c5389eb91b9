// The defaults file reader (*.dft): the defaults lists, then the geometry
// defaults. A file that reads cleanly is stored again; storing what that
// gives back must repeat the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzz/FuzzSupport.h"
#include "machining/framework/defaults/CTAVGeometryDefaults.h"
#include "machining/framework/defaults/CTavDefaultsList.h"
#include "machining/framework/defaults/DefaultsFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > tavofuzz::kMaxInput)
        return 0;
    static const bool registered = (RegisterDefaultsClasses(), true);
    (void)registered;
    tavofuzz::InputRun run;
    CTavDefaultsList list;
    CTAVGeometryDefaults geometry;
    if (DefaultsFile::Load(tavofuzz::Bytes(data, size), list, geometry) != 1)
        return 0;
    const std::vector<unsigned char> first = DefaultsFile::Store(list, geometry);
    CTavDefaultsList reread;
    CTAVGeometryDefaults rereadGeometry;
    if (DefaultsFile::Load(first, reread, rereadGeometry) != 1 ||
        DefaultsFile::Store(reread, rereadGeometry) != first)
        std::abort();  // defaults the program wrote do not read back as written
    return 0;
}
