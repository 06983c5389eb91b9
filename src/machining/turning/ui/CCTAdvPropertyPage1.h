#pragma once
// Tool positioning for an external tool: choices refer to the outside
// diameter, or to clearance Z when the tool is turned for facing.
#include "machining/turning/ui/ToolPositioningPage.h"

class CCTAdvPropertyPage1 : public ToolPositioningPage {
public:
    CCTAdvPropertyPage1();

protected:
    bool OnInitDialog() override;
    unsigned ApproachClipId() const override;
    int PositionBitmapId() const override;
};
