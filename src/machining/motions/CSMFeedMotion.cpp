/*
 * Turns a straight feed move into CL records, and stores, copies and names it. The end point and
 * its input mode live in CSingleMotion, whose BeginGeneration and EndMotionGeneration frame the
 * records made here. StraightMotionDescription writes the value part of the name and serves
 * CSMRapidMotion too.
 */
#include "machining/motions/CSMFeedMotion.h"

#include "machining/motions/LegacyMotionReader.h"
#include "platform/base/Archive.h"

TAVO_IMPLEMENT_SERIAL(CSMFeedMotion, platform::VERSIONABLE_SCHEMA | 1)

CSMFeedMotion::CSMFeedMotion() { SetName("Feed"); }

void CSMFeedMotion::Serialize(platform::Archive& ar) {
    // A true result means the record has been dealt with, so nothing below may touch the archive
    // again.
    if (legacymotions::ReadOldRecord(GetClassInfo().name, ar)) return;
    if (ar.IsStoring()) {
        ar.WriteDouble(m_endPoint.x);
        ar.WriteDouble(m_endPoint.y);
        ar.WriteDouble(m_endPoint.z);
        ar.WriteDouble(m_dFeedRate);
        ar.WriteInt32(m_nInputMode);
        ar.WriteInt32(m_nId);
        ar.WriteString(m_strName);
        ar.WriteInt32(m_nMiscFunction);
        ar.WriteInt32(m_nSubprogramItem);
        ar.WriteInt32(m_nCompensation);
        return;
    }
    const double x = ar.ReadDouble(), y = ar.ReadDouble(), z = ar.ReadDouble();
    m_dFeedRate = ar.ReadDouble();
    const int mode = ar.ReadInt32();
    // The mode comes after the feed rate in the record, so the end point can be set only once all
    // five values are read.
    SetEndPoint(x, y, z, mode);
    m_nId = ar.ReadInt32();
    m_strName = ar.ReadString();
    m_nMiscFunction = ar.ReadInt32();
    m_nSubprogramItem = ar.ReadInt32();
    m_nCompensation = ar.ReadInt32();
}

int CSMFeedMotion::GenerateToolpath(CToolpathContext& context) {
    BeginGeneration();
    rxyzcoord_record e = m_endPoint;
    // CL records hold a polar point angle first.
    if (m_nInputMode == kPolar) std::swap(e.x, e.y);
    AddCompensation(m_nCompensation);
    AddFeedRate(m_dFeedRate);
    // Being virtual, this call lets a derived motion append another record while compensation and
    // feed rate still go before it and the miscellaneous function after it.
    AppendMotion(e);
    AddMiscFunction(m_nMiscFunction);
    EndMotionGeneration(context);
    return 1;
}

std::unique_ptr<CMachiningBase> CSMFeedMotion::Clone() const {
    auto clone = std::make_unique<CSMFeedMotion>();
    clone->m_dFeedRate = m_dFeedRate;
    clone->m_nMiscFunction = m_nMiscFunction;
    clone->m_nCompensation = m_nCompensation;
    CopySingleMotionTo(*clone);
    return clone;
}

void CSMFeedMotion::BuildDescription(bool diameterDisplay) {
    SetName("Feed" + StraightMotionDescription(m_endPoint, m_nInputMode, diameterDisplay));
}

std::string StraightMotionDescription(const rxyzcoord_record& end, int inputMode, bool diameterDisplay) {
    if (inputMode == CSingleMotion::kAbsolute || inputMode == CSingleMotion::kRelative) {
        // The radius is held in y and shown as X: with diameter display an end.y of 12.5 reads X =
        // 25.00000. The unset value must not be doubled, or MotionNumber would no longer recognise
        // it and would print a number.
        const double radial = end.y == kUnsetCoordinate ? end.y : (diameterDisplay ? 2.0 * end.y : end.y);
        return " ( X = " + MotionNumber(radial) + ", Z = " + MotionNumber(end.x) + ",  )" +
               (inputMode == CSingleMotion::kAbsolute ? " [Absolute]" : " [Relative]");
    }
    if (inputMode == CSingleMotion::kPolar)
        return " ( A = " + MotionNumber(end.y) + ", D = " + MotionNumber(end.x) + " ) [Polar]";
    return std::string();
}
