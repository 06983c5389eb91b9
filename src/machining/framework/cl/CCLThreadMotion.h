#pragma once
// Thread cutting pass: a linear motion that reports its own type code.
#include "machining/framework/cl/CCLLinear.h"

class CCLThreadMotion : public CCLLinear {
public:
    CCLThreadMotion() = default;
    int GetType() const override { return CL_THREAD_MOTION; }
};
