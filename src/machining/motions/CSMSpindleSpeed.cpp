/*
 * Sets spindle direction and speed, either as a plain speed or as a constant cutting speed with a
 * speed limit. Both speeds and the flag are always stored and handed on together; only the name
 * picks out the ones that matter for the chosen case.
 */
#include "machining/motions/CSMSpindleSpeed.h"

#include "machining/motions/LegacyMotionReader.h"
#include "platform/base/Archive.h"

TAVO_IMPLEMENT_SERIAL(CSMSpindleSpeed, platform::VERSIONABLE_SCHEMA | 1)

CSMSpindleSpeed::CSMSpindleSpeed() { SetName("Spindle speed"); }

void CSMSpindleSpeed::Serialize(platform::Archive& ar) {
    if (legacymotions::ReadOldRecord(GetClassInfo().name, ar)) return;
    if (ar.IsStoring()) {
        ar.WriteInt32(m_nDirection);
        ar.WriteDouble(m_dSpeed);
        ar.WriteDouble(m_dCuttingSpeed);
        ar.WriteInt32(m_nConstantCuttingSpeed);
        ar.WriteInt32(m_nId);
        ar.WriteString(m_strName);
        ar.WriteInt32(m_nSubprogramItem);
        return;
    }
    m_nDirection = ar.ReadInt32();
    m_dSpeed = ar.ReadDouble();
    m_dCuttingSpeed = ar.ReadDouble();
    m_nConstantCuttingSpeed = ar.ReadInt32();
    m_nId = ar.ReadInt32();
    m_strName = ar.ReadString();
    m_nSubprogramItem = ar.ReadInt32();
}

int CSMSpindleSpeed::GenerateToolpath(CToolpathContext&) {
    BeginGeneration();
    // The order here, cutting speed, flag, speed, direction, is not the archive's order, which
    // begins with the direction.
    AddSpindleSpeed(m_dCuttingSpeed, m_nConstantCuttingSpeed, m_dSpeed, m_nDirection);
    // There is no move to report to the work set-up, so the flag is cleared without
    // EndMotionGeneration.
    m_nRegenerate = 0;
    return 1;
}

std::unique_ptr<CMachiningBase> CSMSpindleSpeed::Clone() const {
    auto clone = std::make_unique<CSMSpindleSpeed>();
    clone->m_nDirection = m_nDirection;
    clone->m_dSpeed = m_dSpeed;
    clone->m_dCuttingSpeed = m_dCuttingSpeed;
    clone->m_nConstantCuttingSpeed = m_nConstantCuttingSpeed;
    CopySingleMotionTo(*clone);
    return clone;
}

void CSMSpindleSpeed::BuildDescription(bool) {
    std::string text = "Spindle speed";
    // A stop is tested first and shows no speed, whatever the other fields still hold.
    if (m_nDirection == 2) text += " [Stop]";
    else if (m_nConstantCuttingSpeed == 1) {
        // Under a constant cutting speed the speed is only its limit: the
        // cutting speed is the setting.
        text += " ( V = " + MotionNumber(m_dCuttingSpeed) + ", S max = " + MotionNumber(m_dSpeed) + ") [";
        // Cutting speed 180, limit 2500 and direction 0 give ( V = 180.00000, S max = 2500.00000)
        // [CW].
        if (m_nDirection == 0) text += "CW]";
        else if (m_nDirection == 1) text += "CCW]";
    } else {
        // With any flag value other than 1 the speed itself is the setting: 1200 in direction 1
        // gives ( S = 1200.00000) [CCW].
        text += " ( S = " + MotionNumber(m_dSpeed) + ") [";
        if (m_nDirection == 0) text += "CW]";
        else if (m_nDirection == 1) text += "CCW]";
    }
    SetName(text);
}
