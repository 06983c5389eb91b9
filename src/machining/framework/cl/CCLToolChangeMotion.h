#pragma once
// Rapid motion to or from the tool change position.
#include "machining/framework/cl/CCLRapid.h"

class CCLToolChangeMotion : public CCLRapid {
public:
    CCLToolChangeMotion() = default;
    int GetType() const override { return CL_TOOL_CHANGE_MOTION; }
};
