/*
 * Declares a shape that holds its defining numbers beside the inherited list of drawn lines.
 * BuildProfile makes the lines from the numbers, and the transforms then work on both. Queries for
 * end points, extreme points, hits and intersections answer 0, while the centre doubles as the
 * reference point.
 */
#pragma once
// The slot: the two long sides of a slot of a length and a breadth about
// its centre, turned by its rotation angle.
#include "geometry/objects/shapes/ShapeBase.h"

class CTavSlot : public CShapeBase {
    TAVO_DECLARE_SERIAL(CTavSlot)
public:
    CTavSlot() = default;
    CTavSlot(double length, double breadth, const rxyzcoord_record& centre, double angle);

    void Serialize(platform::Archive& ar) override;

    // Stores the values without touching lines already built, so it belongs before BuildProfile.
    // The angle comes before the centre here, the other way round from the constructor.
    void SetParameters(double length, double breadth, double angle,
                       const rxyzcoord_record& centre);
    double GetLength() const { return m_dLength; }
    double GetBreadth() const { return m_dBreadth; }
    double GetRotation() const { return m_dAngle; }
    void GetCentrePoint(rxyzcoord_record& out) const { out = m_centre; }

    void DrawWithPen(platform::DeviceContext* dc, int style, int width,
                     platform::COLORREF color) override;
    // A result of 0 here and in the queries below means the point arguments were not written, so a
    // caller must test it before using them.
    int IsPointOn(const rxyzcoord_record&) const override { return 0; }
    int GetStartPoint(rxyzcoord_record&) const override { return 0; }
    int GetEndPoint(rxyzcoord_record&) const override { return 0; }
    int GetLowestPoint(rxyzcoord_record&) const override { return 0; }
    int GetHighestPoint(rxyzcoord_record&) const override { return 0; }
    int IntersectNearest(rxyzcoord_record&, CTavEntity*) override { return 0; }
    int IntersectAt(rxyzcoord_record&, rxyzcoord_record&, CTavEntity*, int,
                    CPointListArray*) override { return 0; }
    int GetCentre(rxyzcoord_record& out) const override;
    void Mirror(double x0, double y0, double z0, double angle) override;
    void Scale(double x0, double y0, double z0, double factor) override;
    void Rotate(double x0, double y0, double z0, double angle) override;
    void Move(double dx, double dy) override;
    std::unique_ptr<CTavEntity> Clone() const override;
    int TestValue(double value) const override;
    unsigned GetNameStringId() const override { return 25814; }
    int GetReferencePoint(rxyzcoord_record& out) const override;
    int GetShapeKind() const override { return SHAPE_SLOT; }
    void BuildProfile(int commandId, platform::COLORREF colour) override;

protected:
    std::vector<ShapeRow> ParameterRows() const override;
    const char* LogSource() const override { return "Slot"; }
    int LogLine() const override { return 600; }
    bool ListWalksMembers() const override { return false; }

private:
    // This function may use the private fields directly, so a change to them has to be checked
    // there too.
    friend void LegacyReadGroove(platform::Archive&);
    // Full length and breadth; BuildProfile takes half of each to either side of the centre.
    double m_dLength = 0.0;
    double m_dBreadth = 0.0;
    // In degrees, as the wrap at 360 in Rotate shows.
    double m_dAngle = 0.0;
    rxyzcoord_record m_centre{};
};
