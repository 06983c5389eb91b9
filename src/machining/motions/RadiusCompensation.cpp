#include "machining/motions/RadiusCompensation.h"

#include <cmath>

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

}  // namespace detail_RadiusCompensation

void CRadiusCompensation::Apply(COperationList& list) {
    using namespace detail_RadiusCompensation;
    CWorkSetUp* setUp = m_pSetUp;
    *this = CRadiusCompensation(setUp);
    CMachiningBase* item = list.GetFirstOperation();
    while (item != nullptr) {
        // Noted first: records inserted behind a cancel are not visited.
        CMachiningBase* next = list.GetNextOperation(item);
        auto* motion = dynamic_cast<CSingleMotion*>(item);
        if (motion != nullptr) {
            const int type = motion->GetMotionType();
            if (type == 6) {
                if (CToolData* tool = list.GetToolOfOperation(motion->GetId(), motion))
                    m_dRadius = tool->GetOffsetValue();
            } else if (type == 5) {
                HandleCompensation(list, *motion, next);
            } else if ((IsStraight(type) || type == 15) && (m_nSide == 0 || m_nSide == 1)) {
                HandleMotion(*motion);
            }
        }
        item = next;
    }
    // A stretch that no cancel closes is dropped.
    m_results.clear();
}

void CRadiusCompensation::HandleCompensation(COperationList& list, CSingleMotion& record, CMachiningBase* next) {
    auto& compensationRecord = static_cast<CSMCompensationType&>(record);
    const int type = compensationRecord.GetCompensationType();
    m_nOption = compensationRecord.GetOption();
    if (type == 0 || type == 1) {
        m_nSide = m_nStretchSide = type;
        m_nActive = 1;
        return;
    }
    m_nSide = type;
    if (type == 2 && m_nActive == 1) Cancel(list, next);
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

void CRadiusCompensation::HandleMotion(CSingleMotion& motion) {
    using namespace detail_RadiusCompensation;
    if (m_pPrevious == nullptr) {
        m_pPrevious = &motion;
        m_pLastMotion = &motion;
        m_nLastKind = motion.GetMotionType() == 15 ? 2 : 1;
        if (m_nLastKind == 2) {
            // A stretch of one arc closes with the arc's own offset.
            m_lastArc = compensation::OffsetElement(ElementOf(motion), m_nStretchSide, m_dRadius);
        }
        return;
    }
    compensation::Element first = ElementOf(*m_pPrevious);
    compensation::Element second = ElementOf(motion);
    m_nLastKind = second.arc ? 2 : 1;
    m_pLastMotion = &motion;
    std::optional<compensation::Element> connection;
    if (!compensation::JoinOffsetElements(first, second, m_nSide, m_dRadius, connection)) {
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
    if (connection && connection->arc) MakeArc(*connection, *m_pPrevious);
    m_pPrevious = &motion;
    if (second.arc) m_lastArc = second;
}

void CRadiusCompensation::Cancel(COperationList& list, CMachiningBase* next) {
    m_nActive = 0;
    m_nStartupPending = 1;
    m_nSide = -1;
    const int side = m_nStretchSide;
    if (m_pLastMotion != nullptr && m_nLastKind == 1) {
        const CSingleMotion& last = *m_pLastMotion;
        const rxyzcoord_record programmed = last.GetCurrentPosition();
        if (m_results.empty()) m_chainPosition = last.GetStartPosition();
        if (m_nOption == 0) {
            if (auto offset = compensation::OffsetElement(ElementOf(last), side, m_dRadius))
                MakeStraight(last, offset->end.x, offset->end.y, kUnsetCoordinate, side);
            MakeStraight(last, programmed.x, programmed.y, programmed.z, side);
        } else {
            MakeStraight(last, programmed.x, programmed.y, kUnsetCoordinate, side);
        }
    } else if (m_pLastMotion != nullptr && m_nLastKind == 2 && m_lastArc) {
        if (m_results.empty()) m_chainPosition = m_pLastMotion->GetStartPosition();
        MakeArc(*m_lastArc, *m_pLastMotion);
    }
    m_samePointMove.reset();
    m_liftMove.reset();
    m_bFirstRecord = true;
    // Through the operation list, so that every record gets its sequence id.
    const int before = next != nullptr ? next->GetId() : COperationList::APPEND;
    for (auto& record : m_results) list.InsertOperation(std::move(record), before);
    m_results.clear();
    m_pPrevious = nullptr;
    m_pLastMotion = nullptr;
    m_nLastKind = 0;
    m_lastArc.reset();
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
    m_results.push_back(std::move(record));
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
