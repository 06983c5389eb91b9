#pragma once
// What the machining-area preview shows: the picked piece of the part
// contour, the two lines that join it to the blank ("Horizontally" or
// "Vertically" at the start and at the end) and the world window. Built
// anew at each paint; the window only draws it.
#include <memory>

#include "geometry/math/MathTypes.h"

class CContour;
class CToolData;

struct MachiningAreaPreviewInput {
    const CContour* blank = nullptr;
    const CContour* part = nullptr;
    const CToolData* tool = nullptr;
    int commandId = 0;
    // The page's choices: 1 vertical, 0 horizontal.
    int startVertical = 0;
    int endVertical = 0;
    // 1 the blank's extents (the whole view), 0 the piece and its lines.
    int extentsMode = 1;
    rxyzcoord_record start{};
    rxyzcoord_record end{};
};

struct MachiningAreaPreview {
    MachiningAreaPreview();
    ~MachiningAreaPreview();
    MachiningAreaPreview(MachiningAreaPreview&&) noexcept;
    MachiningAreaPreview& operator=(MachiningAreaPreview&&) noexcept;

    std::unique_ptr<CContour> piece;
    int orientation = 0;
    // The choices as the lines take them (exchanged for some orientations).
    int startVertical = 0;
    int endVertical = 0;
    // Each line runs from its point on the blank to the piece's end.
    bool hasStartLine = false;
    bool hasEndLine = false;
    rxyzcoord_record startLine[2]{};
    rxyzcoord_record endLine[2]{};
    double minX = 0.0, minY = 0.0, maxX = 0.0, maxY = 0.0;
};

// The point where the line through p (vertical or horizontal) meets the
// blank on the side that the orientation code accepts (side 1 the start
// line, 2 the end line). Returns 1 when any member of the blank met the
// line at all, taken or not; out stays undefined (-999999.999) when no hit
// was taken, except for codes 103 and 108, which then take p moved 50
// toward -x.
int FindBlankIntersection(const rxyzcoord_record& p, int vertical, const CContour& blank,
                          rxyzcoord_record& out, int orientation, int side);

MachiningAreaPreview BuildMachiningAreaPreview(const MachiningAreaPreviewInput& input);
