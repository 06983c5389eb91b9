/*
 * Marks the end of a group without adding a toolpath record of its own; generation only takes over
 * the current position.
 */
#include "machining/motions/CSMEndOfOperation.h"

#include "machining/motions/LegacyMotionReader.h"
#include "platform/base/Archive.h"
#include "platform/base/StringTable.h"

TAVO_IMPLEMENT_SERIAL(CSMEndOfOperation, platform::VERSIONABLE_SCHEMA | 1)

CSMEndOfOperation::CSMEndOfOperation() { SetName(platform::LoadString(25637)); }

void CSMEndOfOperation::Serialize(platform::Archive& ar) {
    if (legacymotions::ReadOldRecord(GetClassInfo().name, ar)) return;
    // Only the id is stored. The name is not read back, so a newly constructed object keeps the
    // one its constructor loaded from the string table.
    if (ar.IsStoring()) ar.WriteInt32(m_nId);
    else m_nId = ar.ReadInt32();
}

int CSMEndOfOperation::GenerateToolpath(CToolpathContext&) {
    SetStartPosition(GetCurrentPosition());
    return 1;
}

std::unique_ptr<CMachiningBase> CSMEndOfOperation::Clone() const {
    auto clone = std::make_unique<CSMEndOfOperation>();
    CopySingleMotionTo(*clone);
    return clone;
}
