// The modal and miscellaneous records of an interpreted program: units,
// compensation, feed mode and rate, spindle speed, M codes and comments.
#include "geometry/math/MathCore.h"
#include "machining/framework/setup/CWorkSetUp.h"
#include "machining/motions/CSMComments.h"
#include "machining/motions/CSMCompensationType.h"
#include "machining/motions/CSMFeedMode.h"
#include "machining/motions/CSMFeedRate.h"
#include "machining/motions/CSMSpindleSpeed.h"
#include "machining/motions/CSMiscFunction.h"
#include "ncmode/CNCMotionSpan.h"
#include "ncmode/CNCSimFile.h"
#include "tools/model/CToolData.h"

void CNCSimFile::ReadUnits(const simrec::Record& r)
{
    if (r.code == 6) {
        m_nInchMode = 1;
    } else {
        m_nInchMode = 0;
        SetGeometryTolerance(0.001);
    }
    AddLineComment(r.line, "Line number");
    if (m_pTarget->diameterFactor != nullptr)
        *m_pTarget->diameterFactor = 2.0;
    // The setup takes the reader's own flag: 1 for inch, 0 for metric.
    m_pTarget->workSetUp->m_nUnits = m_nInchMode;
    // This unit-dependent retract lasts until a cycle word replaces it or a cycle ends, because
    // ClearCycleState sets it to 0.
    m_dRetractAmount = m_nInchMode == 1 ? 0.02 : 0.5;
}

void CNCSimFile::ReadCompensation(const simrec::Record& r)
{
    // Type 2 means no compensation, the same value ClearCycleState restores; codes other than 10
    // and 11 give 1.
    const int type = r.code == 10 ? 2 : (r.code == 11 ? 0 : 1);
    if (type != 2)
        s_nCompensationUsed = 1;
    // Inside a turning cycle the change belongs to that cycle alone: it replaces the value copied
    // at the cycle's start, adds no motion and leaves the modal m_nCompensation as it was.
    if (m_nCollecting == 1) {
        m_nCycleCompensation = type;
        return;
    }
    m_nCompensation = type;
    auto motion = std::make_unique<CSMCompensationType>();
    motion->SetCompensationType(type);
    motion->SetOption(r.flag);
    AppendToOperationList(std::move(motion), r.line);
    m_nLastLine = r.line;
}

void CNCSimFile::ReadFeedMode(const simrec::Record& r)
{
    m_nFeedMode = r.code == 13 ? 1 : 0;
    // An open span only notes the record and no motion is appended, but the mode is already stored
    // above, so the reader's state stays current.
    if (m_pOpenSpan != nullptr) {
        m_pOpenSpan->NoteItem();
        m_nLastLine = r.line;
        return;
    }
    auto motion = std::make_unique<CSMFeedMode>();
    motion->SetFeedMode(m_nFeedMode);
    AppendToOperationList(std::move(motion), r.line);
    m_nLastLine = r.line;
}

void CNCSimFile::ReadFeedRate(const simrec::Record& r)
{
    // Stored before the span test, because cycles built later read m_dFeed even when no feed
    // motion was appended. In a hole cycle the copy in m_dDrillFeed takes precedence, and
    // ClearHoleState drops that copy while this one stays.
    m_dFeed = r.value;
    // An F word in a block of a hole cycle is the cycle's feed.
    if (m_nActiveCycle >= 151 && m_nActiveCycle <= 161)
        m_dDrillFeed = r.value;
    if (m_pOpenSpan != nullptr) {
        m_pOpenSpan->NoteItem();
        m_nLastLine = r.line;
        return;
    }
    auto motion = std::make_unique<CSMFeedRate>();
    motion->SetFeedRate(r.value);
    AppendToOperationList(std::move(motion), r.line);
    m_nLastLine = r.line;
}

void CNCSimFile::ReadSpindleSpeed(const simrec::Record& r)
{
    if (m_pOpenSpan != nullptr) {
        // With constant cutting speed on, the value is a cutting speed and must not be kept as a
        // spindle speed. CompleteHoleOperation computes from m_dLastSpindleSpeed: 1000 with a 10
        // mm tool gives a cutting speed of about 31.4.
        if (m_nConstantCuttingSpeed != 1)
            m_dLastSpindleSpeed = r.value;
        m_pOpenSpan->NoteItem();
        m_nLastLine = r.line;
        return;
    }
    auto motion = std::make_unique<CSMSpindleSpeed>();
    if (m_nConstantCuttingSpeed == 1) {
        // The speed of a constant cutting speed is its limit: the one the
        // program set, else the last speed it turned at.
        motion->SetSpeed(m_dSpindleLimit > 0.0 ? m_dSpindleLimit : m_dLastSpindleSpeed);
        motion->SetCuttingSpeed(r.value);
    } else {
        motion->SetSpeed(r.value);
        // Marks the cutting speed as not given, since the program set the spindle speed directly.
        motion->SetCuttingSpeed(simrec::kUndefined);
        m_dLastSpindleSpeed = r.value;
    }
    motion->SetDirection(-999999);
    motion->SetConstantCuttingSpeed(m_nConstantCuttingSpeed);
    AppendToOperationList(std::move(motion), r.line);
    m_nLastLine = r.line;
}

void CNCSimFile::ReadMiscCode(const simrec::Record& r) { AddLineComment(r.line, r.text); }

void CNCSimFile::ReadSpindleFunction(const simrec::Record& r)
{
    auto motion = std::make_unique<CSMiscFunction>();
    if (r.code == 54 || r.code == 55) {
        m_nSpindleDirection = r.code == 54 ? 0 : 1;
        // The direction is also written to the tool in use, if there is one; a tool chosen later
        // gets nothing from here.
        if (m_pCurrentTool != nullptr)
            m_pCurrentTool->nSpindleDirection = m_nSpindleDirection;
        motion->SetFunction(r.code == 54 ? 4 : 5);
    } else {
        motion->SetFunction(6);
    }
    AppendToOperationList(std::move(motion), r.line);
    m_nLastLine = r.line;
}

void CNCSimFile::ReadComment(const simrec::Record& r)
{
    // Within an open span the comment's text is not kept, only the fact that an item came. Unlike
    // the feed and speed records, this method does not set m_nLastLine itself on either path.
    if (m_pOpenSpan != nullptr) {
        m_pOpenSpan->NoteItem();
        return;
    }
    auto motion = std::make_unique<CSMComments>();
    motion->SetComment(r.text);
    AppendToOperationList(std::move(motion), r.line);
}
