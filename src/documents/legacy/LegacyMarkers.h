/*
 * Gives four marker classes one base that holds a position and answers the entity interface with
 * neutral results. Reading and those answers are written once in the base; the macro adds to each
 * class its type code, Clone and Create, so a walk over an entity list can tell the kinds apart by
 * GetType.
 */
#pragma once
// The groove and undercut markers of version 7.1 drawings: pairs of records
// around the lines and arcs of a groove or an undercut of a profile. They
// exist only while an old layer is read; the layer conversion turns them
// into grooves and undercut contours and deletes them.
#include "geometry/entities/CTavEntity.h"

class CLegacyMarker : public CTavEntity {
public:
    const rxyzcoord_record& Point() const { return point_; }
    void SetPoint(const rxyzcoord_record& p) { point_ = p; }

    // Fills a fresh marker from Create, not this object, whose own point and id stay as they were.
    void Serialize(platform::Archive& ar) override;

    void DrawGLColored(platform::DrawingTarget&, int, int, platform::COLORREF) override {}
    void DrawGL(platform::DrawingTarget&) override {}
    void DrawWithPen(platform::DeviceContext*, int, int, platform::COLORREF) override {}
    void DrawDC(platform::DeviceContext*) override {}
    // Zero for any point, so the result does not measure how far away the marker is.
    double DistanceTo(const rxyzcoord_record&) const override { return 0.0; }
    int IsPointOn(const rxyzcoord_record&) const override { return 0; }
    // Echoes p, as GetNearestPoint does: for p at (5, 2, 0) the answer is (5, 2, 0) wherever
    // point_ lies.
    void GetNearerEnd(rxyzcoord_record& out, const rxyzcoord_record& p) const override { out = p; }
    // The 0 says there is no such point and the argument is left unwritten, so test the result
    // before using it. The corner, snap, centre and intersection queries below answer the same
    // way.
    int GetLowestPoint(rxyzcoord_record&) const override { return 0; }
    int GetHighestPoint(rxyzcoord_record&) const override { return 0; }
    int GetMaxCorner(rxyzcoord_record&) const override { return 0; }
    int GetMinCorner(rxyzcoord_record&) const override { return 0; }
    void GetNearestPoint(rxyzcoord_record& out, const rxyzcoord_record& p) const override { out = p; }
    // Leaves point_ as it is; a new position goes through SetPoint.
    void Move(double, double) override {}
    void WriteDxf(std::FILE*, std::string) const override {}
    int SnapToEnd(rxyzcoord_record&) const override { return 0; }
    int SnapToMid(rxyzcoord_record&) const override { return 0; }
    int GetCentre(rxyzcoord_record&) const override { return 0; }
    int IntersectNearest(rxyzcoord_record&, CTavEntity*) override { return 0; }
    int IntersectAt(rxyzcoord_record&, rxyzcoord_record&, CTavEntity*, int, CPointListArray*) override { return 0; }
    CTavEntity* EntityAt(const rxyzcoord_record&, double) override { return nullptr; }
    void FillListPage(CListPageInterface&, std::string, const rxyzcoord_record&, double, platform::DeviceContext*,
                      platform::COLORREF) override
    {
    }
    std::string& GetPropertyText(std::string& out, const CTooltipFormat&) const override
    {
        out.clear();
        return out;
    }
    unsigned GetNameStringId() const override { return 0; }

protected:
    // A new marker of the same class, appended to the read's entity list.
    virtual std::unique_ptr<CLegacyMarker> Create() const = 0;

private:
    // The origin until SetPoint is called; a marker read from a record has z = 0.
    rxyzcoord_record point_{};
};

// Clone copies a marker with its point, while Create starts one at the origin for Serialize to
// fill. Each Name also needs its TAVO_IMPLEMENT_SERIAL line and its entry in
// RegisterLegacyMarkerClasses.
#define TAVO_LEGACY_MARKER(Name, code)                                                          \
    class Name : public CLegacyMarker {                                                         \
        TAVO_DECLARE_SERIAL(Name)                                                               \
    public:                                                                                     \
        int GetType() const override { return code; }                                           \
        std::unique_ptr<CTavEntity> Clone() const override { return std::make_unique<Name>(*this); } \
                                                                                                \
    protected:                                                                                  \
        std::unique_ptr<CLegacyMarker> Create() const override { return std::make_unique<Name>(); } \
    };

TAVO_LEGACY_MARKER(CGrooveBegin, ENTITY_GROOVE_BEGIN)
TAVO_LEGACY_MARKER(CGrooveEnd, ENTITY_GROOVE_END)
TAVO_LEGACY_MARKER(CUndercutBegin, ENTITY_UNDERCUT_BEGIN)
TAVO_LEGACY_MARKER(CUndercutEnd, ENTITY_UNDERCUT_END)

#undef TAVO_LEGACY_MARKER

void RegisterLegacyMarkerClasses();
