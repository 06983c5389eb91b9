#pragma once
// The radius compensation of interpreted motions: for every stretch of rapid,
// feed and circular motions between a compensation record with a side and
// the next cancel, the path of the tool's centre as compensated records,
// each in the place of the programmed motion it was made from, so that the
// sequence runs the program once, block by block, as the control does. The
// NC-program mode calls it after reading a program that switches
// compensation on.
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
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
    // Where the nose cannot follow the programmed outline (an element that
    // its offset would run backwards along, a concave arc smaller than the
    // nose, an inside corner the offsets never meet in) a control stops
    // with its interference alarm: the fault is kept with its NC line, the
    // path ends at the last point the nose reached, and the sequence ends
    // before the block.
    void Apply(COperationList& list);
    struct Fault {
        int line = 0;
        std::string text;
    };
    const std::vector<Fault>& Faults() const { return m_faults; }
    // Whether a read program switches compensation on anywhere (a
    // compensation record with a side): the NC-program mode then applies
    // the compensation when its setting "Implement CRC" is 1.
    static bool SwitchesCompensationOn(const COperationList& list);

private:
    struct Made {
        const CSingleMotion* source = nullptr;
        std::unique_ptr<CSingleMotion> record;
    };
    using Records = std::vector<Made>;

    void HandleCompensation(CSingleMotion& record);
    void HandleMotion(CSingleMotion& motion);
    void Cancel();
    // An operation inside a stretch (a cycle that compensates its own
    // passes): the stretch ends at the programmed end of the motion before
    // it and starts afresh after it.
    void BreakAtOperation();
    // The interference alarm at motion: the stretch, and the sequence, end
    // before endBefore (the motion that leads into it; motion itself when
    // none), with what was made before that.
    void StopAt(const CSingleMotion& motion, const CSingleMotion* endBefore, const std::string& why);
    // Whether the element just joined at its end runs backwards from where
    // the nose entered it (false for the stretch's first motion).
    bool ElementRunsBackwards(const CSingleMotion& motion, const rxyzcoord_record& end) const;
    // Moves the records of the stretch to be placed after their sources.
    void CloseStretch();
    compensation::Element ElementOf(const CSingleMotion& motion) const;
    // Makes a record of the source's kind (feed or rapid) ending at end.
    // Pending out-of-plane moves follow a record made with emit set.
    void MakeStraight(const CSingleMotion& source, double x, double y, double z, int side, bool emit = true);
    void MakeArc(const compensation::Element& arc, const CSingleMotion& source);
    void Append(std::unique_ptr<CSingleMotion> record, const CSingleMotion& source);
    void Place(COperationList& list);
    void EmitPendingMoves();

    CWorkSetUp* m_pSetUp = nullptr;
    double m_dRadius = 1.0;
    int m_nSide = -1;
    int m_nStretchSide = -1;
    int m_nActive = 0;
    int m_nOption = 0;
    int m_nStartupPending = 1;
    CSingleMotion* m_pPrevious = nullptr;
    // The motion joined before the previous one in the stretch.
    CSingleMotion* m_pBefore = nullptr;
    int m_nLastKind = 0;
    CSingleMotion* m_pLastMotion = nullptr;
    std::optional<compensation::Element> m_lastArc;
    Records m_results;
    rxyzcoord_record m_chainPosition{0, 0, 0};
    // Where the nose entered the previous motion's element: the joint with
    // the motion before it, once there is one in the stretch.
    std::optional<rxyzcoord_record> m_elementStart;
    // The programmed motions of the stretch, replaced by its records once
    // it closes.
    std::vector<const CMachiningBase*> m_stretchMotions;

    // Of the whole run: the position of every item, the records to place
    // and the motions they replace, and the item the sequence ends before.
    std::vector<CMachiningBase*> m_items;
    std::unordered_map<const CMachiningBase*, std::size_t> m_index;
    Records m_placed;
    std::unordered_set<const CMachiningBase*> m_replaced;
    const CMachiningBase* m_pEnd = nullptr;
    std::vector<Fault> m_faults;

    // Out-of-plane moves waiting for the next compensated feed or rapid.
    struct Pending {
        CSingleMotion* motion = nullptr;
        double z = 0.0;
    };
    bool m_bFirstRecord = true;
    // The motions since the last operation of the stretch start where it
    // left the tool, on the programmed point.
    bool m_bAfterOperation = false;
    std::optional<Pending> m_startupMove, m_liftMove, m_samePointMove;
};
