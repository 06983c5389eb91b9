/*
 * Fills the turning contour defaults with metric or inch factory values and lists their fields for
 * the archive. The CTavContourZezaDefaults constructor runs first and sets the full record; each
 * derived constructor then overwrites the kind and the few values that differ. No derived class
 * lists fields of its own, so all eight write the same record layout.
 */
#include "machining/framework/defaults/CTavContourZezaDefaults.h"

// Schema 2 stays below the 3 from which CTavDefaults::Serialize adds extra fields, so these
// records end with the fields of VisitOwnFields.
TAVO_IMPLEMENT_SERIAL(CTavContourZezaDefaults, platform::VERSIONABLE_SCHEMA | 2)
TAVO_IMPLEMENT_SERIAL(CTavContourFaceDefaults, platform::VERSIONABLE_SCHEMA | 2)
TAVO_IMPLEMENT_SERIAL(CTavMultipassFaceDefaults, platform::VERSIONABLE_SCHEMA | 2)
TAVO_IMPLEMENT_SERIAL(CTavSinglepassFaceDefaults, platform::VERSIONABLE_SCHEMA | 2)
TAVO_IMPLEMENT_SERIAL(CTavMultipassZezaDefaults, platform::VERSIONABLE_SCHEMA | 2)
TAVO_IMPLEMENT_SERIAL(CTavSinglepassZezaDefaults, platform::VERSIONABLE_SCHEMA | 2)
TAVO_IMPLEMENT_SERIAL(CTavPlainFaceDefaults, platform::VERSIONABLE_SCHEMA | 2)
TAVO_IMPLEMENT_SERIAL(CTavPlainZezaDefaults, platform::VERSIONABLE_SCHEMA | 2)

CTavContourZezaDefaults::CTavContourZezaDefaults(int inch) : CTavDefaults(inch)
{
    // The header gives the doubles set below no initial value, so each needs one here for both
    // unit systems. With inch = 1 the depth of cut is 0.12, with inch = 0 it is 3.0.
    const bool in = inch != 0;
    m_nKind = 73;
    m_dDepthOfCut = in ? 0.12 : 3.0;
    m_dFinishAllowanceX = m_dFinishAllowanceZ = in ? 0.02 : 0.5;
    m_dSafeApproachX = m_dSafeApproachZ = in ? 0.08 : 2.0;
    m_dRetractDistance = in ? 0.0 : 0.5;
}

void CTavContourZezaDefaults::VisitOwnFields(DefaultsFieldVisitor& v)
{
    // This order is the file format: the same calls serve reading and writing, and moving or
    // inserting one shifts every value after it in existing files.
    v.Dbl(m_dDepthOfCut);
    v.Dbl(m_dFinishAllowanceX);
    v.Dbl(m_dFinishAllowanceZ);
    v.Dbl(m_dSafeApproachX);
    v.Dbl(m_dSafeApproachZ);
    v.Int(m_nFinishingPass);
    v.Int(m_nRoughingPass);
    v.Int(m_nConstantCuttingSpeed);
    v.Int(m_nOmitUndercuts);
    v.Int(m_nEndOfCutMotion);
    v.Int(m_nTraverseBetweenCuts);
    v.Int(m_nContouringCutInRoughing);
    v.Int(m_nPreventLeadingGouge);
    v.Int(m_nPreventTrailingGouge);
    v.Dbl(m_dRetractDistance);
    v.Dbl(m_dLeadingGougeClearance);
    v.Dbl(m_dTrailingGougeClearance);
    v.Dbl(m_dFeedIntoMaterial);
    v.Int(m_nOption19);
    v.Int(m_nOption20);
    v.Int(m_nOption21);
    v.Int(m_nOption22);
    v.Int(m_nOption23);
    v.Int(m_nDoNotOutputAsCycle);
}

CTavContourFaceDefaults::CTavContourFaceDefaults(int inch) : CTavContourZezaDefaults(inch)
{
    m_nKind = 74;
}

CTavMultipassFaceDefaults::CTavMultipassFaceDefaults(int inch) : CTavContourZezaDefaults(inch)
{
    m_nKind = 75;
    // Replaces the 0.5 (metric) or 0.02 (inch) set by the base constructor, so the units make no
    // difference to the allowance here.
    m_dFinishAllowanceX = m_dFinishAllowanceZ = 0.0;
    m_nOmitUndercuts = 0;
}

// A finish pass leaves no allowance for a later pass: one kept here would
// leave the finished part oversize.
CTavSinglepassFaceDefaults::CTavSinglepassFaceDefaults(int inch) : CTavContourZezaDefaults(inch)
{
    m_nKind = 76;
    m_dFinishAllowanceX = m_dFinishAllowanceZ = 0.0;
}

CTavMultipassZezaDefaults::CTavMultipassZezaDefaults(int inch) : CTavContourZezaDefaults(inch)
{
    m_nKind = 77;
    m_dFinishAllowanceX = m_dFinishAllowanceZ = 0.0;
    m_nOmitUndercuts = 0;
}

CTavSinglepassZezaDefaults::CTavSinglepassZezaDefaults(int inch) : CTavContourZezaDefaults(inch)
{
    m_nKind = 78;
    m_dFinishAllowanceX = m_dFinishAllowanceZ = 0.0;
}

CTavPlainFaceDefaults::CTavPlainFaceDefaults(int inch) : CTavContourZezaDefaults(inch)
{
    m_nKind = 79;
    // Ends cuts with a rapid retract; the finish allowances of the base constructor stay in force.
    m_nEndOfCutMotion = 1;
}

CTavPlainZezaDefaults::CTavPlainZezaDefaults(int inch) : CTavContourZezaDefaults(inch)
{
    m_nKind = 80;
    m_nEndOfCutMotion = 1;
}
