#pragma once
// The circle shape that contour recognition makes of a single full circle:
// a diameter and a centre, its boundary one full-circle arc. It is never
// drawn into device contexts, never picked and never listed.
#include "geometry/objects/shapes/ShapeBase.h"

class CTavCircle : public CShapeBase {
    TAVO_DECLARE_SERIAL(CTavCircle)
public:
    CTavCircle() = default;
    CTavCircle(double diameter, const rxyzcoord_record& centre);

    void Serialize(platform::Archive& ar) override;

    // Same diameter within 1e-05 and the same centre.
    bool operator==(const CTavCircle& other) const;
    double GetDiameter() const { return m_dDiameter; }
    void GetCentrePoint(rxyzcoord_record& out) const { out = m_centre; }
    // Appends the full circle of the diameter about the centre; its id.
    int AddCircleArc();

    void DrawWithPen(platform::DeviceContext*, int, int, platform::COLORREF) override {}
    void DrawDC(platform::DeviceContext*) override {}
    double DistanceTo(const rxyzcoord_record&) const override { return 9999.9999; }
    int IsPointOn(const rxyzcoord_record&) const override { return 0; }
    int GetStartPoint(rxyzcoord_record&) const override { return 0; }
    int GetEndPoint(rxyzcoord_record&) const override { return 0; }
    int GetLowestPoint(rxyzcoord_record&) const override { return 0; }
    int GetHighestPoint(rxyzcoord_record&) const override { return 0; }
    int GetMaxCorner(rxyzcoord_record&) const override { return 0; }
    int GetMinCorner(rxyzcoord_record&) const override { return 0; }
    int IntersectNearest(rxyzcoord_record&, CTavEntity*) override { return 0; }
    int IntersectAt(rxyzcoord_record&, rxyzcoord_record&, CTavEntity*, int,
                    CPointListArray*) override { return 0; }
    void Mirror(double x0, double y0, double z0, double angle) override;
    void Scale(double x0, double y0, double z0, double factor) override;
    void Rotate(double x0, double y0, double z0, double angle) override;
    void Move(double dx, double dy) override;
    std::unique_ptr<CTavEntity> Clone() const override;
    CTavEntity* EntityAt(const rxyzcoord_record&, double) override { return nullptr; }
    void FillListPage(CListPageInterface&, std::string, const rxyzcoord_record&, double,
                      platform::DeviceContext*, platform::COLORREF) override {}
    std::string& GetPropertyText(std::string& out, const CTooltipFormat&) const override;
    int GetNearestKeyPoint(const rxyzcoord_record& p, rxyzcoord_record& out) const override;
    unsigned GetNameStringId() const override { return 25850; }
    int GetReferencePoint(rxyzcoord_record& out) const override;
    int GetShapeKind() const override { return SHAPE_CIRCLE; }
    void BuildProfile(int, platform::COLORREF) override {}
    void RebuildProfile(int, platform::COLORREF) override {}

private:
    friend void LegacyReadCircle(platform::Archive&);
    void SerializeRecord(platform::Archive& ar);
    double m_dDiameter = 0.0;
    rxyzcoord_record m_centre{};
};
