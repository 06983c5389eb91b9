/*
 * Carries the new feed value, stored without a check; the record answers type 3.
 */
#pragma once
// Feed rate change.
#include "machining/framework/cl/CCLRecord.h"

class CCLFeedRate : public CCLRecord {
public:
    CCLFeedRate();
    int GetType() const override { return 3; }
    double GetFeed() const { return m_feed; }
    void SetFeed(double value) { m_feed = value; }

private:
    double m_feed = 0.0;
};
