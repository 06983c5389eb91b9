#pragma once
// Circular motion of the cutter-radius-compensated single motions that the
// NC-program import makes: the producing motion writes a point of its own
// into the record after the output operation has returned it.
#include "geometry/math/MathCore.h"
#include "machining/framework/cl/CCLCircular.h"

class CCLCompensatedCircular : public CCLCircular {
public:
    CCLCompensatedCircular() = default;

    const rxyzcoord_record& GetCompensatedPoint() const { return m_compensatedPoint; }
    void SetCompensatedPoint(const rxyzcoord_record& p) { m_compensatedPoint = p; }

private:
    rxyzcoord_record m_compensatedPoint{kUndefinedCoordinate, kUndefinedCoordinate,
                                        kUndefinedCoordinate};
};
