#pragma once
// The offset of a chain of lines and arcs: every member is moved sideways
// on its own, corner arcs around the old corner points bridge the offset
// members, corner arcs whose neighbours cross are cut away, arcs whose
// radius vanished are removed and their neighbours joined, and what gaps
// remain are closed by straight lines. Loops that a concave region leaves
// behind are not removed here; the callers remove them.
//
// The chain is the member list of a contour (or any entity list of lines and
// arcs), each member running from its travel start to its travel end. The
// operations change the list in place; a caller that still needs the input
// offsets a copy.
//
// Side code 0 is left of the direction of travel, 1 right, 2 undetermined.
#include <memory>

#include "geometry/contour/GeometryPrompt.h"
#include "geometry/math/MathTypes.h"
#include "platform/base/DeviceContext.h"

class CEntityList;
class CTavArc;
class CTavEntity;
class CTavLine;

// The two points of an offset line: offset start and offset end.
struct COffsetLinePoints {
    rxyzcoord_record start;
    rxyzcoord_record end;
};

// The whole offset. The line width is not used (new corner arcs get width
// 1); mode 1 treats the chain as open and afterwards cuts or extends its
// first and last member to their intersection. 1 done, 0 refused or failed;
// a leading full circle that would shrink away is refused with
// kNegativeOffsetMessage told through tell.
int ChainOffset(CEntityList& chain, double distance, int side, int closed, int lineWidth,
                platform::COLORREF colour, int mode, const GeometryPromptHandler& tell = {});

// The offset of one member; the member itself is not changed. The line: 0
// when its points cannot be read, coincide or give no direction.
int ChainOffsetLinePoints(const CTavLine& line, COffsetLinePoints& out, int side, double distance);
// The arc: same centre and angles, radius grown or shrunk by the distance
// (it may become zero or negative). Always 1.
int ChainOffsetArcData(const CTavArc& arc, arctype_record& out, int side, double distance);

// Moves a member onto its offset.
void SetLineToOffset(CTavLine& line, const COffsetLinePoints& offset);
void SetArcToOffset(CTavArc& arc, const arctype_record& offset);

// The corner between cur and next (cur comes first): cur is moved onto its
// offset and, unless the two offsets continue tangentially, a marked corner
// arc around the old corner point is inserted after cur. 1 done, 0 failed
// (a line without direction, or cur not in the list).
int ChainJoinLineLine(CEntityList& chain, CTavLine& cur, CTavLine& next, double distance,
                      int side, int lineWidth, platform::COLORREF colour);
int ChainJoinLineArc(CEntityList& chain, CTavLine& cur, CTavArc& next, double distance, int side,
                     int lineWidth, platform::COLORREF colour);
int ChainJoinArcLine(CEntityList& chain, CTavArc& cur, CTavLine& next, double distance, int side,
                     int lineWidth, platform::COLORREF colour);
int ChainJoinArcArc(CEntityList& chain, CTavArc& cur, CTavArc& next, double distance, int side,
                    int lineWidth, platform::COLORREF colour);

// The orientation of the corner arc from direction a1 to direction a2
// (degrees): 1 clockwise, 2 counter-clockwise, 0 for an a1 outside 0 to 360.
int GetCornerArcOrientation(double a1, double a2, int side);

// Removes every marked corner arc whose neighbours cross (the neighbours are
// cut at the crossing) and clears the mark of the ones kept. 1.
int ChainResolveCornerArcs(CEntityList& chain);
// Removes the arcs whose radius vanished (at most the geometry tolerance)
// and joins their neighbours; then frees every marked member.
void ChainRemoveVanishedArcs(CEntityList& chain, int closed);
// Cuts or extends the first and the last member to their single crossing.
void ChainJoinFirstAndLast(CEntityList& chain);

// Moves the meeting point of two members to a crossing of their carriers
// (full lines and circles): it becomes the first member's travel end and
// the second's travel start. With force 0 only a point on both members is
// taken.
void ConnectLineLine(CTavLine& first, CTavLine& second, int force);
void ConnectLineArc(CTavLine& first, CTavArc& second, int force);
void ConnectArcLine(CTavArc& first, CTavLine& second, int force);
void ConnectArcArc(CTavArc& first, CTavArc& second, int force);
// Dispatches on the member types (lines and arcs; other pairs are left).
void ConnectMembers(CTavEntity& first, CTavEntity& second, int force);

// Offsets two consecutive members (as a rule the caller's own temporary
// entities) and joins only them: at their crossing, or by a corner arc that
// is handed to the caller (not inserted) through cornerArc. 1 done, 0 failed.
int ChainOffsetPairLineLine(CTavLine& first, CTavLine& second, double distance, int side,
                            std::unique_ptr<CTavArc>& cornerArc);
int ChainOffsetPairLineArc(CTavLine& first, CTavArc& second, double distance, int side,
                           std::unique_ptr<CTavArc>& cornerArc);
int ChainOffsetPairArcLine(CTavArc& first, CTavLine& second, double distance, int side,
                           std::unique_ptr<CTavArc>& cornerArc);
int ChainOffsetPairArcArc(CTavArc& first, CTavArc& second, double distance, int side,
                          std::unique_ptr<CTavArc>& cornerArc);
