#pragma once
// What the drawing container needs of a fixture clamp when it adds one: the
// rectangle's definition kind and the building of its boundary. The clamp
// class answers through this interface.
#include "platform/base/DeviceContext.h"

class CRectangleProfile {
public:
    virtual ~CRectangleProfile() = default;
    // 1 centre, length and width; 2 lower left corner, length and width; 3 opposite corners.
    virtual void SetDefinitionKind(int kind) = 0;
    virtual void BuildProfile(int commandId, platform::COLORREF colour) = 0;
};
