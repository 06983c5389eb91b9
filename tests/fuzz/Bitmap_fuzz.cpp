// Bitmap files (CDib): read from their path (the folder input gives a
// folder), turned into an image, drawn into a small image both ways the
// program draws them; a bitmap that was read is written again, and what
// that reads back must write as the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include <QImage>
#include <QPainter>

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
    QImage canvas(16, 16, QImage::Format_RGB32);
    {
        QPainter painter(&canvas);
        dib.Draw(painter, QRect(0, 0, 8, 8), QRect(0, 0, dib.Width(), dib.Height()));
        dib.Stretch(painter, QRect(8, 8, 8, 8), QRect(0, 0, dib.Width(), dib.Height()));
    }
    const std::string first = Written(dib);
    std::istringstream in(first);
    CDib again;
    if (!again.Read(in) || Written(again) != first)
        std::abort();  // a written bitmap does not read back as written
    return 0;
}
