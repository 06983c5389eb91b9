// AVI clips of the animation control (the approach clips of the dialogs),
// decoded from their bytes; every frame of a clip that decodes is looked at.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "platform/ui/AnimationControl.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > tavofuzz::kMaxInput)
        return 0;
    platform::AviClip clip;
    if (platform::DecodeAviClip(std::vector<std::uint8_t>(data, data + size), clip)) {
        volatile unsigned sum = 0;
        for (const QImage& frame : clip.frames)
            if (!frame.isNull())
                sum = sum + frame.pixel(frame.width() - 1, frame.height() - 1);
    }
    return 0;
}
