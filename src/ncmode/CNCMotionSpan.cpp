/*
 * Stands in for a run of NC motions by keeping their byte range in the record source, the reader's
 * state at its start, and running totals. While the program is read, the Note methods collect item
 * count, extents and end position. GenerateToolpath must then fix the start position before the
 * items are walked, since each item begins where the one before it ended. MakeItems replays the
 * records through CNCSimFile in chunks, and both the visitor and the simulation go through it.
 * ExpandAll instead puts the replayed items into the operation list for good.
 */
#include "ncmode/CNCMotionSpan.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "geometry/math/MathCore.h"
#include "machining/framework/cl/CCLCircular.h"
#include "machining/framework/cl/CLDrawState.h"
#include "machining/framework/operations/COperationList.h"
#include "machining/framework/setup/CWorkSetUp.h"
#include "ncmode/CNCSimFile.h"
#include "ncrecords/RecordSource.h"

namespace detail_CNCMotionSpan {

// Items made again and walked at a time.
constexpr std::size_t kChunk = 256;

// Both corners are updated from the same point, so p must be a real position and not one of the
// starting sentinels.
void Widen(rxyzcoord_record& minCorner, rxyzcoord_record& maxCorner, const rxyzcoord_record& p)
{
    minCorner.x = std::min(minCorner.x, p.x);
    minCorner.y = std::min(minCorner.y, p.y);
    minCorner.z = std::min(minCorner.z, p.z);
    maxCorner.x = std::max(maxCorner.x, p.x);
    maxCorner.y = std::max(maxCorner.y, p.y);
    maxCorner.z = std::max(maxCorner.z, p.z);
}

}  // namespace detail_CNCMotionSpan

CNCMotionSpan::CNCMotionSpan(std::shared_ptr<const simrec::RecordSource> source, std::size_t begin,
                             const CNCSpanStart& start)
    : m_source(std::move(source)), m_begin(begin), m_end(begin), m_start(start)
{
    // The corners start inverted, minimum at the largest double and maximum at its negative, so
    // the first point widened sets both. While no point has come in, taking min and max against
    // them leaves a caller's box unchanged.
    constexpr double kHuge = std::numeric_limits<double>::max();
    m_min = rxyzcoord_record{kHuge, kHuge, kHuge};
    m_max = rxyzcoord_record{-kHuge, -kHuge, -kHuge};
    SetName("NC program motions");
}

CNCMotionSpan::~CNCMotionSpan() = default;

// As the motion's linear record walks the extents: its start and its end.
void CNCMotionSpan::NoteStraight(bool feed, const rxyzcoord_record& end)
{
    ++m_items;
    // The first motion is set aside instead of widening the box, because its start is not known
    // yet; AccumulateExtents adds it later.
    if (!m_hasMotion) {
        m_hasMotion = true;
        m_firstIsFeed = feed;
        m_firstEnd = end;
    } else if (feed) {
        // A feed adds both of its ends, a rapid only moves the end position. After a first rapid
        // to X50, a feed to X40 makes the X range 40 to 50, and a further rapid to X100 leaves
        // that range alone.
        detail_CNCMotionSpan::Widen(m_min, m_max, m_endPosition);
        detail_CNCMotionSpan::Widen(m_min, m_max, end);
    }
    m_endPosition = end;
}

// As the motion's circular record is made (an arc that ends where it starts
// is left out) and walks the extents.
void CNCMotionSpan::NoteArc(const rxyzcoord_record& end, const rxyzcoord_record& centre, int direction)
{
    // Counted before the check below, so an arc that is left out of the extents still adds to the
    // item count.
    ++m_items;
    const double tolerance = GetGeometryTolerance();
    // Only X and Y are compared, so an arc back to its own start point counts as no movement.
    if (std::fabs(m_endPosition.x - end.x) < tolerance && std::fabs(m_endPosition.y - end.y) < tolerance)
        return;
    CCLCircular record;
    record.SetCentre(centre.x, centre.y, kUndefinedCoordinate, CL_ABSOLUTE);
    record.SetDirection(direction);
    record.SetEndPoint(end.x, end.y, kUndefinedCoordinate, CL_ABSOLUTE);
    // AdvancePosition works on a copy; the end position is then set from the programmed X and Y,
    // and its Z stays as it was because the arc lies in the XY plane.
    rxyzcoord_record at = m_endPosition;
    record.AdvancePosition(m_min, m_max, at);
    m_endPosition.x = end.x;
    m_endPosition.y = end.y;
}

int CNCMotionSpan::GenerateToolpath(CToolpathContext& context)
{
    // The current position on entry is where the run starts, so the preceding operation's end must
    // already have been handed on. It is saved before SetCurrentPosition overwrites it with the
    // run's end, as MakeItems needs it later. A run without motion ends where it started.
    m_validatedStart = GetCurrentPosition();
    m_validated = true;
    SetStartPosition(m_validatedStart);
    const rxyzcoord_record end = m_hasMotion ? m_endPosition : m_validatedStart;
    SetCurrentPosition(end);
    if (context.workSetUp != nullptr)
        context.workSetUp->SetCurrentToolPosition(end.x, end.y, end.z);
    return 1;
}

std::unique_ptr<CMachiningBase> CNCMotionSpan::Clone() const
{
    // The constructor resets the totals and the validation state, so each is copied by hand here,
    // and a new member needs its own line. The record source is shared, not duplicated.
    auto clone = std::make_unique<CNCMotionSpan>(m_source, m_begin, m_start);
    clone->m_end = m_end;
    clone->m_records = m_records;
    clone->m_items = m_items;
    clone->m_hasMotion = m_hasMotion;
    clone->m_firstIsFeed = m_firstIsFeed;
    clone->m_firstEnd = m_firstEnd;
    clone->m_min = m_min;
    clone->m_max = m_max;
    clone->m_endPosition = m_endPosition;
    clone->m_validatedStart = m_validatedStart;
    clone->m_validated = m_validated;
    clone->SetName(GetName());
    clone->AssignToolNumber(GetToolNumber());
    clone->SetNCBlockNumber(GetNCBlockNumber());
    clone->SetActive(IsActive());
    clone->SetStartPosition(GetStartPosition());
    clone->SetCurrentPosition(GetCurrentPosition());
    clone->SetFeedLength(GetFeedLength());
    clone->SetFeedTime(GetFeedTime());
    clone->SetNonCuttingTime(GetNonCuttingTime());
    clone->SetRapidLength(GetRapidLength());
    clone->SetToolChangeTime(GetToolChangeTime());
    return clone;
}

void CNCMotionSpan::AccumulateExtents(rxyzcoord_record& minCorner, rxyzcoord_record& maxCorner,
                                      CLDrawState& state)
{
    using detail_CNCMotionSpan::Widen;
    if (!m_hasMotion)
        return;
    // On entry the state holds the position where the run starts, the one point missing while
    // reading. A first feed therefore adds that start and its own end; a first rapid adds nothing.
    if (m_firstIsFeed) {
        Widen(minCorner, maxCorner, state.currentPosition);
        Widen(minCorner, maxCorner, m_firstEnd);
    }
    // Minimum goes only against minimum and maximum against maximum. Calling Widen with m_min
    // would push the largest double into maxCorner when the run has just one motion.
    minCorner.x = std::min(minCorner.x, m_min.x);
    minCorner.y = std::min(minCorner.y, m_min.y);
    minCorner.z = std::min(minCorner.z, m_min.z);
    maxCorner.x = std::max(maxCorner.x, m_max.x);
    maxCorner.y = std::max(maxCorner.y, m_max.y);
    maxCorner.z = std::max(maxCorner.z, m_max.z);
    state.currentPosition = m_endPosition;
}

bool CNCMotionSpan::MakeItems(const std::function<bool(CSingleMotion&)>& take) const
{
    std::vector<std::unique_ptr<CSingleMotion>> chunk;
    // Before validation no start has been saved, so the object's current position is used.
    rxyzcoord_record position = m_validated ? m_validatedStart : GetCurrentPosition();
    bool goOn = true;
    // The items' toolpaths leave the work set-up alone: a walk may run on
    // the simulation's worker.
    const auto walk = [&] {
        for (auto& item : chunk) {
            if (!goOn)
                break;
            // Position is carried from item to item and across chunks; generating the toolpath
            // moves the item to its end, which is read back for the next one.
            item->SetCurrentPosition(position);
            CToolpathContext context;
            item->GenerateToolpath(context);
            position = item->GetCurrentPosition();
            goOn = take(*item);
        }
        chunk.clear();
        return goOn;
    };
    CNCSimFile reader;
    reader.ReplaySpan(*this, [&](std::unique_ptr<CSingleMotion> item) {
        item->SetId(GetId());
        item->SetActive(IsActive());
        item->SetSelected(IsSelected());
        chunk.push_back(std::move(item));
        // The reader goes on while the chunk is below 256 items; the 256th triggers a walk, whose
        // result decides whether reading continues. A run of 600 items is walked as 256, 256 and
        // 88.
        return chunk.size() < detail_CNCMotionSpan::kChunk || walk();
    });
    // Walks the last, partly filled chunk, unless take has already asked to stop.
    if (goOn)
        walk();
    return goOn;
}

bool CNCMotionSpan::VisitItems(CMachiningItemVisitor& visitor)
{
    return MakeItems([&visitor](CSingleMotion& item) { return visitor.Visit(item); });
}

int CNCMotionSpan::SimulateToolpath(COpenGL* gl, int second, rxyzcoord_record& position, int stepping,
                                    MotionState* state)
{
    MakeItems([&](CSingleMotion& item) {
        // Always continues, so the whole run is simulated, with position passed by reference from
        // one item to the next.
        item.SimulateToolpath(gl, second, position, stepping, state);
        return true;
    });
    return 0;
}

void CNCMotionSpan::ExpandAll(COperationList& list)
{
    // The ids are gathered first because inserting and deleting below changes the sequence being
    // iterated.
    std::vector<int> spans;
    for (const auto& entry : list.GetSequence())
        if (entry->GetMotionType() == kMotionType && dynamic_cast<const CNCMotionSpan*>(entry.get()) != nullptr)
            spans.push_back(entry->GetId());
    for (int id : spans) {
        const auto* span = dynamic_cast<const CNCMotionSpan*>(list.FindOperation(id));
        if (span == nullptr)
            continue;
        CNCSimFile reader;
        reader.ReplaySpan(*span, [&](std::unique_ptr<CSingleMotion> item) {
            item->SetActive(span->IsActive());
            list.InsertOperation(std::move(item), id);
            return true;
        });
        // The run is deleted only after its last item is in: its id marks the insertion place, and
        // the replay still reads from span.
        list.DeleteOperation(id);
    }
}
