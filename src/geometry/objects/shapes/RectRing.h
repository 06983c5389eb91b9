/*
 * Pairs the ring's stored parameters with the boundary lines inherited from CShapeBase, so an
 * override that moves or resizes the shape must change both. Callers set the parameters first and
 * then have the profile built, since SetParameters alone creates no lines.
 */
#pragma once
// The rectangular face ring: the band between two concentric rectangles of
// the same ring width, turned about its centre.
#include "geometry/objects/shapes/ShapeBase.h"

class CTavRectRing : public CShapeBase {
    TAVO_DECLARE_SERIAL(CTavRectRing)
public:
    CTavRectRing() = default;

    void Serialize(platform::Archive& ar) override;

    void SetParameters(double length, double breadth, double width, double angle,
                       const rxyzcoord_record& centre);
    void GetParameters(double& length, double& breadth, double& width, double& angle) const;
    void SetRotationTracking(int flag) { m_nTracking = flag; }

    // Both outlines are closed, so there is no end to report: the result is 0 and the point is
    // left untouched.
    int GetStartPoint(rxyzcoord_record&) const override { return 0; }
    int GetEndPoint(rxyzcoord_record&) const override { return 0; }
    int GetCentre(rxyzcoord_record& out) const override;
    void Mirror(double x0, double y0, double z0, double angle) override;
    void Scale(double x0, double y0, double z0, double factor) override;
    void Rotate(double x0, double y0, double z0, double angle) override;
    void Move(double dx, double dy) override;
    std::unique_ptr<CTavEntity> Clone() const override;
    unsigned GetNameStringId() const override { return 25813; }
    int GetReferencePoint(rxyzcoord_record& out) const override;
    int GetShapeKind() const override { return SHAPE_RECT_RING; }
    void BuildProfile(int commandId, platform::COLORREF colour) override;

protected:
    std::vector<ShapeRow> ParameterRows() const override;
    const char* LogSource() const override { return "RectRing"; }
    // A fixed number for the error log entry; it does not follow the source line.
    int LogLine() const override { return 637; }

private:
    friend void LegacyReadRectRing(platform::Archive&);
    double m_dLength = 0.0;
    double m_dBreadth = 0.0;
    // Measured inwards from the outer rectangle, whose size is length by breadth.
    double m_dWidth = 0.0;
    double m_dAngle = 0.0;
    rxyzcoord_record m_centre{};
    // At 1 Rotate adds its angle to m_dAngle; at 0 it turns the geometry alone.
    int m_nTracking = 0;
};
