/*
 * Keeps a coordinate origin in the end point inherited from CSingleMotion and hands it to
 * AddLocalCoordinates. Its Serialize does not go through the legacy reader, so the layout written
 * here is the one it reads.
 */
#include "machining/motions/CSMLocalCoordSystem.h"

#include "platform/base/Archive.h"

TAVO_IMPLEMENT_SERIAL(CSMLocalCoordSystem, platform::VERSIONABLE_SCHEMA | 1)

CSMLocalCoordSystem::CSMLocalCoordSystem() { SetName("Local coordinate system"); }

void CSMLocalCoordSystem::Serialize(platform::Archive& ar) {
    if (ar.IsStoring()) {
        ar.WriteDouble(m_endPoint.x);
        ar.WriteDouble(m_endPoint.y);
        ar.WriteDouble(m_endPoint.z);
        ar.WriteInt32(m_nId);
        ar.WriteString(m_strName);
        ar.WriteInt32(m_nSubprogramItem);
        return;
    }
    const double x = ar.ReadDouble(), y = ar.ReadDouble(), z = ar.ReadDouble();
    // The record holds no input mode, so the point always comes back as absolute.
    SetEndPoint(x, y, z, kAbsolute);
    m_nId = ar.ReadInt32();
    m_strName = ar.ReadString();
    m_nSubprogramItem = ar.ReadInt32();
}

int CSMLocalCoordSystem::GenerateToolpath(CToolpathContext&) {
    BeginGeneration();
    AddLocalCoordinates(m_endPoint.x, m_endPoint.y, m_endPoint.z);
    return 1;
}

std::unique_ptr<CMachiningBase> CSMLocalCoordSystem::Clone() const {
    auto clone = std::make_unique<CSMLocalCoordSystem>();
    CopySingleMotionTo(*clone);
    return clone;
}

void CSMLocalCoordSystem::BuildDescription(bool) {
    auto value = [](double v, bool comma) {
        // An unset coordinate leaves its place blank: X 1, Y 2 and no Z give ( X = 1.00000, Y =
        // 2.00000, Z =  ).
        return v == kUnsetCoordinate ? std::string() : MotionNumber(v) + (comma ? ", " : "");
    };
    SetName("Local coordinate system ( X = " + value(m_endPoint.x, false) + ", Y = " + value(m_endPoint.y, false) +
            ", Z = " + value(m_endPoint.z, true) + " )");
}
