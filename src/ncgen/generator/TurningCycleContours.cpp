#include "machining/turning/CMachContourZeza.h"
#include "ncgen/generator/CycleContourSource.h"

namespace ncgen {

namespace detail_TurningCycleContours {

class TurningSource : public CCycleContourSource {
public:
    int GetCycleContour(CMachiningData& operation, int option, CCLRecordList& contour) override {
        const auto* turning = dynamic_cast<const CMachContourZeza*>(&operation);
        return turning != nullptr ? turning->GetCycleContour(contour, option) : 0;
    }
};

}  // namespace detail_TurningCycleContours

CCycleContourSource& TurningCycleContours() {
    static detail_TurningCycleContours::TurningSource source;
    return source;
}

}  // namespace ncgen
