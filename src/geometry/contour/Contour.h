#pragma once
// A chain of lines and arcs treated as one drawing entity: part and blank
// outlines, offsets, machining profiles, undercut outlines, glyph outlines.
// The contour keeps its members in an entity list of its own, in chain
// order, and owns them. Every member runs from its travel start to its
// travel end; member k+1 is meant to begin where member k ends, which the
// chaining operations restore when edits broke it.
//
// Conventions shared by the chain operations:
//   winding      1 clockwise, 2 counter-clockwise (0 = not known)
//   side code    0 left of the direction of travel, 1 right, 2 undetermined
//   point class  2 inside the chain, 3 outside
//   orientation  101 .. 108 the symmetry that brings a turning profile into
//                the canonical frame, 0 while not computed
//
// The implementation is spread over several sources named Contour*.cpp; the
// member functions grouped below under "machining preparation", "offset",
// "turning passes", "tool-angle rework", "validation" and "face model" are
// defined in the algorithm sources of this folder.
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "geometry/drawing/CEntityList.h"
#include "geometry/drawing/CMemberListHolder.h"
#include "geometry/entities/CTavEntity.h"
#include "geometry/contour/GeometryPrompt.h"
#include "geometry/math/MathTypes.h"

class CTavArc;
class CTavLine;

namespace platform {
struct FileException;
}

// The cut points of the tool-angle rework, used as a stack: the front is
// the top (push_front / pop_front).
using ContourPointStack = std::list<rxyzcoord_record>;

// A straight member given by its two end points.
struct CLineRecord {
    rxyzcoord_record start;
    rxyzcoord_record end;
};

// One self-crossing of a contour. Each branch entry names the member that
// begins at the point on that branch, so that a walk arriving at the point
// can leave along either branch; consumers clear an entry (null) once used.
// The members are not owned; a record that found no member behind the
// point keeps a detached copy of the crossing member, which it owns.
class CContourIntersection {
public:
    CContourIntersection() = default;
    CContourIntersection(const CContourIntersection&) = delete;
    CContourIntersection& operator=(const CContourIntersection&) = delete;

    CTavEntity* m_pFirst = nullptr;
    CTavEntity* m_pSecond = nullptr;
    rxyzcoord_record m_point;
    // Detached copies that the branch entries may point at.
    std::unique_ptr<CTavEntity> m_firstCopy;
    std::unique_ptr<CTavEntity> m_secondCopy;
};

class CContour : public CTavEntity, public CMemberListHolder {
    TAVO_DECLARE_SERIAL(CContour)
public:
    using Position = CEntityList::Position;
    using IntersectionList = std::list<std::unique_ptr<CContourIntersection>>;
    // Receives one crossing point of IntersectWithLine: the point, a copy of
    // the member hit (with the member's id) and the contour's id.
    using LineHitSink = std::function<void(const rxyzcoord_record& point,
                                           std::unique_ptr<CTavEntity> member, int ownerId)>;

    // The turning cut a profile is oriented or trimmed for. Geometry knows
    // no operation kinds: the operations map their kind onto a cut.
    enum class TurningCut : int {
        Other,
        Turn,
        TurnAlong,
        FinishTurn,
        Face,
        FaceAlong,
        FinishFace,
        PlainTurn,
        PlainFace,
    };
    enum : int { WINDING_CW = 1, WINDING_CCW = 2 };
    enum : int { SIDE_LEFT = 0, SIDE_RIGHT = 1, SIDE_UNDETERMINED = 2 };
    enum : int { POINT_INSIDE = 2, POINT_OUTSIDE = 3 };
    // The sub-type code of a plain contour.
    enum : int { SUBTYPE_CONTOUR = 0x400 };

    // ---- construction and copying -------------------------------------------
    CContour();
    // Winding 0: the loops that SplitIntoLoops builds.
    explicit CContour(int orientationCode);
    CContour(int orientationCode, int winding);
    // Orientation code, winding, archived id, blank-character flag, cached
    // corners and colour; lines cloned, arcs rebuilt from their data, other
    // member types left out.
    CContour(const CContour& other);
    CContour& operator=(const CContour&) = delete;
    ~CContour() override;

    // Assignment from another contour: own members deleted, orientation
    // code, winding, archived id and colour taken, every member cloned.
    void Copy(const CContour& other);
    // Same orientation code, winding, non-zero member count and equal
    // members in order.
    int IsEqual(const CContour& other) const;

    void Serialize(platform::Archive& ar) override;

    // ---- fields ----------------------------------------------------------------
    CEntityList& GetMemberList() override { return m_members; }
    const CEntityList& GetMemberList() const { return m_members; }
    int GetMemberCount() const { return m_members.GetCount(); }
    // First and last member, or null.
    CTavEntity* GetFirstMember() const;
    CTavEntity* GetLastMember() const;
    // The list position of a member, or the end position.
    Position FindMember(const CTavEntity* member);

    int GetOrientationCode() const { return m_nOrientationCode; }
    void SetOrientationCode(int code) { m_nOrientationCode = code; }
    int GetWinding() const { return m_nWinding; }
    void SetWinding(int winding) { m_nWinding = winding; }
    int GetArchivedId() const { return m_nArchivedId; }
    void SetArchivedId(int id) { m_nArchivedId = id; }
    int GetBlankCharacter() const { return m_nBlankCharacter; }
    void SetBlankCharacter(int flag) { m_nBlankCharacter = flag; }
    // The corners cached by the last corner queries.
    const rxyzcoord_record& GetCachedMaxCorner() const { return m_maxCorner; }
    const rxyzcoord_record& GetCachedMinCorner() const { return m_minCorner; }
    IntersectionList& GetIntersections() { return m_intersections; }
    void DeleteIntersections() { m_intersections.clear(); }

    // The sub-type code of the contour family (0x400 here; the derived
    // classes give their own).
    virtual int GetSubTypeCode() const { return SUBTYPE_CONTOUR; }

    // ---- entity operations -------------------------------------------------------
    int GetType() const override { return ENTITY_CONTOUR; }
    platform::COLORREF SetColor(platform::COLORREF color) override;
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
    int TestValue(double value) const override;
    int GetValueByCode(int code, double& out) const override;
    void SetZ(const double& z) override;
    unsigned GetNameStringId() const override;

    // What the List page shows of the contour: the exploded copy made by
    // FillListPage, its member shown, for the page's Next and Prev buttons.
    CContour* GetListPageCopy() const { return m_listCopy.get(); }
    CTavEntity* GetListPageMember() const { return m_pListMember; }
    void SetListPageMember(CTavEntity* member) { m_pListMember = member; }

    // ---- adding members ------------------------------------------------------------
    // New members take the next number of the member list. The results are
    // the new member's id.
    int AddLine(const CLineRecord& line, int style, int width, platform::COLORREF colour);
    int AddArc(const arctype_record& arc, int style, int width, platform::COLORREF colour);
    int AddArc(const arctype_record& arc);
    // Layer 0 means the contour's own layer.
    int AddLineOnLayer(const CLineRecord& line, int layerId);
    void AppendLine(const CLineRecord& line);
    void AppendLineFromPoints(const rxyzcoord_record& start, const rxyzcoord_record& end);
    void AppendLineCopy(const CTavLine& line);
    void AppendArc(const arctype_record& arc);
    void AppendArcCopy(const CTavArc& arc);
    // The entity itself is numbered and appended.
    void AppendEntity(std::unique_ptr<CTavEntity> entity);
    // Mode 1: a numbered clone of the entity is appended and 1 returned.
    // Any other mode: the entity itself gets the number, stays with the
    // caller and the mode is returned.
    int AddMember(CTavEntity* entity, int mode);
    // Lines and arcs become new members with these attributes; undercut
    // contours and groove shapes are cloned in; other types are skipped.
    void AddMembersFromList(CEntityList& list, int style, int width, platform::COLORREF colour,
                            int layerId);
    // Clones that keep their ids replace every member.
    void SetMembersFromList(const std::vector<CTavEntity*>& entities);
    // Clones of a parametric shape's boundary replace every member.
    void SetFromShape(CTavEntity* shape);
    // Number of members deleted.
    int RemoveAllMembers();
    // A first member that is a full circle becomes four quarter arcs. 0.
    int SplitCircleIntoQuarters();

    // ---- chain order and questions about the chain ------------------------------
    void ChainMembers();
    // Starts the chain at the point and chains the other members behind it.
    // Members that cannot be reached from there (a gap) are kept behind the
    // chain in their old order; the result is their number, 0 when the whole
    // contour is one chain from the point.
    int SetStartAt(const rxyzcoord_record& p);
    void RotateToStartAt(const rxyzcoord_record& p);
    int IsClosed();
    int GetOrientation(int closed);
    int GetSideOfPoint(const rxyzcoord_record& p, int winding);
    int ClassifyPoint(const rxyzcoord_record& p);
    // 1 when the point lies on the contour (the member on which it lies is
    // cut there unless the point is already one of its ends), else 0.
    int SplitAt(const rxyzcoord_record& p);
    int ExtractBetween(const rxyzcoord_record& p1, const rxyzcoord_record& p2, CContour& target);
    int GetLeftmostLowestPoint(rxyzcoord_record& out);
    int BoxContains(CContour& other);
    int ContainsContour(CContour& other);
    // Side code from the point, then the offset: 1 done, 4 failed. The
    // offsets tell a refusal (kNegativeOffsetMessage) through tell.
    int OffsetTowardsPoint(const rxyzcoord_record& p, double distance, int width,
                           platform::COLORREF colour, int mode,
                           const GeometryPromptHandler& tell = {});

    // ---- self-intersections and loops ------------------------------------------------
    int FindSelfIntersections();
    // Records the point and cuts both members there; the positions follow
    // the pieces that begin at the point.
    void RecordIntersection(Position& a, Position& b, const rxyzcoord_record& p);
    CContourIntersection* FindIntersectionRecord(const rxyzcoord_record& p);
    void DropRecordedPoints(int& count, rxyzcoord_record& p1, rxyzcoord_record& p2);
    int IsCommonEndPoint(const CTavEntity* a, const CTavEntity* b,
                         const rxyzcoord_record& p) const;
    int IsPointInMemberBox(const CTavEntity* member, const rxyzcoord_record& p) const;
    // Appends one new contour per loop; empties the intersection list.
    void SplitIntoLoops(std::vector<std::unique_ptr<CContour>>& loops);
    int IsMemberAtIntersection(const CTavEntity* member);
    // The member that continues a loop at p after the current one (null when
    // none); the result is the branch left behind (null when none).
    CTavEntity* NextLoopMember(const rxyzcoord_record& p, CTavEntity*& next, CTavEntity* current,
                               CContourIntersection*& used);
    CContourIntersection* FindRecordOfMember(const CTavEntity* member);
    // 1 done, 4 when the offset failed.
    int OffsetWithCleanup(const rxyzcoord_record& sidePoint, double distance, int width,
                          platform::COLORREF colour, int cleanup, int mode,
                          const GeometryPromptHandler& tell = {});
    void FindIntersectionsWith(CContour& other);

    // ---- intersection queries ---------------------------------------------------------
    int IntersectWithLine(const CTavLine& line, const LineHitSink& sink) const;
    int FindLineIntersections(const CLineRecord& line, CTavEntity*& member1,
                              CTavEntity*& member2, rxyzcoord_record& p1,
                              rxyzcoord_record& p2) const;
    int CountIntersections(CTavEntity* entity);
    int CrossesEntity(CTavEntity* entity);

    // ---- orientation codes ---------------------------------------------------------------
    // Tool position 1 external, 2 internal; hand 0 left, 1 right, 2 neutral;
    // a back-boring bar cuts internal profiles mirrored.
    int ComputeOrientationCode(TurningCut cut, int toolPosition, const rxyzcoord_record& start,
                               const rxyzcoord_record& end, double rotationAngle, int hand,
                               bool backBoringBar);
    // Mode 1 into the canonical frame, 2 back. 1.
    int ApplyOrientation(int mode);
    // -1, 0, 1 or 2.
    int ClassifyProfile(CContour& whole, double rotationAngle);
    void UpdateExtents();
    void RotateQuarterTurns(int direction, int turn);

    // ---- member services -------------------------------------------------------------------
    CTavEntity* PickMember(const rxyzcoord_record& p, double aperture, unsigned typeMask);
    CTavEntity* PickNearestOtherMember(const rxyzcoord_record& p, double aperture,
                                       const CTavEntity* other, int checkLayerAndFilter);
    int WalkMembersBetweenPoints(int mode, const rxyzcoord_record& a, const rxyzcoord_record& b,
                                 const rxyzcoord_record& c);
    int RemoveFoldBacks();
    Position GetEndPosition() { return m_members.NoPosition(); }
    void SetNextId(unsigned id) { m_members.SetNextId(id); }
    unsigned GetNextId() const { return m_members.GetNextId(); }
    void SetColors(platform::COLORREF c1, platform::COLORREF c2, platform::COLORREF c3,
                   platform::COLORREF c4);
    int CountMembersOfType(int type);
    void JoinMembers();
    int IsChained();

    // ---- sections, extremes and measures ------------------------------------------------
    // Null when the contour has no members.
    std::unique_ptr<CContour> CopyBetweenPoints(const rxyzcoord_record& p1,
                                                const rxyzcoord_record& p2);
    int ReplaceSection(const rxyzcoord_record& p1, const rxyzcoord_record& p2,
                       const CContour& replacement);
    rxyzcoord_record& GetSectionMidPoint(rxyzcoord_record& out, const rxyzcoord_record& p1,
                                         const rxyzcoord_record& p2);
    // Mode 0 leftmost, 1 rightmost, 2 highest, 3 lowest.
    int FindExtremeInBox(const rxyzcoord_record& a, const rxyzcoord_record& b,
                         rxyzcoord_record& out, int mode);
    int IntersectAtDiameter(double& x, double diameter);
    double GetLength() const;
    int IsMemberEndPoint(const rxyzcoord_record& p) const;
    int FollowFromStart(rxyzcoord_record& p) const;

    // ---- machining preparation (clean-up sources) -------------------------------------
    int RemoveLoops();
    void TrimAtAxis();
    void ReplaceShapesWithLines();
    void ReplaceUndercutsWithLines();
    void ExpandUndercuts();
    void ExplodeShapes();
    void RemoveZeroLengthLines();
    void MergeCollinearLines();
    void ReplaceShortArcsWithLines(int mode);
    void ReplaceTinyArcs();
    int RemoveMembersBetween(Position a, Position b);
    int SplitMemberAt(CTavEntity* member, const rxyzcoord_record& p);

    // ---- offset (offset sources) -----------------------------------------------------------
    // 1 done, 0 refused or failed. With mode 1 the chain is offset as open.
    int Offset(double distance, int side, int closed, int width, platform::COLORREF colour,
               int mode, const GeometryPromptHandler& tell = {});

    // ---- turning passes (turning sources) -------------------------------------------------
    int OffsetForMachining(int offsetFirst, double dx, double dy, double distance, int endMode,
                           const GeometryPromptHandler& tell = {});
    int TrimOffsetEnds(double distance, TurningCut cut);
    int FindTrimIntersection(CTavLine& line, rxyzcoord_record& out, CTavEntity*& member,
                             int fromStart);
    // Where the profile would turn back in Z the command is asked
    // kLoopBackQuestion through ask: Yes skips that member, No (and no
    // handler) cancels with 0 and the contour unchanged.
    int SplitAtLine(int mode, int ySide, int xSide, const rxyzcoord_record& q,
                    const rxyzcoord_record& p1, const rxyzcoord_record& p2, CTavEntity* entity,
                    rxyzcoord_record& out, const GeometryPromptHandler& ask = {});

    // ---- tool-angle rework (tool-angle sources) ------------------------------------------
    // The caller owns the point stacks.
    std::unique_ptr<ContourPointStack> AdjustEndForToolAngle(double angle);
    std::unique_ptr<ContourPointStack> AdjustStartForToolAngle(double angle);
    int SplitAtShiftedPoints(ContourPointStack* stack, double angle, double dx, double dy);
    int IsShadowedByToolLine(CTavEntity* current, CTavEntity* earlier, double angle,
                             int direction);
    int SplitArcAtToolTangent(CTavEntity* arc, double angle, line_equation_record& equation);

    // ---- validation (validation sources) -----------------------------------------------------
    int Validate(int mode, rxyzcoord_record& point, double aperture);
    int OrientAndChain(int mode, rxyzcoord_record& point, double aperture);
    Position FindStartMember(rxyzcoord_record& point);
    int FindFreeEnd(CTavEntity* member, rxyzcoord_record& point);
    void SwapMembers(Position a, Position b);
    CTavEntity* ChainForward(int& flag);
    int ChainBackward(CTavEntity* broken);
    void MoveMemberToFront(CTavEntity* member);
    void Reverse();
    double GetMaxYBefore(CTavEntity* member);
    double GetMaxYAfter(CTavEntity* member);

    // ---- face model (face-model sources) ---------------------------------------------------
    // 1 written; 0 when the file cannot be written: the contour is left as
    // it was (unless the final write failed), error (when given) says why,
    // and the command shows it followed by kSetTemporaryFolderHint.
    int WriteFaceModel(double& baseHeight, double& thickness, const std::string& path,
                       int arcMode, platform::FileException* error = nullptr);
    void TessellateArcs(int& segments, int& removeFlag, int& countMode);
    void TessellateArc(const arctype_record& arc, int segments, int countMode);
    void RemoveArcs();

protected:
    // The archive body shared with the derived contours (member list, id,
    // reference count, old flags, attributes, blank-character flag).
    void SerializeBody(platform::Archive& ar);
    // Clones every member of the other contour onto the end of this one.
    void AppendClonesOf(const CContour& other);
    // The first member, in list order, on which the point lies.
    Position FindMemberThrough(const rxyzcoord_record& p);
    // Numbers the members 1, 2, 3 ... in list order.
    void RenumberMembers();
    // The continuation check of ClassifyProfile: the profile ends at q.
    int ContinuationClass(CContour& whole, const rxyzcoord_record& q);
    // The self-search's treatment of one pair of members (A before B).
    void IntersectMemberPair(Position a, Position& b);

    CEntityList m_members;
    IntersectionList m_intersections;
    int m_nOrientationCode = 0;
    int m_nWinding = WINDING_CCW;
    int m_nArchivedId = 0;
    int m_nBlankCharacter = 0;
    mutable rxyzcoord_record m_maxCorner;
    mutable rxyzcoord_record m_minCorner;

private:
    std::unique_ptr<CContour> m_listCopy;
    CTavEntity* m_pListMember = nullptr;
};

// Makes the contour classes known to archives by their stored names.
void RegisterContourClasses();

// ---- hooks to the application ------------------------------------------------------------

// Documents of earlier versions: while the old-version flag is set, a
// contour's Serialize hands the archive to this reader, which builds the
// contour from the old layout and appends it to the list being read.
using LegacyContourReader = std::function<void(platform::Archive&)>;
void SetLegacyContourReader(LegacyContourReader reader);

// Stepped once per member of the self-intersection search (the main
// window's progress control); nothing is stepped while none is installed.
void SetContourProgressStepper(std::function<void()> stepper);

// ---- chain tests on a member list --------------------------------------------------------
// The winding, side and inside tests of a chain of lines and arcs; a
// contour forwards to them for its member list.

// 1 when the chain is closed: a single full circle, or the last member
// ending on the first one's start within the chaining tolerance.
int ChainIsClosed(const CEntityList& chain);
// 1 clockwise, 2 counter-clockwise; an open chain of two or more members
// is closed by its chord for the test.
int ChainGetOrientation(CEntityList& chain, int closed);
// The winding without closing the chain.
int ChainGetClosedOrientation(CEntityList& chain);
// The sample polygon of the winding test.
void ChainCollectVertices(const CEntityList& chain, std::vector<rxyzcoord_record>& vertices);
void ChainAddArcVertices(const arctype_record& arc, int orientation,
                         std::vector<rxyzcoord_record>& vertices);
void ChainFindLowestLeftVertex(const CEntityList& chain, rxyzcoord_record& vertex,
                               rxyzcoord_record& predecessor, rxyzcoord_record& successor);
// Side code of a point for the chain's winding.
int ChainGetSideOfPoint(CEntityList& chain, const rxyzcoord_record& p, int orientation);
// 2 inside, 3 outside (an empty chain answers 2).
int ChainClassifyPoint(const CEntityList& chain, const rxyzcoord_record& p);
