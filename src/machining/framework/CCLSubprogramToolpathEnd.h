#pragma once
// End of a subprogram toolpath.
#include "machining/framework/CCLRecord.h"

class CCLSubprogramToolpathEnd : public CCLRecord {
public:
    CCLSubprogramToolpathEnd();
    int GetType() const override { return 20; }
};
