#pragma once
// Tool positioning for an internal tool: choices refer to the inside
// diameter, with two combined approaches over the outside diameter.
#include "machining/turning/ui/ToolPositioningPage.h"

class CItAdvPropertyPage1 : public ToolPositioningPage {
public:
    CItAdvPropertyPage1();

protected:
    unsigned ApproachClipId() const override;
    int PositionBitmapId() const override;
};
