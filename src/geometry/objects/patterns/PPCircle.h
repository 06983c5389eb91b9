/*
 * Holds the values of the full circle pattern and gives the pattern base class access to them for
 * moving, turning, scaling, display and storage. The setters keep number and pitch in step, while
 * the input mode is separate and has to be set by the caller.
 */
#pragma once
// Equally spaced holes on a full circle, given by the number of holes or the
// angular pitch.
#include "geometry/objects/patterns/CPointPattern.h"

class CPointPatternCircle : public CPointPattern {
    TAVO_DECLARE_SERIAL(CPointPatternCircle)
public:
    // Neither setter records which of these applies; SetInputMode does that. A new object has mode
    // 0, which is neither of the two.
    enum : int { MODE_COUNT = 1, MODE_PITCH = 2 };

    CPointPatternCircle() = default;
    void Serialize(platform::Archive& ar) override;
    std::unique_ptr<CTavEntity> Clone() const override;

    // 0 refuses a number below 1, a pitch not above 0 (or one that gives no
    // whole hole or too many), numbers that are not finite; nothing changes.
    int SetByNumberOfHoles(double firstAngle, int number, double diameter,
                           const rxyzcoord_record& centre);
    int SetByAngularPitch(double firstAngle, double pitch, double diameter,
                          const rxyzcoord_record& centre);
    void GetByNumberOfHoles(double& firstAngle, int& number, double& diameter,
                            rxyzcoord_record& centre) const;
    void GetByAngularPitch(double& firstAngle, double& pitch, double& diameter,
                           rxyzcoord_record& centre) const;
    void SetInputMode(int mode) { m_nInputMode = mode; }
    int GetInputMode() const { return m_nInputMode; }
    int GetCount() const { return m_nHoles; }
    double GetPitch() const { return m_dPitch; }
    double GetDiameter() const { return m_dDiameter; }
    double GetFirstAngle() const { return m_dFirstAngle; }

    int GetPatternKind() const override { return KIND_CIRCLE; }
    unsigned GetNameStringId() const override { return 25788; }
    void GeneratePoints(int tag, platform::COLORREF colour) override;
    rxyzcoord_record GetKeyPoint() const override { return m_centre; }
    int GetCentre(rxyzcoord_record& out) const override;

protected:
    // Returns a reference, so a change made through it moves the centre itself.
    rxyzcoord_record& KeyPoint() override { return m_centre; }
    // Only the first angle turns; the pitch is a difference of angles and stays the same.
    void TurnAngleParameters(double angle) override { m_dFirstAngle += angle; }
    // Angles and number of holes do not depend on size, so the diameter alone is scaled.
    void ScaleLengthParameters(double factor) override { m_dDiameter *= factor; }
    const char* SourceName() const override { return "PPCircle"; }
    void AddKindRows(CListPageInterface& page) const override;
    void AppendKindText(std::string& out, const CTooltipFormat& format) const override;

private:
    int m_nHoles = 0;
    int m_nInputMode = 0;
    double m_dFirstAngle = 0.0;
    double m_dDiameter = 0.0;
    // As entered or 360 / number; not used to place holes.
    double m_dPitch = 0.0;
    rxyzcoord_record m_centre{};
};
