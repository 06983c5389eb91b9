#pragma once
// An independent oracle for turning toolpaths, in the tests only. It reads
// nothing but the cutter-location records and the tool's outline from the
// tool model, sweeps the insert along every motion with Boost.Geometry (which
// no toolpath generator uses) and measures:
//   (a) the deepest intrusion of the insert into the part, grown by the
//       allowance that roughing passes keep;
//   (b) every rapid motion that meets stock not yet cut;
//   (c) the thickest material left in the machining window that the insert
//       could have reached without touching the part.
// Everything is measured in the records' own frame: radii are negated for a
// tool on the front turret, and the tool's outline is built that way too.
#include <string>
#include <vector>

#include "opengl/GlRecords.h"

class CCLRecordList;
class CContour;
class CToolData;

namespace toolpath_oracle {

// A closed outline in the drawing frame (x the lathe's Z, y the radius).
using Outline = std::vector<rxyzcoord_record>;

// The points of a contour: line ends, and arcs in chords whose sagitta stays
// below a tenth of a micrometre.
Outline SampleContour(const CContour& contour);
// The points before, the contour, the points after: a closed outline.
Outline Around(const Outline& before, const CContour& contour, const Outline& after);

struct Setting {
    CToolData* tool = nullptr;
    // Above 0: only the part of the tool's outline within this distance of
    // its reference point, across the cut, is the insert (a threading tool's
    // form without its shank).
    double insertBand = 0.0;
    std::vector<Outline> part;  // the part's material (may be several pieces)
    Outline blank;              // the stock before the operation
    // Where the operation must leave nothing that the insert could reach;
    // empty: no residue measured.
    std::vector<Outline> window;
    // Stock the operation leaves beside its area (beyond its lines to the
    // blank): the insert may enter it no more than the part, so what it
    // guards is no residue.
    std::vector<Outline> keep;
    double roughAllowance = 0.0;  // the distance roughing passes keep (pass kind 0)
    double leftAllowance = 0.0;   // the stock the operation leaves on purpose
    // Above or at 0: the allowance kept on faces across the axis (Z), where
    // it differs from the one on diameters (the two above, then X). The
    // part grows by a disc of the smaller one drawn out along the axis of
    // the larger: each face keeps its own, a chamfer something between.
    double roughAllowanceZ = -1.0;
    double leftAllowanceZ = -1.0;
    rxyzcoord_record start{0.0, 0.0, 0.0};  // tool position before the first record (drawing frame)
    // The first motion comes from wherever the tool stood: the path starts
    // at its end.
    bool fromFirstMotion = false;
    int turretPosition = 1;                 // 0: the records' radii are negated
    // Measure how deep every feed motion reaches into the stock it meets
    // (the depth of cut it takes), by pass kind.
    bool measureFeeds = false;
    // The stock the operation hands to the next one; when given, the
    // material the sweep leaves outside it is measured (Report::leftOutside).
    std::vector<Outline> handedOn;
    // The nose radius: a nose leaves a fillet in every inner corner of the
    // shape it follows, which a stock handed on may leave out.
    double handedOnNose = 0.0;
};

struct Finding {
    double depth = 0.0;
    rxyzcoord_record where{0.0, 0.0, 0.0};  // drawing frame
    long record = -1;                       // index of the CL record, -1 when none
    int type = 0;                           // the record's type
    int passKind = -1;
};

struct Report {
    Finding intrusion;                    // the deepest cut into the part (grown for roughing)
    std::vector<Finding> rapidsThroughStock;
    Finding residue;                      // the thickest reachable material left in the window
    // With measureFeeds: the deepest stock a roughing (pass kind 0) and a
    // finishing (pass kind 1) feed meets.
    Finding roughFeed, finishFeed;
    // The deepest the insert reaches into the stock to keep (Setting::keep).
    Finding intoKept;
    // With Setting::handedOn: the thickest material the sweep left that the
    // stock handed on does not hold, beside the nose's fillets in its inner
    // corners.
    Finding leftOutside;
    double residueArea = 0.0;
    int motions = 0;
    std::string error;                    // a geometry failure of the oracle itself

    // One line a fault beyond the tolerance; empty when the path is sound.
    // Without intrusions: only the rapids and the residue.
    std::string Faults(double tolerance = 0.001, bool intrusions = true) const;
};

Report Check(const CCLRecordList& records, const Setting& setting);

// Areas of regions given as outlines (their union), for checks that
// compare shapes rather than sweep an insert: the area of a, and the area of
// a outside b.
double AreaOf(const std::vector<Outline>& a);
double AreaOutside(const std::vector<Outline>& a, const std::vector<Outline>& b);

// A face of the part that the passes run along or stop at: the drawing's
// coordinate (0 x, the lathe's Z; 1 y, the radius) it stands at, the side
// its stock lies on, and the span of the other coordinate where it holds.
struct KeptFace {
    int axis;
    double at;
    double side;
    double from, to;
};

// The feeds over the face keep exactly its allowance: some run on it, none
// comes nearer the face (the finishing pass runs on the face itself). A
// straight feed counts by its stretch within the span, an arc by its ends.
// Failures are reported through GoogleTest.
void ExpectTheFaceKeeps(const CCLRecordList& list, const KeptFace& face, double allowance);

}  // namespace toolpath_oracle
