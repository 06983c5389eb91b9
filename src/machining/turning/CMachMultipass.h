#pragma once
// The along-part contour operations: a layer of constant thickness removed
// by passes that are offset copies of the part contour.
#include "machining/turning/CMachContourZeza.h"

class CMachMultipass : public CMachContourZeza {
    TAVO_DECLARE_SERIAL(CMachMultipass)
public:
    enum : int { CONTOUR_TURN_ALONG_PART = 20207, CONTOUR_FACE_ALONG_PART = 20173 };

    CMachMultipass() = default;

    void Serialize(platform::Archive& ar) override;
    void InitializeFromDefaults(const CMachContourZeza* previous,
                                const CTavContourZezaDefaults* defaults, const CToolData* tool,
                                const CWorkSetUp* workSetUp) override;

    double m_dTotalDepth = 0.0;
    double m_dCurrentCuttingSpeed = 0.0;
};
