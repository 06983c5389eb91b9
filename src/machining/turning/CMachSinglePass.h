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
    // Moves the start (end 1) or the end (end 2) of the profile's first or
    // last line (normalised frame) onto the blank where the line meets it;
    // out takes the old point. 1 when it met the blank, else 0.
    int SnapEndToBlank(CContour& profile, int end, rxyzcoord_record& out) const;
    // The rapids to the pass: profile and blank in the drawing frame, point
    // the profile's start; point becomes the first cut point.
    virtual int AddApproachMotions(const CContour& profile, const CContour& blank, rxyzcoord_record& point);

    double m_dOvershootZ = 0.0;
    double m_dOvershootX = 0.0;
    double m_dUndershootZ = 0.0;
    double m_dUndershootX = 0.0;

protected:
    int CloseFinishingProfile(CContour& section) override;
    int ApproachFinishPass(CContour contour, rxyzcoord_record start) override;

private:
    // The crossing test of the profile (drawing frame) with the blank: its
    // ends off the blank and a member meeting it.
    bool CrossesTheBlank(const CContour& profile) const;
};
