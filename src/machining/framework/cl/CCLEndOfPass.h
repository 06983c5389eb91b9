#pragma once
// End of a pass or of an operation.
#include "machining/framework/cl/CCLRecord.h"

class CCLEndOfPass : public CCLRecord {
public:
    CCLEndOfPass();
    int GetType() const override { return 18; }
    // The turning operations' pass kind (0 roughing, 1 finishing); -1 none.
    int GetPassKind() const { return m_passKind; }
    void SetPassKind(int value) { m_passKind = value; }

private:
    int m_passKind = -1;
};
