#pragma once
// The single finishing pass along the part contour (finish turn, finish
// face): a contour-turn operation cutting one pass offset by the finish
// allowances, optionally run in and out along straight shoot lines.
#include "machining/framework/kinds/OperationKind.h"
#include "machining/turning/CMachContourZeza.h"

class CMachSinglePass : public CMachContourZeza {
    TAVO_DECLARE_SERIAL(CMachSinglePass)
public:
    enum : int { FINISH_TURN = opkind::kFinishTurn, FINISH_FACE = opkind::kFinishFace };

    CMachSinglePass();
    ~CMachSinglePass() override;

    void Serialize(platform::Archive& ar) override;
    CMachSinglePass* AsSinglePass() override { return this; }
    const CMachSinglePass* AsSinglePass() const override { return this; }
    int GenerateToolpath(CToolpathContext& context) override;
    // Its one pass is a finishing pass, whatever process it was read with:
    // the time study's row shows that pass's feed and speed.
    void GetCuttingData(double* feed, double* speed, int pass) const override;
    void InitializeFromDefaults(const CMachContourZeza* previous,
                                const CTavContourZezaDefaults* defaults, const CToolData* tool,
                                const CWorkSetUp* workSetUp) override;
    // Lines before the first and after the last member of the profile in
    // the normalised frame of the given code; 1 when a line was added.
    int AddShootLines(CContour& profile, int code) const;
    bool HasShootLines() const;

    double m_dOvershootZ = 0.0;
    double m_dOvershootX = 0.0;
    double m_dUndershootZ = 0.0;
    double m_dUndershootX = 0.0;

protected:
    int CloseFinishingProfile(CContour& section) override;
};
