#pragma once
// The 'Tool positioning' page of the advanced settings sheets: how the tool
// comes to the operation, where it goes after it, how it leaves the material
// at the end of each cut, the retract distance, the limiting spindle speed
// and "Do not output as cycle". The external and internal pages differ in
// their approach and position choices, clips and pictures only.
#include "platform/ui/PropertyPage.h"

#include <string>

class ToolPositioningPage : public platform::PropertyPage {
public:
    // Owner fields: set before the sheet opens, read after OK.
    int m_nEndOfCutMotion = -1;
    double m_dLimitingSpindleSpeed = 0.0;
    double m_dRetractDistance = 0.0;
    int m_nPositionAfterOperation = -1;
    int m_nToolApproach = -1;
    int m_nDoNotOutputAsCycle = 0;
    int m_nToolChangeBefore = 0;
    int m_nConstantCuttingSpeed = 0;
    int m_nHideEndOfCutMotion = 0;
    // External page only: 0 tool not rotated, 1 by +90 degrees, 2 by -90.
    int m_nToolRotationCode = 0;
    std::string m_strProgramFolder;

    // The clip file shown for the approach (empty: none) and the bitmap
    // resource of the position after operation.
    std::string GetApproachClip() const;
    int GetPositionBitmap() const { return positionBitmap_; }

    void ShowApproachClip();
    void ShowPositionPicture();

    bool OnKillActive() override;
    bool OnSetActive() override;

protected:
    explicit ToolPositioningPage(bool internal);

    bool OnInitDialog() override;
    void DoDataExchange(platform::DataExchange& dx) override;

    // The string id of the approach clip, 0 none.
    virtual unsigned ApproachClipId() const = 0;
    virtual int PositionBitmapId() const = 0;

private:
    int SheetCommandId() const;
    void WriteNumberFields();
    void SetContouringCut(int value);

    bool internal_;
    int activations_ = 0;
    int positionBitmap_ = 0;
};
