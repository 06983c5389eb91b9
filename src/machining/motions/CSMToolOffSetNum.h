#pragma once
// The single motion "Tool change": the tool, its T number and its length
// and diameter offset numbers.
#include "machining/motions/CSingleMotion.h"

class CSMToolOffSetNum : public CSingleMotion {
    TAVO_DECLARE_SERIAL(CSMToolOffSetNum)
public:
    CSMToolOffSetNum();
    void Serialize(platform::Archive& ar) override;
    int GetMotionType() const override { return 6; }
    // 0 without a tool in the context (no CL records); the regeneration flag stays.
    int GenerateToolpath(CToolpathContext& context) override;
    std::unique_ptr<CMachiningBase> Clone() const override;
    void BuildDescription(bool diameterDisplay) override;
    int GetItemNumber() const override { return m_nToolNumber; }

    void SetToolNumber(int n) { m_nToolNumber = n; }
    void SetDiameterOffset(int d) { m_nD = d; }
    void SetToolPosition(int t) { m_nT = t; }
    void SetLengthOffset(int l) { m_nL = l; }
    void SetMiscFunction(int code) { m_nMiscFunction = code; }
    int GetDiameterOffset() const { return m_nD; }
    int GetToolPosition() const { return m_nT; }
    int GetLengthOffset() const { return m_nL; }

private:
    int m_nToolNumber = 0;
    int m_nD = 0;
    int m_nT = 0;
    int m_nL = 0;
    int m_nMiscFunction = 0;
};
