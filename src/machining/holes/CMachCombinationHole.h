#pragma once
// A hole made with a step tool of up to five steps; it comes only from
// documents.
#include <cstdint>

#include "machining/framework/kinds/OperationKind.h"
#include "machining/holes/CMachHoleMachining.h"

class CMachCombinationHole : public CMachHoleMachining {
    TAVO_DECLARE_SERIAL(CMachCombinationHole)
public:
    enum : int { OPERATION_TYPE = opkind::kCombinationHole };

    CMachCombinationHole();
    ~CMachCombinationHole() override;

    void Serialize(platform::Archive& ar) override;
    int GetOperationType() const override { return OPERATION_TYPE; }
    void SetDefaults(const CMachHoleMachining* previous, const CTavDefaults* defaults,
                     const CToolData* tool, const CWorkSetUp* workSetUp) override;
    HoleOwnFields OwnFields() override;

protected:
    int WriteCycle(CToolpathContext& context) override;
    void UseStepValues(CToolData* tool) override;

public:
    // The depth of the tool tip when the full step diameter reaches the hole
    // depth: depth + (d / 2) / tan(angle / 2); the depth alone without a
    // usable diameter or angle.
    static double ToolTipDepth(double holeDepth, double stepDiameter, double includedAngle);
    // The spindle speed of the last step written (the stored limit stays).
    double m_dStepSpindleSpeed = 0.0;
    void SetPostVariables(CMachineTimeData& post) const override;
    // Writes nothing: the caller keeps its values.
    void GetSpeedAndFeed(double& feed, double& cuttingSpeed) const override;
    double GetStepCuttingSpeed(int step) const { return m_dStepValues[2 * (step - 2)]; }
    double GetStepFeedRate(int step) const { return m_dStepValues[2 * (step - 2) + 1]; }

    double m_dChamferDiameter = 0.0;
    double m_dToolTipDepth = 0.0;
    std::int32_t m_bSeparateStepSpeeds = 0;
    double m_dStepValues[8] = {};
    double m_dDwellAtBottom = 0.0;
    double m_dDwellSeconds = 0.0;
    std::int32_t m_nDwellUnit = 0;
};
