/*
 * Declares the straight segment as a drawing entity whose own state is just two points. Everything
 * else it carries, such as layer, colour, id and flags, sits in the base class and is reached
 * through its accessors. Callers set or turn the points with the plain methods and work through
 * the virtual operations, which read the current points at every call, so no cached value has to
 * be refreshed after a change. The order of the points is meaningful, since several operations
 * distinguish start from end.
 */
#pragma once
// The straight segment of the drawing, from a start point to an end point.
#include "geometry/entities/CTavEntity.h"

class CTavLine : public CTavEntity {
    TAVO_DECLARE_SERIAL(CTavLine)
public:
    CTavLine() = default;
    // Keeps the given z values, unlike the four-argument form, which puts both ends at z 0.
    CTavLine(double x1, double y1, double z1, double x2, double y2, double z2);
    CTavLine(const rxyzcoord_record& start, const rxyzcoord_record& end);
    CTavLine(double x1, double y1, double x2, double y2);
    // Where operator= takes the points alone, this copies the base members too, id and reference
    // count included. Clone avoids that by building from the points.
    CTavLine(const CTavLine& other) = default;

    // Loading and storing share this one method; the archive's direction decides.
    void Serialize(platform::Archive& ar) override;

    // which 1 start, 2 end; z becomes 0 whatever is given.
    void SetPoint(int which, double x, double y, double z);
    // Keeps z as given, which SetPoint does not.
    void SetStartPoint(double x, double y, double z) { m_start = {x, y, z}; }
    void SetEndPoint(double x, double y, double z) { m_end = {x, y, z}; }
    void SetLineData(double x1, double y1, double z1, double x2, double y2, double z2);
    void GetLineData(double& x1, double& y1, double& z1, double& x2, double& y2, double& z2) const;
    // Refers to the member itself: it follows later moves and swaps and must not outlive the line.
    // Copy the point if the old position is needed.
    const rxyzcoord_record& StartPoint() const { return m_start; }
    const rxyzcoord_record& EndPoint() const { return m_end; }
    // Exchanges the ends when the point is the other end than which.
    void OrientFromPoint(int which, const rxyzcoord_record& p, double tolerance);
    // Copies both points.
    CTavLine& operator=(const CTavLine& other);
    // Same start and same end (this direction only), geometry tolerance.
    int IsEqual(const CTavLine& other) const;

    int GetType() const override { return ENTITY_LINE; }
    // Although it only draws, this changes the points in between, so the line must not be read
    // from elsewhere during the call.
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
    // Tests the segment between the ends, not the infinite line through them.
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
    // When both ends match the point, the answer is 1.
    int IsEndPoint(const rxyzcoord_record& p, double tolerance) const override;
    int SnapToEnd(rxyzcoord_record& p) const override;
    // Replaces the point by the middle however far away it was.
    int SnapToMid(rxyzcoord_record& p) const override;
    int GetCentre(rxyzcoord_record& out) const override;
    int IntersectNearest(rxyzcoord_record& ref, CTavEntity* other) override;
    int IntersectAt(rxyzcoord_record& out1, rxyzcoord_record& out2, CTavEntity* other, int flag,
                    CPointListArray* points) override;
    std::unique_ptr<CTavEntity> Clone() const override;
    // Returns this very object, not a copy, so the caller gains no ownership.
    CTavEntity* EntityAt(const rxyzcoord_record& p, double tolerance) override;
    void FillListPage(CListPageInterface& page, std::string layerName,
                      const rxyzcoord_record& picked, double aperture,
                      platform::DeviceContext* dc, platform::COLORREF highlight) override;
    void FillSecondList(CListPageInterface& page) override;
    std::string& GetPropertyText(std::string& out, const CTooltipFormat& format) const override;
    int GetNearestKeyPoint(const rxyzcoord_record& p, rxyzcoord_record& out) const override;
    int GetValueByCode(int code, double& out) const override;
    void SetZ(const double& z) override;
    // The same text id heads the tooltip in GetPropertyText.
    unsigned GetNameStringId() const override { return 25781; }

private:
    // Supplies the rows for whichever list the caller names, so FillListPage and FillSecondList
    // can share one set of rows through the base class helpers.
    void AddListRows(CListPageInterface& page, int listId) const override;

    // Start and end define the direction: exchanging them turns the angle by 180 degrees and makes
    // IsEqual fail against the former line.
    rxyzcoord_record m_start;
    rxyzcoord_record m_end;
};
