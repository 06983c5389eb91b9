#pragma once
// What the step handlers of the line, arc and circle constructions share:
// refusing an input (message, then the same step again), the object pick of
// a step, the formatted prompts and messages, and the end of a command.
#include <functional>
#include <string>

#include "core/ArcRecords.h"
#include "core/PointRecord.h"

class CCommandHost;
class CTavEntity;

namespace commandsteps {

constexpr double kGeometryTolerance = 1e-05;
constexpr int kTyped = 1;

// Shows the message and asks the same step again.
void Refuse(CCommandHost& host, unsigned messageId);
void RefuseText(CCommandHost& host, const std::string& text);
// The string-table text formatted with one or two numbers.
std::string Format(unsigned id, double a);
std::string Format(unsigned id, double a, double b);

using ObjectFilter = std::function<bool(const CTavEntity&)>;
// The object pick of a step (the shared pick of the selection), by the type
// mask (1 lines, 2 arcs) and the filter, with the message for nothing of the
// wanted kind; the object taken is highlighted, appended to the pick list and
// returned. The first pick of a command starts from an empty pick list.
CTavEntity* PickObject(CCommandHost& host, const rxyzcoord_record& p, unsigned typeMask,
                       unsigned wrongTypeMessage, const ObjectFilter& filter = nullptr);

// The full circle of the radius at the centre (degrees).
arctype_record Circle(const rxyzcoord_record& centre, double radius);
// Adds the arc on the current layer with its undo record under the command.
CTavEntity* AddArc(CCommandHost& host, const arctype_record& arc, int command);
// The rubber band off, the command ended, the view repainted.
void Finish(CCommandHost& host);

}  // namespace commandsteps
