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
#include <vector>

#include "core/PointRecord.h"

class CommandRegistry;

// What the two commands keep in the view that runs them, and where their
// text goes.
class CNCContouringView {
public:
    virtual ~CNCContouringView() = default;
    // The ids of the picked contour (Contouring) or point patterns (Hole
    // positions).
    virtual std::vector<unsigned>& PickedIds() = 0;
    virtual double PickDistance() const = 0;
    // Contouring's points: the start, the end and the side of a closed
    // contour.
    virtual rxyzcoord_record& Anchor() = 0;
    virtual rxyzcoord_record& Second() = 0;
    virtual rxyzcoord_record& Third() = 0;
    // The frame's entry field repeats the command (Hole positions).
    virtual void SetEntryCommand(int commandId) = 0;
    // The NC program text at its caret, within its size guard.
    virtual void InsertNCText(const std::string& text) = 0;
};

namespace nccontouring {

void RegisterNCContouringCommands(CommandRegistry& registry);

// Where the NC text goes: the view's NC program text by default. Tests
// catch the text here.
using TextSink = std::function<void(const std::string& text)>;
void SetTextSink(TextSink sink);

}  // namespace nccontouring
