#pragma once
// NCprogram/Contouring and NCprogram/Hole positions: geometry picked in the
// drawing becomes NC program text without a machining operation. Contouring
// writes the motions of a chain of lines and arcs, a whole contour, a
// portion of a contour between two points or the letters of a TrueType text
// into the NC program text at its caret; Hole positions collects point
// patterns.
//
// The drawing is never changed: every contour is worked on as a copy, and
// the text goes straight into the editor (the user's clipboard is left
// alone).
#include <functional>
#include <string>

#include "core/PointRecord.h"

class CTAVOView;
namespace platform {
class DeviceContext;
}

namespace nccontouring {

// Where the NC text goes: the NC program text at its caret (by default the
// main frame's editor, with its size guard). Tests catch the text here.
using TextSink = std::function<void(const std::string& text)>;
void SetTextSink(TextSink sink);

void OnNCContouring(CTAVOView& view);
void NCContouringStep(CTAVOView& view, rxyzcoord_record point, platform::DeviceContext* dc, int kind);
void OnNCHolePositions(CTAVOView& view);
void NCHolePositionsStep(CTAVOView& view, rxyzcoord_record point, platform::DeviceContext* dc, int kind);

}  // namespace nccontouring
