#pragma once
// The Draw menu's lines, arcs and circles, Multiline and Label: each starts
// at step 0 with its first prompt, and each step runs on the context's
// command host.
#include <string>

#include "core/PointRecord.h"

class CommandRegistry;
namespace platform {
class DeviceContext;
}

// What Label needs of the view (a service of the context): the mark on the
// label's first corner while its text is asked for, and the far corner that
// the text covers on the drawing's screen.
class CLabelView {
public:
    virtual ~CLabelView() = default;
    virtual void MarkCorner(const rxyzcoord_record& at) = 0;
    // Takes the mark off the way it came (drawn again inverting).
    virtual void UnmarkCorner(const rxyzcoord_record& at, platform::DeviceContext* dc) = 0;
    // One widest character per letter across and one line up from the near
    // corner, on the view's screen.
    virtual rxyzcoord_record TextCorner(const rxyzcoord_record& nearCorner, platform::DeviceContext* dc,
                                        const std::string& text) = 0;
};

namespace drawcommandsui {

void RegisterDrawCommands(CommandRegistry& registry);

}  // namespace drawcommandsui
