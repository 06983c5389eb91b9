#pragma once
// The abstract base of every drawing object. It carries the attributes that
// every entity has and the table of virtual operations through which the
// drawing container, contours, commands, machining and simulation handle any
// entity without knowing its class.
//
// Points are passed by value unless they are outputs. The drawing plane is
// x-y; z is carried along but never stored.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "core/ArcRecords.h"
#include "core/PointRecord.h"
#include "geometry/drawing/DrawingBlocks.h"
#include "platform/base/DeviceContext.h"
#include "platform/base/Object.h"

namespace platform {
class DrawingTarget;
}
class CEntityList;
class CListPageInterface;
class CPointList;
struct CClipRecord;
struct CTooltipFormat;

namespace platform {
class Archive;
}

// Entity type codes (GetType); callers test them with masks.
enum : int {
    ENTITY_LINE = 0x1,
    ENTITY_ARC = 0x2,
    ENTITY_TEXT = 0x8,
    ENTITY_UNDERCUT = 0x20,
    ENTITY_CONTOUR = 0x400,
    ENTITY_SHAPE = 0x800,
    ENTITY_POINT = 0x1000,
    ENTITY_POINT_PATTERN = 0x2000,
    ENTITY_TEXT_TTF = 0x14000,
    ENTITY_GROOVE_BEGIN = 0x20000,
    ENTITY_GROOVE_END = 0x40000,
    ENTITY_UNDERCUT_BEGIN = 0x80000,
    ENTITY_UNDERCUT_END = 0x100000,
};

// The point records collected by AddUniquePoint and the entities' IntersectAt.
using CPointListArray = std::vector<std::unique_ptr<CPointList>>;

class CTavEntity : public platform::Object {
public:
    TAVO_DRAWING_BLOCK_OPERATORS
    CTavEntity() = default;
    ~CTavEntity() override = default;

    // --- virtual operations --------------------------------------------------
    virtual int GetType() const = 0;
    virtual platform::COLORREF SetColor(platform::COLORREF color);
    virtual void SetSelected(int selected) { m_nSelected = selected; }
    // Copies id, reference count, deleted and selected flag of the other entity.
    virtual void CopyState(const CTavEntity& other);
    virtual void DrawWithMirror(int ignored, platform::DeviceContext* dc, int mirror);
    virtual void DrawExtrudedGL(platform::DrawingTarget& gl, const double& z1, const double& z2);
    virtual void DrawGLColored(platform::DrawingTarget& gl, int style, int width,
                               platform::COLORREF color) = 0;
    virtual void DrawGL(platform::DrawingTarget& gl) = 0;
    virtual void DrawWithPen(platform::DeviceContext* dc, int style, int width,
                             platform::COLORREF color) = 0;
    virtual void DrawDC(platform::DeviceContext* dc) = 0;
    virtual void DrawClipped(const CClipRecord& clip);
    virtual double DistanceTo(const rxyzcoord_record& p) const = 0;
    virtual int IsPointOn(const rxyzcoord_record& p) const = 0;
    virtual int GetStartPoint(rxyzcoord_record& out) const;
    virtual int GetEndPoint(rxyzcoord_record& out) const;
    virtual int GetMidPoint(rxyzcoord_record& out) const;
    virtual void GetNearerEnd(rxyzcoord_record& out, const rxyzcoord_record& p) const = 0;
    virtual int GetLowestPoint(rxyzcoord_record& out) const = 0;
    virtual int GetHighestPoint(rxyzcoord_record& out) const = 0;
    virtual int GetExtents(rxyzcoord_record& lower, rxyzcoord_record& upper) const;
    virtual int GetMaxCorner(rxyzcoord_record& out) const = 0;
    virtual int GetMinCorner(rxyzcoord_record& out) const = 0;
    virtual void GetNearestPoint(rxyzcoord_record& out, const rxyzcoord_record& p) const = 0;
    // Mirror line through (x0, y0) at the angle in radians.
    virtual void Mirror(double x0, double y0, double z0, double angle);
    virtual void Scale(double x0, double y0, double z0, double factor);
    // Angle in degrees.
    virtual void Rotate(double x0, double y0, double z0, double angle);
    virtual void Move(double dx, double dy) = 0;
    virtual void WriteDxf(std::FILE* file, std::string layerName) const = 0;
    // 0, 1 (start) or 2 (end).
    virtual int IsEndPoint(const rxyzcoord_record& p, double tolerance) const;
    virtual int SnapToEnd(rxyzcoord_record& p) const = 0;
    virtual int SnapToMid(rxyzcoord_record& p) const = 0;
    virtual int GetCentre(rxyzcoord_record& out) const = 0;
    virtual int IntersectNearest(rxyzcoord_record& ref, CTavEntity* other) = 0;
    virtual int IntersectAt(rxyzcoord_record& out1, rxyzcoord_record& out2, CTavEntity* other,
                            int flag, CPointListArray* points) = 0;
    virtual std::unique_ptr<CTavEntity> Clone() const = 0;
    virtual CTavEntity* EntityAt(const rxyzcoord_record& p, double tolerance) = 0;
    virtual void FillListPage(CListPageInterface& page, std::string layerName,
                              const rxyzcoord_record& picked, double aperture,
                              platform::DeviceContext* dc, platform::COLORREF highlight) = 0;
    virtual void FillSecondList(CListPageInterface& page);
    // The members that the List page's Next and Prev walk (a shape's
    // boundary, a pattern's points); null for an object without members.
    virtual CEntityList* GetListPageMembers() { return nullptr; }
    // For the FillListPage of a composite object: the member under the
    // point (EntityAt) among GetListPageMembers() is highlighted, fills the
    // page's second list and starts the page's walk. The member, or null
    // (Next and Prev disabled) when none lies there.
    CTavEntity* ListMemberAt(CListPageInterface& page, const rxyzcoord_record& picked, double aperture,
                             platform::DeviceContext* dc, platform::COLORREF highlight);
    // The same for a member already found among these members.
    void ShowListMember(CListPageInterface& page, const CEntityList& members, CTavEntity& member,
                        platform::DeviceContext* dc, platform::COLORREF highlight);
    virtual std::string& GetPropertyText(std::string& out, const CTooltipFormat& format) const = 0;
    virtual int GetNearestKeyPoint(const rxyzcoord_record& p, rxyzcoord_record& out) const;
    // 0 for the basic entities and shapes; the contour family answers 1.
    virtual int TestValue(double value) const;
    virtual int GetValueByCode(int code, double& out) const;
    virtual void SetZ(const double& z);
    virtual unsigned GetNameStringId() const = 0;

    // --- plain accessors -----------------------------------------------------
    int GetId() const { return m_nId; }
    void SetId(int id) { m_nId = id; }
    int IsDeleted() const { return m_nDeleted; }
    void SetDeleted(int deleted) { m_nDeleted = deleted; }
    int IsSelected() const { return m_nSelected; }
    int GetLayerId() const { return m_nLayerId; }
    void SetLayerId(int id) { m_nLayerId = id; }
    platform::COLORREF GetColor() const { return m_color; }
    int GetLineStyle() const { return m_nLineStyle; }
    void SetLineStyle(int style) { m_nLineStyle = style; }
    int GetLineWidth() const { return m_nLineWidth; }
    void SetLineWidth(int width) { m_nLineWidth = width; }
    int IsHidden() const { return m_nHidden; }
    void SetHidden(int hidden) { m_nHidden = hidden; }
    std::uint32_t GetAuxWord() const { return m_nAuxWord; }
    void SetAuxWord(std::uint32_t word) { m_nAuxWord = word; }

    // Objects that refer to the entity raise the count; the geometry only
    // lowers and tests it.
    int GetRefCount() const { return m_nRefCount; }
    void SetRefCount(int count) { m_nRefCount = count; }
    void AddRef() { ++m_nRefCount; }
    void ReleaseRef() { --m_nRefCount; }
    // 1 when the count is above 0; a negative count is reset to 0 first.
    int IsReferenced();

    // The archive schema of the object being loaded (0 outside Serialize).
    unsigned GetLoadingSchema() const { return m_nLoadingSchema; }

protected:
    CTavEntity(const CTavEntity&) = default;
    CTavEntity& operator=(const CTavEntity&) = default;

    // The common archive layout: BeginSerialize and the id, then the class's
    // geometry, then SerializeAttributes and EndSerialize.
    void BeginSerialize(platform::Archive& ar);
    void SerializeAttributes(platform::Archive& ar, bool withRefCount);
    void EndSerialize() { m_nLoadingSchema = 0; }
    // Layer, style, colour, width, auxiliary word, id and deleted flag onto a clone.
    void CopyCloneAttributes(CTavEntity& clone, bool withDeleted) const;
    // The rows describing the entity on one list of its list page; none here.
    virtual void AddListRows(CListPageInterface& page, int listId) const;
    // The list page of an entity shown on its own: its name as title, the
    // layer and its rows on the first list, the entity flashed on dc, the
    // second list emptied and switched off.
    void FillOwnListPage(CListPageInterface& page, const std::string& layerName,
                         platform::DeviceContext* dc);
    // Its name and rows on the second list, switched on.
    void FillOwnSecondList(CListPageInterface& page);

    int m_nId = 0;
    int m_nRefCount = 0;
    int m_nDeleted = 0;
    int m_nSelected = 0;
    int m_nLayerId = 0;
    platform::COLORREF m_color = 0xFFFFFF;
    int m_nLineStyle = 0;
    int m_nLineWidth = 1;
    std::uint32_t m_nAuxWord = 0;
    int m_nHidden = 0;
    unsigned m_nLoadingSchema = 0;
};

// --- helpers shared by the entity classes -----------------------------------

// Mirrors x and y about the line through (x0, y0) at the angle in radians.
void MirrorPoint(rxyzcoord_record& p, double x0, double y0, double z0, double angle);
void ScalePoint(rxyzcoord_record& p, double x0, double y0, double z0, double factor);
// Turns the point about (x0, y0) by the angle in degrees; z becomes z0.
void RotatePoint(rxyzcoord_record& p, double x0, double y0, double z0, double angle);
// Clips the segment to the rectangle by outcodes; 1 when a part remains.
int ClipLineToRect(double& x1, double& y1, double& x2, double& y2, double left, double right,
                   double bottom, double top);
// Appends a record holding the point unless an equal point is listed; 1 when added.
int AddUniquePoint(CPointListArray* list, const rxyzcoord_record& p);
