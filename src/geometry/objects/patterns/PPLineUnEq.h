#pragma once
// Holes on a straight line from a start point at an angle, each at its own
// distance from the one before.
#include <vector>

#include "geometry/objects/patterns/CPointPattern.h"

class CPointPatternLineUnEqual : public CPointPattern {
    TAVO_DECLARE_SERIAL(CPointPatternLineUnEqual)
public:
    CPointPatternLineUnEqual() = default;
    void Serialize(platform::Archive& ar) override;
    std::unique_ptr<CTavEntity> Clone() const override;

    // Stores angle and start point and appends the pitches in order; with
    // take 1 the given list is emptied. 0 refuses values that are not finite.
    int SetParameters(std::vector<double>& pitches, double angle, const rxyzcoord_record& start,
                      int take);
    void GetParameters(double& angle, rxyzcoord_record& start) const;
    std::vector<double>& GetPitchList() { return m_pitches; }
    const std::vector<double>& GetPitchList() const { return m_pitches; }
    void RemoveAllPitches() { m_pitches.clear(); }

    int GetPatternKind() const override { return KIND_LINE_UNEQUAL; }
    unsigned GetNameStringId() const override { return 25796; }
    void GeneratePoints(int tag, platform::COLORREF colour) override;
    rxyzcoord_record GetKeyPoint() const override { return m_start; }

protected:
    rxyzcoord_record& KeyPoint() override { return m_start; }
    void TurnAngleParameters(double angle) override { m_dAngle += angle; }
    void ScaleLengthParameters(double factor) override;
    const char* SourceName() const override { return "PPLineUnEq"; }
    void AddKindRows(CListPageInterface& page) const override;
    void AppendKindText(std::string& out, const CTooltipFormat& format) const override;

private:
    double m_dAngle = 0.0;
    rxyzcoord_record m_start{};
    std::vector<double> m_pitches;
};
