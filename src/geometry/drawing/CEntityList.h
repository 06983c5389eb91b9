#pragma once
// The container of a drawing. It owns the entities, gives them their ids,
// keeps the layer table, the undo and redo history, the pick list of the
// command under way and a few working lists, and answers the whole-drawing
// queries. The document keeps one for its drawing; every contour and shape
// keeps one for its members.
//
// Erased entities stay in the list with their deleted flag set, so that undo
// can bring them back; queries and visitors skip them unless stated.
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "geometry/drawing/CLayerTable.h"
#include "geometry/drawing/DrawingBlocks.h"
#include "core/ArcRecords.h"
#include "core/PointRecord.h"
#include "platform/base/DeviceContext.h"
#include "platform/base/Object.h"

class CContour;
class CContourChainerLink;
class CLayer;
namespace platform {
class DrawingTarget;
}
class CPointList;
class CTavArc;
class CTavEntity;
class CTavLine;
class CTavPoint;
class CTavText;
class CUndoRecord;
struct CClipRecord;

namespace platform {
class Archive;
}

// Font height and name given to a new text.
struct CTextStyleRecord {
    double height = 4.0;
    std::string fontName;
};

class CEntityList : public platform::Object {
    TAVO_DECLARE_SERIAL(CEntityList)
public:
    using EntityPtr = std::unique_ptr<CTavEntity>;
    using EntityContainer = std::list<EntityPtr, DrawingBlockAllocator<EntityPtr>>;
    using Position = EntityContainer::iterator;

    // Layer ids of the fixed layers.
    enum : int { LAYER_BLANK = 1, LAYER_PART = 2, LAYER_CONSTRUCTION = 3, LAYER_FIXTURE = 4 };
    // The id of the reserved copy of the blank contour.
    enum : int { RESERVED_BLANK_ID = 99999 };
    static constexpr platform::COLORREF kHighlightColor = 0x0000FF;

    CEntityList();
    ~CEntityList() override;
    CEntityList(const CEntityList&) = delete;
    CEntityList& operator=(const CEntityList&) = delete;

    // ---- lifecycle and ids (core) ------------------------------------------
    // Frees every entity, undo and redo record, temporary object and working
    // copy; next id 1, type filter 0xFFFF. The layer table stays.
    void RemoveAll();
    // Frees every entity; returns how many there were.
    int DeleteAll();
    unsigned GetNextId() const { return m_nNextId; }
    void SetNextId(unsigned id) { m_nNextId = id; }
    unsigned GetTypeFilter() const { return m_nTypeFilter; }
    void SetTypeFilter(unsigned mask) { m_nTypeFilter = mask; }

    EntityContainer& Entities() { return m_entities; }
    const EntityContainer& Entities() const { return m_entities; }
    int GetCount() const { return static_cast<int>(m_entities.size()); }
    // Appends an entity as it is (no id, no attributes): the contour and
    // shape code fill their member lists with it.
    CTavEntity* Append(EntityPtr entity);
    // Takes the entity at the position out of the list and hands it over.
    EntityPtr Detach(Position position);

    void Serialize(platform::Archive& ar) override;

    // ---- undo and redo -------------------------------------------------------
    // Opens a record for the command under the current layer; a new record
    // empties the redo list (its steps no longer follow the drawing).
    CUndoRecord* BeginUndo(int commandId);
    // The latest step of the history undone (redone). A step of another
    // part of the job that can no longer be replayed is dropped and the one
    // before it taken instead.
    void Undo(std::vector<unsigned>* ids);
    void Redo(std::vector<unsigned>* ids);
    // A step of another part of the job joins the history (see
    // CUndoRecord::SetOutsideReplay); the drawing itself is not modified.
    void AddOutsideUndo(int commandId, std::function<bool(int direction)> replay);
    int GetUndoCount() const { return static_cast<int>(m_undo.size()); }
    int GetRedoCount() const { return static_cast<int>(m_redo.size()); }
    void SetModified(int state);
    int GetModified() const { return m_nModified; }
    void InvalidateDisplayList() { m_nRebuild = 1; }
    int NeedsRebuild() const { return m_nRebuild; }

    // ---- layers ----------------------------------------------------------------
    CLayerTable& GetLayerTable() { return m_layers; }
    CLayer* GetCurrentLayer();
    CLayer* GetLayer(int id);
    int GetCurrentLayerId();
    void SetCurrentLayer(int id);
    int AddLayer(const std::string& name, int current, int visible, platform::COLORREF colour,
                 int style, int width, platform::COLORREF contourColour, int id = 0);
    void ListLayerNames(std::vector<std::string>& names);
    void ResetLayers();
    void RemoveAllLayers();
    int IsLayerVisible(int id);
    // Frees every entity of the layer (whatever its state), then the layer.
    void DeleteLayer(int id);
    // 4 when machining refers to an entity of the layer, else 0 when a live
    // entity is on it, else 1. The whole layer is looked at.
    int CheckLayerForDelete(int id);
    // Case-insensitive; -1 when no layer has the name.
    int GetLayerIdByName(const std::string& name);

    // ---- whole-list transforms ---------------------------------------------
    void MoveAll(double dx, double dy, int onlySelected);
    void MirrorAll(double x, double y, double z, double angle, int onlySelected);
    void RotateAll(double x, double y, double z, double angle, int onlySelected);
    void ScaleAll(double x, double y, double z, double factor, int onlySelected);
    int TransformAll(const rxyzcoord_record& p1, const rxyzcoord_record& p2, int mode,
                     const rxyzcoord_record& p3, const rxyzcoord_record& p4);

    // ---- queries ---------------------------------------------------------------
    CTavEntity* FindById(int id);
    double GetNearestDistance(const rxyzcoord_record& p);
    // layerFilter 0 visible layers, -1 all layers, else that layer.
    int GetExtents(double& maxX, double& maxY, double& minX, double& minY, int layerFilter);
    int GetExtentsXY(double& maxX, double& maxY, double& minX, double& minY);
    int GetUpperPoint(rxyzcoord_record& out);
    int GetLowerPoint(rxyzcoord_record& out);
    // Records (CPointList) of unique intersection points; -1 when a pair
    // gives more than two points.
    int IntersectAllWith(CTavEntity* other, std::vector<std::unique_ptr<CPointList>>* points,
                         int flag);
    int RemoveFoldBacks();

    // ---- groove shapes (turning2) ------------------------------------------------
    // The refresh of one groove shape's dimensions from the groove recognition
    // of the turning operations, which install it (the drawing sits below them).
    using GrooveShapeRefresher = void (*)(CTavEntity& shape);
    static void SetGrooveShapeRefresher(GrooveShapeRefresher refresher);
    // Every live groove shape off the Blank and Part layers takes the type and
    // dimensions the recognition finds; nothing without an installed refresher.
    void RefreshGrooveShapes();

    // ---- blank and part ---------------------------------------------------------
    CTavEntity* GetBlankContour();
    CTavEntity* GetReservedBlank();
    int CountContours(int layerId);
    int CountByType(int type, int layerId);
    int RemoveBlank();
    int RemovePart(int id);

    // ---- entity creation -------------------------------------------------------
    CTavLine* AddLineOnLayer(const rxyzcoord_record& p1, const rxyzcoord_record& p2,
                             int commandId, int undo, int layerId);
    int AddLine(const rxyzcoord_record& p1, const rxyzcoord_record& p2);
    int AddArc(const arctype_record& arc);
    CTavArc* AddArcOnLayer(const arctype_record& arc, int commandId, int undo, int layerId);
    CTavArc* AddArcEntity(const arctype_record& arc, int style, int width,
                          platform::COLORREF colour);
    CTavLine* AddLineEntity(const rxyzcoord_record& p1, const rxyzcoord_record& p2, int style,
                            int width, platform::COLORREF colour);
    int AddLineFromRecord(const rxyzcoord_record& p1, const rxyzcoord_record& p2,
                          platform::COLORREF colour);
    int AddArcFromRecord(const arctype_record& arc, platform::COLORREF colour);
    CTavLine* AddLineLike(const rxyzcoord_record& p1, const rxyzcoord_record& p2, int commandId,
                          const CTavEntity& model, int undo);
    CTavArc* AddArcLike(const arctype_record& arc, int commandId, const CTavEntity& model,
                        int undo);
    CTavPoint* AddPoint(const rxyzcoord_record& p, int style, int width,
                        platform::COLORREF colour);
    CTavPoint* AddPointOnLayer(const rxyzcoord_record& p, int layerId);
    int AddTextWithStyle(const std::string& text, const rxyzcoord_record& p1,
                         const rxyzcoord_record& p2, int commandId, int undo, int layerId,
                         const CTextStyleRecord* style);
    int AddLabel(const std::string& text, const rxyzcoord_record& p1, const rxyzcoord_record& p2);
    int AddEntityOnLayer(EntityPtr entity, int commandId, platform::COLORREF colour, int undo,
                         int layerId);
    int AddEntityOnCurrentLayer(EntityPtr entity, int commandId, platform::COLORREF colour,
                                int undo, int layerId);
    int AddEntityForCommand(EntityPtr entity, int commandId, int style, int width,
                            platform::COLORREF colour, int layerId);
    int AddEntityWithUndo(EntityPtr entity, platform::COLORREF colour, int undo);
    // A contour a command made: on the Blank layer for Define blank, else on
    // the current layer with that layer's contour colours; recorded for undo
    // (but for the window contours, which share one record); with the
    // normalise flag it starts at its start point with its gaps closed.
    // Returns its id, 0 for no contour.
    int AddContour(std::unique_ptr<CContour> contour, int commandId, int style, int width,
                   platform::COLORREF colour, int normalise);
    // A contour put on the given layer as it is, in the given pen; not
    // recorded for undo. It starts at the free end of its first member that
    // has one, so that an open chain runs from one of its ends. Returns its
    // id, 0 for no contour.
    int AddContourOnLayer(std::unique_ptr<CContour> contour, int style, int width,
                          platform::COLORREF colour, int layerId);
    int AddOnCurrentLayer(EntityPtr entity, int commandId);
    // A random point pattern (the class registered as "CPointPatternRandom")
    // at the point with its marker; null when that class is not there.
    CTavEntity* AddPointPattern(const rxyzcoord_record& p, double value, int layerId);
    // A fixture clamp (an entity with the rectangle profile) on the Fixture
    // layer; it builds its boundary. 0 when the entity is not a clamp.
    int AddClamp(EntityPtr clamp);
    // Takes the marker record unless one at the same x and y is there; 1 when taken.
    int AddTemporaryPoint(std::unique_ptr<CPointList> record);
    int GetTemporaryCount() const { return static_cast<int>(m_temporary.size()); }

    // ---- entity text file ------------------------------------------------------
    // Writes the chain list as records relative to the reference point and
    // frees it. Returns 1.
    int WriteProfileText(std::ostream& file, const rxyzcoord_record& reference);
    // Reads records until the end of the file, shifted by (dx, dy), onto the
    // current layer. Mode must be 1. Lines that hold no complete record are
    // skipped and counted in skipped (when given). Returns 1, or 0 for another mode.
    int ReadProfileText(std::istream& file, double dx, double dy, int mode, int* skipped = nullptr);

    // ---- working lists ----------------------------------------------------------
    std::vector<EntityPtr>& GetChainList() { return m_chain; }
    void DeleteChainEntities();
    void AppendPendingToChain();
    // Ends a command's use of the chain list. The working copies that went
    // into the drawing are owned by it already; copies that never did are
    // freed, since nothing else holds them.
    void EmptyChainList();

    // ---- Move and Copy of the selection ----------------------------------------
    // One step of Move (any command id but 20125) or Copy (20125) on the
    // working copies of the chain list. While the base point is pending the
    // base point becomes the reference. Mode 3 draws the copies shifted by
    // current - reference (compiled once into the drag display list); mode 4
    // puts them into the drawing. Replaced entities that machining refers to
    // have their ids appended to ids.
    void MoveSelection(const rxyzcoord_record& base, const rxyzcoord_record& current,
                       platform::DrawingTarget* gl, int mode, int commandId, int inputKind,
                       std::vector<unsigned>* ids);
    // Puts the working copies into the drawing moved by (dx, dy) under one
    // undo record. Move: each copy takes its source's id and place in the
    // numbering; the source gets a new id and is erased. Copy: each copy is a
    // new entity. The chain list is empty afterwards.
    void ApplyMove(double dx, double dy, int commandId, std::vector<unsigned>* ids);
    std::vector<CTavEntity*>& GetPickList() { return m_pick; }
    int GetPickCount() const { return static_cast<int>(m_pick.size()); }
    void GetPickedIds(std::vector<unsigned>& ids) const;
    void SetPickOnAllLayers(int flag) { m_nPickOnAllLayers = flag; }
    int GetPickOnAllLayers() const { return m_nPickOnAllLayers; }
    void SetAllLayersPickable(const int* flag) { m_nPickOnAllLayers = *flag; }
    int IsAllLayersPickable() const { return m_nPickOnAllLayers; }
    rxyzcoord_record& GetBasePoint() { return m_basePoint; }
    // The contour commands' chainer (owned); cleared with the drawing.
    void SetContourChainer(std::unique_ptr<CContourChainerLink> chainer);
    CContourChainerLink* GetContourChainer() { return m_chainer.get(); }
    int& BasePointPending() { return m_nBasePending; }

    // ---- geometry editing (edit/) -----------------------------------------------------
    // The line from the start at the angle (degrees) with the length, with
    // undo under the command id: null for a length below the tolerance.
    CTavLine* AddLineAtAngle(const rxyzcoord_record& start, double angle, double length,
                             int commandId);
    // The drawing's clean-up when a drawing command ends (gl may be null).
    void EndCommandCleanUp(platform::DrawingTarget* gl, const int* commandId, const int* step);
    // The point-record list as a stack of vertices (Multiline, quick shaft):
    // push a record holding the point, pop the last one's first point
    // ((0, 0, 0) when empty), delete them all.
    void PushTemporaryPoint(const rxyzcoord_record& p);
    rxyzcoord_record PopLastPoint();
    void DeleteTemporaryEntities();

    // ---- edit operations: trim, extend, break, the axes, corners, transforms -------
    // Results as the edit operations give them: 1 done, 0 nothing to work
    // against, 2 to 6 refusals (see each); a refusal leaves the drawing and
    // its undo history as they were. Picked and referenced entities are
    // never destroyed by the degenerate-entity sweeps of these operations.
    // Trim: 0 no boundary, 1 trimmed, 2 cannot be trimmed, 6 not a line or arc.
    int Trim(CTavEntity* entity, const rxyzcoord_record* click, const int* commandId);
    // Extend: 0 no boundary, 1 extended, 4 cannot be extended, 6 circle or other type.
    int Extend(CTavEntity* entity, const rxyzcoord_record* click, platform::DeviceContext* dc,
               const int* commandId, const double* aperture);
    // Break of the first picked entity: 1 broken, 2 point refused, 3 a
    // circle's first point kept (step 2), the second one needed.
    int Break(const rxyzcoord_record* click, const int* commandId, const double* aperture,
              const int* step);
    // Extend to axis (step 1 or 2): 1 done, 2 already there, 3 choose the
    // axis, 4 cannot, 5 no axis near the click, 6 circle or other type.
    int ExtendToAxis(rxyzcoord_record click, platform::DeviceContext* dc, int commandId,
                     double aperture, int step);
    // Trim to axis: 1 trimmed, 4 cannot, 6 not a line or arc.
    int TrimToAxis(const rxyzcoord_record* click, const int* commandId, const double* aperture);
    // Chamfer of the first two picked entities (type 0 equal distances, 1 two
    // distances, 2 distance and angle): 1 made (or, at step 1 without the
    // corner option, waiting), 3 nothing adjoins, 4 does not fit, 6 not two
    // lines or arcs, -1 no intersection.
    int Chamfer(rxyzcoord_record pick1, rxyzcoord_record pick2, const int* type,
                const double* distance1, const double* distance2, platform::DeviceContext* dc,
                const int* commandId, const void* unused, const int* step, const int* trim,
                const int* extend, const int* corner);
    // Radius between the first two picked entities (arc kind 0 short, 1 long,
    // 2 full circle): 1 made, 0 no intersection, 3 nothing adjoins, 4 does
    // not fit, 6 not two lines or arcs.
    int InsertRadius(rxyzcoord_record pick1, rxyzcoord_record pick2, int unused,
                     const int* commandId, const void* unusedPointer, const double* radius,
                     const int* arcKind, const int* trim, const int* extend, const int* corner);
    // The live line or arc that ends where the entity ends nearer to the
    // point (else at its other end), not parallel to it nor on its circle;
    // its mid point goes to midPoint. Null when there is none.
    CTavEntity* FindAdjoiningEntity(CTavEntity* entity, const rxyzcoord_record& p,
                                    rxyzcoord_record& midPoint);
    // Moves, on each entity that does not pass through the point, its end
    // nearer to the point onto it.
    static void UpdateEndPoints(CTavEntity* a, CTavEntity* b, const rxyzcoord_record& p);
    // Rotate and Mirror of the working copies: mode 3 draws the drag (gl may
    // be null), mode 4 puts them into the drawing (replace 1 replaces the
    // picked entities, 0 adds copies).
    void RotateSelection(const rxyzcoord_record& centre, const rxyzcoord_record& current,
                         platform::DrawingTarget* gl, int mode, int commandId, int inputKind,
                         int replace, std::vector<unsigned>* ids);
    void ApplyRotate(const rxyzcoord_record& centre, double angle, int commandId, int replace,
                     std::vector<unsigned>* ids);
    void MirrorSelection(const rxyzcoord_record& first, const rxyzcoord_record& second,
                         platform::DrawingTarget* gl, int mode, int commandId, int replace,
                         std::vector<unsigned>* ids);
    void ApplyMirror(const rxyzcoord_record& reference, double angle, int commandId, int replace,
                     std::vector<unsigned>* ids);
    void ApplyScale(rxyzcoord_record base, rxyzcoord_record value, int commandId,
                    std::vector<unsigned>* ids);
    // Working copies of the picked entities for the layer copies.
    void AppendPickedToChainOnLayer(int layerId);
    void AppendPickedToChainWithAttributes(int layerId, int style, int width,
                                           platform::COLORREF colour);
    // The working copies become new entities under one undo record of 20089.
    void AddChainAsNewEntities(int, int);
    void SelectAll();
    // The working copy takes the place of its source under the source's id
    // and reference count; the source stays, erased, under a new id. The
    // source's id goes to ids when operations refer to it.
    void ReplaceSourceOf(CTavEntity* copy, CUndoRecord* record, std::vector<unsigned>* ids);
    // The first click of a two-click edit (a circle's first break point,
    // the first click of Extend to axis).
    rxyzcoord_record m_editFirstClick{};

    // ---- picking and selection ----------------------------------------------------
    CTavEntity* PickEntity(const rxyzcoord_record& p, double aperture, unsigned typeMask,
                           int skipSelected, int ignoreVisibility, int layerId, int commandId);
    CTavEntity* PickNearestOther(const rxyzcoord_record& p, double aperture,
                                 const CTavEntity* entity, int checkLayerAndFilter);
    int CollectHits(const rxyzcoord_record& p, double aperture, std::vector<CTavEntity*>& out,
                    unsigned typeMask, int skipSelected, int commandId);
    int PickAndHighlight(const rxyzcoord_record& p, platform::DeviceContext* dc, double aperture,
                         platform::COLORREF colour, int layerId, unsigned typeMask, int dotted,
                         int commandId, int refuseText, int refusePartAndBlank);
    int SelectInWindow(const rxyzcoord_record& corner1, const rxyzcoord_record& corner2,
                       platform::DeviceContext* dc, platform::COLORREF colour, int layerId,
                       int dotted, int commandId, int refuseText, int refusePartAndBlank);
    void DeselectAll();
    void ClearSelection(int erase);
    int EraseSelected(int commandId);
    void DrawSelectionDC(platform::DrawingTarget& gl, int commandId);
    void AddToSelection(CTavEntity* entity, platform::COLORREF colour,
                        platform::DeviceContext* dc);
    // 1 when the entity was selected (taken out of the pick list when there),
    // 2 when it was not.
    int UnpickEntity(CTavEntity* entity);

    // ---- drawing -------------------------------------------------------------------
    void Draw(platform::DrawingTarget& gl, platform::COLORREF colour, int mode);
    void DrawAllGL(platform::DrawingTarget& gl);
    void DrawAllGLColored(platform::DrawingTarget& gl, int style, int width,
                          platform::COLORREF colour);
    void DrawAllDC(platform::DeviceContext* dc, int style, int width, platform::COLORREF colour);
    void DrawAllDCOwnPen(platform::DeviceContext* dc);
    void DrawLayerGL(platform::DrawingTarget& gl, int layerId);
    int DrawMirroredGL(const rxyzcoord_record& p1, const rxyzcoord_record& p2, int mode,
                       platform::DrawingTarget& gl, const rxyzcoord_record& p3,
                       const rxyzcoord_record& p4);
    void DrawLayersDC(platform::DeviceContext* dc, const std::vector<int>& layerIds, int mirror,
                      int reserved);
    void DrawAllClipped(const CClipRecord& clip, int visibleOnly);
    void DrawTexts(platform::DrawingTarget& gl);
    void DrawOverlays(platform::DrawingTarget& gl, int commandId);
    void DrawDisplayListTranslated(platform::DrawingTarget& gl, const double& dx, const double& dy);
    void DeleteDisplayLists(platform::DrawingTarget& gl);
    unsigned GetDisplayListId() const { return m_nDisplayList; }
    unsigned GetDragDisplayListId() const { return m_nDragDisplayList; }
    void SetDragDisplayListId(unsigned id) { m_nDragDisplayList = id; }

    // ---- state services -----------------------------------------------------------
    rxyzcoord_record* GetCurrentZ(rxyzcoord_record* p) const;
    double GetDrawingZ() const { return m_dCurrentZ; }
    void SetDrawingZ(double z) { m_dCurrentZ = z; }
    void SetAllZ(const double* z);
    void SetAllColor(const platform::COLORREF* colour);
    CTavEntity* FindClamp(int id);
    int HasEditableEntities();
    int PartContourHasMembersOfType(int flag);
    int KeyPointCodeAt(const rxyzcoord_record& p, rxyzcoord_record& keyPoint);

    // ---- chains ------------------------------------------------------------------
    void ArrangeIntoChain();
    void ReverseChain();
    int IsPointOnAnyEntity(const rxyzcoord_record& p);
    // Starts the chain at p and links the members behind it. Members after
    // the first gap are kept (behind the chain); the result is how many
    // members follow that gap, 0 when the list is one connected chain.
    int OrderChainFromPoint(const rxyzcoord_record& p);
    void WalkChainBetweenPoints(int mode, const rxyzcoord_record& a, const rxyzcoord_record& b,
                                const rxyzcoord_record& c);
    Position FindEntityStartingAt(const rxyzcoord_record& p, Position skip);
    Position FindEntityEndingAt(const rxyzcoord_record& p, Position skip);
    Position NoPosition() { return m_entities.end(); }
    // A single full circle, or the first member's start on the last member's end.
    int IsClosed();
    void RemoveDegenerateEntities();

    // ---- line, arc and circle constructions of the drawing commands (edit/) ----------
    // Each works on the pick list (first pick first) and returns 1 when done;
    // lines are recorded for undo under 20041. Candidates offered for a choice
    // go into the given list, never into the drawing; the chosen one is copied
    // into the drawing with an undo record of its own.
    int LinePerpendicularFromPoint(const rxyzcoord_record& p);
    int NearestPointOnPicked(rxyzcoord_record p, rxyzcoord_record& out);
    int LinePerpendicularWithLength(const rxyzcoord_record& foot, const rxyzcoord_record& side,
                                    const rxyzcoord_record& value, const int* inputKind);
    int LinePerpendicularTangent(const rxyzcoord_record& p);
    int LinePointTangent(const rxyzcoord_record& p, const rxyzcoord_record& q);
    int LineTangentAngle(const rxyzcoord_record& q, const double* angle, const double* length);
    int LineParallel(const rxyzcoord_record& side, const rxyzcoord_record& value,
                     const int* inputKind);
    int LineTangentTangent(const rxyzcoord_record& q1, const rxyzcoord_record& q2);
    int ArcParallel(const rxyzcoord_record& side, const rxyzcoord_record& value,
                    const int* inputKind);
    int CircleParallel(const rxyzcoord_record& pick, const rxyzcoord_record& side,
                       const rxyzcoord_record& value, int feedback, const double* aperture,
                       const int* commandId, const int* inputKind, const int* step,
                       double* radius);
    int CircleTanTanRadius(const rxyzcoord_record& p1, const rxyzcoord_record& p2,
                           rxyzcoord_record& value, CEntityList& candidates, double aperture,
                           int commandId, double* minimumRadius, int step);
    int ArcTanTanRadius(rxyzcoord_record& p1, rxyzcoord_record& p2, rxyzcoord_record& value,
                        CEntityList& candidates, double aperture, int commandId,
                        double* minimumRadius, int step);
    int TangentCircleConcentric(CTavArc& a1, CTavArc& a2, CEntityList& candidates,
                                int commandId);
    int ArcTanPointRadius(const rxyzcoord_record& p1, const rxyzcoord_record& p2,
                          const rxyzcoord_record& value, CEntityList& candidates,
                          double aperture, int commandId, int step, double* minimumRadius,
                          double* maximumRadius);
    int CircleTanPointRadius(const rxyzcoord_record& p1, const rxyzcoord_record& p2,
                             const rxyzcoord_record& value, CEntityList& candidates,
                             double aperture, int commandId, int step, double* minimumRadius,
                             double* maximumRadius);
    // direction: the direction from the point on the object towards the
    // first candidates (radians), kept by the caller between steps 2 and 3.
    int SemicircleTanRadius(const rxyzcoord_record& first, rxyzcoord_record& second,
                            double& direction, CEntityList& candidates, double aperture,
                            int commandId, int step);
    // 1 with the limits; 0 when the point lies on the line through a picked
    // line beyond its ends (no circle through it touches the line there).
    int TanPointRadiusLimits(const rxyzcoord_record& p1, const rxyzcoord_record& p2,
                             double aperture, double* minimumRadius, double* maximumRadius);
    void TanPointRadiusCandidates(const rxyzcoord_record& p1, const rxyzcoord_record& p2,
                                  double radius, CEntityList& candidates, double aperture,
                                  int commandId);
    // The candidate nearest the click within twice the aperture, copied into
    // the drawing under the command with its undo record (line width 1 unless
    // keepWidth); the candidates are emptied. Null when none is near enough.
    CTavEntity* ChooseCandidate(CEntityList& candidates, const rxyzcoord_record& click,
                                double aperture, int commandId, int keepWidth);

private:
    // Frees the entities for which the predicate holds; the pick list loses them.
    int FreeEntitiesIf(const std::function<bool(const CTavEntity&)>& pred);
    void ForgetPicked(const std::vector<const CTavEntity*>& freed);
    void ClearHistory();
    CTavEntity* AddResolved(EntityPtr entity, CLayer* layer, int commandId, int undo,
                            int modified);
    CLayer* ResolveLayer(int layerId);
    bool PassesBlankRule(const CTavEntity& e, int commandId) const;
    bool SkipForPick(CTavEntity& e, int skipSelected, int ignoreVisibility, int layerId,
                     int commandId, bool applyLayerStep);
    int CommandRefusal(CTavEntity& e, int commandId, int refuseText);
    void HighlightEntity(CTavEntity& e, platform::DeviceContext* dc, platform::COLORREF colour,
                         int dotted);
    void RestoreUndercutNeighbours(CTavEntity& undercut, CUndoRecord* record);
    void CompileDrawing(platform::DrawingTarget& gl, int mode);
    bool IsDrawable(CTavEntity& e);
    void MergeExtents(CTavEntity& e, double& maxX, double& maxY, double& minX, double& minY,
                      int& result);
    // The highest (or lowest) point of the entities not deleted; a point
    // replaces the one found before only when it lies beyond it by more than
    // the tolerance. 0 when there is none or an entity has no such point.
    int GetExtremePointY(rxyzcoord_record& out, bool highest);
    void ReverseMember(CTavEntity& e);
    void OrientMemberToStart(CTavEntity& e, const rxyzcoord_record& start);
    int ReadRecordLine(const std::string& line, double dx, double dy);

    EntityContainer m_entities;
    std::vector<EntityPtr> m_chain;
    std::vector<CTavEntity*> m_pick;
    CLayerTable m_layers;
    std::vector<std::unique_ptr<platform::Object>> m_temporary;
    std::vector<std::unique_ptr<CUndoRecord>> m_undo;
    std::vector<std::unique_ptr<CUndoRecord>> m_redo;
    std::unique_ptr<CContourChainerLink> m_chainer;
    unsigned m_nNextId = 1;
    unsigned m_nTypeFilter = 0xFFFF;
    int m_nPickOnAllLayers = 1;
    rxyzcoord_record m_basePoint{kUnsetCoordinate, kUnsetCoordinate, kUnsetCoordinate};
    int m_nBasePending = 1;
    int m_nModified = 0;
    double m_dCurrentZ = 0.0;
    unsigned m_nDragDisplayList = 0;
    unsigned m_nDisplayList = 0;
    int m_nRebuild = 0;

    static constexpr double kUnsetCoordinate = -999999.999;
};

// Half the gap between two entities, for the tangent-circle constructions;
// out stays as it was for type pairs other than lines and arcs.
void GapRadius(const CTavEntity& a, const CTavEntity& b, double& out);

// The mirror line through the point of p1, p2 nearer the origin, at the
// direction angle towards the other one in radians, folded into (-pi, pi].
void MirrorLineOfPoints(const rxyzcoord_record& p1, const rxyzcoord_record& p2,
                        rxyzcoord_record& ref, double& angle);

// Appends to out, in list order, every live entity of the list other than
// the given one that has an end at the point (working tolerance).
void CollectEntitiesEndingAt(CEntityList& list, const CTavEntity* entity,
                             const rxyzcoord_record& p, std::vector<CTavEntity*>& out);
