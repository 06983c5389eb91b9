#pragma once
// Equally spaced holes on an arc about a centre, given by the radius, the
// first hole angle and two of number of holes, angular pitch and last angle.
#include "geometry/objects/patterns/CPointPattern.h"

class CPointPatternArcEqual : public CPointPattern {
    TAVO_DECLARE_SERIAL(CPointPatternArcEqual)
public:
    enum : int { MODE_COUNT_PITCH = 1, MODE_PITCH_LAST = 2, MODE_COUNT_LAST = 3 };

    CPointPatternArcEqual() = default;
    void Serialize(platform::Archive& ar) override;
    std::unique_ptr<CTavEntity> Clone() const override;

    // 0 refuses values that give no pattern (a count below 1, or below 2
    // where the pitch is divided out of the span; a pitch not above 0 where
    // the count is; numbers that are not finite); then nothing changes.
    int SetByCountAndPitch(int count, double pitch, double radius, double firstAngle,
                           const rxyzcoord_record& centre);
    int SetByPitchAndLastAngle(double pitch, double lastAngle, double radius, double firstAngle,
                               const rxyzcoord_record& centre);
    int SetByCountAndLastAngle(int count, double lastAngle, double radius, double firstAngle,
                               const rxyzcoord_record& centre);
    void GetByCountAndPitch(int& count, double& pitch, double& radius, double& firstAngle,
                            rxyzcoord_record& centre) const;
    void GetByPitchAndLastAngle(double& pitch, double& lastAngle, double& radius,
                                double& firstAngle, rxyzcoord_record& centre) const;
    void GetByCountAndLastAngle(int& count, double& lastAngle, double& radius, double& firstAngle,
                                rxyzcoord_record& centre) const;
    void SetInputMode(int mode) { m_nInputMode = mode; }
    int GetInputMode() const { return m_nInputMode; }
    int GetCount() const { return m_nHoles; }
    double GetPitch() const { return m_dPitch; }
    double GetFirstAngle() const { return m_dFirstAngle; }
    double GetLastAngle() const { return m_dLastAngle; }
    double GetRadius() const { return m_dRadius; }

    int GetPatternKind() const override { return KIND_ARC_EQUAL; }
    unsigned GetNameStringId() const override { return 25782; }
    void GeneratePoints(int tag, platform::COLORREF colour) override;
    rxyzcoord_record GetKeyPoint() const override { return m_centre; }
    int GetCentre(rxyzcoord_record& out) const override;

protected:
    rxyzcoord_record& KeyPoint() override { return m_centre; }
    void TurnAngleParameters(double angle) override;
    void ScaleLengthParameters(double factor) override { m_dRadius *= factor; }
    const char* SourceName() const override { return "PPArcEq"; }
    void AddKindRows(CListPageInterface& page) const override;
    void AppendKindText(std::string& out, const CTooltipFormat& format) const override;

private:
    // Last angle minus first, a turn added when it is below -1e-05.
    static double Span(double firstAngle, double lastAngle);
    bool Store(int count, double pitch, double lastAngle, double radius, double firstAngle,
               const rxyzcoord_record& centre);

    rxyzcoord_record m_centre{};
    int m_nInputMode = -1;
    int m_nHoles = -1;
    double m_dPitch = 0.0;
    double m_dFirstAngle = 0.0;
    double m_dLastAngle = 0.0;
    double m_dRadius = 0.0;
};
