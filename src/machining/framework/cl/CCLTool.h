#pragma once
// Tool selection from the tool single motion.
#include "machining/framework/cl/CCLRecord.h"

class CCLTool : public CCLRecord {
public:
    CCLTool();
    int GetType() const override { return 6; }
    int GetToolNumber() const { return m_toolNumber; }
    void SetToolNumber(int value) { m_toolNumber = value; }

private:
    int m_toolNumber = 0;
};
