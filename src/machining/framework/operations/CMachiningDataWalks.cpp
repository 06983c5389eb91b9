// The walks over an operation's toolpath: joining of consecutive motions,
// the replay in the simulation, the pick tests, the extents and the end
// position.
#include <cmath>

#include "geometry/math/MathCore.h"
#include "machining/framework/cl/CCLCircular.h"
#include "machining/framework/cl/CCLSubprogramToolpathCall.h"
#include "machining/framework/cl/CLDrawState.h"
#include "machining/framework/cl/CSimulationServices.h"
#include "machining/framework/cl/CSubProgCall.h"
#include "machining/framework/cl/MotionState.h"
#include "machining/framework/operations/CMachiningData.h"

namespace detail_machiningDataWalks {
// Levels of subprogram calls followed below a list; deeper calls (and calls
// that call themselves) are not walked.
constexpr int kMaxCallDepth = 3;

// These are the types ValidateList offers to TryJoin; a record of another type, such as a thread
// motion, stays as it is and ends a run of joined motions.
bool IsMotion(int type)
{
    return type == CL_LINEAR || type == CL_RAPID || type == CL_CIRCULAR;
}

// The subprogram toolpath number a record calls, or -1000 for none.
int CalledToolpath(const CCLRecord& record)
{
    if (record.GetType() == CL_SUBPROGRAM_TOOLPATH_CALL)
        return static_cast<const CCLSubprogramToolpathCall&>(record).GetNumber();
    if (record.GetType() == CL_SUBPROGRAM_CALL)
        return static_cast<const CSubProgCall&>(record).GetSubprogramId();
    return -1000;
}

// This tests for the same two types that CalledToolpath resolves, so a lookup made behind it does
// not see -1000. A further call type has to be added to both.
bool IsCall(const CCLRecord& record)
{
    return record.GetType() == CL_SUBPROGRAM_TOOLPATH_CALL ||
           record.GetType() == CL_SUBPROGRAM_CALL;
}

// Counter-clockwise sweep in degrees of the arc from a to b about c.
double SweepDegrees(const rxyzcoord_record& c, const rxyzcoord_record& a,
                    const rxyzcoord_record& b, int direction)
{
    double from = GetAngle(1, c, a);
    double to = GetAngle(1, c, b);
    // Going clockwise from a to b covers the same sector as going counter-clockwise from b to a,
    // so swapping the angles lets one formula serve both directions.
    if (direction == CCLCircular::CLOCKWISE)
        std::swap(from, to);
    double sweep = to - from;
    // A sweep across the zero direction comes out negative: from 350 to 10 gives -340, and adding
    // 360 makes it 20. Equal angles give 0 and count as a full turn of 360.
    if (sweep <= 0.0)
        sweep += 360.0;
    return sweep;
}

rxyzcoord_record Difference(const rxyzcoord_record& a, const rxyzcoord_record& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
}  // namespace detail_machiningDataWalks

// ---- joining ----------------------------------------------------------------

void CMachiningData::ValidateToolpath()
{
    // The walk moves a copy, so the stored start position stays as it was.
    rxyzcoord_record p = m_startPosition;
    ValidateList(m_mainList, p, 0);
}

// Carries the tool position in p through the list and merges neighbouring motions on the way.
// False means that a called subprogram toolpath was not found; the calling walks then stop as
// well, since the position after that call is not known. Joins made up to there are kept.
bool CMachiningData::ValidateList(CCLRecordList& list, rxyzcoord_record& p, int depth)
{
    using namespace detail_machiningDataWalks;
    auto& records = list.Records();
    bool complete = true;
    for (std::size_t i = 0; i < records.size() && complete; ++i) {
        CCLRecord& record = *records[i];
        const int type = record.GetType();
        if (IsMotion(type) && TryJoin(list, i, p)) {
            // Emptying the slot instead of erasing it keeps the index valid during the loop. p is
            // not advanced, because the next record now starts where this one did; it can be
            // joined again in turn, so three steps in a line end as one.
            records[i].reset();
            continue;
        }
        // The secondary toolpath is entered from the main list alone and leaves the depth
        // unchanged, while subprogram calls are followed from the other lists.
        if (type == CL_SECONDARY_TOOLPATH_CALL && &list == &m_mainList) {
            complete = ValidateList(m_secondaryList, p, depth);
        } else if (IsCall(record) && &list != &m_mainList) {
            CSubprogramToolpath* called = FindSubprogramToolpath(CalledToolpath(record));
            // A missing toolpath ends the walk; a call that lies too deep or names its own list is
            // just passed over.
            if (called == nullptr)
                complete = false;
            else if (depth < kMaxCallDepth && &called->GetList() != &list)
                complete = ValidateList(called->GetList(), p, depth + 1);
        }
        p = record.ComputeEndPoint(p);
    }
    // This runs after an early stop too, because the other walks dereference each record without
    // testing for an empty slot.
    list.RemoveEmptySlots();
    return complete;
}

// Tries to merge the record at index into its successor. On success the successor runs from p to
// the old end of the pair and the caller drops the first record. Each refusal comes before the
// first change, so false leaves both records as they were.
bool CMachiningData::TryJoin(CCLRecordList& list, std::size_t index, const rxyzcoord_record& p)
{
    using namespace detail_machiningDataWalks;
    auto& records = list.Records();
    if (index + 1 >= records.size())
        return false;
    CCLRecord& r = *records[index];
    CCLRecord& n = *records[index + 1];
    const int type = r.GetType();
    if (n.GetType() != type || n.GetMode() != r.GetMode())
        return false;
    const double tol = GetGeometryTolerance();
    // Each end is the start for the next calculation, because an incremental record holds offsets:
    // e1 is the point the two motions share, e2 the end of the pair.
    const rxyzcoord_record e1 = r.ComputeEndPoint(p);
    const rxyzcoord_record e2 = n.ComputeEndPoint(e1);
    rxyzcoord_record joinedCentre{};
    if (type == CL_CIRCULAR) {
        auto& ra = static_cast<CCLCircular&>(r);
        auto& na = static_cast<CCLCircular&>(n);
        if (ra.GetDirection() != na.GetDirection() || std::fabs(e1.z - e2.z) > tol)
            return false;
        const rxyzcoord_record rc = ra.ComputeCentre(p);
        joinedCentre = na.ComputeCentre(rc);
        if (std::fabs(rc.x - joinedCentre.x) > tol || std::fabs(rc.y - joinedCentre.y) > tol)
            return false;
        // Two arcs that together reach a full turn would become one arc
        // whose end is its start: the motion would be lost.
        const double sweep = SweepDegrees(rc, p, e1, ra.GetDirection()) +
                             SweepDegrees(rc, e1, e2, ra.GetDirection());
        // Arcs of 90 and 120 degrees add up to 210 and may join; arcs of 200 and 160 reach 360 and
        // stay apart. The point test also refuses a pair that closes within the tolerance.
        if (sweep >= 360.0 - 1e-6 || IsSamePoint(p, e2, tol))
            return false;
    } else if (std::fabs(GetAngle(1, p, e1) - GetAngle(1, e1, e2)) > tol) {
        return false;
    }
    // An absolute successor already names the right end. An incremental one was measured from e1
    // and must now count from p: steps of 10 and 5 in x become a single step of 15.
    if (r.GetMode() == CL_INCREMENTAL) {
        n.SetEndPoint(Difference(e2, p), CL_INCREMENTAL);
        if (type == CL_CIRCULAR) {
            const rxyzcoord_record c = Difference(joinedCentre, p);
            static_cast<CCLCircular&>(n).SetCentre(c.x, c.y, c.z, CL_INCREMENTAL);
        }
    }
    return true;
}

// ---- replay -------------------------------------------------------------------

int CMachiningData::SimulateToolpath(COpenGL* gl, int second, rxyzcoord_record& position,
                                     int draw, MotionState* statePointer)
{
    if (statePointer == nullptr)
        return 1;
    MotionState& state = *statePointer;
    CSimulationServices* services = state.simulation;
    if (services != nullptr && m_nNCLine >= 1)
        services->HighlightNCLine(m_nNCLine - 1);
    int shown = m_nNCLine;
    std::size_t index = 0;
    for (const auto& record : m_mainList) {
        // The operator follows the program's text: a record that runs a
        // block of its own marks that block before it moves.
        const int own = GetRecordNCLine(index++);
        const int line = own >= 1 ? own : m_nNCLine;
        if (services != nullptr && line >= 1 && line != shown) {
            services->HighlightNCLine(line - 1);
            shown = line;
        }
        if (services != nullptr)
            services->UpdateState(*record, state);
        // Being set after UpdateState, the flag lets each main-list record be stepped whatever the
        // update did to it. ReplayList sets it before the update, so there the update has the last
        // word.
        state.drawFlag = 1;
        const int type = record->GetType();
        // This record sets the offset in the state and is not stepped as a motion.
        if (type == CL_LOCAL_COORDINATES) {
            state.localOffset = record->GetStoredPoint();
            if (services != nullptr)
                services->ShowLocalOffset(*record, state);
        } else if (type == CL_SECONDARY_TOOLPATH_CALL) {
            ReplayList(m_secondaryList, gl, second, position, draw, state, 0);
        } else {
            if (type == CL_THREAD_MOTION && services != nullptr)
                services->DrawThreadForm(*this);
            // The false tells StepRecord that UpdateState has already run for this record in the
            // loop above.
            StepRecord(*record, gl, second, position, draw, state, false);
            if (type == CL_THREAD_MOTION && services != nullptr)
                services->DrawThreadForm(*this);
        }
        // ReplayList returns early on a stop request, and this test then ends the main walk too.
        if (services != nullptr && services->IsStopRequested())
            break;
    }
    return 1;
}

void CMachiningData::ReplayList(CCLRecordList& list, COpenGL* gl, int second,
                                rxyzcoord_record& position, int draw, MotionState& state,
                                int depth)
{
    using namespace detail_machiningDataWalks;
    CSimulationServices* services = state.simulation;
    for (const auto& record : list) {
        if (IsCall(*record)) {
            CSubprogramToolpath* called = FindSubprogramToolpath(CalledToolpath(*record));
            // The secondary list runs at depth 0 and calls open depths 1 to 3; a call met at depth
            // 3 is skipped, which also bounds two toolpaths that call each other.
            if (called != nullptr && depth < kMaxCallDepth && &called->GetList() != &list)
                ReplayList(called->GetList(), gl, second, position, draw, state, depth + 1);
        } else {
            // Each record is drawn unless its own state update says otherwise;
            // a record that is not drawn must not silence the ones after it.
            state.drawFlag = 1;
            StepRecord(*record, gl, second, position, draw, state, true);
        }
        if (services != nullptr && services->IsStopRequested())
            return;
    }
}

void CMachiningData::StepRecord(CCLRecord& record, COpenGL* gl, int second,
                                rxyzcoord_record& position, int draw, MotionState& state,
                                bool updateState)
{
    if (updateState && state.simulation != nullptr)
        state.simulation->UpdateState(record, state);
    if (state.drawFlag != 0)
        record.SimulateStep(gl, second, position, draw, state);
}

// The secondary call is not handed to visit; the records of its list take its place. Subprogram
// calls that stand in the main list itself are visited like other records and not followed.
void CMachiningData::VisitRecordsInRunOrder(const std::function<void(CCLRecord&)>& visit)
{
    for (const auto& record : m_mainList) {
        if (record->GetType() == CL_SECONDARY_TOOLPATH_CALL)
            VisitList(m_secondaryList, visit, 0);
        else
            visit(*record);
    }
}

void CMachiningData::VisitList(CCLRecordList& list, const std::function<void(CCLRecord&)>& visit,
                               int depth)
{
    using namespace detail_machiningDataWalks;
    for (const auto& record : list) {
        if (IsCall(*record)) {
            CSubprogramToolpath* called = FindSubprogramToolpath(CalledToolpath(*record));
            if (called != nullptr && depth < kMaxCallDepth && &called->GetList() != &list)
                VisitList(called->GetList(), visit, depth + 1);
            // The call record is left out even when its toolpath was not found or lies too deep.
            continue;
        }
        visit(*record);
    }
}

// ---- picking --------------------------------------------------------------------

CCLRecord* CMachiningData::FindMotionNearPoint(CLPickContext& context)
{
    // bestDistance is not reset here, so the caller must prepare the context; a distance left from
    // an earlier test competes with these records. A distance equal to the aperture is a miss.
    for (const auto& record : m_mainList)
        record->TestProximity(context);
    return context.bestDistance < context.aperture ? context.nearestRecord : nullptr;
}

// The hit is left in the context; the returned 1 does not tell whether there was one.
int CMachiningData::FindSecondaryMotionNearPoint(CLPickContext& context)
{
    PickInList(m_secondaryList, context, 0);
    return 1;
}

void CMachiningData::PickInList(CCLRecordList& list, CLPickContext& context, int depth)
{
    using namespace detail_machiningDataWalks;
    for (const auto& record : list) {
        if (IsCall(*record)) {
            CSubprogramToolpath* called = FindSubprogramToolpath(CalledToolpath(*record));
            if (called != nullptr && depth < kMaxCallDepth && &called->GetList() != &list)
                PickInList(called->GetList(), context, depth + 1);
            continue;
        }
        record->TestProximity(context);
        // itemBestDistance is the distance already credited to an item. If it is 5 and this record
        // brings bestDistance to 3, the operation and its line are stored and both distances are
        // 3. Motions inside called subprograms are credited to this operation as well.
        if (context.bestDistance < context.itemBestDistance) {
            context.itemBestDistance = context.bestDistance;
            context.bestItem = this;
            context.bestLine = m_nNCLine;
        }
    }
}

// ---- extents and end position ----------------------------------------------------

void CMachiningData::AccumulateExtents(rxyzcoord_record& minCorner, rxyzcoord_record& maxCorner,
                                       CLDrawState& state)
{
    // state.currentPosition is handed from record to record, so the secondary motions have to be
    // taken at the place of their call and not after the main list.
    for (const auto& record : m_mainList) {
        if (record->GetType() == CL_SECONDARY_TOOLPATH_CALL)
            ExtentsOfList(m_secondaryList, minCorner, maxCorner, state, 0);
        else
            record->AdvancePosition(minCorner, maxCorner, state.currentPosition);
    }
}

void CMachiningData::ExtentsOfList(CCLRecordList& list, rxyzcoord_record& minCorner,
                                   rxyzcoord_record& maxCorner, CLDrawState& state, int depth)
{
    using namespace detail_machiningDataWalks;
    for (const auto& record : list) {
        if (IsCall(*record)) {
            CSubprogramToolpath* called = FindSubprogramToolpath(CalledToolpath(*record));
            if (called != nullptr && depth < kMaxCallDepth && &called->GetList() != &list)
                ExtentsOfList(called->GetList(), minCorner, maxCorner, state, depth + 1);
            continue;
        }
        record->AdvancePosition(minCorner, maxCorner, state.currentPosition);
    }
}

rxyzcoord_record CMachiningData::GetEndPosition()
{
    rxyzcoord_record p = m_currentPosition;
    for (const auto& record : m_mainList) {
        p = record->ComputeEndPoint(p);
        // The call's own end point is taken before this test. Main records behind the call do not
        // count, and the secondary list is not entered.
        if (record->GetType() == CL_SECONDARY_TOOLPATH_CALL)
            break;
    }
    return p;
}
