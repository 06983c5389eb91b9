#pragma once
// End of a subprogram toolpath.
#include "machining/framework/cl/CCLRecord.h"

class CCLSubprogramToolpathEnd : public CCLRecord {
public:
    CCLSubprogramToolpathEnd();
    int GetType() const override { return 20; }
};
