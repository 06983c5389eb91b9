#pragma once
// The contour chainer of the two contour commands. Interactive contour cuts
// the drawing's lines and arcs into pieces at every crossing and shared end,
// follows a unique way on by itself and offers the pieces of a fork as
// candidates for the next pick; Auto contour walks whole entities from one
// pick. The chain and the candidates are the chainer's own objects, never
// entities of the drawing, and the chainer changes no entity of the drawing
// (the automatic walk only puts an undercut or shape's members in order).
//
// Every drawing container may own one chainer (GetContourChainer); the
// free functions InteractiveContour and AutoContour install it on first use.
#include <memory>
#include <unordered_set>
#include <vector>

#include "geometry/drawing/CContourChainerLink.h"
#include "core/ArcRecords.h"
#include "core/PointRecord.h"
#include "platform/base/DeviceContext.h"

class CEntityList;
class CTavEntity;

// A line piece: start and end point.
struct CLineData {
    rxyzcoord_record start{};
    rxyzcoord_record end{};
};

// Result codes of the chainer's commands.
enum : int {
    CHAIN_COMPLETE = 1,
    CHAIN_CANDIDATES = 3,
    CHAIN_NOTHING_PICKED = 5,
    CHAIN_WRONG_TYPE = 6,
    CHAIN_DUPLICATE = 7,
    CHAIN_NOT_A_CANDIDATE = 8,
    CHAIN_RUNS_INTO_ITSELF = 9,
    CHAIN_BAD_STEP = -1,
};

class CContourChainer : public CContourChainerLink {
public:
    // An offered piece: its entity (a line, or an arc whose direction flag
    // says how it is travelled: 2 start angle to end angle, 1 the other way)
    // and the id of the drawing entity it was cut from.
    struct Candidate {
        std::unique_ptr<CTavEntity> entity;
        int direction = 2;
        int sourceId = 0;
    };

    CContourChainer();
    ~CContourChainer() override;

    // ---- the commands ----------------------------------------------------------
    // Step 1 starts a chain at the line or arc under the point; step 2 takes
    // the candidate under the point. Results: the codes above.
    int InteractiveContour(CEntityList& owner, const rxyzcoord_record& point,
                           platform::DeviceContext* dc, double aperture, int step);
    // Chains from the line or arc under the point (a contour's members for
    // purpose 1 blank or 2 part).
    int AutoContour(CEntityList& owner, const rxyzcoord_record& point,
                    platform::DeviceContext* dc, double aperture, int step, int purpose);
    void Clear() override;
    void DrawMarks(platform::DeviceContext* dc) override { DrawFeedback(dc); }

    // Steps a running chain back to the previous step (Undo during the
    // contour commands); the first pick cannot be stepped back.
    void PopSnapshot();
    void PushSnapshot();

    // ---- what the contour builder and the tests read --------------------------
    // The chain in travel order; an arc's orientation says its travel.
    const std::vector<std::unique_ptr<CTavEntity>>& GetChain() const { return m_chain; }
    std::vector<CTavEntity*> GetChainEntities() const;
    const std::vector<Candidate>& GetCandidates() const { return m_candidates; }
    const std::vector<unsigned>& GetUsedIds() const { return m_usedIds; }
    int GetHistoryCount() const { return static_cast<int>(m_history.size()); }

    // ---- feedback drawing -------------------------------------------------------
    void DrawFeedback(platform::DeviceContext* dc);
    void DrawChain(platform::DeviceContext* dc);
    void DrawCandidates(platform::DeviceContext* dc);
    static void DrawLineArrow(platform::DeviceContext* dc, const CLineData& line);
    static void DrawArcArrow(platform::DeviceContext* dc, const arctype_record& arc,
                             int direction);

    // ---- piece searches -----------------------------------------------------------
    // The drawing whose entities the searches look at (the commands set it).
    void SetOwner(CEntityList* owner) { m_owner = owner; }
    // Each returns 1 when nothing splits the entity (the piece is the whole
    // entity), 3 when done, -1 for a full circle with one split point (the
    // neighbours then hold the two arcs between it and P). The outputs are
    // written afresh on every call; count says how many neighbours were
    // written. Pieces of no length are never produced.
    int FindLinePiece(const CLineData& line, int selfId, const rxyzcoord_record& p, int skipUsed,
                      CLineData& piece, CLineData& n1, CLineData& n2, int& count);
    int FindArcPiece(const arctype_record& arc, int selfId, const rxyzcoord_record& p,
                     int skipUsed, arctype_record& piece, arctype_record& n1,
                     arctype_record& n2, int& count);
    int FindCirclePiece(const arctype_record& arc, int selfId, const rxyzcoord_record& p,
                        arctype_record& piece, arctype_record& n1, arctype_record& n2,
                        int& count);

    // A full circle on which the chain arrives at the split point p and
    // leaves at q: the pieces next to p (piece 2 and 3) and next to q (the
    // piece and piece 4). 1 nothing splits it, -1 one split point (pieces 2
    // and 3 are the arcs between it and p), 3 done; count 1, 3 or 4 as the
    // search went (an arc that is not a full circle gives its whole self, 3).
    // Pieces it does not reach are written empty (radius 0).
    int FindCirclePiecesAt(const arctype_record& arc, int selfId, const rxyzcoord_record& p,
                           const rxyzcoord_record& q, arctype_record& piece,
                           arctype_record& piece2, arctype_record& piece3,
                           arctype_record& piece4, int& count);

    static void SplitLineAtPoint(const CLineData& line, const rxyzcoord_record& p, CLineData& a,
                                 CLineData& b);
    static void SplitArcAtPoint(const arctype_record& arc, const rxyzcoord_record& p,
                                arctype_record& a, arctype_record& b);

    void AddUsedId(unsigned id);
    int IsUsedId(unsigned id) const;

private:
    struct Split {
        rxyzcoord_record point{};
        double key = 0.0;
    };
    struct Snapshot;
    struct Piece {
        bool isArc = false;
        CLineData line;
        arctype_record arc{};
    };
    // What the follow step of the branch search decided: a final result, or
    // a new current piece to go on from.
    struct FollowOutcome {
        int result = 0;
        bool goOn = false;
        Piece next;
    };

    // chainer core
    int StartOnLine(const rxyzcoord_record& pick, platform::DeviceContext* dc, CTavEntity& line);
    int StartOnArc(const rxyzcoord_record& pick, platform::DeviceContext* dc, CTavEntity& arc);
    int AddChainLine(platform::DeviceContext* dc, const CLineData& line);
    int AddChainArc(platform::DeviceContext* dc, const arctype_record& arc);
    int AddChainEntity(platform::DeviceContext* dc, std::unique_ptr<CTavEntity> entity);
    int AddCandidateLine(platform::DeviceContext* dc, const CLineData& line, int sourceId);
    int AddCandidateArc(platform::DeviceContext* dc, const arctype_record& arc, int direction,
                        int sourceId);
    int IsLineShown(const CLineData& line, bool chainOnly) const;
    int IsArcShown(const arctype_record& arc, bool chainOnly) const;
    int LineClosesChain(const CLineData& line);
    int ArcClosesChain(const arctype_record& arc);
    int ClosureAt(CTavEntity& probe, const rxyzcoord_record& freeEnd, const CTavEntity* skipEqual);
    Candidate* PickCandidate(const rxyzcoord_record& p, double aperture);
    void AddBranchEntity(CTavEntity* e);
    // e meets the current piece at n points (p0, p1): a branch entity when it
    // is met at its own ends, else an entity to be offered piece by piece.
    void SortMeetingEntity(CTavEntity& e, int n, const rxyzcoord_record& p0,
                           const rxyzcoord_record& p1, double t);
    void DropCandidates();

    // True when the boxes of the two entities, grown by t, do not meet: the
    // entities can neither cross nor share an end.
    static bool BoxesApart(const CTavEntity& a, const CTavEntity& b, double t);
    // piece search helpers
    bool IsEligible(CTavEntity& e) const;
    void CollectSplits(CTavEntity& self, int selfId, const rxyzcoord_record& p, int skipUsed,
                       int dropRule, bool isLine, double startAngle);
    void AddSplitRecord(const Split& s);
    void SortSplits();
    double ArcKey(const arctype_record& arc, const rxyzcoord_record& p, bool unroll) const;

    // walkers and branch search
    void CollectAtLine(const CLineData& line, int skipUsed);
    void CollectAtArc(const arctype_record& arc, int skipUsed);
    void WalkFromLine(const CLineData& line, platform::DeviceContext* dc);
    void WalkFromArc(const arctype_record& arc, platform::DeviceContext* dc);
    void OfferLinePieceFrom(platform::DeviceContext* dc, CLineData piece,
                            const rxyzcoord_record& e1, const rxyzcoord_record& e2, bool arrowAlways,
                            int sourceId);
    void OfferArcPieceFrom(platform::DeviceContext* dc, const arctype_record& piece,
                           const rxyzcoord_record& reference, double tolerance, bool arrowAlways,
                           int sourceId);
    void LineBranchAt(platform::DeviceContext* dc, CTavEntity& x, const rxyzcoord_record& p,
                      const rxyzcoord_record& e1, const rxyzcoord_record& e2, bool arrowAlways);
    void ArcBranchAt(platform::DeviceContext* dc, CTavEntity& x, const rxyzcoord_record& p,
                     double tolerance, bool arrowAlways);
    void CircleBranchAt(platform::DeviceContext* dc, CTavEntity& x, const rxyzcoord_record& p,
                        const rxyzcoord_record& reference, bool arrowAlways);
    void TwoPointArcBranch(platform::DeviceContext* dc, CTavEntity& x, const rxyzcoord_record& p,
                           const rxyzcoord_record& q, bool arrowAlways);
    void DoubleCrossingLineBranch(platform::DeviceContext* dc, CTavEntity& x,
                                  const rxyzcoord_record& p, const rxyzcoord_record& cs,
                                  const rxyzcoord_record& ce);
    // kind 0: one crossing; 1, 2, 3: the circle meets the arc at both ends
    // (p0 at the start, p0 at the end, p1 at either). True when the walk
    // goes on with the next entity for the same circle.
    bool CirclePairBranch(platform::DeviceContext* dc, CTavEntity& x, const rxyzcoord_record& p1,
                          const rxyzcoord_record& p2, int kind);
    void CollectAndWalk(const Piece& piece, platform::DeviceContext* dc);
    int Branch(Piece piece, platform::DeviceContext* dc);
    int OfferBranches(const Piece& piece, platform::DeviceContext* dc);
    FollowOutcome FollowBranch(const Piece& piece, platform::DeviceContext* dc);
    void PieceEnds(const Piece& piece, rxyzcoord_record& p1, rxyzcoord_record& p2) const;
    int ContinueAfterLinePick(platform::DeviceContext* dc, const CLineData& last, CTavEntity* d);
    int ContinueAfterArcPick(platform::DeviceContext* dc, const arctype_record& last,
                             CTavEntity* d, int direction);

    // automatic walk
    int AutoChainFrom(CTavEntity& x, const rxyzcoord_record& pick, platform::DeviceContext* dc);
    struct AutoIndex;
    void AutoWalk(CTavEntity& x, platform::DeviceContext* dc, rxyzcoord_record end,
                  AutoIndex& index);
    void AppendAutoMember(CTavEntity& e, platform::DeviceContext* dc, rxyzcoord_record& end);
    int OverlapsChain(CTavEntity& c, const rxyzcoord_record& end) const;
    // The same against the given chain members only.
    int OverlapsMembers(CTavEntity& c, const rxyzcoord_record& end,
                        const std::vector<const CTavEntity*>& members) const;

    std::vector<std::unique_ptr<CTavEntity>> m_chain;
    std::vector<Candidate> m_candidates;
    std::vector<CTavEntity*> m_branchEntities;
    std::vector<CTavEntity*> m_endEntities;
    std::vector<std::unique_ptr<Snapshot>> m_history;
    CEntityList* m_owner = nullptr;
    std::vector<Split> m_splitPieces;
    int m_nextCandidateId = 1;
    int m_nextChainId = 1;
    std::vector<unsigned> m_usedIds;
    std::unordered_set<unsigned> m_usedSet;
    int m_arcDirection = 0;
    // The drawing entity whose pieces are being offered (candidates carry it).
    int m_offerSource = 0;
    // The automatic walk uses no closure codes.
    bool m_skipClosure = false;
};

// The drawing's chainer, installed on first use.
CContourChainer& GetChainerOf(CEntityList& drawing);
// The drawing's entries: degenerate entities are removed first.
int InteractiveContour(CEntityList& drawing, const rxyzcoord_record& point,
                       platform::DeviceContext* dc, double aperture, int step);
int AutoContour(CEntityList& drawing, const rxyzcoord_record& point, platform::DeviceContext* dc,
                double aperture, int step, int purpose);
