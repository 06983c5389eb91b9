#pragma once
// A boring operation: its values are those of the machining-centre form
// (work surface, hole depth, return Z, no safe approach distance); the tool
// starts at the tool's safe height above the work surface. On the lathe the
// bore runs along the spindle axis like every other hole, so that its path
// reaches the depth on screen, in the simulation and in the NC program.
#include <cstdint>

#include "machining/framework/kinds/OperationKind.h"
#include "machining/holes/CMachHoleMachining.h"

class CMachBore : public CMachHoleMachining {
    TAVO_DECLARE_SERIAL(CMachBore)
public:
    enum : int { OPERATION_TYPE = opkind::kBore };

    CMachBore();
    ~CMachBore() override;

    void Serialize(platform::Archive& ar) override;
    int GetOperationType() const override { return OPERATION_TYPE; }
    PostObjectValues GetPostObjectValues() const override;
    // The start level: the work surface plus the tool's safe height.
    double ApproachLevel() const override { return m_dWorkSurfaceZ + m_dToolSafeHeight; }
    void SetDefaults(const CMachHoleMachining* previous, const CTavDefaults* defaults,
                     const CToolData* tool, const CWorkSetUp* workSetUp) override;
    HoleOwnFields OwnFields() override;

protected:
    int WriteCycle(CToolpathContext& context) override;

public:
    void SetPostVariables(CMachineTimeData& post) const override;

    double m_dDwellAtBottom = 0.0;
    std::int32_t m_nDwellUnit = 0;
    double m_dDwellSeconds = 0.0;
};
