#include "machining/motions/RadiusCompensation.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "geometry/math/MathCore.h"
#include "machining/framework/operations/COperationList.h"
#include "machining/motions/CCRCMotions.h"
#include "machining/motions/CSMCompensationType.h"
#include "tools/model/CToolData.h"

namespace detail_RadiusCompensation {

constexpr double kTolerance = 1e-5;

bool SamePlanePoint(const rxyzcoord_record& a, const rxyzcoord_record& b) {
    return std::fabs(a.x - b.x) < kTolerance && std::fabs(a.y - b.y) < kTolerance;
}

bool IsStraight(int type) { return type == 13 || type == 14; }

// Within the geometry tolerance on both axes, as the steps of a motion
// take two points to be one.
bool IsTolerancePoint(const rxyzcoord_record& a, const rxyzcoord_record& b) {
    const double tolerance = GetGeometryTolerance();
    return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance;
}

std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", value);
    std::string out(text);
    while (!out.empty() && out.back() == '0') out.pop_back();
    if (!out.empty() && out.back() == '.') out.pop_back();
    return out;
}

}  // namespace detail_RadiusCompensation

void CRadiusCompensation::Apply(COperationList& list) {
    using namespace detail_RadiusCompensation;
    CWorkSetUp* setUp = m_pSetUp;
    *this = CRadiusCompensation(setUp);
    m_items.reserve(list.GetSequence().size());
    for (const auto& item : list.GetSequence()) {
        m_index.emplace(item.get(), m_items.size());
        m_items.push_back(item.get());
    }
    for (CMachiningBase* item : m_items) {
        if (m_pEnd != nullptr) break;
        auto* motion = dynamic_cast<CSingleMotion*>(item);
        if (motion == nullptr) {
            // A cycle's operation runs its own passes, compensated by
            // itself, from the point the program sends the tool to and
            // back to it: the motions before it end there, those after it
            // start there, and none is joined across it.
            if (m_nSide == 0 || m_nSide == 1) BreakAtOperation();
            continue;
        }
        const int type = motion->GetMotionType();
        if (type == 6) {
            if (CToolData* tool = list.GetToolOfOperation(motion->GetId(), motion))
                m_dRadius = tool->GetOffsetValue();
        } else if (type == 5) {
            HandleCompensation(*motion);
        } else if ((IsStraight(type) || type == 15) && (m_nSide == 0 || m_nSide == 1)) {
            m_stretchMotions.push_back(motion);
            HandleMotion(*motion);
        }
    }
    // A stretch that no cancel closes is dropped: its motions run as
    // programmed.
    m_results.clear();
    Place(list);
}

void CRadiusCompensation::Place(COperationList& list) {
    if (m_placed.empty() && m_pEnd == nullptr) return;
    const std::size_t end = m_pEnd != nullptr ? m_index.at(m_pEnd) : m_index.size();
    // Records follow their sources in the order they were made: one made
    // later never goes before an earlier one (a pending plunge is made
    // after the motion that follows it).
    std::vector<COperationList::PlacedItem> placed;
    placed.reserve(m_placed.size());
    std::size_t at = 0;
    for (Made& made : m_placed) {
        const std::size_t source = m_index.at(made.source);
        at = std::max(at, source);
        // Nothing is placed past the end: the records of the end's own
        // block were never made.
        if (at >= end) break;
        placed.push_back({m_items[at], std::move(made.record)});
    }
    m_placed.clear();
    list.ReplaceItems(
        [&](const CMachiningBase& item) {
            const auto found = m_index.find(&item);
            return found != m_index.end() && (found->second >= end || m_replaced.count(&item) != 0);
        },
        std::move(placed));
}

void CRadiusCompensation::HandleCompensation(CSingleMotion& record) {
    auto& compensationRecord = static_cast<CSMCompensationType&>(record);
    const int type = compensationRecord.GetCompensationType();
    m_nOption = compensationRecord.GetOption();
    if (type == 0 || type == 1) {
        if (m_nActive == 0) m_bAfterOperation = false;
        m_nSide = m_nStretchSide = type;
        m_nActive = 1;
        return;
    }
    m_nSide = type;
    if (type == 2 && m_nActive == 1) Cancel();
}

compensation::Element CRadiusCompensation::ElementOf(const CSingleMotion& motion) const {
    compensation::Element e;
    e.start = motion.GetStartPosition();
    e.end = motion.GetCurrentPosition();
    if (const auto* arc = dynamic_cast<const CSMCircularMotion*>(&motion)) {
        e.arc = true;
        e.centre = arc->AbsoluteCentre(e.start);
        e.radius = std::hypot(e.start.x - e.centre.x, e.start.y - e.centre.y);
        e.orientation = arc->GetDirection() == 1 ? 1 : 2;
    }
    return e;
}

bool CRadiusCompensation::ElementRunsBackwards(const CSingleMotion& motion, const rxyzcoord_record& end) const {
    return m_elementStart && compensation::RunsBackwards(ElementOf(motion), *m_elementStart, end);
}

void CRadiusCompensation::HandleMotion(CSingleMotion& motion) {
    using namespace detail_RadiusCompensation;
    if (m_pPrevious == nullptr) {
        m_pPrevious = &motion;
        m_pBefore = nullptr;
        m_pLastMotion = &motion;
        m_elementStart.reset();
        m_nLastKind = motion.GetMotionType() == 15 ? 2 : 1;
        if (m_nLastKind == 2) {
            // A stretch of one arc closes with the arc's own offset.
            m_lastArc = compensation::OffsetElement(ElementOf(motion), m_nStretchSide, m_dRadius);
        }
        return;
    }
    compensation::Element first = ElementOf(*m_pPrevious);
    compensation::Element second = ElementOf(motion);
    const compensation::Element programmedSecond = second;
    m_nLastKind = second.arc ? 2 : 1;
    m_pLastMotion = &motion;
    std::optional<compensation::Element> connection;
    const compensation::JoinResult joined =
        compensation::JoinOffsetElements(first, second, m_nSide, m_dRadius, connection);
    if (joined == compensation::JoinResult::Interference) {
        // A concave arc smaller than the nose (the first one's offset did
        // not vanish at its own join, unless it opens the stretch), or a
        // corner whose offsets never meet.
        const bool firstVanishes = !compensation::OffsetElement(ElementOf(*m_pPrevious), m_nSide, m_dRadius);
        const bool secondVanishes = !compensation::OffsetElement(programmedSecond, m_nSide, m_dRadius);
        StopAt(firstVanishes ? *m_pPrevious : motion, m_pPrevious,
               firstVanishes || secondVanishes
                   ? "the arc's radius is smaller than the nose radius " + Number(m_dRadius)
                   : "the nose of radius " + Number(m_dRadius) + " cannot follow the corner into this block");
        return;
    }
    if (joined == compensation::JoinResult::NoOffset) {
        const rxyzcoord_record prevStart = m_pPrevious->GetStartPosition();
        const rxyzcoord_record prevEnd = m_pPrevious->GetCurrentPosition();
        const rxyzcoord_record end = motion.GetCurrentPosition();
        if (m_nStartupPending == 1) {
            if (std::fabs(prevStart.z - prevEnd.z) > kTolerance) {
                m_startupMove = Pending{m_pPrevious, prevEnd.z};
                m_pPrevious = &motion;
            }
            if (SamePlanePoint(end, prevEnd) && std::fabs(end.z - prevEnd.z) > kTolerance)
                m_liftMove = Pending{&motion, end.z};
        } else if (SamePlanePoint(end, prevEnd)) {
            m_samePointMove = Pending{&motion, end.z};
        }
        return;
    }
    // Motions that do not meet (a cycle's operation ran between them) are
    // no corner of one outline: no reversal is judged across the gap.
    const bool gap = !SamePlanePoint(m_pPrevious->GetCurrentPosition(), motion.GetStartPosition());
    if (gap) m_elementStart.reset();
    if (ElementRunsBackwards(*m_pPrevious, first.end)) {
        StopAt(*m_pPrevious, m_pBefore, "its nose path of radius " + Number(m_dRadius) +
                                 " runs backwards: the element is too short for the corners at its ends");
        return;
    }
    if (m_nStartupPending == 1 && m_nOption == 0) {
        m_nStartupPending = 0;
        m_chainPosition = m_pPrevious->GetStartPosition();
        if (!first.arc) MakeStraight(*m_pPrevious, first.start.x, first.start.y, kUnsetCoordinate, m_nSide);
    } else if (m_nStartupPending == 1) {
        m_nStartupPending = 0;
        m_chainPosition = m_pPrevious->GetStartPosition();
    }
    if (first.arc) MakeArc(first, *m_pPrevious);
    else MakeStraight(*m_pPrevious, first.end.x, first.end.y, kUnsetCoordinate, m_nSide);
    // A corner turned by a hair is no corner to go round: an arc shorter
    // than the tolerance has one point for its ends to every later step,
    // and would be gone round as a whole turn of the nose radius.
    if (connection && connection->arc && !IsTolerancePoint(connection->start, connection->end))
        MakeArc(*connection, *m_pPrevious);
    m_pBefore = m_pPrevious;
    m_pPrevious = &motion;
    if (gap) m_elementStart.reset();
    else m_elementStart = second.start;
    if (second.arc) m_lastArc = second;
}

void CRadiusCompensation::Cancel() {
    const bool loneAfterOperation = m_bAfterOperation && m_nStartupPending == 1 && m_results.empty();
    m_bAfterOperation = false;
    m_nActive = 0;
    m_nStartupPending = 1;
    m_nSide = -1;
    const int side = m_nStretchSide;
    if (loneAfterOperation) {
        // The tool stands on the programmed point where the operation left
        // it: what follows before the cancel runs as programmed.
        m_results.clear();
        m_stretchMotions.clear();
    } else if (m_pLastMotion != nullptr && m_nLastKind == 1) {
        const CSingleMotion& last = *m_pLastMotion;
        const rxyzcoord_record programmed = last.GetCurrentPosition();
        if (m_results.empty()) m_chainPosition = last.GetStartPosition();
        if (m_nOption == 0) {
            if (auto offset = compensation::OffsetElement(ElementOf(last), side, m_dRadius)) {
                if (&last == m_pPrevious && ElementRunsBackwards(last, offset->end)) {
                    StopAt(last, m_pBefore, "its nose path of radius " + detail_RadiusCompensation::Number(m_dRadius) +
                                     " runs backwards: the element is too short for the corner at its start");
                    return;
                }
                MakeStraight(last, offset->end.x, offset->end.y, kUnsetCoordinate, side);
            }
            MakeStraight(last, programmed.x, programmed.y, programmed.z, side);
        } else {
            MakeStraight(last, programmed.x, programmed.y, kUnsetCoordinate, side);
        }
    } else if (m_pLastMotion != nullptr && m_nLastKind == 2 && m_lastArc) {
        if (&*m_pLastMotion == m_pPrevious && ElementRunsBackwards(*m_pLastMotion, m_lastArc->end)) {
            StopAt(*m_pLastMotion, m_pBefore, "its nose path of radius " + detail_RadiusCompensation::Number(m_dRadius) +
                                       " runs backwards: the arc is too short for the corner at its start");
            return;
        }
        if (m_results.empty()) m_chainPosition = m_pLastMotion->GetStartPosition();
        MakeArc(*m_lastArc, *m_pLastMotion);
    }
    m_samePointMove.reset();
    m_liftMove.reset();
    m_bFirstRecord = true;
    CloseStretch();
    m_pPrevious = nullptr;
    m_pBefore = nullptr;
    m_pLastMotion = nullptr;
    m_nLastKind = 0;
    m_lastArc.reset();
    m_elementStart.reset();
}

void CRadiusCompensation::BreakAtOperation() {
    if (m_pPrevious != nullptr && !m_results.empty()) {
        // The nose runs the last motion beside it, then leaves the offset
        // path for its programmed end, where the operation starts.
        const CSingleMotion& last = *m_pPrevious;
        const rxyzcoord_record programmed = last.GetCurrentPosition();
        if (m_nLastKind == 2 && m_lastArc) {
            MakeArc(*m_lastArc, last);
        } else if (auto offset = compensation::OffsetElement(ElementOf(last), m_nStretchSide, m_dRadius)) {
            MakeStraight(last, offset->end.x, offset->end.y, kUnsetCoordinate, m_nStretchSide, false);
        }
        MakeStraight(last, programmed.x, programmed.y, programmed.z, m_nStretchSide, false);
        CloseStretch();
    } else {
        // Nothing was compensated before the operation (a lone approach):
        // its motions run as programmed.
        m_results.clear();
        m_stretchMotions.clear();
    }
    m_nStartupPending = 1;
    m_pPrevious = nullptr;
    m_pBefore = nullptr;
    m_pLastMotion = nullptr;
    m_nLastKind = 0;
    m_lastArc.reset();
    m_elementStart.reset();
    m_samePointMove.reset();
    m_liftMove.reset();
    m_startupMove.reset();
    m_bFirstRecord = true;
    m_bAfterOperation = true;
}

void CRadiusCompensation::CloseStretch() {
    for (Made& made : m_results) m_placed.push_back(std::move(made));
    m_results.clear();
    m_replaced.insert(m_stretchMotions.begin(), m_stretchMotions.end());
    m_stretchMotions.clear();
}

void CRadiusCompensation::StopAt(const CSingleMotion& motion, const CSingleMotion* endBefore,
                                 const std::string& why) {
    m_faults.push_back({motion.GetNCBlockNumber(),
                        "Interference in tool nose radius compensation: " + why +
                            "; a control stops with its alarm, and the simulation ends where the nose last "
                            "cut without gouging"});
    // The joint that leads into the block lies past it: the nose could
    // not reach it without cutting into what follows. The path ends before
    // the block that goes there; what was made before is run in the place
    // of its motions, and nothing after.
    const CSingleMotion* end = endBefore != nullptr ? endBefore : &motion;
    m_results.erase(std::remove_if(m_results.begin(), m_results.end(),
                                   [end](const Made& made) { return made.source == end; }),
                    m_results.end());
    CloseStretch();
    m_pEnd = end;
}

void CRadiusCompensation::Append(std::unique_ptr<CSingleMotion> record, const CSingleMotion& source) {
    record->SetNCBlockNumber(source.GetNCBlockNumber());
    record->AssignToolNumber(source.GetToolNumber());
    CToolpathContext context;
    context.workSetUp = m_pSetUp;
    context.mode = 4;
    context.flag = 1;
    record->SetCurrentPosition(m_chainPosition);
    record->GenerateToolpath(context);
    m_chainPosition = record->GetCurrentPosition();
    m_results.push_back({&source, std::move(record)});
}

void CRadiusCompensation::MakeStraight(const CSingleMotion& source, double x, double y, double z, int side,
                                       bool emit) {
    const rxyzcoord_record programmed = source.GetCurrentPosition();
    if (const auto* feed = dynamic_cast<const CSMFeedMotion*>(&source)) {
        auto record = std::make_unique<CCRCSMFeedMotion>();
        record->SetEndPoint(x, y, z, CSingleMotion::kAbsolute);
        record->SetProgrammedEndPoint(programmed);
        record->SetFeedRate(feed->GetMotionFeedRate());
        record->SetMiscFunction(feed->GetMiscFunction());
        record->SetCompensation(side);
        Append(std::move(record), source);
    } else if (const auto* rapid = dynamic_cast<const CSMRapidMotion*>(&source)) {
        auto record = std::make_unique<CCRCSMRapidMotion>();
        record->SetEndPoint(x, y, z, CSingleMotion::kAbsolute);
        record->SetProgrammedEndPoint(programmed);
        record->SetMiscFunction(rapid->GetMiscFunction());
        record->SetCompensation(side);
        Append(std::move(record), source);
    } else if (dynamic_cast<const CSMCircularMotion*>(&source) != nullptr) {
        // From an arc's offset end onto its programmed end: at the arc's feed.
        auto record = std::make_unique<CCRCSMFeedMotion>();
        record->SetEndPoint(x, y, z, CSingleMotion::kAbsolute);
        record->SetProgrammedEndPoint(programmed);
        record->SetFeedRate(kUnsetCoordinate);
        record->SetCompensation(side);
        Append(std::move(record), source);
    } else {
        return;
    }
    if (emit) EmitPendingMoves();
}

void CRadiusCompensation::MakeArc(const compensation::Element& arc, const CSingleMotion& source) {
    auto record = std::make_unique<CCRCSMCircularMotion>();
    record->SetCenter(arc.centre.x, arc.centre.y, kUnsetCoordinate, CSingleMotion::kAbsolute);
    record->SetEndPoint(arc.end.x, arc.end.y, kUnsetCoordinate, CSingleMotion::kAbsolute);
    record->SetArcInputType(arc.orientation == 2 ? CSMCircularMotion::kCentreEndCcw : CSMCircularMotion::kCentreEndCw);
    record->SetDirection(arc.orientation);
    record->SetProgrammedEndPoint(source.GetCurrentPosition());
    Append(std::move(record), source);
}

void CRadiusCompensation::EmitPendingMoves() {
    for (;;) {
        if (m_bFirstRecord) {
            m_bFirstRecord = false;
            if (!m_startupMove) return;
            const Pending move = *m_startupMove;
            m_startupMove.reset();
            MakeStraight(*move.motion, kUnsetCoordinate, kUnsetCoordinate, move.z, m_nStretchSide, false);
            return;
        }
        if (m_liftMove) {
            const Pending move = *m_liftMove;
            m_liftMove.reset();
            MakeStraight(*move.motion, kUnsetCoordinate, kUnsetCoordinate, move.z, m_nStretchSide, false);
        }
        if (!m_samePointMove) return;
        const Pending move = *m_samePointMove;
        m_samePointMove.reset();
        const int type = move.motion->GetMotionType();
        if (type != 14) {
            if (type == 13)
                MakeStraight(*move.motion, kUnsetCoordinate, kUnsetCoordinate, move.z, m_nStretchSide, false);
            return;
        }
        MakeStraight(*move.motion, kUnsetCoordinate, kUnsetCoordinate, move.z, m_nStretchSide, false);
        // A rapid runs the routine again from its first step.
    }
}

bool CRadiusCompensation::SwitchesCompensationOn(const COperationList& list) {
    for (const auto& item : list.GetSequence())
        if (const auto* record = dynamic_cast<const CSMCompensationType*>(item.get()))
            if (record->GetCompensationType() == 0 || record->GetCompensationType() == 1) return true;
    return false;
}
