#pragma once
// Feed mode change: per revolution or per minute.
#include "machining/framework/cl/CCLRecord.h"

class CCLFeedMode : public CCLRecord {
public:
    CCLFeedMode();
    int GetType() const override { return 4; }
    int GetFeedMode() const { return m_feedMode; }
    void SetFeedMode(int value) { m_feedMode = value; }

private:
    int m_feedMode = 0;
};
