#pragma once
// Where a hole tool on the turning axis would cut into the finished part.
// A part whose bore is narrower than the tool somewhere between the work
// surface and the hole's bottom is scrapped by the hole operation, and
// nothing else in the job would say so: the turning operations measure
// their inserts against the part, the hole operations only their work face
// against the stock. The check returns what it found; the command asks.
#include <string>
#include <vector>

#include "core/PointRecord.h"

class CContour;
class CMachHoleMachining;
class CToolData;

struct HolePartCut {
    bool cuts = false;
    // The highest Z (nearest the work surface) at which the tool cuts in.
    double z = 0.0;
    // The tool's cutting diameter there.
    double toolDiameter = 0.0;
    // The part's bore diameter there; 0 where the bore has ended and the
    // part is solid on its axis.
    double boreDiameter = 0.0;
};

// The outline a hole tool cuts with, from its tip up its axis: points of
// (height above the tip, radius), in order. Above its last point the tool
// keeps the last radius.
using HoleToolProfile = std::vector<rxyzcoord_record>;

// The tool's cutting profile up to the length; a tool that gives none cuts
// as a flat end of its diameter.
HoleToolProfile HoleToolProfileOf(const CToolData& tool, double length);
HoleToolProfile FlatHoleToolProfile(double radius);

// The tool on the turning axis, its tip at tipZ, against the part contour
// (drawing frame: x the Z, y the radius) from the work surface down to the
// tip. A part that is solid on its axis all along the hole has no bore for
// the tool to cut into (a centre hole or a hole the drawing leaves out):
// nothing is found. Where the hole passes a bore, every Z counts, also
// those past the bore's end.
HolePartCut FindHolePartCut(const CContour& part, const HoleToolProfile& tool, double workFaceZ,
                            double tipZ);

// The operation's hole as its cycle makes it: its tip at the depth its
// cycle goes to, a finish bore at its bore diameter, a tap at the minor
// diameter of its thread (the thread itself is cut into the bore the part
// shows). An operation whose tool axis lies off the turning axis finds
// nothing here.
HolePartCut FindHolePartCut(const CContour& part, const CMachHoleMachining& operation, const CToolData& tool,
                            bool diameterMode);

// The question the command asks about a cut (Yes keeps the operation).
std::string FormatHolePartCut(const std::string& operationName, const HolePartCut& cut);
