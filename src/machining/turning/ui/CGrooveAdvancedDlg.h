#pragma once
// 'Advanced settings' of a grooving operation: approach and end position,
// the first plunge, the standard-groove plunges, the retract distance, the
// clearance Z of left face grooves, the limiting spindle speed, the cycle
// output, the tool radius of finishing and the corner feed.
#include "platform/ui/Dialog.h"
#include "tools/model/ToolClasses.h"

#include <string>

class CGrooveAdvancedDlg : public platform::Dialog {
public:
    explicit CGrooveAdvancedDlg(QWidget* parent = nullptr);

    int m_nApproach = 0;
    int m_nRetractPosition = 0;
    double m_dRetractDistance = 0.0;
    int m_nFirstPlungePecking = 0;
    double m_dFirstPlungePeckDepth = 0.0;
    double m_dFirstPlungeFeedFactor = 0.0;
    int m_nStartAfterFirstWidth = 0;
    int m_nSkipLastPlunge = 0;
    double m_dCornerFeedFactor = 1.0;
    double m_dClearanceZLeft = 0.0;
    double m_dLimitingSpindleSpeed = 0.0;
    int m_nNoCycle = 0;
    int m_nToolRadiusAtEntryExit = 1;
    int m_nConstantCuttingSpeed = 0;
    int m_nToolChange = 0;
    int m_nToolClass = -1;
    int m_nFaceHand = 0;
    int m_nCuttingMethod = 0;
    double m_dDepthOfCut = 0.0;
    // Where the approach clips are found; the program's folder when empty.
    std::string m_strProgramFolder;

    // The approach clip by tool and approach mode, and the picture of the
    // position after the operation by tool and retract position.
    void ShowApproachClip();
    void ShowPositionPicture();

    unsigned HelpContext() const override;

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    bool IsGroovingClass() const { return toolclass::IsGrooving(m_nToolClass); }
    // 0 external, 1 internal, 2 left-hand face, 3 right-hand face groove tool, -1 other.
    int ToolKind() const;
};
