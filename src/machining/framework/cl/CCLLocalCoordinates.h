#pragma once
// Local coordinate system; the origin is the stored end point.
#include "machining/framework/cl/CCLRecord.h"

class CCLLocalCoordinates : public CCLRecord {
public:
    CCLLocalCoordinates();
    int GetType() const override { return 33; }
    int DrawGL(CLDrawState& state) override;
};
