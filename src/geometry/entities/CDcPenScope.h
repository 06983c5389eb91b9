#pragma once
// Selects a pen into a device context and puts the previous one back when
// the scope ends, so that drawing code leaves the context as it found it.
#include "platform/base/DeviceContext.h"

class CDcPenScope {
public:
    CDcPenScope(platform::DeviceContext* dc, int style, int width, platform::COLORREF color)
        : dc_(dc)
    {
        if (dc_)
            previous_ = dc_->SelectPen(platform::Pen{style, width, color});
    }
    ~CDcPenScope()
    {
        if (dc_)
            dc_->SelectPen(previous_);
    }
    CDcPenScope(const CDcPenScope&) = delete;
    CDcPenScope& operator=(const CDcPenScope&) = delete;

private:
    platform::DeviceContext* dc_;
    platform::Pen previous_;
};
