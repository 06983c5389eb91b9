/*
 * Keeps an equally spaced arc of holes as one consistent set of count, pitch, first and last
 * angle, radius and centre, whichever two of count, pitch and last angle the caller gives. The
 * three setters derive the missing value and hand the full set to Store, which checks it before
 * changing any field. GeneratePoints then walks from the first angle by count and pitch alone, so
 * the last angle is for reading back, display and storage. Angles are in degrees.
 */
#include "geometry/objects/patterns/PPArcEq.h"

#include "geometry/entities/EntityFormat.h"
#include "geometry/entities/EntityRecords.h"
#include "geometry/entities/StoredValues.h"
#include "geometry/math/MathCore.h"
#include "platform/base/Archive.h"
#include "platform/base/Numbers.h"

TAVO_IMPLEMENT_SERIAL(CPointPatternArcEqual, platform::VERSIONABLE_SCHEMA | 5)

double CPointPatternArcEqual::Span(double firstAngle, double lastAngle)
{
    // From 350 to 10 the difference is -340, which becomes a span of 20. At most one turn is
    // added. A difference between -1e-05 and 0 counts as rounding noise and stays as it is, since
    // adding a turn would make a full circle of two equal angles.
    double span = lastAngle - firstAngle;
    if (span < -1e-05)
        span += 360.0;
    return span;
}

bool CPointPatternArcEqual::Store(int count, double pitch, double lastAngle, double radius,
                                  double firstAngle, const rxyzcoord_record& centre)
{
    // The whole set is checked before the first assignment, so a refused call leaves the earlier
    // pattern intact. The upper limit also holds for counts given directly, not just for derived
    // ones.
    if (count < 1 || count > kMaxDerivedHoles ||
        !ArePatternValuesFinite({pitch, lastAngle, radius, firstAngle, centre.x, centre.y, centre.z}))
        return false;
    m_nHoles = count;
    m_dPitch = pitch;
    m_dLastAngle = lastAngle;
    m_dRadius = radius;
    m_dFirstAngle = firstAngle;
    m_centre = centre;
    return true;
}

int CPointPatternArcEqual::SetByCountAndPitch(int count, double pitch, double radius,
                                              double firstAngle, const rxyzcoord_record& centre)
{
    // There is one gap fewer than holes: 5 holes at pitch 30 from angle 10 end at 4 * 30 + 10 =
    // 130. The result is not brought back into one turn, so a last angle above 360 can be stored.
    return Store(count, pitch, (count - 1) * pitch + firstAngle, radius, firstAngle, centre) ? 1 : 0;
}

int CPointPatternArcEqual::SetByPitchAndLastAngle(double pitch, double lastAngle, double radius,
                                                  double firstAngle, const rxyzcoord_record& centre)
{
    const double span = Span(firstAngle, lastAngle);
    // A span still below 0 is taken as 0 before the holes are counted. From 0 to 100 with pitch 30
    // there are three whole pitches, so 4 holes at 0, 30, 60 and 90; the last angle is still
    // stored as 100, beyond the last hole.
    const int count = HolesFromPitch(span < 0.0 ? 0.0 : span, pitch);
    return Store(count, pitch, lastAngle, radius, firstAngle, centre) ? 1 : 0;
}

int CPointPatternArcEqual::SetByCountAndLastAngle(int count, double lastAngle, double radius,
                                                  double firstAngle, const rxyzcoord_record& centre)
{
    // This must come before the division, because a single hole has no gap and count - 1 would be
    // 0.
    if (count < 2)
        return 0;
    // Four holes from 350 to 20 have a span of 30 and so a pitch of 10. The last hole is generated
    // at 380, the same direction as the stored 20.
    const double pitch = Span(firstAngle, lastAngle) / (count - 1);
    return Store(count, pitch, lastAngle, radius, firstAngle, centre) ? 1 : 0;
}

void CPointPatternArcEqual::GetByCountAndPitch(int& count, double& pitch, double& radius,
                                               double& firstAngle, rxyzcoord_record& centre) const
{
    count = m_nHoles;
    pitch = m_dPitch;
    radius = m_dRadius;
    firstAngle = m_dFirstAngle;
    centre = m_centre;
}

void CPointPatternArcEqual::GetByPitchAndLastAngle(double& pitch, double& lastAngle,
                                                   double& radius, double& firstAngle,
                                                   rxyzcoord_record& centre) const
{
    pitch = m_dPitch;
    lastAngle = m_dLastAngle;
    radius = m_dRadius;
    firstAngle = m_dFirstAngle;
    centre = m_centre;
}

void CPointPatternArcEqual::GetByCountAndLastAngle(int& count, double& lastAngle, double& radius,
                                                   double& firstAngle,
                                                   rxyzcoord_record& centre) const
{
    count = m_nHoles;
    lastAngle = m_dLastAngle;
    radius = m_dRadius;
    firstAngle = m_dFirstAngle;
    centre = m_centre;
}

void CPointPatternArcEqual::GeneratePoints(int, platform::COLORREF colour)
{
    double angle = m_dFirstAngle;
    // A count below 1, such as the -1 of a new object, gives no points. The angle is a running sum
    // and may pass 360 without being wrapped.
    for (int i = 0; i < m_nHoles; ++i) {
        rxyzcoord_record p;
        GetPolarPoint(0, m_centre, m_dRadius, angle, &p);
        AppendPoint(p, colour);
        angle += m_dPitch;
    }
    LevelMembers();
}

int CPointPatternArcEqual::GetCentre(rxyzcoord_record& out) const
{
    out = m_centre;
    return 1;
}

void CPointPatternArcEqual::TurnAngleParameters(double angle)
{
    // Both angles move by the same amount, so span, pitch and count stay valid. Turning the last
    // angle is needed for display and storage, as GeneratePoints does not read it.
    m_dFirstAngle += angle;
    m_dLastAngle += angle;
}

std::unique_ptr<CTavEntity> CPointPatternArcEqual::Clone() const
{
    // The fields are copied one by one, so a new member must be added here too, or clones will
    // keep its default value.
    auto copy = std::make_unique<CPointPatternArcEqual>();
    copy->m_centre = m_centre;
    copy->m_nInputMode = m_nInputMode;
    copy->m_nHoles = m_nHoles;
    copy->m_dPitch = m_dPitch;
    copy->m_dFirstAngle = m_dFirstAngle;
    copy->m_dLastAngle = m_dLastAngle;
    copy->m_dRadius = m_dRadius;
    CopyIntoClone(*copy);
    return copy;
}

void CPointPatternArcEqual::AddKindRows(CListPageInterface& page) const
{
    AddRow(page, 25735, platform::FormatC("%f, %f", m_centre.x, m_centre.y));
    AddRow(page, 25096, platform::FormatC("%f", m_dRadius));
    AddRow(page, 25783, platform::FormatC("%f", m_dPitch));
    AddRow(page, 25784, platform::FormatC("%f", m_dFirstAngle));
    AddRow(page, 25785, platform::FormatC("%f", m_dLastAngle));
    AddRow(page, 25786, platform::FormatC("%d ", m_nHoles));
}

// Uses the same label ids in the same order as AddKindRows, but the caller's point and value
// formats in place of the fixed %f. The two lists have to be changed together.
void CPointPatternArcEqual::AppendKindText(std::string& out, const CTooltipFormat& format) const
{
    AddTextLine(out, 25735, FormatEntityPoint(format.pointFormat, m_centre.x, m_centre.y));
    AddTextLine(out, 25096, FormatEntityValue(format.valueFormat, m_dRadius));
    AddTextLine(out, 25783, FormatEntityValue(format.valueFormat, m_dPitch));
    AddTextLine(out, 25784, FormatEntityValue(format.valueFormat, m_dFirstAngle));
    AddTextLine(out, 25785, FormatEntityValue(format.valueFormat, m_dLastAngle));
    AddTextLine(out, 25786, platform::FormatC("%i", m_nHoles), "\n\n");
}

void CPointPatternArcEqual::Serialize(platform::Archive& ar)
{
    SerializeFrame(
        ar,
        [&] {
            if (ar.IsStoring()) {
                // The reading branch below must take the fields in exactly this order, as the
                // values carry no names.
                ar << m_nInputMode << m_nHoles << m_dPitch << m_dFirstAngle << m_dLastAngle
                   << m_dRadius << m_centre.x << m_centre.y;
                return;
            }
            ar >> m_nInputMode >> m_nHoles >> m_dPitch >> m_dFirstAngle >> m_dLastAngle >>
                m_dRadius >> m_centre.x >> m_centre.y;
            // Only x and y are in the archive, so z is set here; otherwise an object that is
            // loaded again would keep its old height.
            m_centre.z = 0.0;
            // The radius and coordinates go in the first list, the angular values in the second.
            RefuseDamagedValues(ar, {m_dRadius, m_centre.x, m_centre.y},
                                {m_dPitch, m_dFirstAngle, m_dLastAngle});
        },
        [] {});
}
