#pragma once
// The parametric rectangle: by its centre, by its lower left corner (length,
// breadth, corner radius, rotation) or by two opposite corners.
#include "geometry/objects/shapes/ShapeBase.h"
#include "geometry/drawing/CRectangleProfile.h"

class CTavRectangle : public CShapeBase, public CRectangleProfile {
    TAVO_DECLARE_SERIAL(CTavRectangle)
public:
    enum : int { KIND_CENTRE = 1, KIND_CORNER = 2, KIND_CORNERS = 3 };

    CTavRectangle() = default;

    void Serialize(platform::Archive& ar) override;

    // Kind from the command: 20037 centre, 20142 corner, 20143 corners.
    void SetParameters(double length, double breadth, double radius, double angle,
                       const rxyzcoord_record& point, int commandId);
    void SetCorners(const rxyzcoord_record& first, const rxyzcoord_record& second);
    void SetDefinitionKind(int kind) override { m_nKind = kind; }
    int GetDefinitionKind() const { return m_nKind; }
    void GetParameters(double& length, double& breadth, double& radius, double& angle,
                       rxyzcoord_record& point) const;
    void GetBasePoint(rxyzcoord_record& out) const { out = m_first; }
    void GetCorners(rxyzcoord_record& first, rxyzcoord_record& second) const;
    double GetLength() const { return m_dLength; }
    double GetBreadth() const { return m_dBreadth; }
    double GetCornerRadius() const { return m_dRadius; }
    double GetRotation() const { return m_dAngle; }
    void GetCentreByKind(rxyzcoord_record& out) const;
    void SetRotationTracking(int flag) { m_nTracking = flag; }
    int IsRotationTracking() const { return m_nTracking; }
    // Dimensions, points and clones of the other's members; kind and
    // attributes stay.
    CTavRectangle& Assign(const CTavRectangle& other);
    // The same boundary in plain white members.
    void BuildPlainProfile();

    int GetStartPoint(rxyzcoord_record&) const override { return 0; }
    int GetEndPoint(rxyzcoord_record&) const override { return 0; }
    void Mirror(double x0, double y0, double z0, double angle) override;
    void Scale(double x0, double y0, double z0, double factor) override;
    void Rotate(double x0, double y0, double z0, double angle) override;
    void Move(double dx, double dy) override;
    int GetCentre(rxyzcoord_record& out) const override;
    std::unique_ptr<CTavEntity> Clone() const override;
    int TestValue(double value) const override;
    unsigned GetNameStringId() const override;
    int GetReferencePoint(rxyzcoord_record& out) const override;
    int GetShapeKind() const override { return SHAPE_RECTANGLE; }
    void BuildProfile(int commandId, platform::COLORREF colour) override;

protected:
    std::vector<ShapeRow> ParameterRows() const override;
    const char* LogSource() const override { return "Rect"; }
    int LogLine() const override { return 1307; }
    // The record after the boundary list.
    void SerializeRecord(platform::Archive& ar);
    // The clone's rectangle fields and members.
    void CopyRectangleInto(CTavRectangle& clone) const;
    // Builds the members; plain: white AddLine/AddArc members.
    void Build(bool plain, platform::COLORREF colour);

    int m_nKind = 0;
    double m_dLength = 0.0;
    double m_dBreadth = 0.0;
    double m_dRadius = 0.0;
    double m_dAngle = 0.0;
    rxyzcoord_record m_first{};
    rxyzcoord_record m_second{};
    int m_nTracking = 0;
};
