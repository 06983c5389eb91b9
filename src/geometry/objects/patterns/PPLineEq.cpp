/*
 * Describes equally spaced holes on a straight line by a start point, an angle and two of number,
 * length and pitch. Each setter checks its input, derives the third value and stores the full set,
 * so the getters can return any pair later. GeneratePoints works from start, angle, pitch and
 * number; the length is kept for reading back, display and storage.
 */
#include "geometry/objects/patterns/PPLineEq.h"

#include "geometry/entities/EntityFormat.h"
#include "geometry/entities/EntityRecords.h"
#include "geometry/entities/StoredValues.h"
#include "geometry/math/MathCore.h"
#include "platform/base/Archive.h"
#include "platform/base/Numbers.h"

TAVO_IMPLEMENT_SERIAL(CPointPatternLineEqual, platform::VERSIONABLE_SCHEMA | 5)

int CPointPatternLineEqual::SetByCountAndLength(int number, double angle, double length,
                                                const rxyzcoord_record& start)
{
    // At least 2 holes are needed, because the length is divided by number - 1 below. A refused
    // call changes nothing.
    if (number < 2 || number > kMaxDerivedHoles || length < 0.0 ||
        !ArePatternValuesFinite({angle, length, start.x, start.y, start.z}))
        return 0;
    m_nHoles = number;
    m_dAngle = angle;
    m_dLength = length;
    // Five holes over a length of 100 have four gaps, so the pitch is 25.
    m_dPitch = length / (number - 1);
    m_start = start;
    return 1;
}

int CPointPatternLineEqual::SetByPitchAndLength(double pitch, double angle, double length,
                                                const rxyzcoord_record& start)
{
    const int number = HolesFromPitch(length, pitch);
    // A 0 from HolesFromPitch means that no count could be derived from length and pitch.
    if (number == 0 || !ArePatternValuesFinite({angle, start.x, start.y, start.z}))
        return 0;
    m_nHoles = number;
    m_dAngle = angle;
    // The length stays as entered and need not be a multiple of the pitch: 100 with pitch 30 gives
    // 4 holes, the last at 90.
    m_dLength = length;
    m_dPitch = pitch;
    m_start = start;
    return 1;
}

int CPointPatternLineEqual::SetByCountAndPitch(int number, double angle, double pitch,
                                               const rxyzcoord_record& start)
{
    if (number < 2 || number > kMaxDerivedHoles ||
        !ArePatternValuesFinite({angle, pitch, start.x, start.y, start.z}))
        return 0;
    m_nHoles = number;
    m_dAngle = angle;
    m_dPitch = pitch;
    // Here the length is exactly the distance from first to last hole: 5 holes at pitch 20 give
    // 80.
    m_dLength = (number - 1) * pitch;
    m_start = start;
    return 1;
}

void CPointPatternLineEqual::GetByCountAndLength(int& number, double& angle, double& length,
                                                 rxyzcoord_record& start) const
{
    number = m_nHoles;
    angle = m_dAngle;
    length = m_dLength;
    start = m_start;
}

void CPointPatternLineEqual::GetByPitchAndLength(double& pitch, double& angle, double& length,
                                                 rxyzcoord_record& start) const
{
    pitch = m_dPitch;
    angle = m_dAngle;
    length = m_dLength;
    start = m_start;
}

void CPointPatternLineEqual::GetByCountAndPitch(int& number, double& angle, double& pitch,
                                                rxyzcoord_record& start) const
{
    number = m_nHoles;
    angle = m_dAngle;
    pitch = m_dPitch;
    start = m_start;
}

void CPointPatternLineEqual::GeneratePoints(int, platform::COLORREF colour)
{
    AppendPoint(m_start, colour);
    rxyzcoord_record second;
    GetPolarPoint(0, m_start, m_dPitch, m_dAngle, &second);
    AppendPoint(second, colour);
    // The polar calculation is done once, and its x and y offset is then added for each further
    // hole, which keeps all gaps equal.
    const double dx = second.x - m_start.x;
    const double dy = second.y - m_start.y;
    rxyzcoord_record p = second;
    // Starts at 2 since the start point and the second hole are already appended; for 5 holes it
    // adds three more.
    for (int i = 2; i < m_nHoles; ++i) {
        p.x += dx;
        p.y += dy;
        AppendPoint(p, colour);
    }
    LevelMembers();
}

void CPointPatternLineEqual::ScaleLengthParameters(double factor)
{
    // Length and pitch must be scaled together to keep their relation to the number of holes. The
    // angle and the number do not change with size.
    m_dLength *= factor;
    m_dPitch *= factor;
}

std::unique_ptr<CTavEntity> CPointPatternLineEqual::Clone() const
{
    // The derived values are copied and not worked out again, so an entered length that is no
    // multiple of the pitch survives. A new member needs its own line here.
    auto copy = std::make_unique<CPointPatternLineEqual>();
    copy->m_nHoles = m_nHoles;
    copy->m_nInputMode = m_nInputMode;
    copy->m_dAngle = m_dAngle;
    copy->m_dLength = m_dLength;
    copy->m_dPitch = m_dPitch;
    copy->m_start = m_start;
    CopyIntoClone(*copy);
    return copy;
}

void CPointPatternLineEqual::AddKindRows(CListPageInterface& page) const
{
    AddRow(page, 25736, platform::FormatC("%f, %f", m_start.x, m_start.y));
    AddRow(page, 25776, platform::FormatC("%f", m_dLength));
    AddRow(page, 50070, platform::FormatC("%f", m_dPitch));
    AddRow(page, 25713, platform::FormatC("%f", m_dAngle));
    AddRow(page, 25786, platform::FormatC("%d", m_nHoles));
}

// Shows the same values under the same label ids as AddKindRows, so a change to one list belongs
// in the other as well.
void CPointPatternLineEqual::AppendKindText(std::string& out, const CTooltipFormat& format) const
{
    AddTextLine(out, 25736, FormatEntityPoint(format.pointFormat, m_start.x, m_start.y));
    AddTextLine(out, 25776, FormatEntityValue(format.valueFormat, m_dLength));
    AddTextLine(out, 50070, FormatEntityValue(format.valueFormat, m_dPitch));
    AddTextLine(out, 25713, FormatEntityValue(format.valueFormat, m_dAngle));
    AddTextLine(out, 25786, platform::FormatC(" %i ", m_nHoles), "\n\n");
}

void CPointPatternLineEqual::Serialize(platform::Archive& ar)
{
    SerializeFrame(
        ar,
        [&] {
            if (ar.IsStoring()) {
                // Number, length and pitch are all written, so loading derives nothing. The order
                // must stay equal to that of the read below.
                ar << m_nHoles << m_nInputMode << m_dAngle << m_dLength << m_dPitch << m_start.x
                   << m_start.y;
                return;
            }
            ar >> m_nHoles >> m_nInputMode >> m_dAngle >> m_dLength >> m_dPitch >> m_start.x >>
                m_start.y;
            // The archive holds no z, so the start point is put at height 0 on loading.
            m_start.z = 0.0;
            // Here the pitch is a distance and goes with the length and coordinates, unlike the
            // angular pitch of the arcs and the circle, which goes in the second list.
            RefuseDamagedValues(ar, {m_dLength, m_dPitch, m_start.x, m_start.y}, {m_dAngle});
        },
        [] {});
}
