/*
 * Declares a closed outline defined by a length, a radius, an angle and a centre. SetParameters
 * comes first, then BuildProfile or BuildPlainProfile makes the members from the stored values.
 * The tracking flag decides whether a later Rotate also changes the stored angle.
 */
#pragma once
// The track (obround): two straight sides a length long joined by two half
// circles of the arc radius, about its centre, turned by its rotation angle.
#include "geometry/objects/shapes/ShapeBase.h"

class CTavTrack : public CShapeBase {
    TAVO_DECLARE_SERIAL(CTavTrack)
public:
    CTavTrack() = default;

    void Serialize(platform::Archive& ar) override;

    void SetParameters(double length, double radius, double angle, const rxyzcoord_record& centre);
    void GetParameters(double& length, double& radius, double& angle,
                       rxyzcoord_record& centre) const;
    // Building a track with an angle above 1e-05 sets the flag to 0, so set it after building if
    // later turns are to count.
    void SetRotationTracking(int flag) { m_nTracking = flag; }
    int IsRotationTracking() const { return m_nTracking; }
    void BuildPlainProfile();

    int GetStartPoint(rxyzcoord_record&) const override { return 0; }
    int GetEndPoint(rxyzcoord_record&) const override { return 0; }
    int GetCentre(rxyzcoord_record& out) const override;
    void Mirror(double x0, double y0, double z0, double angle) override;
    void Scale(double x0, double y0, double z0, double factor) override;
    void Rotate(double x0, double y0, double z0, double angle) override;
    void Move(double dx, double dy) override;
    std::unique_ptr<CTavEntity> Clone() const override;
    int TestValue(double value) const override;
    unsigned GetNameStringId() const override { return 25815; }
    int GetReferencePoint(rxyzcoord_record& out) const override;
    int GetShapeKind() const override { return SHAPE_TRACK; }
    void BuildProfile(int commandId, platform::COLORREF colour) override;

protected:
    std::vector<ShapeRow> ParameterRows() const override;
    const char* LogSource() const override { return "Track"; }
    int LogLine() const override { return 726; }

private:
    friend void LegacyReadTrack(platform::Archive&);
    void Build(bool plain, platform::COLORREF colour);
    void SerializeRecord(platform::Archive& ar);
    // Length of the straight sides alone: with length 40 and radius 5 the whole track measures 50
    // from end to end.
    double m_dLength = 0.0;
    double m_dRadius = 0.0;
    double m_dAngle = 0.0;
    rxyzcoord_record m_centre{};
    // Rotate tests for exactly 1; with another value the members turn but m_dAngle stays.
    int m_nTracking = 0;
};
