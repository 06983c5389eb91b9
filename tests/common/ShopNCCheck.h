#pragma once
// A shop job's NC program machined move by move: the program is read back by
// the interpreter plug-in and the NC program mode's reader (its canned
// cycles become the moves the reader's cycle operations make), stepped by
// the simulation engine, and each move sweeps the tool's outline (insert
// and holder, as the simulation builds them) against the finished part and
// the stock as it is cut so far.
//
// Everything lies in the lathe's half-plane: z along the axis, r the radius
// (a profile's X is a radius here, never a diameter; the NC's X is a
// diameter and faults give it so). The stock is kept as columns 0.02 mm
// wide along z, each a list of radial intervals: a move removes from every
// column the interval its swept outline covers there. The sweep of a
// straight move is exact (each outline edge moved along the move); arcs are
// stepped in the simulation's chords; a feed goes in steps of 2 mm, the
// insert's cut taken before its holder is checked. Under G41/G42 the blocks
// are the outline the nose touches: the nose centre is offset from them as
// the control does it, and the tool placed by it.
//
// What it cannot see: the passes of a thread and the tools on the axis
// (drills, taps, countersinks) cut below the profile by design and are not
// checked against the part with their inserts (their holders are); the
// stock's edges lie within a column (0.02) along the axis.
//
// Faults found:
// - a move of any kind into the part deeper than the tolerance (0.01),
// - a rapid, or the holder on any move, through stock not yet cut,
// - under G41/G42 an element whose nose offset runs backwards (shorter than
//   the nose needs in an inside corner, as a control's interference check
//   finds it); the rest is machined as if the control passed over it,
// - a tool change away from the machine's tool change position, and a first
//   move after it that ends in stock or passes through it,
// - at the end of an operation checked for size: a finished face with more
//   stock over it than the size tolerance, or a roughed face whose stock is
//   not its own allowance (radial on diameters, axial on faces, each
//   separately),
// - for a job that finishes the whole part, a face left over size at the end,
// - a feed, cycle or thread block while the spindle is stopped, the spindle
//   followed as the control runs the text: stopped at the start, turning
//   after M03 or M04 with an S above 0 in force, stopped by M05 or S0 (a
//   tool change leaves it as it is), through every subprogram called.
// Each fault names the NC line, its block and the place.
#include <map>
#include <optional>
#include <string>
#include <vector>

class CContour;
class CEntityList;
class COperationList;
class CToolData;

namespace shopcheck {

struct Point {
    double z = 0.0;
    double r = 0.0;
};
// A closed region; the last point joins the first.
using Region = std::vector<Point>;

// An open lathe profile (a part or blank as the drawing holds them: a shaft
// from the axis over its outside back to the axis; a tube's bore, front face
// and outside) closed by the straight line from its end to its start, arcs
// in chords of a degree. The drawing's y is the radius.
Region RegionOfProfile(const CContour& profile);

// The stock over one stretch of the part's outline at the end of an
// operation: the operation is the one whose NC comment holds `operation`
// (its end is the next comment of an operation, the next tool change or the
// program's end, or `endsBefore`). Every face of the part inside z zFrom..zTo (either order)
// on the given side is measured along its normal; a face whose normal is
// more radial than axial must keep `allowanceX` (a radius), a face more
// axial than radial `allowanceZ`, each within `tolerance` (the roughing's
// profile is the part offset by the smaller allowance and moved along the
// axis of the larger by their difference). An operation's faces are only
// those its last tool can touch with its nose without entering the part
// elsewhere; a roughing's only those it reached (the stock over them
// changed, and is no more than the allowance and 0.6): an undercut or groove
// its passes bridged is another operation's. A face is off its size where
// more of it than the nose radius and 0.15 is: the nose rounds the corner
// where bridging passes meet a wall.
struct SizeCheck {
    std::string operation;
    // The stretch checked ends before the operation's first block that holds
    // this text (an operation that roughs and then finishes: "G42"); empty:
    // at the operation's end.
    std::string endsBefore;
    bool inside = false;
    double zFrom = 0.0;
    double zTo = 0.0;
    double allowanceX = 0.0;
    double allowanceZ = 0.0;
    bool finishing = false;
    double tolerance = 0.02;
};

struct Input {
    std::string program;
    Region part;
    Region stock;
    // The job's tools by the T number the program calls them by (T0202: 2).
    std::map<int, const CToolData*> tools;
    // The machine's tool change position (X a diameter); none: the shipped
    // machine data's, read through the plug-in.
    std::optional<Point> toolChange;
    std::vector<SizeCheck> sizes;
    // At the program's end every face of the part (but within its largest
    // nose radius of an inner corner) keeps no more stock than this, for a
    // job that finishes the whole part; negative: not checked.
    double finalTolerance = -1.0;
    double tolerance = 0.01;
    double cell = 0.02;
};

struct Fault {
    int line = 0;          // the NC program's line, from 1
    std::string block;     // its text
    std::string text;
};

struct Result {
    // The reading failed (the text says why); no move was checked.
    std::string readError;
    std::vector<Fault> faults;
    long moves = 0;
    // Every fault on a line of its own.
    std::string Report() const;
    bool Has(const std::string& textPart, int line = 0) const;
};

Result Check(const Input& input);

// The part, the blank and the tools of a job's drawing and operation list
// (each tool under its number in the list, the T number the post gives it).
// An empty text when all were there, else what was missing.
std::string FillFromJob(Input& input, CEntityList& drawing, const COperationList& operations);

}  // namespace shopcheck
