/*
 * Answers each contour request by asking the operation itself; the source has no state, so one
 * shared instance, created at the first call, serves every caller.
 */
#include "machining/framework/operations/CMachiningData.h"
#include "ncgen/generator/CycleContourSource.h"

namespace ncgen {

namespace detail_TurningCycleContours {

class TurningSource : public CCycleContourSource {
public:
    int GetCycleContour(CMachiningData& operation, int option, CCLRecordList& contour) override {
        return operation.GetCycleContour(contour, option);
    }
};

}  // namespace detail_TurningCycleContours

CCycleContourSource& TurningCycleContours() {
    static detail_TurningCycleContours::TurningSource source;
    return source;
}

}  // namespace ncgen
