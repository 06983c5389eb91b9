/*
 * Carries the plane as an integer, 0 until set and not checked; the record answers type 9.
 */
#pragma once
// Machining plane change.
#include "machining/framework/cl/CCLRecord.h"

class CCLMachiningPlane : public CCLRecord {
public:
    CCLMachiningPlane();
    int GetType() const override { return 9; }
    int GetPlane() const { return m_plane; }
    void SetPlane(int value) { m_plane = value; }
    int DrawGL(CLDrawState& state) override;

private:
    int m_plane = 0;
};
