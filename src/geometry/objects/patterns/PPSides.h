#pragma once
// What the grid and the parallelogram share: holes on a parallelogram
// spanned from a start point by a length along the side angle and a breadth
// along the side angle plus the included angle, with a hole count along each.
#include "geometry/objects/patterns/CPointPattern.h"

class CPointPatternSides : public CPointPattern {
    TAVO_DECLARE_DYNAMIC(CPointPatternSides)
public:
    // 0 refuses counts below 2 (the pitches divide by count - 1) or above
    // the limit, and numbers that are not finite; then nothing changes.
    int SetParameters(double sideAngle, double includedAngle, double length, double breadth,
                      int holesAlongLength, int holesAlongBreadth);
    void SetStartPoint(const rxyzcoord_record& p) { m_start = p; }
    void GetParameters(double& sideAngle, double& includedAngle, double& length, double& breadth,
                       int& holesAlongLength, int& holesAlongBreadth) const;
    rxyzcoord_record GetStartPosition() const { return m_start; }
    rxyzcoord_record GetKeyPoint() const override { return m_start; }

protected:
    CPointPatternSides() = default;
    rxyzcoord_record& KeyPoint() override { return m_start; }
    void TurnAngleParameters(double angle) override { m_dSideAngle += angle; }
    void ScaleLengthParameters(double factor) override;
    void AddKindRows(CListPageInterface& page) const override;
    void AppendKindText(std::string& out, const CTooltipFormat& format) const override;
    void SerializeSides(platform::Archive& ar);
    void CopySides(CPointPatternSides& copy) const;
    // The point at the distance along the side (across: at side angle plus
    // included angle) from p.
    rxyzcoord_record Along(const rxyzcoord_record& p, double distance) const;
    rxyzcoord_record Across(const rxyzcoord_record& p, double distance) const;
    double LengthPitch() const { return m_dLength / (m_nHolesAlongLength - 1); }
    double BreadthPitch() const { return m_dBreadth / (m_nHolesAlongBreadth - 1); }
    // No points from counts that a pattern never had set.
    bool HasCounts() const { return m_nHolesAlongLength >= 2 && m_nHolesAlongBreadth >= 2; }

    double m_dSideAngle = 0.0;
    double m_dIncludedAngle = 0.0;
    double m_dLength = 0.0;
    double m_dBreadth = 0.0;
    int m_nHolesAlongLength = -1;
    int m_nHolesAlongBreadth = -1;
    rxyzcoord_record m_start{};
};
