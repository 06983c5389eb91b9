// Many fixtures here tighten the geometry tolerance to the one the turning
// dialogs use and leave it so; every test gets the program's own back when
// it ends, so a test never depends on which ran before it in one process.
#include <gtest/gtest.h>

#include "geometry/math/MathCore.h"

namespace detail_GeometryToleranceReset {

class ToleranceReset : public ::testing::EmptyTestEventListener {
public:
    void OnTestEnd(const ::testing::TestInfo&) override { SetGeometryTolerance(initial_); }

private:
    double initial_ = GetGeometryTolerance();
};

const bool kInstalled = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new ToleranceReset);
    return true;
}();

}  // namespace detail_GeometryToleranceReset
