/*
 * Holds a feed mode and a misc function, which callers set before GenerateToolpath adds both to
 * the toolpath; the setters check no range.
 */
#pragma once
// The single motion "Feed mode": a modal setting or text for the NC program.
#include <string>

#include "machining/motions/CSingleMotion.h"

class CSMFeedMode : public CSingleMotion {
    TAVO_DECLARE_SERIAL(CSMFeedMode)
public:
    CSMFeedMode();
    void Serialize(platform::Archive& ar) override;
    int GetMotionType() const override { return 4; }
    int GenerateToolpath(CToolpathContext& context) override;
    std::unique_ptr<CMachiningBase> Clone() const override;
    void BuildDescription(bool diameterDisplay) override;

    void SetFeedMode(int value) { m_nFeedMode = value; }
    int GetFeedMode() const { return m_nFeedMode; }
    void SetMiscFunction(int value) { m_nMiscFunction = value; }
    int GetMiscFunction() const { return m_nMiscFunction; }

private:
    // 0 is feed per revolution, 1 feed per minute; a new motion starts per revolution.
    int m_nFeedMode = 0;
    int m_nMiscFunction = 0;
};
