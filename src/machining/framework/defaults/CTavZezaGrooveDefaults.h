#pragma once
// Defaults of the turning grooves: face groove and internal and external
// radial groove. "Do not output as cycle" is archived from schema 3 on.
#include "machining/framework/defaults/CTavDefaults.h"

class CTavZezaGrooveDefaults : public CTavDefaults {
    TAVO_DECLARE_DYNAMIC(CTavZezaGrooveDefaults)
public:
    CTavZezaGrooveDefaults() : CTavZezaGrooveDefaults(0) {}
    explicit CTavZezaGrooveDefaults(int inch);

    void VisitOwnFields(DefaultsFieldVisitor& v) override;
    void VisitExtraFields(DefaultsFieldVisitor& v) override;

    std::int32_t m_nCuttingMethod = 0;  // 0 plunge, 1 deep groove
    double m_dDepthOfCut;
    std::int32_t m_nFinishing = 0;
    double m_dFinishAllowance = 0.0;
    std::int32_t m_nRoughing = 1;
    double m_dSafeApproach;
    std::int32_t m_nStartLocation;  // 0 left, 1 right
    double m_dWidthOfCut;
    double m_dDwellAtBottom = 0.0;
    std::int32_t m_nDwellMode = 0;
    std::int32_t m_nConstantCuttingSpeed = 0;
    std::int32_t m_nPecking = 0;
    std::int32_t m_nPositionAfter = 1;  // 0 safe position, 1 clearance OD or ID
    double m_dLateralRetract;
    double m_dValue15;
    std::int32_t m_nApproach = 1;  // 0 direct, 1 via clearance OD or ID
    std::int32_t m_nFaceGrooveOption = 0;
    double m_dFirstPeckDepth = 0.0;
    double m_dFirstPlungeFeed;
    std::int32_t m_nFirstPlungePecking = 0;
    std::int32_t m_nStartAfterFirstWidth = 0;
    std::int32_t m_nSkipShortLastPlunge = 0;
    std::int32_t m_nReferenceEdge = 0;  // 0 left, 1 right
    double m_dCornerFeedFactor = 0.8;
    std::int32_t m_nToolRadiusInFinishing = 1;
    std::int32_t m_nDoNotOutputAsCycle = 0;
};

#define TAVO_GROOVE_DEFAULTS_CLASS(Class)                   \
    class Class : public CTavZezaGrooveDefaults {           \
        TAVO_DECLARE_SERIAL(Class)                          \
    public:                                                 \
        Class() : Class(0) {}                               \
        explicit Class(int inch);                           \
    };

TAVO_GROOVE_DEFAULTS_CLASS(CTavZezaFaceGrooveDefaults)
TAVO_GROOVE_DEFAULTS_CLASS(CTavZezaInternalGrooveRadialDefaults)
TAVO_GROOVE_DEFAULTS_CLASS(CTavZezaExternalGrooveRadialDefaults)

#undef TAVO_GROOVE_DEFAULTS_CLASS
