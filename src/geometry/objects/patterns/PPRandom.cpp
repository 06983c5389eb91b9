/*
 * Keeps one point, turns it into a member on request, and lists, describes, copies and stores it.
 * GeneratePoints uses the kept point, while AddPointAt adds a member at a position of its own, so
 * the number of members can differ from one. The list page tests for that, and the property text
 * comes from the member found at the pick point.
 */
#include "geometry/objects/patterns/PPRandom.h"

#include "geometry/entities/CListPageInterface.h"
#include "geometry/entities/EntityRecords.h"
#include "geometry/entities/StoredValues.h"
#include "platform/base/Archive.h"
#include "platform/base/Numbers.h"
#include "platform/base/StringTable.h"

TAVO_IMPLEMENT_SERIAL(CPointPatternRandom, platform::VERSIONABLE_SCHEMA | 5)

void CPointPatternRandom::GeneratePoints(int, platform::COLORREF colour)
{
    AppendPoint(m_point, colour);
}

// The kept point does not change, so GetPoint does not follow a point added here.
void CPointPatternRandom::AddPointAt(const rxyzcoord_record& p, int, platform::COLORREF colour)
{
    AppendPoint(p, colour);
}

std::unique_ptr<CTavEntity> CPointPatternRandom::Clone() const
{
    auto copy = std::make_unique<CPointPatternRandom>();
    copy->m_point = m_point;
    CopyIntoClone(*copy);
    return copy;
}

void CPointPatternRandom::FinishListPage(CListPageInterface& page, CTavEntity*)
{
    // A single point is listed in the first list, with no second list.
    if (m_members.GetCount() != 1)
        return;
    AddRow(page, 25799, platform::FormatC("%f, %f", m_point.x, m_point.y));
    page.ResetList(CListPageInterface::IDC_LIST_SECOND);
    page.EnableItem(CListPageInterface::IDC_LIST_SECOND, false);
    page.SetItemText(CListPageInterface::IDC_LIST_TITLE2, std::string());
}

std::string& CPointPatternRandom::GetPropertyText(std::string& out,
                                                  const CTooltipFormat& format) const
{
    using platform::LoadString;
    out = LoadString(25799) + "\n\n" + LoadString(25021) + format.layerText + "\n\n";
    CTavEntity* member =
        const_cast<CPointPatternRandom*>(this)->EntityAt(format.pickPoint, format.pickTolerance);
    // With no member at the pick point, the text still returns its heading and layer line.
    if (member == nullptr) {
        LogMissingMember();
        return out;
    }
    std::string memberText;
    out += member->GetPropertyText(memberText, format);
    return out;
}

void CPointPatternRandom::Serialize(platform::Archive& ar)
{
    SerializeFrame(
        ar,
        [&] {
            if (ar.IsStoring()) {
                ar << m_point.x << m_point.y;
                return;
            }
            ar >> m_point.x >> m_point.y;
            // The archive holds only x and y, so z is set here.
            m_point.z = 0.0;
            RefuseDamagedValues(ar, {m_point.x, m_point.y});
        },
        [] {});
}
