/*
 * Copies the bracket and consumes records of old documents; ReadOldRecord's result can be ignored
 * because no fields of its own follow.
 */
#include "machining/motions/CEndOfSubprogram.h"

#include "machining/motions/LegacyMotionReader.h"
#include "platform/base/Archive.h"

TAVO_IMPLEMENT_SERIAL(CEndOfSubprogram, platform::VERSIONABLE_SCHEMA | 1)

void CEndOfSubprogram::Serialize(platform::Archive& ar) { legacymotions::ReadOldRecord(GetClassInfo().name, ar); }

std::unique_ptr<CMachiningBase> CEndOfSubprogram::Clone() const {
    auto clone = std::make_unique<CEndOfSubprogram>();
    CopySingleMotionTo(*clone);
    return clone;
}
