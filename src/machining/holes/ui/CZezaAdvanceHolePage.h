#pragma once
// "Advanced settings" of every lathe hole sheet: the tool approach, the
// limiting spindle speed, the no-cycle flag and, for the pecking
// operations, the retract after each peck and the peck reduction.
#include <string>

#include "platform/ui/PropertyPage.h"

class CZezaAdvanceHolePage : public platform::PropertyPage {
public:
    static constexpr int kTemplateId = 3162;
    // The approach clip (a still of the approach when no clip is shipped).
    static constexpr int kClipId = 6645;
    static constexpr int kApproachGroupId = 6930;
    CZezaAdvanceHolePage();

    bool OnInitDialog() override;
    bool OnSetActive() override;
    bool OnKillActive() override;
    // The peck fields' checks (the ones "Save as default" needs).
    bool ReadPeckFields();

    int m_nApproachMode = 0;
    double m_dSpindleSpeedLimit = 0.0;
    double m_dRetractAfterPeck = 0.0;
    double m_dPeckReduction = 0.0;
    int m_bNoCycle = 0;
    // 1: the retract and reduction fields (peck drilling).
    int m_bPeckFields = 0;
    // 1: the reduction field (deep drilling).
    int m_bReductionField = 0;
    // The folder of the running program, where the clips are ("Misc\...");
    // found when the page opens unless the opener gave it.
    std::string m_strProgramFolder;

private:
    void Fill();
    void ShowApproachClip();
};
