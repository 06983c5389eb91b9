#include "machining/motions/CSingleMotion.h"

#include <cmath>

#include "machining/framework/setup/CWorkSetUp.h"
#include "platform/base/Archive.h"
#include "platform/base/Numbers.h"

CSingleMotion::CSingleMotion() = default;

void CSingleMotion::SetEndPoint(double x, double y, double z, int inputMode) {
    m_endPoint = rxyzcoord_record{x, y, z};
    m_nInputMode = inputMode;
}

void CSingleMotion::SelectOwnToolpath() { SetCurrentList(&GetMainList(), 0); }

void CSingleMotion::BeginGeneration() {
    SelectOwnToolpath();
    GetMainList().Clear();
    SetStartPosition(GetCurrentPosition());
}

void CSingleMotion::EndMotionGeneration(CToolpathContext& context) {
    const rxyzcoord_record& p = GetCurrentPosition();
    if (context.workSetUp != nullptr) context.workSetUp->SetCurrentToolPosition(p.x, p.y, p.z);
    m_nRegenerate = 0;
}

rxyzcoord_record CSingleMotion::ComputeEndPoint(double px, double py, double pz) const {
    const rxyzcoord_record& e = m_endPoint;
    auto keep = [](double v, double previous) { return v == kUnsetCoordinate ? previous : v; };
    auto add = [](double v, double previous) { return v == kUnsetCoordinate ? previous : previous + v; };
    switch (m_nInputMode) {
    case kAbsolute: return rxyzcoord_record{keep(e.x, px), keep(e.y, py), keep(e.z, pz)};
    case kRelative: return rxyzcoord_record{add(e.x, px), add(e.y, py), add(e.z, pz)};
    case kPolar: {
        const double a = e.y * M_PI / 180.0;
        return rxyzcoord_record{px + e.x * std::cos(a), py + e.x * std::sin(a), pz};
    }
    default: return e;
    }
}

void CSingleMotion::SerializeTextMotion(platform::Archive& ar, std::string& text) {
    if (ar.IsStoring()) {
        ar.WriteString(text);
        ar.WriteInt32(m_nId);
        ar.WriteString(m_strName);
        ar.WriteInt32(m_nSubprogramItem);
        return;
    }
    text = ar.ReadString();
    m_nId = ar.ReadInt32();
    m_strName = ar.ReadString();
    m_nSubprogramItem = ar.ReadInt32();
}

void CSingleMotion::CopySingleMotionTo(CSingleMotion& clone) const {
    clone.SetEndPoint(m_endPoint.x, m_endPoint.y, m_endPoint.z, m_nInputMode);
    clone.m_nNCBlock = m_nNCBlock;
}

std::string MotionNumber(double value) {
    return value == kUnsetCoordinate ? std::string() : platform::FormatC("%.5lf", value);
}
