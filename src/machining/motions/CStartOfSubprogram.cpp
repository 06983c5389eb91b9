#include "machining/motions/CStartOfSubprogram.h"

#include "platform/base/Archive.h"

TAVO_IMPLEMENT_SERIAL(CStartOfSubprogram, platform::VERSIONABLE_SCHEMA | 1)

std::unique_ptr<CMachiningBase> CStartOfSubprogram::Clone() const {
    auto clone = std::make_unique<CStartOfSubprogram>();
    clone->m_nSubprogramNumber = m_nSubprogramNumber;
    CopySingleMotionTo(*clone);
    return clone;
}
