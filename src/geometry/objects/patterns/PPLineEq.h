#pragma once
// Equally spaced holes on a straight line from a start point at an angle,
// given by two of number of holes, pitch and length.
#include "geometry/objects/patterns/CPointPattern.h"

class CPointPatternLineEqual : public CPointPattern {
    TAVO_DECLARE_SERIAL(CPointPatternLineEqual)
public:
    // Input modes: which two values were given.
    enum : int { MODE_PITCH_LENGTH = 1, MODE_COUNT_LENGTH = 2, MODE_COUNT_PITCH = 3 };

    CPointPatternLineEqual() = default;
    void Serialize(platform::Archive& ar) override;
    std::unique_ptr<CTavEntity> Clone() const override;

    // Each stores its values and computes the third; 0 refuses values that
    // give no pattern (a count below 2, a pitch not above 0, numbers that are
    // not finite), and then nothing changes.
    int SetByCountAndLength(int number, double angle, double length, const rxyzcoord_record& start);
    int SetByPitchAndLength(double pitch, double angle, double length, const rxyzcoord_record& start);
    int SetByCountAndPitch(int number, double angle, double pitch, const rxyzcoord_record& start);
    void GetByCountAndLength(int& number, double& angle, double& length, rxyzcoord_record& start) const;
    void GetByPitchAndLength(double& pitch, double& angle, double& length, rxyzcoord_record& start) const;
    void GetByCountAndPitch(int& number, double& angle, double& pitch, rxyzcoord_record& start) const;
    void SetInputMode(int mode) { m_nInputMode = mode; }
    int GetInputMode() const { return m_nInputMode; }
    int GetCount() const { return m_nHoles; }
    double GetPitch() const { return m_dPitch; }
    double GetLength() const { return m_dLength; }
    double GetAngle() const { return m_dAngle; }

    int GetPatternKind() const override { return KIND_LINE_EQUAL; }
    unsigned GetNameStringId() const override { return 25795; }
    void GeneratePoints(int tag, platform::COLORREF colour) override;
    rxyzcoord_record GetKeyPoint() const override { return m_start; }

protected:
    rxyzcoord_record& KeyPoint() override { return m_start; }
    void TurnAngleParameters(double angle) override { m_dAngle += angle; }
    void ScaleLengthParameters(double factor) override;
    const char* SourceName() const override { return "PPLineEq"; }
    void AddKindRows(CListPageInterface& page) const override;
    void AppendKindText(std::string& out, const CTooltipFormat& format) const override;

private:
    int m_nHoles = 0;
    int m_nInputMode = -1;
    double m_dAngle = 0.0;
    double m_dLength = 0.0;
    double m_dPitch = 0.0;
    rxyzcoord_record m_start{};
};
