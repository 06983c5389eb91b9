#pragma once
// The circular arc and the full circle of the drawing. The record always runs
// counter-clockwise from its start angle to its end angle (degrees); the
// orientation says in which direction the entity itself runs, and the start
// and end point of the entity in that direction are cached.
#include <functional>
#include <memory>
#include <vector>

#include "geometry/entities/CTavEntity.h"

class CTavArc : public CTavEntity {
    TAVO_DECLARE_SERIAL(CTavArc)
public:
    enum : int { CLOCKWISE = 1, COUNTER_CLOCKWISE = 2 };

    CTavArc();
    explicit CTavArc(const arctype_record& arc);
    CTavArc(const CTavArc& other);
    CTavArc(const rxyzcoord_record& start, const rxyzcoord_record& centre,
            const rxyzcoord_record& end);
    CTavArc(double radius, const rxyzcoord_record& centre);
    CTavArc(double radius, const rxyzcoord_record& first, const rxyzcoord_record& second);

    void Serialize(platform::Archive& ar) override;

    // The lower and upper corners that GetMinCorner and GetMaxCorner give
    // for the arc made of these points, without making it: a long toolpath
    // asks for the box of every arc once.
    static void BoxOfArc(const rxyzcoord_record& start, const rxyzcoord_record& centre,
                         const rxyzcoord_record& end, rxyzcoord_record& lower,
                         rxyzcoord_record& upper);

    // Exactly 0 .. 360.
    int IsFullCircle() const;
    const arctype_record& GetArcData() const { return m_arc; }
    void GetArcData(arctype_record& out) const { out = m_arc; }
    void SetArcData(const arctype_record& arc);
    double GetStartAngle() const { return m_arc.start_angle; }
    double GetEndAngle() const { return m_arc.end_angle; }
    int SetStartAngle(double angle);
    void SetEndAngle(double angle);
    void SetStartPoint(const rxyzcoord_record& p);
    void SetEndPoint(const rxyzcoord_record& p);
    // which 1 start, 2 end; z becomes 0 whatever is given.
    void SetPoint(int which, double x, double y, double z);
    void SetRadius(double radius) { m_arc.radius = radius; }
    double GetRadius() const { return m_arc.radius; }
    void SetCentre(const rxyzcoord_record& centre);
    int GetOrientation() const { return m_nOrientation; }
    void SetOrientation(int orientation);
    void OrientFromPoint(int which, const rxyzcoord_record& p, double tolerance);
    void SetAngleUnit(int unit) { m_arc.unit = unit; }
    int GetAngleUnit() const { return m_arc.unit; }
    rxyzcoord_record StartPoint() const;
    rxyzcoord_record EndPoint() const;
    CTavArc& operator=(const CTavArc& other);
    void CopyArc(const CTavArc& other);
    int IsEqual(const CTavArc& other) const;

    int GetType() const override { return ENTITY_ARC; }
    void DrawWithMirror(int ignored, platform::DeviceContext* dc, int mirror) override;
    void DrawExtrudedGL(platform::DrawingTarget& gl, const double& z1, const double& z2) override;
    void DrawGLColored(platform::DrawingTarget& gl, int style, int width,
                       platform::COLORREF color) override;
    void DrawGL(platform::DrawingTarget& gl) override;
    void DrawWithPen(platform::DeviceContext* dc, int style, int width,
                     platform::COLORREF color) override;
    void DrawDC(platform::DeviceContext* dc) override;
    void DrawClipped(const CClipRecord& clip) override;
    double DistanceTo(const rxyzcoord_record& p) const override;
    int IsPointOn(const rxyzcoord_record& p) const override;
    int GetStartPoint(rxyzcoord_record& out) const override;
    int GetEndPoint(rxyzcoord_record& out) const override;
    int GetMidPoint(rxyzcoord_record& out) const override;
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
    int IsEndPoint(const rxyzcoord_record& p, double tolerance) const override;
    int SnapToEnd(rxyzcoord_record& p) const override;
    int SnapToMid(rxyzcoord_record& p) const override;
    int GetCentre(rxyzcoord_record& out) const override;
    int IntersectNearest(rxyzcoord_record& ref, CTavEntity* other) override;
    int IntersectAt(rxyzcoord_record& out1, rxyzcoord_record& out2, CTavEntity* other, int flag,
                    CPointListArray* points) override;
    std::unique_ptr<CTavEntity> Clone() const override;
    CTavEntity* EntityAt(const rxyzcoord_record& p, double tolerance) override;
    void FillListPage(CListPageInterface& page, std::string layerName,
                      const rxyzcoord_record& picked, double aperture,
                      platform::DeviceContext* dc, platform::COLORREF highlight) override;
    void FillSecondList(CListPageInterface& page) override;
    std::string& GetPropertyText(std::string& out, const CTooltipFormat& format) const override;
    int GetNearestKeyPoint(const rxyzcoord_record& p, rxyzcoord_record& out) const override;
    int GetValueByCode(int code, double& out) const override;
    void SetZ(const double& z) override;
    unsigned GetNameStringId() const override;

private:
    using Transform = std::function<platform::Point(const rxyzcoord_record&)>;

    void CacheEndsFromRecord();
    void SetFullCircleEnds();
    void AnglesFromCachedEnds();
    rxyzcoord_record CentrePoint() const { return {m_arc.cx, m_arc.cy, m_arc.cz}; }
    bool IsDrawable() const;
    // The points of the device-context drawing: the start-angle point, the
    // steps of the resolution, the end-angle point.
    std::vector<rxyzcoord_record> PolylinePoints(int resolution) const;
    static void DrawClippedPolyline(platform::DeviceContext* dc,
                                    const std::vector<rxyzcoord_record>& points, double left,
                                    double right, double bottom, double top,
                                    const Transform& toWindow);
    void AddListRows(CListPageInterface& page, int listId) const override;

    // The box corners cost several end-point computations each, and every
    // pick asks for them. They are kept with everything they were computed
    // from, together with the tolerance and status the computation left, so
    // that a repeated query answers the same and leaves the same state.
    // Most arcs of a large imported drawing are never asked: the cache is
    // made at the first query, so that it costs no memory before.
    struct CornerCache {
        bool valid = false;
        arctype_record arc;
        rxyzcoord_record start, end;
        int orientation = 0;
        double geometryTolerance = 0.0;
        rxyzcoord_record lower, upper;
        double workingTolerance = 0.0;
        int status = 0;
    };
    const CornerCache& Corners() const;
    bool CornersAreCurrent() const;
    // The box of the record whose entity ends are `start` and `end`.
    static void BoxOfRecord(const arctype_record& arc, const rxyzcoord_record& start,
                            const rxyzcoord_record& end, rxyzcoord_record& lower,
                            rxyzcoord_record& upper);

    // First, so that it takes the room the base class leaves after its last
    // member: a drawing holds many arcs.
    int m_nOrientation = COUNTER_CLOCKWISE;
    mutable std::unique_ptr<CornerCache> m_corners;
    arctype_record m_arc;
    rxyzcoord_record m_start;
    rxyzcoord_record m_end;
};
