/*
 * Generates a tool change: the tool record, the motions that the tool builds from the set-up's
 * clearances, and the new current position at the set-up's change point. How far it gets depends
 * on the context, which may lack a tool or a work set-up. The offset numbers D, T and L are stored
 * and shown in the name but are not passed on by GenerateToolpath.
 */
#include "machining/motions/CSMToolOffSetNum.h"

#include "machining/framework/cl/ToolChangeRecords.h"
#include "machining/framework/setup/CWorkSetUp.h"
#include "machining/motions/LegacyMotionReader.h"
#include "platform/base/Archive.h"
#include "platform/base/Numbers.h"
#include "tools/model/CToolData.h"

TAVO_IMPLEMENT_SERIAL(CSMToolOffSetNum, platform::VERSIONABLE_SCHEMA | 1)

CSMToolOffSetNum::CSMToolOffSetNum() { SetName("Tool change"); }

void CSMToolOffSetNum::Serialize(platform::Archive& ar) {
    if (legacymotions::ReadOldRecord(GetClassInfo().name, ar)) return;
    if (ar.IsStoring()) {
        ar.WriteInt32(m_nToolNumber);
        ar.WriteInt32(m_nD);
        ar.WriteInt32(m_nT);
        ar.WriteInt32(m_nL);
        ar.WriteInt32(m_nId);
        ar.WriteString(m_strName);
        ar.WriteInt32(m_nSubprogramItem);
        return;
    }
    m_nToolNumber = ar.ReadInt32();
    m_nD = ar.ReadInt32();
    m_nT = ar.ReadInt32();
    m_nL = ar.ReadInt32();
    m_nId = ar.ReadInt32();
    m_strName = ar.ReadString();
    m_nSubprogramItem = ar.ReadInt32();
}

// Takes the steps of BeginGeneration one by one, because the start position may be set only after
// the tool check. Without a tool the list is still emptied, so no records of an earlier run
// remain.
int CSMToolOffSetNum::GenerateToolpath(CToolpathContext& context) {
    SelectOwnToolpath();
    GetMainList().Clear();
    if (context.tool == nullptr) return 0;
    SetStartPosition(GetCurrentPosition());
    AddMiscFunction(m_nMiscFunction);
    AddToolRecord(m_nToolNumber);
    // Without a set-up there are no clearances or change positions; the tool record stands alone
    // and the call still counts as done.
    if (context.workSetUp == nullptr) return 1;
    const CWorkSetUp& setUp = *context.workSetUp;
    const rxyzcoord_record& p = GetCurrentPosition();
    // Must run before the position is replaced below, since it needs the point the tool is
    // leaving. The change position then takes Z as x and half the X diameter as y: X 200 and Z 150
    // become (150, 100).
    context.tool->BuildToolChangeMotions(GetToolChangeClearances(setUp), p.x, p.y, p.z);
    // The tool's turret chooses which of the set-up's change positions it goes to.
    if (context.tool->nTurretPosition == 1)
        SetCurrentPosition(rxyzcoord_record{setUp.m_dRearToolChangeZ, setUp.m_dRearToolChangeX * 0.5, kUnsetCoordinate});
    else
        SetCurrentPosition(rxyzcoord_record{setUp.m_dFrontToolChangeZ, setUp.m_dFrontToolChangeX * 0.5, kUnsetCoordinate});
    return 1;
}

std::unique_ptr<CMachiningBase> CSMToolOffSetNum::Clone() const {
    auto clone = std::make_unique<CSMToolOffSetNum>();
    clone->m_nToolNumber = m_nToolNumber;
    clone->m_nD = m_nD;
    clone->m_nT = m_nT;
    clone->m_nL = m_nL;
    clone->m_nMiscFunction = m_nMiscFunction;
    CopySingleMotionTo(*clone);
    return clone;
}

void CSMToolOffSetNum::BuildDescription(bool) {
    // Shown as T, L, D although the archive holds D, T, L; the arguments must keep the order of
    // the format text.
    SetName(platform::FormatC("Tool change ( T = %d, L = %d, D = %d )", m_nT, m_nL, m_nD));
}
