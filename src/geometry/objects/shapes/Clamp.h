#pragma once
// A clamp of the work holding fixture: a rectangle by its centre (turned 0
// or 90 degrees) with a height and the z of its bottom face.
#include "geometry/objects/shapes/Rect.h"

class CFixtureClamp : public CTavRectangle {
    TAVO_DECLARE_SERIAL(CFixtureClamp)
public:
    CFixtureClamp() { m_nKind = KIND_CENTRE; }
    CFixtureClamp(double length, double width, double height, double bottomZ,
                  const rxyzcoord_record& centre);

    void Serialize(platform::Archive& ar) override;

    // Stores the values, both points at the centre, kind 1.
    void SetParameters(double length, double width, double height, double bottomZ, double angle,
                       const rxyzcoord_record& centre);
    void GetParameters(double& length, double& width, double& height, double& bottomZ,
                       double& angle, rxyzcoord_record& centre) const;
    double GetHeight() const { return m_dHeight; }
    double GetBottomZ() const { return m_dBottomZ; }
    void ClearProfile() { m_boundary.DeleteAll(); }

    // The boundary and the hatch in the given pen; the hatch alone in the
    // clamp's own colour.
    void DrawWithPen(platform::DeviceContext* dc, int style, int width,
                     platform::COLORREF color) override;
    void DrawDC(platform::DeviceContext* dc) override;
    // 0 inside the clamp's extents: a click inside picks it.
    double DistanceTo(const rxyzcoord_record& p) const override;
    std::unique_ptr<CTavEntity> Clone() const override;
    int GetShapeKind() const override { return SHAPE_FIXTURE_CLAMP; }

protected:
    unsigned ListTitleId() const override { return 0; }
    std::vector<ShapeRow> ParameterRows() const override;
    const char* LogSource() const override { return "Clamp"; }
    int LogLine() const override { return 499; }

private:
    // Lines rising at 45 degrees across the clamp's box.
    void DrawHatch(platform::DeviceContext* dc, platform::COLORREF color) const;
    friend void LegacyReadClamp(platform::Archive&);
    double m_dHeight = 0.0;
    double m_dBottomZ = 0.0;
};
