/*
 * Selects a work coordinate system by number and passes its coordinates along with it. The
 * coordinates use the end point inherited from CSingleMotion, so CopySingleMotionTo copies them
 * and Clone adds only the number.
 */
#include "machining/motions/CSMWorkCoordSystem.h"

#include "platform/base/Archive.h"
#include "platform/base/Numbers.h"

TAVO_IMPLEMENT_SERIAL(CSMWorkCoordSystem, platform::VERSIONABLE_SCHEMA | 1)

CSMWorkCoordSystem::CSMWorkCoordSystem() { SetName("Work coordinate system"); }

void CSMWorkCoordSystem::Serialize(platform::Archive& ar) {
    if (ar.IsStoring()) {
        ar.WriteInt32(m_nNumber);
        ar.WriteDouble(m_endPoint.x);
        ar.WriteDouble(m_endPoint.y);
        ar.WriteDouble(m_endPoint.z);
        ar.WriteInt32(m_nId);
        ar.WriteString(m_strName);
        ar.WriteInt32(m_nSubprogramItem);
        return;
    }
    // The number comes before the coordinates, as in the writing branch; the two must change
    // together.
    m_nNumber = ar.ReadInt32();
    const double x = ar.ReadDouble(), y = ar.ReadDouble(), z = ar.ReadDouble();
    // No input mode is stored, and the coordinates are read back as absolute.
    SetEndPoint(x, y, z, kAbsolute);
    m_nId = ar.ReadInt32();
    m_strName = ar.ReadString();
    m_nSubprogramItem = ar.ReadInt32();
}

int CSMWorkCoordSystem::GenerateToolpath(CToolpathContext&) {
    BeginGeneration();
    AddWorkCoordinates(m_nNumber, m_endPoint.x, m_endPoint.y, m_endPoint.z);
    return 1;
}

std::unique_ptr<CMachiningBase> CSMWorkCoordSystem::Clone() const {
    auto clone = std::make_unique<CSMWorkCoordSystem>();
    clone->m_nNumber = m_nNumber;
    CopySingleMotionTo(*clone);
    return clone;
}

void CSMWorkCoordSystem::BuildDescription(bool) {
    // Only the number is shown, so two motions with the same number and different coordinates get
    // the same name.
    SetName(platform::FormatC("Work coordinate system ( %d )", m_nNumber));
}
