/*
 * Marks the start of a named operation by passing the operation's name to AddStartOfOperation.
 * That name is stored separately from the motion's own name, and both go into the archive.
 */
#include "machining/motions/CSMStartOfOperation.h"

#include "machining/motions/LegacyMotionReader.h"
#include "platform/base/Archive.h"

TAVO_IMPLEMENT_SERIAL(CSMStartOfOperation, platform::VERSIONABLE_SCHEMA | 1)

CSMStartOfOperation::CSMStartOfOperation() { SetName("Start of single motions"); }

void CSMStartOfOperation::Serialize(platform::Archive& ar) {
    if (legacymotions::ReadOldRecord(GetClassInfo().name, ar)) return;
    if (ar.IsStoring()) {
        ar.WriteString(m_strOperationName);
        ar.WriteInt32(m_nId);
        // The record ends here: unlike the other single motions, this one stores no subprogram
        // item, and reading must stop at the same place.
        ar.WriteString(m_strName);
        return;
    }
    m_strOperationName = ar.ReadString();
    m_nId = ar.ReadInt32();
    m_strName = ar.ReadString();
}

int CSMStartOfOperation::GenerateToolpath(CToolpathContext&) {
    BeginGeneration();
    AddStartOfOperation(m_strOperationName);
    return 1;
}

std::unique_ptr<CMachiningBase> CSMStartOfOperation::Clone() const {
    auto clone = std::make_unique<CSMStartOfOperation>();
    clone->m_strOperationName = m_strOperationName;
    CopySingleMotionTo(*clone);
    return clone;
}
