#pragma once
// Runs the operation's numbered subprogram toolpath here (written into the
// secondary toolpath).
#include "machining/framework/cl/CCLRecord.h"

class CCLSubprogramToolpathCall : public CCLRecord {
public:
    CCLSubprogramToolpathCall();
    int GetType() const override { return 19; }
    int GetNumber() const { return m_number; }
    void SetNumber(int value) { m_number = value; }

private:
    int m_number = 0;
};
