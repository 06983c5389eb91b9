/*
 * Describes holes on an arc by a first angle and a list of separate angular pitches, so the number
 * of holes follows from the list and is not stored. SetParameters checks and takes over the
 * values, GeneratePoints adds up the pitches from the first angle, and Serialize stores the fixed
 * fields and the list in separate steps. The list can also be reached directly through
 * GetPitchList, past the checks in SetParameters.
 */
#include "geometry/objects/patterns/PPArcUnEq.h"

#include "geometry/entities/CListPageInterface.h"
#include "geometry/entities/EntityFormat.h"
#include "geometry/entities/EntityRecords.h"
#include "geometry/entities/StoredValues.h"
#include "geometry/math/MathCore.h"
#include "platform/base/Archive.h"
#include "platform/base/Numbers.h"

TAVO_IMPLEMENT_SERIAL(CPointPatternArcUnEqual, platform::VERSIONABLE_SCHEMA | 5)

int CPointPatternArcUnEqual::SetParameters(std::vector<double>& pitches, double firstAngle,
                                           double radius, const rxyzcoord_record& centre, int take)
{
    // The fixed values and each pitch are checked before anything is stored, so a 0 leaves both
    // this object and the caller's list unchanged. An empty list passes and means a single hole.
    if (!ArePatternValuesFinite({firstAngle, radius, centre.x, centre.y, centre.z}))
        return 0;
    for (double pitch : pitches)
        if (!ArePatternValuesFinite({pitch}))
            return 0;
    m_dFirstAngle = firstAngle;
    m_dRadius = radius;
    m_centre = centre;
    CopyPitchList(pitches, m_pitches);
    // The list is emptied only after it has been copied. Do not pass this object's own
    // GetPitchList with take 1, since the clear would then empty m_pitches.
    if (take == 1)
        pitches.clear();
    return 1;
}

void CPointPatternArcUnEqual::GetParameters(double& firstAngle, double& radius,
                                            rxyzcoord_record& centre) const
{
    firstAngle = m_dFirstAngle;
    radius = m_dRadius;
    centre = m_centre;
}

void CPointPatternArcUnEqual::GeneratePoints(int, platform::COLORREF colour)
{
    double angle = m_dFirstAngle;
    rxyzcoord_record p;
    GetPolarPoint(0, m_centre, m_dRadius, angle, &p);
    AppendPoint(p, colour);
    // The first hole needs no pitch, so n pitches give n + 1 holes. With first angle 10 and
    // pitches 20 and 35 the holes lie at 10, 30 and 65.
    for (double pitch : m_pitches) {
        angle += pitch;
        GetPolarPoint(0, m_centre, m_dRadius, angle, &p);
        AppendPoint(p, colour);
    }
}

int CPointPatternArcUnEqual::GetCentre(rxyzcoord_record& out) const
{
    out = m_centre;
    return 1;
}

std::unique_ptr<CTavEntity> CPointPatternArcUnEqual::Clone() const
{
    auto copy = std::make_unique<CPointPatternArcUnEqual>();
    copy->m_dFirstAngle = m_dFirstAngle;
    copy->m_dRadius = m_dRadius;
    copy->m_centre = m_centre;
    copy->m_pitches = m_pitches;
    CopyIntoClone(*copy);
    return copy;
}

void CPointPatternArcUnEqual::AddKindRows(CListPageInterface& page) const
{
    AddRow(page, 25735, platform::FormatC("%f, %f", m_centre.x, m_centre.y));
    AddRow(page, 25096, platform::FormatC("%f", m_dRadius));
    AddRow(page, 25784, platform::FormatC("%f", m_dFirstAngle));
    for (std::size_t i = 0; i < m_pitches.size(); ++i)
        page.AddRow(CListPageInterface::IDC_LIST_FIRST,
                    platform::FormatC("Pitch angle P%d", static_cast<int>(i + 1)),
                    platform::FormatC("%f", m_pitches[i]));
}

void CPointPatternArcUnEqual::AppendKindText(std::string& out, const CTooltipFormat& format) const
{
    AddTextLine(out, 25735, FormatEntityPoint(format.pointFormat, m_centre.x, m_centre.y));
    AddTextLine(out, 25096, FormatEntityValue(format.valueFormat, m_dRadius));
    AddTextLine(out, 25784, FormatEntityValue(format.valueFormat, m_dFirstAngle));
    for (std::size_t i = 0; i < m_pitches.size(); ++i)
        out += platform::FormatC("Pitch angle P%d", static_cast<int>(i + 1)) +
               FormatEntityValue(format.valueFormat, m_pitches[i]) + "\n";
    // Closes the block with an empty line even when there are no pitches, as the last line's
    // "\n\n" does in the equally spaced arc.
    out += "\n";
}

void CPointPatternArcUnEqual::Serialize(platform::Archive& ar)
{
    SerializeFrame(
        ar,
        [&] {
            if (ar.IsStoring()) {
                // The order must match the read below.
                ar << m_centre.x << m_centre.y << m_dFirstAngle << m_dRadius;
                return;
            }
            ar >> m_centre.x >> m_centre.y >> m_dFirstAngle >> m_dRadius;
            m_centre.z = 0.0;
            // The pitches are not among these values, as they are handled by the second function
            // passed to SerializeFrame.
            RefuseDamagedValues(ar, {m_dRadius, m_centre.x, m_centre.y}, {m_dFirstAngle});
        },
        [&] { SerializePitchList(ar, m_pitches); });
}
