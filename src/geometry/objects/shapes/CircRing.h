/*
 * Declares a closed shape whose two circles follow from one centre, a diameter and a width, with
 * profile building, transforms and archive access on top of the common shape base. Its fixed
 * answers, such as the name id and the shape kind, stand inline.
 */
#pragma once
// The circular face ring: the annulus between two concentric circles.
#include "geometry/objects/shapes/ShapeBase.h"

class CTavCircularRing : public CShapeBase {
    TAVO_DECLARE_SERIAL(CTavCircularRing)
public:
    CTavCircularRing() = default;

    void Serialize(platform::Archive& ar) override;

    void SetParameters(double diameter, double width, const rxyzcoord_record& centre);
    void GetParameters(double& diameter, double& width) const;

    // A closed ring has no ends: 0 reports that there is no point, and the argument stays unset.
    int GetStartPoint(rxyzcoord_record&) const override { return 0; }
    int GetEndPoint(rxyzcoord_record&) const override { return 0; }
    int GetCentre(rxyzcoord_record& out) const override;
    void Mirror(double x0, double y0, double z0, double angle) override;
    void Scale(double x0, double y0, double z0, double factor) override;
    void Rotate(double x0, double y0, double z0, double angle) override;
    void Move(double dx, double dy) override;
    std::unique_ptr<CTavEntity> Clone() const override;
    unsigned GetNameStringId() const override { return 25753; }
    int GetReferencePoint(rxyzcoord_record& out) const override;
    int GetShapeKind() const override { return SHAPE_CIRCULAR_RING; }
    void BuildProfile(int commandId, platform::COLORREF colour) override;

protected:
    std::vector<ShapeRow> ParameterRows() const override;
    const char* LogSource() const override { return "CircRing"; }
    int LogLine() const override { return 507; }

private:
    double m_dDiameter = 0.0;
    // Measured along the radius, from the outer circle towards the centre.
    double m_dWidth = 0.0;
    rxyzcoord_record m_centre{};
};
