#pragma once
// The symmetrical relief groove of a turned part: external, internal, right
// or left face, from a start point on the surface, a depth, a base width, a
// side angle and sharp, rounded or chamfered top and base corners; or a
// user-defined groove copied from the part contour (type 9999).
#include "geometry/objects/shapes/ShapeBase.h"

class CTavGroove : public CShapeBase {
    TAVO_DECLARE_SERIAL(CTavGroove)
public:
    enum : int { EXTERNAL = 0, INTERNAL = 1, RIGHT_FACE = 2, LEFT_FACE = 3, USER_DEFINED = 9999 };
    enum : int { CORNER_RADIUS = 0, CORNER_CHAMFER = 1 };

    CTavGroove() = default;

    void Serialize(platform::Archive& ar) override;

    void SetStartPoint(const rxyzcoord_record& p) { m_start = p; }
    int GetGrooveStartPoint(rxyzcoord_record& out) const;
    int SetGrooveType(int type) { return m_nType = type; }
    int GetGrooveType() const { return m_nType; }
    void SetDimensions(double depth, double width, double sideAngle, double top, double base);
    void GetDimensions(double& depth, double& width, double& sideAngle, double& top,
                       double& base) const;
    void SetCornerKinds(int top, int base);
    void GetCornerKinds(int& top, int& base) const;
    void SetTopCornerKind(int kind) { m_nTopKind = kind; }
    void SetBaseCornerKind(int kind) { m_nBaseKind = kind; }
    // 1: the profile is moved to the start point and ordered as a chain.
    void SetProfileOption(int option) { m_nProfileOption = option; }
    void OrientByGrooveType(int direction, int type);
    int FindProfileStart(rxyzcoord_record& out) const;

    int GetStartPoint(rxyzcoord_record& out) const override;
    int GetEndPoint(rxyzcoord_record& out) const override;
    void GetNearerEnd(rxyzcoord_record& out, const rxyzcoord_record& p) const override;
    void Mirror(double x0, double y0, double z0, double angle) override;
    void Scale(double x0, double y0, double z0, double factor) override;
    void Rotate(double x0, double y0, double z0, double angle) override;
    void Move(double dx, double dy) override;
    int IntersectNearest(rxyzcoord_record&, CTavEntity*) override { return 0; }
    std::unique_ptr<CTavEntity> Clone() const override;
    int TestValue(double value) const override;
    unsigned GetNameStringId() const override { return 25199; }
    int GetShapeKind() const override { return SHAPE_GROOVE; }
    void BuildProfile(int commandId, platform::COLORREF colour) override;

protected:
    void AddShapeRows(CListPageInterface& page) const override;
    void AppendTooltipRows(std::string& out, const CTooltipFormat& format) const override;
    const char* LogSource() const override { return "Groove"; }
    int LogLine() const override { return 1151; }

private:
    unsigned TypeNameId() const;

    rxyzcoord_record m_start{};
    int m_nType = USER_DEFINED;
    double m_dDepth = 0.0;
    double m_dWidth = 0.0;
    double m_dSideAngle = 0.0;
    double m_dTop = 0.0;
    double m_dBase = 0.0;
    int m_nTopKind = CORNER_CHAMFER;
    int m_nBaseKind = CORNER_CHAMFER;
    int m_nProfileOption = 0;
};

// The largest admissible corner value of a groove (mode 2 top, 1 base) for
// the groove dialog: B, A and O are the base corner beyond, the base corner
// at the first side and the top corner of the first side; the top and base
// values are signed (radius positive, chamfer negative).
double GrooveCornerLimit(int mode, const rxyzcoord_record& b, const rxyzcoord_record& a,
                         const rxyzcoord_record& o, double width, double depth,
                         double sideAngle, int chamfer, double topValue, double baseValue);
