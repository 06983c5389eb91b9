#pragma once
// Runs the operation's secondary toolpath here (written into the main
// toolpath).
#include "machining/framework/cl/CCLRecord.h"

class CCLSecondaryToolpathCall : public CCLRecord {
public:
    CCLSecondaryToolpathCall();
    int GetType() const override { return 30; }
    int GetCount() const { return m_count; }
    void SetCount(int value) { m_count = value; }

private:
    int m_count = 0;
};
