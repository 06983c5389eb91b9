#pragma once
// The simulation blank: the stock that the simulation cuts when the user has
// drawn no blank. The simulation keeps it as a section of its own
// (`SectionOfStock`): viewing a job never changes it. Where a reserved blank
// entity (id 99999) is built, a blank the user drew is never deleted or
// replaced, so nothing the user made is lost outside undo.
#include "core/PointRecord.h"
#include "simulation/solid/SolidCutter.h"

class CContour;
class CEntityList;

namespace simulation {

// What the work set-up's blank stock becomes with a built blank.
struct BlankStock {
    double diameter = 0.0;
    double length = 0.0;
    double position = 0.0;
};

// The blank of the extents: radius the largest y, length the x span, face at
// the larger x. False when the extents hold nothing (the sentinels of an
// empty toolpath) or give no positive radius and length.
bool BlankOfExtents(const rxyzcoord_record& minimum, const rxyzcoord_record& maximum,
                    BlankStock& stock);

// Builds or reshapes the reserved blank as the two lines (face, 0) to
// (face, d/2) to (face - length, d/2). Does nothing and answers false when
// the drawing holds a blank of the user's (a live blank-layer entity other
// than the reserved one) or the stock is empty.
bool BuildReservedBlank(CEntityList& drawing, const BlankStock& stock);

// The blank used before any toolpath is known: diameter 100, length 200,
// face at 0 (lines (0, 0), (0, 50), (-200, 50)).
BlankStock DefaultBlankStock();

// The closed half-section of the bar: (face, 0), (face, d/2),
// (face - length, d/2), (face - length, 0).
SectionPolygon SectionOfStock(const BlankStock& stock);

// The closed half-section of a blank or stock contour: its members in order
// (arcs chorded to the tolerance), closed down to the axis at both ends.
// Empty when the contour has no members.
SectionPolygon SectionOfContour(const CContour& contour, double chordTolerance);

// The section the simulation cuts: the reserved blank's, else the default bar.
SectionPolygon SimulationStockSection(CEntityList& drawing, double chordTolerance);

}  // namespace simulation
