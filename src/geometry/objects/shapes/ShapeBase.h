#pragma once
// The base of every parametric shape: one drawing entity (type 0x800) that
// owns its boundary of lines and arcs in an entity list of its own, builds
// it from a few dimensions and answers most entity operations from it.
#include <memory>
#include <string>
#include <vector>

#include "geometry/drawing/CEntityList.h"
#include "geometry/drawing/CMemberListHolder.h"
#include "geometry/drawing/CShapeKind.h"
#include "geometry/entities/CTavEntity.h"

class CContour;

class CShapeBase : public CTavEntity, public CShapeKind, public CMemberListHolder {
public:
    CShapeBase() = default;
    ~CShapeBase() override = default;

    // ---- entity operations answered from the boundary -------------------------
    int GetType() const override { return ENTITY_SHAPE; }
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
    void GetNearerEnd(rxyzcoord_record& out, const rxyzcoord_record& p) const override;
    int GetLowestPoint(rxyzcoord_record& out) const override;
    int GetHighestPoint(rxyzcoord_record& out) const override;
    int GetMaxCorner(rxyzcoord_record& out) const override;
    int GetMinCorner(rxyzcoord_record& out) const override;
    void GetNearestPoint(rxyzcoord_record& out, const rxyzcoord_record& p) const override;
    void WriteDxf(std::FILE* file, std::string layerName) const override;
    int IsEndPoint(const rxyzcoord_record& p, double tolerance) const override;
    int SnapToEnd(rxyzcoord_record&) const override { return 0; }
    int SnapToMid(rxyzcoord_record&) const override { return 0; }
    int GetCentre(rxyzcoord_record&) const override { return 0; }
    // The intersection of the members with the other entity nearest to ref.
    int IntersectNearest(rxyzcoord_record& ref, CTavEntity* other) override;
    // The members' intersections with the other entity; 1.
    int IntersectAt(rxyzcoord_record& out1, rxyzcoord_record& out2, CTavEntity* other, int flag,
                    CPointListArray* points) override;
    CTavEntity* EntityAt(const rxyzcoord_record& p, double tolerance) override;
    void FillListPage(CListPageInterface& page, std::string layerName,
                      const rxyzcoord_record& picked, double aperture,
                      platform::DeviceContext* dc, platform::COLORREF highlight) override;
    std::string& GetPropertyText(std::string& out, const CTooltipFormat& format) const override;
    int GetNearestKeyPoint(const rxyzcoord_record& p, rxyzcoord_record& out) const override;
    void SetZ(const double& z) override;
    unsigned GetNameStringId() const override { return 0; }

    // ---- what the shapes add -------------------------------------------------------
    int GetShapeSubType() const override { return GetShapeKind(); }
    virtual int GetShapeKind() const = 0;
    // The shape's reference point; (-999999.999, -999999.999) and 0 here.
    virtual int GetReferencePoint(rxyzcoord_record& out) const;
    // Creates the boundary members from the parameters.
    virtual void BuildProfile(int commandId, platform::COLORREF colour) = 0;
    // Empties the boundary and builds it again.
    virtual void RebuildProfile(int commandId, platform::COLORREF colour);

    CEntityList& GetMemberList() override { return m_boundary; }
    CEntityList* GetListPageMembers() override { return ListWalksMembers() ? &m_boundary : nullptr; }
    const CEntityList& GetBoundary() const { return m_boundary; }
    CEntityList& GetBoundary() { return m_boundary; }

    // Compiles every member, each in its own attributes, into a new display
    // list of gl; its id.
    unsigned BuildDisplayList(platform::DrawingTarget& gl);
    void OrderProfileFromPoint(const rxyzcoord_record& p);
    void WalkProfileBetweenPoints(int mode, const rxyzcoord_record& a, const rxyzcoord_record& b,
                                  const rxyzcoord_record& c);
    // 1 when every member starts where the one before it ends (or none).
    int IsProfileChained() const;
    // Where an open profile can start at the member: its end that no other
    // member touches, with 1; 0 when both ends are touched (the out point
    // keeps the first answer) or the list is empty.
    int FindFreeEnd(const CTavEntity* member, rxyzcoord_record& out) const;
    // Appends a clone of every line and arc of the contour, numbered on.
    void AddMembersFromContour(const CContour& contour);
    CTavEntity* FindMember(int id);
    CTavEntity* PickMember(const rxyzcoord_record& p, double aperture);
    // 1 when the other entity's extents lie within the shape's.
    int ContainsExtents(const CTavEntity& other) const;
    // 1 when the point lies inside the boundary (between the first two
    // crossings of the vertical through it), 0 on it or outside.
    int ContainsPoint(const rxyzcoord_record& p) const;
    // The stretch of the boundary from p1 to p2 (split there as needed), as
    // the members of out; 1.
    int ExtractContourBetween(const rxyzcoord_record& p1, const rxyzcoord_record& p2,
                              CContour& out) const;
    // The boundary split at p1 and p2 into its two stretches between them:
    // out1 the one through the member that starts at p2, out2 the one
    // through the member before it; both plain copies of the whole boundary
    // when no member starts at p2. 1.
    int SplitProfile(const rxyzcoord_record& p1, const rxyzcoord_record& p2, CContour& out1,
                     CContour& out2) const;
    // The layer colouring of the members (useGiven 0: each member's own
    // layer's colours; otherwise c1 for lines and arcs, c2 to c4 as the
    // drawing gives them by type).
    void ApplyColors(int useGiven, platform::COLORREF c1, platform::COLORREF c2,
                     platform::COLORREF c3, platform::COLORREF c4);

protected:
    CShapeBase(const CShapeBase&) = delete;
    CShapeBase& operator=(const CShapeBase&) = delete;

    // The list page and tool-tip of a shape: its title (0: none), rows and
    // the source name and line that a missing member is logged under.
    virtual unsigned ListTitleId() const { return GetNameStringId(); }
    // A parameter row: a point ("%f, %f" of x and y) or a number.
    struct ShapeRow {
        unsigned labelId;
        bool isPoint;
        rxyzcoord_record point;
        double value;
    };
    static ShapeRow PointRow(unsigned id, const rxyzcoord_record& p) { return {id, true, p, 0.0}; }
    static ShapeRow ValueRow(unsigned id, double v) { return {id, false, {}, v}; }
    // The rows that the list page and the tool-tip both show, in order.
    virtual std::vector<ShapeRow> ParameterRows() const { return {}; }
    virtual void AddShapeRows(CListPageInterface& page) const;
    virtual void AppendTooltipRows(std::string& out, const CTooltipFormat& format) const;
    virtual const char* LogSource() const { return "Shape"; }
    virtual int LogLine() const { return 0; }
    // Prev and Next follow the member at the pick (the slot switches them off).
    virtual bool ListWalksMembers() const { return true; }

    // Clones of the members into whole, split at p1 and p2, starting at p1.
    void SplitBoundaryInto(CContour& whole, const rxyzcoord_record& p1,
                           const rxyzcoord_record& p2) const;
    // A shape placed by one point: the point moves, turns (keeping its z)
    // and mirrors with the boundary.
    void MoveWithAnchor(rxyzcoord_record& anchor, double dx, double dy);
    void RotateWithAnchor(rxyzcoord_record& anchor, double x0, double y0, double z0, double angle);
    void MirrorWithAnchor(rxyzcoord_record& anchor, double x0, double y0, double z0, double angle);
    // The clones of the other shape's members appended in order.
    void CopyMembersFrom(const CShapeBase& other);
    // id, reference count, layer, colour, style and width onto the clone.
    void CopyRecordAttributes(CShapeBase& clone) const;
    // The common record head: id, reference count, (old records: deleted and
    // selected flags), layer, colour, style, width.
    void SerializeHead(platform::Archive& ar);

    CEntityList m_boundary;
};

// A row's value texts.
std::string ShapeValueText(double value);
std::string ShapePointText(const rxyzcoord_record& p);
