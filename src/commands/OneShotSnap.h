#pragma once
// The one-shot snaps of the view's popup menu (End of, Intersection of,
// Center of, Mid of, Tangent to): the point a click or the cursor snaps to.
#include "core/PointRecord.h"

class CEntityList;

namespace oneshot {

enum : int { kEndOf = 20293, kIntersectionOf = 20294, kCenterOf = 20295, kMidOf = 20296, kTangentTo = 20298 };

struct Context {
    CEntityList* drawing = nullptr;
    int mode = -1;       // the pending one-shot snap command
    int command = -1;    // the running command
    int workMode = 0;    // 0 Geometry, 1 Machining, 2 Toolpath
    double aperture = 0; // pick aperture in world units
    rxyzcoord_record firstPoint{};
    double z = 0.0;      // the drawing z
};

// The click: P moves to the snap point (1), or 0 when nothing was found
// (with the messages of the one-shot snaps).
int ApplyOneShotSnap(const Context& context, rxyzcoord_record& p);
// The marker while the cursor moves: 1 with the point, silently.
int TrackOneShotSnap(const Context& context, const rxyzcoord_record& cursor, rxyzcoord_record& out);
// True in the commands whose tangent snap takes the nearest point of the arc.
bool IsTangentCommand(int command);

// What the line commands' second look at a one-shot point works with.
struct Refinement {
    CEntityList* drawing = nullptr;
    double pickDistance = 0.0; // pick aperture in world units
    int grid = 0;              // the grid is shown
    double gridSize = 10.0;
};
// A one-shot point of the line commands, taken once more: the nearer end of
// the object nearest to it or, with the grid shown, the grid node when that
// is strictly nearer in x and in y (a tie keeps the end; with no object the
// node alone). The point moves there (x and y) when the candidate lies within
// the pick distance: 1; otherwise 0 and the point is left as it is.
int RefineLinePoint(const Refinement& refinement, rxyzcoord_record& p);

}  // namespace oneshot
