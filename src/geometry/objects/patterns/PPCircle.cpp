/*
 * Spreads holes evenly round a full circle, set either by their number or by an angular pitch from
 * which the number is derived. Both setters check their input first and then store number, pitch,
 * diameter, first angle and centre together. GeneratePoints spaces the holes by the stored number
 * and not by the stored pitch, so the ring closes evenly even when the pitch does not divide 360.
 */
#include "geometry/objects/patterns/PPCircle.h"

#include "geometry/entities/EntityFormat.h"
#include "geometry/entities/EntityRecords.h"
#include "geometry/entities/StoredValues.h"
#include "geometry/math/MathCore.h"
#include "platform/base/Archive.h"
#include "platform/base/Numbers.h"

TAVO_IMPLEMENT_SERIAL(CPointPatternCircle, platform::VERSIONABLE_SCHEMA | 5)

int CPointPatternCircle::SetByNumberOfHoles(double firstAngle, int number, double diameter,
                                            const rxyzcoord_record& centre)
{
    if (number < 1 || number > kMaxDerivedHoles ||
        !ArePatternValuesFinite({firstAngle, diameter, centre.x, centre.y, centre.z}))
        return 0;
    m_dFirstAngle = firstAngle;
    m_nHoles = number;
    m_dDiameter = diameter;
    // A closed ring has as many gaps as holes, so the division is by number and not by number - 1:
    // 8 holes give 45. The check above keeps number from being 0.
    m_dPitch = 360.0 / number;
    m_centre = centre;
    return 1;
}

int CPointPatternCircle::SetByAngularPitch(double firstAngle, double pitch, double diameter,
                                           const rxyzcoord_record& centre)
{
    // The count of whole pitches in the turn (HolesFromPitch counts the
    // holes of an open run, one more).
    const int number = HolesFromPitch(360.0, pitch) - 1;
    // A refusal by HolesFromPitch, a count of 0, arrives here as -1, and a pitch with no whole
    // step in the turn as 0; both are turned away. A pitch of 45 gives 8 holes.
    if (number < 1 || !ArePatternValuesFinite({firstAngle, diameter, centre.x, centre.y, centre.z}))
        return 0;
    m_dFirstAngle = firstAngle;
    // The pitch is kept as entered. With 50 there are 7 holes and the field stays 50, while
    // GeneratePoints steps by 360 / 7, about 51.43.
    m_dPitch = pitch;
    m_nHoles = number;
    m_dDiameter = diameter;
    m_centre = centre;
    return 1;
}

void CPointPatternCircle::GetByNumberOfHoles(double& firstAngle, int& number, double& diameter,
                                             rxyzcoord_record& centre) const
{
    firstAngle = m_dFirstAngle;
    number = m_nHoles;
    diameter = m_dDiameter;
    centre = m_centre;
}

// Returns the stored pitch, which can differ from the real spacing of the holes after
// SetByAngularPitch.
void CPointPatternCircle::GetByAngularPitch(double& firstAngle, double& pitch, double& diameter,
                                            rxyzcoord_record& centre) const
{
    firstAngle = m_dFirstAngle;
    pitch = m_dPitch;
    diameter = m_dDiameter;
    centre = m_centre;
}

void CPointPatternCircle::GeneratePoints(int, platform::COLORREF colour)
{
    // A new object has 0 holes; leaving here avoids the division by zero below.
    if (m_nHoles < 1)
        return;
    const double radius = m_dDiameter * 0.5;
    const double step = 360.0 / m_nHoles;
    double angle = m_dFirstAngle;
    // The last hole lies one step before the first, so none is doubled: 4 holes from 0 lie at 0,
    // 90, 180 and 270.
    for (int i = 0; i < m_nHoles; ++i) {
        rxyzcoord_record p;
        GetPolarPoint(0, m_centre, radius, angle, &p);
        AppendPoint(p, colour);
        angle += step;
    }
    LevelMembers();
}

int CPointPatternCircle::GetCentre(rxyzcoord_record& out) const
{
    out = m_centre;
    return 1;
}

std::unique_ptr<CTavEntity> CPointPatternCircle::Clone() const
{
    // Each new member needs a line here, or the clone keeps its default.
    auto copy = std::make_unique<CPointPatternCircle>();
    copy->m_nHoles = m_nHoles;
    copy->m_nInputMode = m_nInputMode;
    copy->m_dFirstAngle = m_dFirstAngle;
    copy->m_dDiameter = m_dDiameter;
    copy->m_dPitch = m_dPitch;
    copy->m_centre = m_centre;
    CopyIntoClone(*copy);
    return copy;
}

void CPointPatternCircle::AddKindRows(CListPageInterface& page) const
{
    AddRow(page, 25735, platform::FormatC("%f, %f", m_centre.x, m_centre.y));
    AddRow(page, 25097, platform::FormatC("%f", m_dDiameter));
    AddRow(page, 25783, platform::FormatC("%f", m_dPitch));
    AddRow(page, 25784, platform::FormatC("%f", m_dFirstAngle));
    AddRow(page, 25786, platform::FormatC("%d", m_nHoles));
}

void CPointPatternCircle::AppendKindText(std::string& out, const CTooltipFormat& format) const
{
    AddTextLine(out, 25735, FormatEntityPoint(format.pointFormat, m_centre.x, m_centre.y));
    AddTextLine(out, 25097, FormatEntityValue(format.valueFormat, m_dDiameter));
    AddTextLine(out, 25783, FormatEntityValue(format.valueFormat, m_dPitch));
    AddTextLine(out, 25784, FormatEntityValue(format.valueFormat, m_dFirstAngle));
    AddTextLine(out, 25786, platform::FormatC(" %i ", m_nHoles), "\n\n");
}

void CPointPatternCircle::Serialize(platform::Archive& ar)
{
    SerializeFrame(
        ar,
        [&] {
            if (ar.IsStoring()) {
                // Number and pitch are both stored, since the entered pitch cannot be worked out
                // again from the number. The read below follows the same order.
                ar << m_nHoles << m_nInputMode << m_dFirstAngle << m_dDiameter << m_dPitch
                   << m_centre.x << m_centre.y;
                return;
            }
            ar >> m_nHoles >> m_nInputMode >> m_dFirstAngle >> m_dDiameter >> m_dPitch >>
                m_centre.x >> m_centre.y;
            // The height is not stored, so a loaded centre is put at z 0.
            m_centre.z = 0.0;
            RefuseDamagedValues(ar, {m_dDiameter, m_centre.x, m_centre.y},
                                {m_dFirstAngle, m_dPitch});
        },
        [] {});
}
