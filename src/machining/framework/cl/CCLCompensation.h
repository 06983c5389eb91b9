/*
 * Carries one integer, 0 until set and stored without a check; the record answers type 5.
 */
#pragma once
// Tool-nose-radius compensation on or off.
#include "machining/framework/cl/CCLRecord.h"

class CCLCompensation : public CCLRecord {
public:
    CCLCompensation();
    int GetType() const override { return 5; }
    int GetCompensation() const { return m_compensation; }
    void SetCompensation(int value) { m_compensation = value; }

private:
    int m_compensation = 0;
};
