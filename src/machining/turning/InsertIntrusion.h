#pragma once
// How deep a turning insert reaches into the material an operation must
// leave, measured along the operation's cutter-location records with the
// insert's outline from the tool model. The generations measure every
// toolpath this way, so that a gouge never goes unreported when the gouge
// prevention is off.
#include <vector>

#include "core/PointRecord.h"

class CCLRecordList;
class CContour;
class CToolData;

struct InsertIntrusion {
    double depth = 0.0;                     // 0 when the insert keeps out
    // Where the insert enters the material: the point of the material's
    // boundary (the part's profile) nearest the insert's deepest point,
    // drawing frame.
    rxyzcoord_record where{0.0, 0.0, 0.0};
    // false: the tool gives no insert (its outline is empty even with a
    // holder of common size in place of empty holder data), so nothing was
    // measured and the depth says nothing.
    bool checked = true;
};

// records: the motions from start (-999999.999: from the end of the first
// motion), in the records' frame (radii negated for a tool on the front
// turret, turretPosition 0); part: the drawing's part contour; the
// orientation code gives the frame in which the tool comes from above. The
// tool's own outline is left as it was.
InsertIntrusion MeasureInsertIntrusion(const CCLRecordList& records, rxyzcoord_record start,
                                       const CToolData& tool, const CContour& part,
                                       int orientationCode, int turretPosition);

// The insert's outline relative to the tool's reference point, in the
// drawing frame (the outline of a tool on the front turret turned back to
// positive radii); empty when the tool's holder data are.
std::vector<rxyzcoord_record> InsertOutlineInDrawing(const CToolData& tool, int turretPosition);

// The tool's whole outline (insert, head and bar, blade or shank) relative
// to its reference point, in the drawing frame as InsertOutlineInDrawing
// gives the insert; a tool whose holder data are empty is built with a
// holder of common size. Empty when the tool builds no outline.
std::vector<rxyzcoord_record> ToolOutlineInDrawing(const CToolData& tool, int turretPosition);

// How deep that insert reaches into the material bounded by the contour
// (taken as MeasureInsertIntrusion takes the part) when its reference point
// moves straight from point to point of the path (drawing frame, radii
// positive).
double InsertDepthAlong(const std::vector<rxyzcoord_record>& insert,
                        const std::vector<rxyzcoord_record>& path, const CContour& material,
                        int orientationCode);

// True when the tool's reference point (the point its path is given for)
// is a point of its nose circle, as the lowest point of the nose that the
// neutral holders (but for the trigon's) and styles such as N take; false
// when it is a corner of the square about the nose, or the tool gives no
// insert to tell by.
bool ReferenceOnTheNose(const CToolData& tool);

// The corner of the square about the nose that the tool's reference point
// is, as the signs (-1 or 1) of its offset from the nose centre along the
// drawing's Z and X (radii positive, as the path is computed, the tool on
// the turret given and turned as it is set). False when the reference
// point is no such corner (it is a point of the nose, or the tool is
// turned by an angle that takes the corner off the axes) or the tool gives
// no insert to tell by.
bool ReferenceAtACornerOfTheNose(const CToolData& tool, int turretPosition, int& alongZ, int& alongX);
