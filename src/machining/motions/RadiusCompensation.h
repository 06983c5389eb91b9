#pragma once
// The radius compensation of interpreted motions: for every stretch of rapid,
// feed and circular motions between a compensation record with a side and
// the next cancel, the path of the tool's centre as compensated records,
// inserted after the cancel through the operation list. The NC-program mode
// calls it after reading a program that switches compensation on.
#include <memory>
#include <optional>
#include <vector>

#include "machining/motions/CompensationGeometry.h"
#include "machining/motions/CSingleMotion.h"

class COperationList;
class CWorkSetUp;

class CRadiusCompensation {
public:
    explicit CRadiusCompensation(CWorkSetUp* setUp) : m_pSetUp(setUp) {}

    // One run over the machining sequence (subprograms are not touched).
    // Every run starts afresh: nothing carries over from an earlier run or
    // another document.
    void Apply(COperationList& list);

private:
    using Records = std::vector<std::unique_ptr<CSingleMotion>>;

    void HandleCompensation(COperationList& list, CSingleMotion& record, CMachiningBase* next);
    void HandleMotion(CSingleMotion& motion);
    void Cancel(COperationList& list, CMachiningBase* next);
    compensation::Element ElementOf(const CSingleMotion& motion) const;
    // Makes a record of the source's kind (feed or rapid) ending at end.
    // Pending out-of-plane moves follow a record made with emit set.
    void MakeStraight(const CSingleMotion& source, double x, double y, double z, int side, bool emit = true);
    void MakeArc(const compensation::Element& arc, const CSingleMotion& source);
    void Append(std::unique_ptr<CSingleMotion> record, const CSingleMotion& source);
    void EmitPendingMoves();

    CWorkSetUp* m_pSetUp = nullptr;
    double m_dRadius = 1.0;
    int m_nSide = -1;
    int m_nStretchSide = -1;
    int m_nActive = 0;
    int m_nOption = 0;
    int m_nStartupPending = 1;
    CSingleMotion* m_pPrevious = nullptr;
    int m_nLastKind = 0;
    CSingleMotion* m_pLastMotion = nullptr;
    std::optional<compensation::Element> m_lastArc;
    Records m_results;
    rxyzcoord_record m_chainPosition{0, 0, 0};

    // Out-of-plane moves waiting for the next compensated feed or rapid.
    struct Pending {
        CSingleMotion* motion = nullptr;
        double z = 0.0;
    };
    bool m_bFirstRecord = true;
    std::optional<Pending> m_startupMove, m_liftMove, m_samePointMove;
};
