/*
 * Checks and keeps the values that span a parallelogram of holes, and does the listing, tooltip,
 * storing and copying for classes built on it. SetParameters takes everything but the start point,
 * which SetStartPoint sets separately. The parallelogram pattern steps from hole to hole with
 * Along and Across, using pitches worked out from side and count at the time of the call, and its
 * Serialize and Clone hand over to SerializeSides and CopySides.
 */
#include "geometry/objects/patterns/PPSides.h"

#include "geometry/entities/EntityFormat.h"
#include "geometry/entities/EntityRecords.h"
#include "geometry/entities/StoredValues.h"
#include "geometry/math/MathCore.h"
#include "platform/base/Archive.h"
#include "platform/base/Numbers.h"

TAVO_IMPLEMENT_DYNAMIC(CPointPatternSides, platform::VERSIONABLE_SCHEMA | 5)

int CPointPatternSides::SetParameters(double sideAngle, double includedAngle, double length,
                                      double breadth, int holesAlongLength, int holesAlongBreadth)
{
    // The product is formed as a double so that multiplying the two counts cannot overflow an int.
    // The tests come before the first assignment, so a refused call keeps the old values.
    if (holesAlongLength < 2 || holesAlongBreadth < 2 || holesAlongLength > kMaxDerivedHoles ||
        holesAlongBreadth > kMaxDerivedHoles ||
        static_cast<double>(holesAlongLength) * holesAlongBreadth > kMaxDerivedHoles ||
        !ArePatternValuesFinite({sideAngle, includedAngle, length, breadth}))
        return 0;
    m_dSideAngle = sideAngle;
    m_dIncludedAngle = includedAngle;
    m_dLength = length;
    m_dBreadth = breadth;
    m_nHolesAlongLength = holesAlongLength;
    m_nHolesAlongBreadth = holesAlongBreadth;
    return 1;
}

void CPointPatternSides::GetParameters(double& sideAngle, double& includedAngle, double& length,
                                       double& breadth, int& holesAlongLength,
                                       int& holesAlongBreadth) const
{
    sideAngle = m_dSideAngle;
    includedAngle = m_dIncludedAngle;
    length = m_dLength;
    breadth = m_dBreadth;
    holesAlongLength = m_nHolesAlongLength;
    holesAlongBreadth = m_nHolesAlongBreadth;
}

rxyzcoord_record CPointPatternSides::Along(const rxyzcoord_record& p, double distance) const
{
    rxyzcoord_record out;
    GetPolarPoint(0, p, distance, m_dSideAngle, &out);
    return out;
}

// The included angle counts from the side, so turning the side angle alone turns both directions:
// side 30 and included 90 make 120 here.
rxyzcoord_record CPointPatternSides::Across(const rxyzcoord_record& p, double distance) const
{
    rxyzcoord_record out;
    GetPolarPoint(0, p, distance, m_dSideAngle + m_dIncludedAngle, &out);
    return out;
}

// The counts stay, so the pitches grow with the sides: length 30 with 4 holes has pitch 10, and
// after a factor of 2 it has pitch 20.
void CPointPatternSides::ScaleLengthParameters(double factor)
{
    m_dLength *= factor;
    m_dBreadth *= factor;
}

void CPointPatternSides::AddKindRows(CListPageInterface& page) const
{
    AddRow(page, 25736, platform::FormatC("%f, %f", m_start.x, m_start.y));
    AddRow(page, 25776, platform::FormatC("%f", m_dLength));
    AddRow(page, 25790, platform::FormatC("%f", m_dBreadth));
    AddRow(page, 25791, platform::FormatC("%d", m_nHolesAlongLength));
    AddRow(page, 25792, platform::FormatC("%d", m_nHolesAlongBreadth));
    AddRow(page, 25793, platform::FormatC("%f", m_dSideAngle));
    AddRow(page, 25794, platform::FormatC("%f", m_dIncludedAngle));
}

// Points, lengths and angles follow the caller's formats here, while the list page prints them
// with a fixed %f.
void CPointPatternSides::AppendKindText(std::string& out, const CTooltipFormat& format) const
{
    AddTextLine(out, 25736, FormatEntityPoint(format.pointFormat, m_start.x, m_start.y));
    AddTextLine(out, 25776, FormatEntityValue(format.valueFormat, m_dLength));
    AddTextLine(out, 25790, FormatEntityValue(format.valueFormat, m_dBreadth));
    AddTextLine(out, 25791, platform::FormatC(" %i ", m_nHolesAlongLength));
    AddTextLine(out, 25792, platform::FormatC(" %i ", m_nHolesAlongBreadth));
    AddTextLine(out, 25793, FormatEntityValue(format.valueFormat, m_dSideAngle));
    AddTextLine(out, 25794, FormatEntityValue(format.valueFormat, m_dIncludedAngle), "\n\n");
}

void CPointPatternSides::SerializeSides(platform::Archive& ar)
{
    SerializeFrame(
        ar,
        [&] {
            // Both branches must name the values in the same order; changing one alone would shift
            // the values read after it.
            if (ar.IsStoring()) {
                ar << m_dSideAngle << m_dIncludedAngle << m_dLength << m_dBreadth
                   << m_nHolesAlongLength << m_nHolesAlongBreadth << m_start.x << m_start.y;
                return;
            }
            ar >> m_dSideAngle >> m_dIncludedAngle >> m_dLength >> m_dBreadth >>
                m_nHolesAlongLength >> m_nHolesAlongBreadth >> m_start.x >> m_start.y;
            m_start.z = 0.0;
            RefuseDamagedValues(ar, {m_dLength, m_dBreadth, m_start.x, m_start.y},
                                {m_dSideAngle, m_dIncludedAngle});
        },
        [] {});
}

// A new field of this class must be added here too, or clones would lose it. The base class part
// is left to CopyIntoClone.
void CPointPatternSides::CopySides(CPointPatternSides& copy) const
{
    copy.m_dSideAngle = m_dSideAngle;
    copy.m_dIncludedAngle = m_dIncludedAngle;
    copy.m_dLength = m_dLength;
    copy.m_dBreadth = m_dBreadth;
    copy.m_nHolesAlongLength = m_nHolesAlongLength;
    copy.m_nHolesAlongBreadth = m_nHolesAlongBreadth;
    copy.m_start = m_start;
    CopyIntoClone(copy);
}
