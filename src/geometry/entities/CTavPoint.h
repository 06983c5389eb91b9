/*
 * Declares an entity whose own data are a single coordinate, m_point, behind the interface that
 * lines and texts also implement. Code that holds only a CTavEntity pointer reaches it through the
 * overrides for drawing, picking, snapping, extents and transforms. The inline setters write
 * m_point directly, and no derived value is stored beside it that would need refreshing.
 */
#pragma once
// A single point of the drawing, shown as a cross marker.
#include "geometry/entities/CTavEntity.h"

class CTavPoint : public CTavEntity {
    TAVO_DECLARE_SERIAL(CTavPoint)
public:
    CTavPoint() = default;
    // Takes the three coordinates as they are, without rounding or a range check.
    CTavPoint(double x, double y, double z) : m_point{x, y, z} {}

    void Serialize(platform::Archive& ar) override;

    // The reference looks into the entity: it shows later changes by SetPoint and SetZ and must
    // not outlive the object.
    const rxyzcoord_record& GetPoint() const { return m_point; }
    void SetPoint(const rxyzcoord_record& p) { m_point = p; }

    // IntersectEntityPair sorts entities by this code and by class; a point is neither line nor
    // arc, so a pair that contains one yields 0 there.
    int GetType() const override { return ENTITY_POINT; }
    void DrawExtrudedGL(platform::DrawingTarget& gl, const double& z1, const double& z2) override;
    void DrawGLColored(platform::DrawingTarget& gl, int style, int width,
                       platform::COLORREF color) override;
    void DrawGL(platform::DrawingTarget& gl) override;
    void DrawWithPen(platform::DeviceContext* dc, int style, int width,
                     platform::COLORREF color) override;
    void DrawDC(platform::DeviceContext* dc) override;
    double DistanceTo(const rxyzcoord_record& p) const override;
    int IsPointOn(const rxyzcoord_record& p) const override;
    int GetStartPoint(rxyzcoord_record& out) const override;
    int GetEndPoint(rxyzcoord_record& out) const override;
    void GetNearerEnd(rxyzcoord_record& out, const rxyzcoord_record& p) const override;
    int GetLowestPoint(rxyzcoord_record& out) const override;
    int GetHighestPoint(rxyzcoord_record& out) const override;
    int GetMaxCorner(rxyzcoord_record& out) const override;
    int GetMinCorner(rxyzcoord_record& out) const override;
    void GetNearestPoint(rxyzcoord_record& out, const rxyzcoord_record& p) const override;
    void Mirror(double x0, double y0, double z0, double angle) override;
    void Scale(double x0, double y0, double z0, double factor) override;
    void Rotate(double x0, double y0, double z0, double angle) override;
    void Move(double dx, double dy) override;
    void WriteDxf(std::FILE* file, std::string layerName) const override;
    int SnapToEnd(rxyzcoord_record& p) const override;
    int SnapToMid(rxyzcoord_record& p) const override;
    int GetCentre(rxyzcoord_record& out) const override;
    int IntersectNearest(rxyzcoord_record& ref, CTavEntity* other) override;
    int IntersectAt(rxyzcoord_record& out1, rxyzcoord_record& out2, CTavEntity* other, int flag,
                    CPointListArray* points) override;
    // The unique_ptr hands ownership of the copy to the caller.
    std::unique_ptr<CTavEntity> Clone() const override;
    CTavEntity* EntityAt(const rxyzcoord_record& p, double tolerance) override;
    void FillListPage(CListPageInterface& page, std::string layerName,
                      const rxyzcoord_record& picked, double aperture,
                      platform::DeviceContext* dc, platform::COLORREF highlight) override;
    void FillSecondList(CListPageInterface& page) override;
    std::string& GetPropertyText(std::string& out, const CTooltipFormat& format) const override;
    int GetNearestKeyPoint(const rxyzcoord_record& p, rxyzcoord_record& out) const override;
    // Replaces z alone; x and y keep their values, whereas SetPoint overwrites all three.
    void SetZ(const double& z) override { m_point.z = z; }
    unsigned GetNameStringId() const override { return 25799; }

private:
    // Has no width parameter, so the width given to DrawWithPen cannot reach the cross through
    // this call.
    void DrawCross(platform::DeviceContext* dc, int style, platform::COLORREF color);

    rxyzcoord_record m_point;
};
