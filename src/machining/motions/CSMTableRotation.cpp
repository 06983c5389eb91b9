/*
 * Carries a table angle and a retract height from the archive or the setters to AddTableRotation.
 * The inherited end point plays no part in the record or the name. Serialize has a single layout
 * and does not ask the legacy reader.
 */
#include "machining/motions/CSMTableRotation.h"

#include "platform/base/Archive.h"

TAVO_IMPLEMENT_SERIAL(CSMTableRotation, platform::VERSIONABLE_SCHEMA | 1)

CSMTableRotation::CSMTableRotation() { SetName("Table rotation"); }

void CSMTableRotation::Serialize(platform::Archive& ar) {
    if (ar.IsStoring()) {
        ar.WriteDouble(m_dAngle);
        ar.WriteDouble(m_dRetractZ);
        ar.WriteInt32(m_nId);
        ar.WriteString(m_strName);
        ar.WriteInt32(m_nSubprogramItem);
        return;
    }
    m_dAngle = ar.ReadDouble();
    m_dRetractZ = ar.ReadDouble();
    m_nId = ar.ReadInt32();
    m_strName = ar.ReadString();
    m_nSubprogramItem = ar.ReadInt32();
}

int CSMTableRotation::GenerateToolpath(CToolpathContext&) {
    BeginGeneration();
    // Angle first, then height; both are doubles, so swapping them would not be caught by the
    // compiler.
    AddTableRotation(m_dAngle, m_dRetractZ);
    return 1;
}

std::unique_ptr<CMachiningBase> CSMTableRotation::Clone() const {
    auto clone = std::make_unique<CSMTableRotation>();
    clone->m_dAngle = m_dAngle;
    clone->m_dRetractZ = m_dRetractZ;
    CopySingleMotionTo(*clone);
    return clone;
}

void CSMTableRotation::BuildDescription(bool) {
    // MotionNumber gives five decimals: angle 90 and height 50 read Angle = 90.00000, Z =
    // 50.00000.
    SetName("Table rotation ( Angle = " + MotionNumber(m_dAngle) + ", Z = " + MotionNumber(m_dRetractZ) + " )");
}
