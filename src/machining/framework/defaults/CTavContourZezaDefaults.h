/*
 * Declares one full record class and seven subclasses that a macro generates from it. A subclass
 * adds only its serial identity and its constructors, so a field added to the base reaches the
 * whole family and its files.
 */
#pragma once
// Defaults of the turning contour family: contour turn and face, multipass,
// single-pass (finish) and plain turn and face. All share one record.
#include "machining/framework/defaults/CTavDefaults.h"

class CTavContourZezaDefaults : public CTavDefaults {
    TAVO_DECLARE_SERIAL(CTavContourZezaDefaults)
public:
    // Delegates to the metric values, so that no object is left with unset doubles.
    CTavContourZezaDefaults() : CTavContourZezaDefaults(0) {}
    explicit CTavContourZezaDefaults(int inch);

    void VisitOwnFields(DefaultsFieldVisitor& v) override;

    // The doubles without an initializer depend on the units and are set in the constructor.
    // Fields initialized in place start the same in metric and inch.
    double m_dDepthOfCut;
    double m_dFinishAllowanceX;
    double m_dFinishAllowanceZ;
    double m_dSafeApproachX;
    double m_dSafeApproachZ;
    std::int32_t m_nFinishingPass = 0;
    std::int32_t m_nRoughingPass = 1;
    std::int32_t m_nConstantCuttingSpeed = 0;
    std::int32_t m_nOmitUndercuts = 1;
    std::int32_t m_nEndOfCutMotion = 0;  // 0 feed along contour, 1 rapid retract
    std::int32_t m_nTraverseBetweenCuts = 0;
    std::int32_t m_nContouringCutInRoughing = 0;
    std::int32_t m_nPreventLeadingGouge = 1;
    std::int32_t m_nPreventTrailingGouge = 1;
    double m_dRetractDistance;
    double m_dLeadingGougeClearance = 1.5;
    double m_dTrailingGougeClearance = 1.5;
    double m_dFeedIntoMaterial = 0.7;
    std::int32_t m_nOption19 = 1;
    std::int32_t m_nOption20 = 1;
    std::int32_t m_nOption21 = 1;
    std::int32_t m_nOption22 = 1;
    std::int32_t m_nOption23 = 0;
    std::int32_t m_nDoNotOutputAsCycle = 0;
};

// The generated default constructor also means metric. The int constructor is only declared, so
// each class needs its definition in the source file.
#define TAVO_CONTOUR_DEFAULTS_CLASS(Class)                  \
    class Class : public CTavContourZezaDefaults {          \
        TAVO_DECLARE_SERIAL(Class)                          \
    public:                                                 \
        Class() : Class(0) {}                               \
        explicit Class(int inch);                           \
    };

// A class added here also needs its serial macro, a constructor with a kind of its own, and
// entries in the factory order and in RegisterDefaultsClasses.
TAVO_CONTOUR_DEFAULTS_CLASS(CTavContourFaceDefaults)
TAVO_CONTOUR_DEFAULTS_CLASS(CTavMultipassFaceDefaults)
TAVO_CONTOUR_DEFAULTS_CLASS(CTavSinglepassFaceDefaults)
TAVO_CONTOUR_DEFAULTS_CLASS(CTavMultipassZezaDefaults)
TAVO_CONTOUR_DEFAULTS_CLASS(CTavSinglepassZezaDefaults)
TAVO_CONTOUR_DEFAULTS_CLASS(CTavPlainFaceDefaults)
TAVO_CONTOUR_DEFAULTS_CLASS(CTavPlainZezaDefaults)

#undef TAVO_CONTOUR_DEFAULTS_CLASS
