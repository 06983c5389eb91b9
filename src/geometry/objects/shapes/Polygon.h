#pragma once
// The regular polygon: n equal sides about a centre, given by the diameter
// of the circle through its corners or by its side length, with optional
// rounded corners and a rotation.
#include "geometry/objects/shapes/ShapeBase.h"

class CTavPolygon : public CShapeBase {
    TAVO_DECLARE_SERIAL(CTavPolygon)
public:
    CTavPolygon() = default;

    void Serialize(platform::Archive& ar) override;

    int SetByOuterDiameter(int sides, double radius, double angle, double diameter,
                           const rxyzcoord_record& centre);
    int SetBySideLength(int sides, double radius, double angle, double sideLength,
                        const rxyzcoord_record& centre);
    void GetByOuterDiameter(int& sides, double& radius, double& angle, double& diameter) const;
    void GetBySideLength(int& sides, double& radius, double& angle, double& sideLength) const;
    void SetDefinitionMode(int mode) { m_nMode = mode; }
    int GetDefinitionMode() const { return m_nMode; }
    void SetRotationTracking(int flag) { m_nTracking = flag; }
    void GetCentrePoint(rxyzcoord_record& out) const { out = m_centre; }
    void BuildPlainProfile();
    // Whether corner arcs of the radius fit the sides: at most half the
    // side length, measured along a side from the corner, on each side.
    static bool CornerRadiusFits(int sides, double sideLength, double radius);
    // The largest corner radius whose arcs fit the sides.
    static double LargestCornerRadius(int sides, double sideLength);
    // The side length of n sides around the enclosing diameter.
    static double SideFromDiameter(int sides, double diameter);

    int GetStartPoint(rxyzcoord_record&) const override { return 0; }
    int GetEndPoint(rxyzcoord_record&) const override { return 0; }
    int GetCentre(rxyzcoord_record& out) const override;
    void Mirror(double x0, double y0, double z0, double angle) override;
    void Scale(double x0, double y0, double z0, double factor) override;
    void Rotate(double x0, double y0, double z0, double angle) override;
    void Move(double dx, double dy) override;
    std::unique_ptr<CTavEntity> Clone() const override;
    int TestValue(double value) const override;
    unsigned GetNameStringId() const override { return 25801; }
    int GetReferencePoint(rxyzcoord_record& out) const override;
    int GetShapeKind() const override { return SHAPE_POLYGON; }
    void BuildProfile(int commandId, platform::COLORREF colour) override;

protected:
    std::vector<ShapeRow> ParameterRows() const override;
    void AddShapeRows(CListPageInterface& page) const override;
    void AppendTooltipRows(std::string& out, const CTooltipFormat& format) const override;
    const char* LogSource() const override { return "Polygon"; }
    int LogLine() const override { return 1009; }

private:
    friend void LegacyReadPolygon(platform::Archive&);
    void Build(bool plain, platform::COLORREF colour);
    void SerializeRecord(platform::Archive& ar);
    int m_nSides = 0;
    double m_dSide = 0.0;
    double m_dRadius = 0.0;
    double m_dAngle = 0.0;
    double m_dDiameter = 0.0;
    rxyzcoord_record m_centre{};
    int m_nMode = 1;
    int m_nTracking = 0;
};
