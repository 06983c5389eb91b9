#pragma once
// End of a pass or of an operation.
#include "machining/framework/cl/CCLRecord.h"

class CCLEndOfPass : public CCLRecord {
public:
    CCLEndOfPass();
    int GetType() const override { return 18; }
};
