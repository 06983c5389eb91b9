/*
 * Turns a rapid move into CL records in the same way as CSMFeedMotion, but with no feed rate. It
 * also holds the tool change motion, which inherits the rapid motion's fields and Serialize yet
 * generates nothing. The shared StraightMotionDescription supplies the values in the rapid
 * motion's name.
 */
#include "machining/motions/CSMRapidMotion.h"

#include "machining/motions/CSMFeedMotion.h"
#include "machining/motions/LegacyMotionReader.h"
#include "platform/base/Archive.h"

TAVO_IMPLEMENT_SERIAL(CSMRapidMotion, platform::VERSIONABLE_SCHEMA | 1)
TAVO_IMPLEMENT_SERIAL(CToolChangeMotion, platform::VERSIONABLE_SCHEMA | 1)

CSMRapidMotion::CSMRapidMotion() { SetName("Rapid"); }

void CSMRapidMotion::Serialize(platform::Archive& ar) {
    if (legacymotions::ReadOldRecord(GetClassInfo().name, ar)) return;
    if (ar.IsStoring()) {
        ar.WriteDouble(m_endPoint.x);
        ar.WriteDouble(m_endPoint.y);
        ar.WriteDouble(m_endPoint.z);
        ar.WriteInt32(m_nInputMode);
        ar.WriteInt32(m_nId);
        ar.WriteString(m_strName);
        ar.WriteInt32(m_nMiscFunction);
        ar.WriteInt32(m_nSubprogramItem);
        ar.WriteInt32(m_nCompensation);
        return;
    }
    const double x = ar.ReadDouble(), y = ar.ReadDouble(), z = ar.ReadDouble();
    // The mode follows the coordinates directly, with no feed rate between them as in
    // CSMFeedMotion, so the two layouts are not interchangeable.
    const int mode = ar.ReadInt32();
    SetEndPoint(x, y, z, mode);
    m_nId = ar.ReadInt32();
    m_strName = ar.ReadString();
    m_nMiscFunction = ar.ReadInt32();
    m_nSubprogramItem = ar.ReadInt32();
    m_nCompensation = ar.ReadInt32();
}

int CSMRapidMotion::GenerateToolpath(CToolpathContext& context) {
    BeginGeneration();
    rxyzcoord_record e = m_endPoint;
    // The end point keeps distance in x and angle in y, and the record wants the angle first:
    // distance 4 at 90 degrees goes from (4, 90) to (90, 4). Only the local copy is swapped, so
    // generating again starts from the same end point.
    if (m_nInputMode == kPolar) std::swap(e.x, e.y);
    AddCompensation(m_nCompensation);
    AppendMotion(e);
    AddMiscFunction(m_nMiscFunction);
    EndMotionGeneration(context);
    return 1;
}

std::unique_ptr<CMachiningBase> CSMRapidMotion::Clone() const {
    auto clone = std::make_unique<CSMRapidMotion>();
    clone->m_nMiscFunction = m_nMiscFunction;
    clone->m_nCompensation = m_nCompensation;
    CopySingleMotionTo(*clone);
    return clone;
}

void CSMRapidMotion::BuildDescription(bool diameterDisplay) {
    SetName("Rapid" + StraightMotionDescription(m_endPoint, m_nInputMode, diameterDisplay));
}

// Leaves the list, the start position and the regeneration flag as they were; the inherited
// version would add a rapid record.
int CToolChangeMotion::GenerateToolpath(CToolpathContext&) { return 0; }

std::unique_ptr<CMachiningBase> CToolChangeMotion::Clone() const {
    // The inherited Clone would create a plain CSMRapidMotion, and the copy would lose its own
    // motion type.
    auto clone = std::make_unique<CToolChangeMotion>();
    CopySingleMotionTo(*clone);
    return clone;
}
