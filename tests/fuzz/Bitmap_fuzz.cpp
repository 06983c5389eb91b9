// Bitmap files (CDib): read from their path (the folder input gives a
// folder) and turned into an image; a bitmap that was read is written
// again, and what that reads back must write as the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include <QImage>

#include "fuzz/FuzzSupport.h"
#include "shell/CDib.h"

namespace detail_bitmap_fuzz {

std::string Written(const CDib& dib)
{
    std::ostringstream out;
    if (!dib.Write(out))
        std::abort();  // a bitmap that was read cannot be written
    return out.str();
}

}  // namespace detail_bitmap_fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace detail_bitmap_fuzz;
    if (size > tavofuzz::kMaxInput)
        return 0;
    tavofuzz::InputRun run;
    const std::string path = tavofuzz::WriteInputOrFolder("picture.bmp", data, size);
    CDib dib;
    if (!dib.Read(path))
        return 0;
    dib.ToImage();
    const std::string first = Written(dib);
    std::istringstream in(first);
    CDib again;
    if (!again.Read(in) || Written(again) != first)
        std::abort();  // a written bitmap does not read back as written
    return 0;
}
