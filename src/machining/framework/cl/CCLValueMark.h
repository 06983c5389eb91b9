#pragma once
// Carries one value; no time, no drawing, no simulation, no NC output.
#include "machining/framework/cl/CCLRecord.h"

class CCLValueMark : public CCLRecord {
public:
    CCLValueMark();
    int GetType() const override { return 37; }
    double GetValue() const { return m_value; }
    void SetValue(double value) { m_value = value; }
    int DrawGL(CLDrawState& state) override;

private:
    double m_value = 0.0;
};
