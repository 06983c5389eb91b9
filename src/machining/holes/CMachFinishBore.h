/*
 * Adds the bore diameter, the shifts and the dwell to the shared hole operation. The bore depth
 * itself is the base's hole depth, so there is no tool tip depth here.
 */
#pragma once
// A finish boring operation on the lathe: the tool axis on the bore wall,
// shifted off it before the retract.
#include <cstdint>

#include "machining/framework/kinds/OperationKind.h"
#include "machining/holes/CMachHoleMachining.h"

class CMachFinishBore : public CMachHoleMachining {
    TAVO_DECLARE_SERIAL(CMachFinishBore)
public:
    enum : int { OPERATION_TYPE = opkind::kFinishBore };

    CMachFinishBore();
    ~CMachFinishBore() override;

    void Serialize(platform::Archive& ar) override;
    int GetOperationType() const override { return OPERATION_TYPE; }
    PostObjectValues GetPostObjectValues() const override;
    void SetDefaults(const CMachHoleMachining* previous, const CTavDefaults* defaults,
                     const CToolData* tool, const CWorkSetUp* workSetUp) override;
    HoleOwnFields OwnFields() override;

protected:
    int WriteCycle(CToolpathContext& context) override;
    int NegatesXAroundCycle() const override { return 1; }

public:
    void SetPostVariables(CMachineTimeData& post) const override;
    // Overridden because the cutting speed applies at the bore wall, so the bore diameter takes
    // the place of the tool diameter.
    int ComputeSpindleSpeed() override;

    double m_dLateralShift = 0.0;
    // Gives the tool axis X in WriteCycle as well; at 0 the spindle speed is 0.
    double m_dBoreDiameter = 0.0;
    // Entered without regard to the turret; WriteCycle negates it for a non-zero turret position.
    double m_dRadialShift = 0.0;
    std::int32_t m_nDwellUnit = 0;
    double m_dDwellAtBottom = 0.0;
    // Set by WriteCycle, read by SetPostVariables and not stored.
    double m_dDwellSeconds = 0.0;
};
