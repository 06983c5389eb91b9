#pragma once
// The Draw menu's lines, arcs and circles, Multiline and Label: each starts
// at step 0 with its first prompt, and each step runs on the context's
// command host.
#include <string>

#include "core/PointRecord.h"

#include "platform/base/DeviceContext.h"

class CommandRegistry;

// What Label needs of the view (a service of the context): the far corner
// that the text covers on the drawing's screen. The point clicked is marked
// (the command host's marked points) while its text is asked for.
class CLabelView {
public:
    virtual ~CLabelView() = default;
    // One widest character per letter across and one line up from the near
    // corner, on the view's screen.
    virtual rxyzcoord_record TextCorner(const rxyzcoord_record& nearCorner, platform::DeviceContext* dc,
                                        const std::string& text) = 0;
};

// What the arc and circle previews need of the view (a service of the
// context): the rubber band's anchor, the drawing's screen and the number of
// segments an arc is drawn with.
class CArcPreviewView {
public:
    virtual ~CArcPreviewView() = default;
    virtual rxyzcoord_record Anchor() const = 0;
    virtual platform::Point ToScreen(const rxyzcoord_record& p) = 0;
    virtual int ArcResolution() const = 0;
};

namespace drawcommandsui {

// The rubber band kind under which the view draws the arc or circle that
// the running command would make (also Modify object reshaping an arc).
constexpr int kArcPreviewBand = 2;


void RegisterDrawCommands(CommandRegistry& registry);

}  // namespace drawcommandsui
