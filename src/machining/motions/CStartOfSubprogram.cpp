/*
 * Passes every archive step to the reader of old records and keeps the subprogram number in memory
 * only, from where Clone copies it beside the shared motion fields.
 */
#include "machining/motions/CStartOfSubprogram.h"

#include "machining/motions/LegacyMotionReader.h"
#include "platform/base/Archive.h"

TAVO_IMPLEMENT_SERIAL(CStartOfSubprogram, platform::VERSIONABLE_SCHEMA | 1)

void CStartOfSubprogram::Serialize(platform::Archive& ar) { legacymotions::ReadOldRecord(GetClassInfo().name, ar); }

std::unique_ptr<CMachiningBase> CStartOfSubprogram::Clone() const {
    auto clone = std::make_unique<CStartOfSubprogram>();
    clone->m_nSubprogramNumber = m_nSubprogramNumber;
    CopySingleMotionTo(*clone);
    return clone;
}
