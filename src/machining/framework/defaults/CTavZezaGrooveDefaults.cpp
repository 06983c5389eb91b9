/*
 * Sets up and archives the records of the three turning grooves. The common base picks the
 * unit-dependent values and visits all the fields, and the derived constructors then add just the
 * kind, 81 to 83. A change to the base's field list therefore changes the format of all three.
 */
#include "machining/framework/defaults/CTavZezaGrooveDefaults.h"

#include "geometry/math/MathCore.h"

// The common base is declared dynamic, not serial like the three concrete grooves, and sets no
// kind of its own.
TAVO_IMPLEMENT_DYNAMIC(CTavZezaGrooveDefaults, platform::VERSIONABLE_SCHEMA | 3)
TAVO_IMPLEMENT_SERIAL(CTavZezaFaceGrooveDefaults, platform::VERSIONABLE_SCHEMA | 3)
TAVO_IMPLEMENT_SERIAL(CTavZezaInternalGrooveRadialDefaults, platform::VERSIONABLE_SCHEMA | 3)
TAVO_IMPLEMENT_SERIAL(CTavZezaExternalGrooveRadialDefaults, platform::VERSIONABLE_SCHEMA | 3)

CTavZezaGrooveDefaults::CTavZezaGrooveDefaults(int inch) : CTavDefaults(inch)
{
    const bool in = inch != 0;
    // An inch record starts with the undefined marker and not with a length, so test for it before
    // calculating with the depth.
    m_dDepthOfCut = in ? kUndefinedCoordinate : 2.0;
    m_dSafeApproach = in ? 0.08 : 2.0;
    // Not a length, yet it depends on the unit: inch starts at the left, metric at the right.
    m_nStartLocation = in ? 0 : 1;
    m_dWidthOfCut = in ? 0.03 : 0.8;
    m_dLateralRetract = in ? 0.0 : 0.5;
    m_dValue15 = in ? 0.01 : 0.1;
    m_dFirstPlungeFeed = in ? 0.01 : 0.5;
}

void CTavZezaGrooveDefaults::VisitOwnFields(DefaultsFieldVisitor& v)
{
    v.Int(m_nCuttingMethod);
    v.Dbl(m_dDepthOfCut);
    v.Int(m_nFinishing);
    v.Dbl(m_dFinishAllowance);
    v.Int(m_nRoughing);
    v.Dbl(m_dSafeApproach);
    v.Int(m_nStartLocation);
    v.Dbl(m_dWidthOfCut);
    v.Dbl(m_dDwellAtBottom);
    v.Int(m_nDwellMode);
    v.Int(m_nConstantCuttingSpeed);
    v.Int(m_nPecking);
    v.Int(m_nPositionAfter);
    v.Dbl(m_dLateralRetract);
    v.Dbl(m_dValue15);
    v.Int(m_nApproach);
    v.Int(m_nFaceGrooveOption);
    v.Dbl(m_dFirstPeckDepth);
    v.Dbl(m_dFirstPlungeFeed);
    v.Int(m_nFirstPlungePecking);
    v.Int(m_nStartAfterFirstWidth);
    v.Int(m_nSkipShortLastPlunge);
    v.Int(m_nReferenceEdge);
    v.Dbl(m_dCornerFeedFactor);
    v.Int(m_nToolRadiusInFinishing);
}

void CTavZezaGrooveDefaults::VisitExtraFields(DefaultsFieldVisitor& v)
{
    v.Int(m_nDoNotOutputAsCycle);
}

CTavZezaFaceGrooveDefaults::CTavZezaFaceGrooveDefaults(int inch) : CTavZezaGrooveDefaults(inch)
{
    m_nKind = 81;
}

CTavZezaInternalGrooveRadialDefaults::CTavZezaInternalGrooveRadialDefaults(int inch)
    : CTavZezaGrooveDefaults(inch)
{
    m_nKind = 82;
}

CTavZezaExternalGrooveRadialDefaults::CTavZezaExternalGrooveRadialDefaults(int inch)
    : CTavZezaGrooveDefaults(inch)
{
    m_nKind = 83;
}
