// The undercut contour: a contour with its own type code.
#include "geometry/contour/CContourUndercut.h"

#include "platform/base/Archive.h"

TAVO_IMPLEMENT_SERIAL(CContourUndercut, platform::VERSIONABLE_SCHEMA | 5)

void CContourUndercut::CopyFrom(const CContour& other)
{
    // Copying from itself would delete the members below before they could be cloned.
    if (&other == this)
        return;
    RemoveAllMembers();
    m_nOrientationCode = other.GetOrientationCode();
    m_nWinding = other.GetWinding();
    AppendClonesOf(other);
}

void CContourUndercut::Serialize(platform::Archive& ar)
{
    SerializeBody(ar);
}

std::unique_ptr<CTavEntity> CContourUndercut::Clone() const
{
    auto copy = std::make_unique<CContourUndercut>();
    copy->m_nLayerId = m_nLayerId;
    copy->m_nId = m_nId;
    copy->m_nLineStyle = m_nLineStyle;
    copy->m_color = m_color;
    copy->m_nLineWidth = m_nLineWidth;
    // Unlike CopyFrom, orientation code and winding are not assigned here, so a caller needing
    // them must set them on the clone.
    copy->AppendClonesOf(*this);
    return copy;
}
