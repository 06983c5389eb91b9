#pragma once
// Holes on an arc about a centre: the first at the first hole angle, each
// further one an angular pitch of its own beyond the one before.
#include <vector>

#include "geometry/objects/patterns/CPointPattern.h"

class CPointPatternArcUnEqual : public CPointPattern {
    TAVO_DECLARE_SERIAL(CPointPatternArcUnEqual)
public:
    CPointPatternArcUnEqual() = default;
    void Serialize(platform::Archive& ar) override;
    std::unique_ptr<CTavEntity> Clone() const override;

    // Stores angle, radius and centre and appends the pitches in order; with
    // take 1 the given list is emptied. 0 refuses values that are not finite.
    int SetParameters(std::vector<double>& pitches, double firstAngle, double radius,
                      const rxyzcoord_record& centre, int take);
    void GetParameters(double& firstAngle, double& radius, rxyzcoord_record& centre) const;
    std::vector<double>& GetPitchList() { return m_pitches; }
    const std::vector<double>& GetPitchList() const { return m_pitches; }
    void RemoveAllPitches() { m_pitches.clear(); }

    int GetPatternKind() const override { return KIND_ARC_UNEQUAL; }
    unsigned GetNameStringId() const override { return 25787; }
    void GeneratePoints(int tag, platform::COLORREF colour) override;
    rxyzcoord_record GetKeyPoint() const override { return m_centre; }
    int GetCentre(rxyzcoord_record& out) const override;

protected:
    rxyzcoord_record& KeyPoint() override { return m_centre; }
    void TurnAngleParameters(double angle) override { m_dFirstAngle += angle; }
    void ScaleLengthParameters(double factor) override { m_dRadius *= factor; }
    const char* SourceName() const override { return "PPArcUnEq"; }
    void AddKindRows(CListPageInterface& page) const override;
    void AppendKindText(std::string& out, const CTooltipFormat& format) const override;

private:
    double m_dFirstAngle = 0.0;
    double m_dRadius = 0.0;
    rxyzcoord_record m_centre{};
    std::vector<double> m_pitches;
};
