#pragma once
// Work coordinate system: its number; the origin is the stored end point.
#include "machining/framework/cl/CCLRecord.h"

class CCLWorkCoordinates : public CCLRecord {
public:
    CCLWorkCoordinates();
    int GetType() const override { return 34; }
    int GetNumber() const { return m_number; }
    void SetNumber(int value) { m_number = value; }
    int DrawGL(CLDrawState& state) override;

private:
    int m_number = 0;
};
