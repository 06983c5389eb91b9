/*
 * Builds a row of holes by stepping from the start point along one angle, each pitch leading from
 * one hole to the next. SetParameters refuses numbers that are not finite and fills the angle,
 * start point and pitch list, which GeneratePoints, the list page, the tooltip and the archive
 * code then use. Setting parameters makes no points by itself; GeneratePoints has to be called for
 * that.
 */
#include "geometry/objects/patterns/PPLineUnEq.h"

#include "geometry/entities/CListPageInterface.h"
#include "geometry/entities/EntityFormat.h"
#include "geometry/entities/EntityRecords.h"
#include "geometry/entities/StoredValues.h"
#include "geometry/math/MathCore.h"
#include "platform/base/Archive.h"
#include "platform/base/Numbers.h"

TAVO_IMPLEMENT_SERIAL(CPointPatternLineUnEqual, platform::VERSIONABLE_SCHEMA | 5)

int CPointPatternLineUnEqual::SetParameters(std::vector<double>& pitches, double angle,
                                            const rxyzcoord_record& start, int take)
{
    // The numbers are all tested before the first assignment, so a refused call leaves both the
    // pattern and the given list as they were.
    if (!ArePatternValuesFinite({angle, start.x, start.y, start.z}))
        return 0;
    for (double pitch : pitches)
        if (!ArePatternValuesFinite({pitch}))
            return 0;
    m_dAngle = angle;
    m_start = start;
    CopyPitchList(pitches, m_pitches);
    // The given list may be emptied only now that its values have been copied.
    if (take == 1)
        pitches.clear();
    return 1;
}

void CPointPatternLineUnEqual::GetParameters(double& angle, rxyzcoord_record& start) const
{
    angle = m_dAngle;
    start = m_start;
}

void CPointPatternLineUnEqual::GeneratePoints(int, platform::COLORREF colour)
{
    if (m_pitches.empty())
        return;
    // The start point is itself a hole, so n pitches give n + 1 holes: pitches 10 and 5 put holes
    // at 0, 10 and 15 along the line.
    rxyzcoord_record p = m_start;
    AppendPoint(p, colour);
    for (double pitch : m_pitches) {
        rxyzcoord_record next;
        GetPolarPoint(0, p, pitch, m_dAngle, &next);
        AppendPoint(next, colour);
        p = next;
    }
    LevelMembers();
}

void CPointPatternLineUnEqual::ScaleLengthParameters(double factor)
{
    for (double& pitch : m_pitches)
        pitch *= factor;
}

std::unique_ptr<CTavEntity> CPointPatternLineUnEqual::Clone() const
{
    auto copy = std::make_unique<CPointPatternLineUnEqual>();
    copy->m_dAngle = m_dAngle;
    copy->m_start = m_start;
    copy->m_pitches = m_pitches;
    CopyIntoClone(*copy);
    return copy;
}

void CPointPatternLineUnEqual::AddKindRows(CListPageInterface& page) const
{
    AddRow(page, 25736, platform::FormatC("%f, %f", m_start.x, m_start.y));
    AddRow(page, 25713, platform::FormatC("%f", m_dAngle));
    for (std::size_t i = 0; i < m_pitches.size(); ++i)
        page.AddRow(CListPageInterface::IDC_LIST_FIRST,
                    platform::FormatC("Pitch P%d", static_cast<int>(i + 1)),
                    platform::FormatC("%f", m_pitches[i]));
}

void CPointPatternLineUnEqual::AppendKindText(std::string& out, const CTooltipFormat& format) const
{
    AddTextLine(out, 25736, platform::FormatC("%f, %f", m_start.x, m_start.y));
    AddTextLine(out, 25713, platform::FormatC("%f", m_dAngle));
    for (std::size_t i = 0; i < m_pitches.size(); ++i)
        out += platform::FormatC("Pitch P%d", static_cast<int>(i + 1)) +
               FormatEntityValue(format.valueFormat, m_pitches[i]) + "\n";
    out += "\n";
}

void CPointPatternLineUnEqual::Serialize(platform::Archive& ar)
{
    // The fixed values and the pitch list go in as two separate steps, and reading must keep the
    // order used for writing.
    SerializeFrame(
        ar,
        [&] {
            if (ar.IsStoring()) {
                ar << m_dAngle << m_start.x << m_start.y;
                return;
            }
            ar >> m_dAngle >> m_start.x >> m_start.y;
            // The archive holds only x and y, so z is set here.
            m_start.z = 0.0;
            RefuseDamagedValues(ar, {m_start.x, m_start.y}, {m_dAngle});
        },
        [&] { SerializePitchList(ar, m_pitches); });
}
