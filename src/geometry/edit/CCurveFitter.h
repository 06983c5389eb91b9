#pragma once
// A curve for turning through a row of points: circular arcs joined tangent
// to one another, with straight pieces where points line up. Points are
// inserted where a tangent arc would sweep more than half a circle; a row
// that keeps asking for points (a cusp) ends the fit as a failure.
#include <memory>
#include <vector>

#include "geometry/contour/GeometryPrompt.h"
#include "core/ArcRecords.h"
#include "core/PointRecord.h"

class CContour;
class CTavEntity;

constexpr CGeometryPrompt kFitNeedsThreePoints{
    0, "Curve cannot be fit. A minimum of three points must be specified.", platform::MB_OK};
constexpr CGeometryPrompt kFitCollinearStart{
    40702, "Curve cannot be fit since the first three points are on the same line.",
    platform::MB_OK};

class CCurveFitter {
public:
    CCurveFitter() = default;
    ~CCurveFitter();
    CCurveFitter(const CCurveFitter&) = delete;
    CCurveFitter& operator=(const CCurveFitter&) = delete;

    void AddPoint(const rxyzcoord_record& p);
    void RemoveLastPoint();
    void Clear();
    int GetPointCount() const { return static_cast<int>(m_points.size()); }
    const std::vector<std::unique_ptr<CTavEntity>>& GetPieces() const { return m_pieces; }

    // The vertices of the source (its first start and every member's end);
    // on success the destination's members become copies of the pieces.
    // 0 nothing made (also for fewer than 2 members, without a message).
    int FitContour(CContour* source, CContour* destination);
    // 1 pieces made, 0 failure (told through tell).
    int Fit();

    // Points inserted at most per fit before the fit gives up.
    static constexpr int kMaxInserts = 1000;

    GeometryPromptHandler tell;

    // Helpers (degrees).
    static double DirectionAngle(const rxyzcoord_record& p, const rxyzcoord_record& q);
    static double AngleBetween(const rxyzcoord_record& a, const rxyzcoord_record& b,
                               const rxyzcoord_record& c, const rxyzcoord_record& d);
    int ZezaDirection(const rxyzcoord_record& a, const rxyzcoord_record& b,
                      const rxyzcoord_record& c) const;
    static arctype_record ArcFromTangentAngle(double sweep, const rxyzcoord_record& s,
                                              const rxyzcoord_record& e);

private:
    int StartArc();
    int TryTangentArc(rxyzcoord_record p0, rxyzcoord_record p1, arctype_record& out, int& straight);
    // false when the inserts ran out.
    bool RefinePoints();
    rxyzcoord_record TangentPoint(const rxyzcoord_record& p) const;

    int m_nDirection = 0;
    arctype_record m_arc{};
    std::vector<rxyzcoord_record> m_points;
    std::vector<std::unique_ptr<CTavEntity>> m_pieces;
};
