#pragma once
// The operation data of plain turning and plain facing: straight passes
// between two picked points, then a finish along the part side.
#include "machining/turning/CMachContourZeza.h"

class CMachPlainZeza : public CMachContourZeza {
    TAVO_DECLARE_SERIAL(CMachPlainZeza)
public:
    enum : int { PLAIN_TURN = 20171, PLAIN_FACE = 20172 };

    CMachPlainZeza() = default;

    void Serialize(platform::Archive& ar) override;
    void InitializeFromDefaults(const CMachContourZeza* previous,
                                const CTavContourZezaDefaults* defaults, const CToolData* tool,
                                const CWorkSetUp* workSetUp) override;

    double m_dOvershoot = 0.0;
    std::int32_t m_nRayDirection = 0;
    std::int32_t m_nOvershootRequired = 0;
    std::int32_t m_nStartOnPart = 0;
    std::int32_t m_nEndOnPart = 0;
    rxyzcoord_record m_WorkStart{kUnset, kUnset, kUnset};
    rxyzcoord_record m_WorkEnd{kUnset, kUnset, kUnset};
    rxyzcoord_record m_WorkCorner{kUnset, kUnset, kUnset};
    rxyzcoord_record m_CornerPoint{kUnset, kUnset, kUnset};
};
