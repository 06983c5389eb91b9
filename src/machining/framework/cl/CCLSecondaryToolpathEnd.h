#pragma once
// Marks the return from the secondary toolpath to the main one.
#include "machining/framework/cl/CCLRecord.h"

class CCLSecondaryToolpathEnd : public CCLRecord {
public:
    CCLSecondaryToolpathEnd();
    int GetType() const override { return 31; }
};
