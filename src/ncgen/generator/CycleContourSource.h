#pragma once
// Where the generator takes the finishing contour of a contour cycle from:
// the operation hands it as CL records, which the generator writes as the
// contour blocks (inline after the cycle block or as a subprogram).
class CCLRecordList;
class CMachiningData;

namespace ncgen {

class CCycleContourSource {
public:
    virtual ~CCycleContourSource() = default;
    // Appends the operation's finishing contour to contour (feed motions in
    // the output frame); the option is the machine's contour option for the
    // cycle. 0 when the operation has no contour to hand.
    virtual int GetCycleContour(CMachiningData& operation, int option, CCLRecordList& contour) = 0;
};

// The turning operations' contours: the contour-turning family hands the
// finishing pass of its toolpath.
CCycleContourSource& TurningCycleContours();

}  // namespace ncgen
