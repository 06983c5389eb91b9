// The walk over an item's CL records and the three kinds of subprogram:
// document subprograms, operation subprograms and location subprograms.
#include <algorithm>
#include <string>
#include <vector>

#include "machining/framework/cl/CCLFeedRate.h"
#include "machining/framework/cl/CCLMiscFunction.h"
#include "machining/framework/cl/CCLSpindleSpeed.h"
#include "machining/framework/cl/CCLSubprogramToolpathCall.h"
#include "machining/framework/cl/CSubProgCall.h"
#include "machining/framework/cl/CSubprogramToolpath.h"
#include "machining/framework/operations/CMachiningData.h"
#include "machining/framework/operations/COperationList.h"
#include "machining/motions/CSingleMotion.h"
#include "machining/motions/CSubProgramMotions.h"
#include "ncgen/engine/PostProcessor.h"
#include "ncgen/engine/SysVarIds.h"
#include "ncgen/generator/BorrowedText.h"
#include "ncgen/generator/CNCProgramGenerator.h"
#include "ncgen/generator/GenerationMessages.h"

namespace ncgen {

namespace detail_CNCProgramGeneratorToolpath {

// The id an operation-subprogram call record refers to.
int CallId(const CCLRecord* record) {
    // Pass in just these two record types: anything that is not a CL_SUBPROGRAM_CALL is cast to
    // the toolpath call without a check.
    if (record->GetType() == CL_SUBPROGRAM_CALL) return static_cast<const CSubProgCall*>(record)->GetSubprogramId();
    return static_cast<const CCLSubprogramToolpathCall*>(record)->GetNumber();
}

// A tool change counts because OutputToolChangeRecord may set a new spindle or surface speed.
bool IsSpeedRecord(int type) { return type == CL_SPINDLE_SPEED || type == CL_TOOL_CHANGE; }

// Both rapid types are left out, so positioning does not bring a spindle speed forward.
bool IsCut(int type) {
    return type == CL_LINEAR || type == CL_CIRCULAR || type == CL_HELICAL || type == CL_CYLINDRICAL ||
           type == CL_THREAD_MOTION;
}

// Records are matched by address, not by content: two records with equal values stay separate
// entries.
bool Holds(const std::vector<const CCLRecord*>& records, const CCLRecord* record) {
    return std::find(records.begin(), records.end(), record) != records.end();
}

}  // namespace detail_CNCProgramGeneratorToolpath

using namespace detail_CNCProgramGeneratorToolpath;

// The lists hold bare pointers into an item's records, so they must be emptied before those
// records go away or another item is walked. Whether the spindle turns is kept, since that carries
// over between items.
void CNCProgramGenerator::ForgetItemSpeeds() {
    m_speedsTaken.clear();
    m_speedsAhead.clear();
    m_bNoSpeedAhead = 0;
}

// OutputCLRecord calls this for each record that did not stop. Direction 2 means a standing
// spindle; a tool change has no direction of its own and takes the current one. Miscellaneous
// function 5 is the spindle stop, M05.
void CNCProgramGenerator::NoteSpindle(const CCLRecord& record) {
    const int type = record.GetType();
    if (IsSpeedRecord(type)) {
        m_speedsTaken.push_back(&record);
        const int direction = type == CL_SPINDLE_SPEED ? static_cast<const CCLSpindleSpeed&>(record).GetDirection()
                                                       : Integer(var::SPINDLE_DIR);
        m_bSpindleTurning = direction == 2 ? 0 : 1;
    } else if (type == CL_MISC_FUNCTION && static_cast<const CCLMiscFunction&>(record).GetFunction() == 5) {
        m_bSpindleTurning = 0;
    }
}

// When a cut comes up with the spindle standing, the first speed record not yet output is searched
// for in the whole current list and written ahead of the cut. WriteRecord later skips that record
// at its own place.
int CNCProgramGenerator::StartSpindleBeforeCut(GenerationFile& file, int kind) {
    if (m_bSpindleTurning != 0 || m_bNoSpeedAhead != 0 || m_pCurrentList == nullptr) return 1;
    for (const auto& owned : *m_pCurrentList) {
        CCLRecord* r = owned.get();
        if (!IsSpeedRecord(r->GetType()) || Holds(m_speedsTaken, r)) continue;
        // A stop starts nothing, nor does the speed of a tool whose spindle
        // is to stand.
        const int direction = r->GetType() == CL_SPINDLE_SPEED
                                  ? static_cast<const CCLSpindleSpeed*>(r)->GetDirection()
                                  : Integer(var::SPINDLE_DIR);
        if (direction == 2) continue;
        BorrowedText borrowed(m_spareRecord);
        std::string& text = borrowed.text;
        // Through NoteSpindle this call also marks the record as taken and the spindle as turning,
        // so the next cut returns at the first test.
        const int result = OutputCLRecord(r, text, kind);
        if (result == STOP) return STOP;
        if (result == 1 && WriteOrStop(text, file) == STOP) return STOP;
        m_speedsAhead.push_back(r);
        return 1;
    }
    // The failed search is remembered, so later cuts do not scan the list again until
    // ForgetItemSpeeds clears the flag.
    m_bNoSpeedAhead = 1;
    return 1;
}

// Returns 1 even when the record gives no block; the caller has to react to STOP alone.
int CNCProgramGenerator::WriteRecord(CCLRecord* record, GenerationFile& file, int kind) {
    const int type = record->GetType();
    if (IsSpeedRecord(type) && Holds(m_speedsAhead, record)) return 1;
    if (IsCut(type) && StartSpindleBeforeCut(file, kind) == STOP) return STOP;
    // The buffer is borrowed after StartSpindleBeforeCut has returned, because that method borrows
    // the same m_spareRecord for its own block.
    BorrowedText borrowed(m_spareRecord);
    std::string& text = borrowed.text;
    const int r = OutputCLRecord(record, text, kind);
    if (r == STOP) return STOP;
    if (r == 1 && WriteOrStop(text, file) == STOP) return STOP;
    return 1;
}

int CNCProgramGenerator::WriteRecords(const CCLRecordList& list, GenerationFile& file, int kind) {
    for (const auto& r : list)
        if (WriteRecord(r.get(), file, kind) == STOP) return STOP;
    return 1;
}

// Null means that there is no current operation or that it does not know the id, and callers must
// check for it.
CSubprogramToolpath* CNCProgramGenerator::FindOperationSubprogram(int id) const {
    return m_pCurrentOperation != nullptr ? m_pCurrentOperation->FindSubprogramToolpath(id) : nullptr;
}

void CNCProgramGenerator::ForgetMotionState() {
    // Where a subprogram begins or hands back, the control's motion code,
    // position and feed are whatever the other side left: the next block
    // states its own.
    OutputState& s = m_pPost->m_state;
    s.lastMotionCode.clear();
    s.coordinatesKnown = 0;
    s.restateCoordinates = 1;
    s.lastFeed = kUnsetValue;
}

// Both numbers move by the same step, so a call and the body it names stay paired. With step 10,
// 1000 and 1000 become 1010 and 1010.
void CNCProgramGenerator::AdvanceSubprogramNumbers() {
    const int step = m_pPost->m_post.I16(gpt::kSubNumberStep);
    SetInteger(var::SUB_CALL_NUM, Integer(var::SUB_CALL_NUM) + step);
    SetInteger(var::SUB_NUM, Integer(var::SUB_NUM) + step);
}

// Walks the current list, which must be set. With subMode 0 subprograms become bodies of their own
// plus call blocks; otherwise the records of operation subprograms are written in place. The
// secondary list is walked wherever the main list calls for it.
int CNCProgramGenerator::OutputToolpath(GenerationFile& file, int kind) {
    const int subMode = m_pPost->m_post.I16(gpt::kSubMode);
    int firstLocation = 1;
    int lastId = -1;
    // Pending means that the body for lastId has still to be written. Both variables live here so
    // that they last across the calls in the secondary lists.
    int pending = 1;
    int numbersUsed = 0;
    const CCLRecordList& list = *m_pCurrentList;
    for (const auto& owned : list) {
        CCLRecord* record = owned.get();
        const int type = record->GetType();
        if (type == CL_SECONDARY_TOOLPATH_CALL) {
            // An operation with several targets gets one shared body: the first call writes it,
            // and later ones write a call block and move the position on.
            if (m_pCurrentOperation != nullptr && m_pCurrentOperation->HasSeveralTargets() && subMode == 0) {
                if (OutputLocationSubprogram(file, kind, firstLocation) == STOP) return STOP;
                firstLocation = 0;
                continue;
            }
            if (m_pSecondaryList == nullptr) continue;
            for (const auto& second : *m_pSecondaryList) {
                CCLRecord* r = second.get();
                const int t = r->GetType();
                if (t == CL_SUBPROGRAM_TOOLPATH_CALL && subMode == 0) {
                    if (OutputOperationSubprogramReference(r, file, kind, numbersUsed) == STOP) return STOP;
                } else if (t == CL_SUBPROGRAM_CALL && subMode == 0) {
                    if (OutputOperationSubprogramCall(r, lastId, pending, kind, file) == STOP) return STOP;
                    numbersUsed = 1;
                } else if (t == CL_SUBPROGRAM_CALL) {
                    CSubprogramToolpath* sub = FindOperationSubprogram(CallId(r));
                    if (sub != nullptr && WriteRecords(sub->GetList(), file, kind) == STOP) return STOP;
                } else if (WriteRecord(r, file, kind) == STOP) {
                    return STOP;
                }
            }
            continue;
        }
        // The same record type means different things by list: here in the main list it calls a
        // document subprogram, in the secondary list one of the operation's own.
        if (type == CL_SUBPROGRAM_CALL) {
            if (OutputDocumentSubprogramCall(record, file, kind) == STOP) return STOP;
            continue;
        }
        if (WriteRecord(record, file, kind) == STOP) return STOP;
    }
    // The last body's numbers are still current at this point, so they are moved on before another
    // item can take them.
    if (numbersUsed) AdvanceSubprogramNumbers();
    return 1;
}

// Handles a subprogram that itself calls another. The inner body is written first, then the outer
// body with the inner call inside it, while the program receives just the outer call. With numbers
// from 1001 in steps of 1, the inner body is 1001 and the outer 1002.
int CNCProgramGenerator::OutputOperationSubprogramReference(CCLRecord* record, GenerationFile& file, int kind,
                                                            int& numbersUsed) {
    CSubprogramToolpath* sub = FindOperationSubprogram(CallId(record));
    if (sub == nullptr) return 1;
    // Without a call of its own the subprogram becomes no body: a body that
    // nothing calls would leave its motions out of the program.
    bool calls = false;
    for (const auto& owned : sub->GetList()) calls = calls || owned->GetType() == CL_SUBPROGRAM_CALL;
    if (!calls) return WriteRecords(sub->GetList(), file, kind);
    bool first = true;
    // The blocks before the first call belong after the body's start block.
    std::vector<std::string> before;
    // Records are expanded in list order even when their text is held back, because each one
    // changes the variables the next one starts from.
    for (const auto& owned : sub->GetList()) {
        CCLRecord* r = owned.get();
        if (r->GetType() == CL_SUBPROGRAM_CALL && first) {
            first = false;
            numbersUsed = 1;
            // The inner call belongs in the outer body, not in the program, so its block is kept
            // in m_strLastCallBlock instead of being written to file.
            m_bSuppressCallBlock = 1;
            int lastId = -1;
            int pending = 1;
            const int result = OutputOperationSubprogramCall(r, lastId, pending, kind, file);
            // Cleared before the result is tested, so that a STOP cannot leave later call blocks
            // suppressed.
            m_bSuppressCallBlock = 0;
            if (result == STOP) return STOP;
            // The outer body needs a number of its own, so this must come before its call and
            // start blocks are expanded.
            AdvanceSubprogramNumbers();
            if (ExpandAndWrite(gpt::kTplSubCall, file) == STOP) return STOP;
            ForgetMotionState();
            if (ExpandAndWrite(gpt::kTplSubStart, subprogramFile_) == STOP) return STOP;
            for (std::string& text : before)
                if (WriteOrStop(text, subprogramFile_) == STOP) return STOP;
            // A copy is written, which leaves the stored block intact for further calls in this
            // body.
            std::string call = m_strLastCallBlock;
            if (WriteOrStop(call, subprogramFile_) == STOP) return STOP;
        } else if (r->GetType() == CL_SUBPROGRAM_CALL) {
            std::string call = m_strLastCallBlock;
            if (WriteOrStop(call, subprogramFile_) == STOP) return STOP;
        } else if (first) {
            std::string text;
            const int result = OutputCLRecord(r, text, kind);
            if (result == STOP) return STOP;
            if (result == 1) before.push_back(text);
        } else if (WriteRecord(r, subprogramFile_, kind) == STOP) {
            return STOP;
        }
    }
    if (ExpandAndWrite(gpt::kTplSubEnd, subprogramFile_) == STOP) return STOP;
    m_bSubprogramsWritten = 1;
    return 1;
}

// The first call in subMode 0 writes the body and later calls name its number. An id the operation
// list does not know stops the generation with a message.
int CNCProgramGenerator::OutputDocumentSubprogramCall(CCLRecord* record, GenerationFile& file, int) {
    const auto* call = static_cast<const CSubProgCall*>(record);
    auto* sub = dynamic_cast<CSubProgram*>(m_pOperationList->FindSubProgram(call->GetSubprogramId()));
    if (sub == nullptr) {
        ReportGenerationFault(kMessageUnknownSubprogram, std::to_string(call->GetSubprogramId()));
        return STOP;
    }
    const int subMode = m_pPost->m_post.I16(gpt::kSubMode);
    const bool written = sub->IsWritten() != 0;
    // Every body gets its own number; a call of a written body names it.
    if (written)
        SetInteger(var::SUB_CALL_NUM, sub->GetNCNumber());
    else {
        // The number is stored in the subprogram because SUB_NUM will have moved on by the time of
        // a later call.
        sub->SetNCNumber(Integer(var::SUB_NUM));
        SetInteger(var::SUB_CALL_NUM, Integer(var::SUB_NUM));
    }
    const int repetitions = call->GetRepeatCount();
    if (subMode == 0) {
        // For three repetitions, setting 1 writes three call blocks; otherwise a single block is
        // written with SUB_REPETITIONS at 3.
        if (m_pPost->m_post.I16(gpt::kRepetitionSetting) == 1) {
            for (int i = 0; i < repetitions; ++i)
                if (ExpandAndWrite(gpt::kTplSubCall, file) == STOP) return STOP;
        } else {
            SetInteger(var::SUB_REPETITIONS, repetitions);
            if (ExpandAndWrite(gpt::kTplSubCall, file) == STOP) return STOP;
        }
    }
    if (!written) {
        if (subMode == 0 && ExpandAndWrite(gpt::kTplSubStart, subprogramFile_) == STOP) return STOP;
        auto* motions = dynamic_cast<CSubProgramMotions*>(sub);
        if (motions != nullptr) {
            const CCLRecordList* saved = m_pCurrentList;
            OutputState& s = m_pPost->m_state;
            // A body written once numbers its blocks as a subprogram; the
            // passes evaluated only for their state take no numbers.
            const int savedInSubprogram = s.inSubprogram;
            int counterAfterBody = s.subBlockCounter;
            if (subMode == 0) s.inSubprogram = 1;
            // Each repetition is evaluated, though a separate body is written in the first pass
            // alone. A body that moves X by -2 in increments and runs three times leaves X at -6,
            // and the program must go on from there.
            for (int pass = 0; pass < repetitions; ++pass) {
                if (pass == 1) counterAfterBody = s.subBlockCounter;
                ForgetMotionState();
                for (const auto& item : motions->GetMotions()) {
                    m_pCurrentList = &item->GetMainList();
                    for (const auto& r : item->GetMainList()) {
                        std::string text;
                        const int result = OutputCLRecord(r.get(), text, CMachiningBase::KIND_SINGLE_MOTION);
                        if (result == STOP) return STOP;
                        if (result != 1) continue;
                        if (subMode == 1) {
                            if (WriteOrStop(text, file) == STOP) return STOP;
                        } else if (pass == 0) {
                            if (WriteOrStop(text, subprogramFile_) == STOP) return STOP;
                        }
                    }
                }
            }
            // Takes the block counter back to its value after the first pass, dropping what the
            // later evaluations added.
            if (repetitions > 1) s.subBlockCounter = counterAfterBody;
            s.inSubprogram = savedInSubprogram;
            m_pCurrentList = saved;
        }
        if (subMode == 0) {
            if (ExpandAndWrite(gpt::kTplSubEnd, subprogramFile_) == STOP) return STOP;
            m_bSubprogramsWritten = 1;
            // Set just for a separate body. When the motions are written in place the mark stays
            // off, so the next call writes them again.
            sub->SetWritten(1);
            AdvanceSubprogramNumbers();
        }
    }
    // Calls outside a call block name the next free number.
    SetInteger(var::SUB_CALL_NUM, Integer(var::SUB_NUM));
    ForgetMotionState();
    return 1;
}

// Follows a list without writing it and leaves p at its end and lastMode at the mode of the last
// record. The point has Z first, as in the records. Calls are followed one level deep, since the
// inner walk passes false.
void CNCProgramGenerator::ComputePositionThrough(const CCLRecordList& list, rxyzcoord_record& p, int& lastMode,
                                                 bool followCalls) {
    for (const auto& owned : list) {
        CCLRecord* r = owned.get();
        if (followCalls && r->GetType() == CL_SUBPROGRAM_CALL) {
            if (CSubprogramToolpath* sub = FindOperationSubprogram(CallId(r)))
                ComputePositionThrough(sub->GetList(), p, lastMode, false);
            continue;
        }
        // Each end point is the start of the next record, so increments add up in list order.
        p = r->ComputeEndPoint(p);
        if (r->GetType() == CL_FEED_RATE) {
            const double feed = static_cast<const CCLFeedRate*>(r)->GetFeed();
            // An unset feed must not replace the last real one.
            if (feed != kUnsetValue) m_pPost->m_state.lastFeed = feed;
        }
        lastMode = r->GetMode();
    }
}

// A call block is written for each call unless it is suppressed, but the body only while pending
// is set. For ids 5, 5, 7 the bodies of 5 and 7 are written once each, and the second call of 5
// just moves the position on.
int CNCProgramGenerator::OutputOperationSubprogramCall(CCLRecord* record, int& lastId, int& pending, int kind,
                                                       GenerationFile& file) {
    const int id = CallId(record);
    if (id != lastId) {
        lastId = id;
        // A new id after a finished body takes fresh numbers. This has to happen before the call
        // block below is expanded, or it would name the previous body.
        if (!pending) {
            pending = 1;
            AdvanceSubprogramNumbers();
        }
    }
    std::string text;
    if (ExpandTemplate(m_pPost->PostTemplate(gpt::kTplSubCall), text) == STOP) return STOP;
    m_strLastCallBlock = text;
    if (!m_bSuppressCallBlock && WriteOrStop(text, file) == STOP) return STOP;
    CSubprogramToolpath* sub = FindOperationSubprogram(id);
    if (sub == nullptr) return 1;
    // The control will run the body again although nothing more is written for it, so position and
    // mode are worked out from its records.
    if (!pending) {
        rxyzcoord_record p{Value(var::Z_COORD), Value(var::X_COORD), Value(var::Y_COORD)};
        int lastMode = Integer(var::abs_incr_mode);
        ComputePositionThrough(sub->GetList(), p, lastMode, false);
        SetInteger(var::abs_incr_mode, lastMode);
        SetValue(var::X_COORD, p.y);
        SetValue(var::Y_COORD, p.z);
        SetValue(var::Z_COORD, p.x);
        ForgetMotionState();
        return 1;
    }
    m_pPost->m_state.inSubprogram = 1;
    if (ExpandAndWrite(gpt::kTplSubStart, subprogramFile_) == STOP) return STOP;
    ForgetMotionState();
    m_pSubprogramList = &sub->GetList();
    if (WriteRecords(sub->GetList(), subprogramFile_, kind) == STOP) return STOP;
    std::string end;
    // The end block is expanded while the state still says subprogram and written after that has
    // been cleared.
    if (ExpandTemplate(m_pPost->PostTemplate(gpt::kTplSubEnd), end) == STOP) return STOP;
    m_pPost->m_state.inSubprogram = 0;
    if (WriteOrStop(end, subprogramFile_) == STOP) return STOP;
    ForgetMotionState();
    // From here on further calls of the same id find the body in place.
    pending = 0;
    m_bSubprogramsWritten = 1;
    return 1;
}

// The first location writes the call and the shared body into locationFile_. Later locations write
// just the call and work out where the body leaves the tool.
int CNCProgramGenerator::OutputLocationSubprogram(GenerationFile& file, int kind, int firstLocation) {
    int savedCall = 0;
    if (firstLocation) {
        m_nLocationSubprogramNumber = Integer(var::SUB_CALL_NUM);
    } else {
        // SUB_CALL_NUM has moved on since the body was written, so the body's number is put back
        // for this one call block and the current number restored afterwards.
        savedCall = Integer(var::SUB_CALL_NUM);
        SetInteger(var::SUB_CALL_NUM, m_nLocationSubprogramNumber);
    }
    if (ExpandAndWrite(gpt::kTplSubCall, file) == STOP) return STOP;
    const int subMode = m_pPost->m_post.I16(gpt::kSubMode);
    if (firstLocation) {
        if (ExpandAndWrite(gpt::kTplSubStart, locationFile_) == STOP) return STOP;
        // Moving on before the records are walked gives an operation subprogram called inside this
        // body a number of its own, for example 1002 inside 1001.
        AdvanceSubprogramNumbers();
        // While this is set, OutputMotion writes absolute records as increments.
        m_bInLocationBody = 1;
        m_pPost->m_state.inSubprogram = 1;
        ForgetMotionState();
        int lastId = -1;
        int pending = 1;
        for (const auto& owned : *m_pSecondaryList) {
            CCLRecord* r = owned.get();
            int result = 1;
            if (r->GetType() == CL_SUBPROGRAM_CALL && subMode == 0)
                result = OutputOperationSubprogramCall(r, lastId, pending, kind, locationFile_);
            else if (r->GetType() == CL_SUBPROGRAM_CALL) {
                CSubprogramToolpath* sub = FindOperationSubprogram(CallId(r));
                if (sub != nullptr) result = WriteRecords(sub->GetList(), locationFile_, kind);
            } else
                result = WriteRecord(r, locationFile_, kind);
            if (result == STOP) {
                // Both flags are cleared on this way out too, so no later motion is taken for part
                // of the body.
                m_bInLocationBody = 0;
                m_pPost->m_state.inSubprogram = 0;
                return STOP;
            }
        }
        m_pPost->m_state.inSubprogram = 0;
        m_bInLocationBody = 0;
        if (ExpandAndWrite(gpt::kTplSubEnd, locationFile_) == STOP) return STOP;
        m_bSubprogramsWritten = 1;
        ForgetMotionState();
        return 1;
    }
    SetInteger(var::SUB_CALL_NUM, savedCall);
    rxyzcoord_record p{Value(var::Z_COORD), Value(var::X_COORD), Value(var::Y_COORD)};
    int lastMode = Integer(var::abs_incr_mode);
    // Calls are followed here, because the body may itself call operation subprograms whose moves
    // count towards the end position.
    ComputePositionThrough(*m_pSecondaryList, p, lastMode, true);
    SetInteger(var::abs_incr_mode, lastMode);
    SetValue(var::X_COORD, p.y);
    SetValue(var::Y_COORD, p.z);
    SetValue(var::Z_COORD, p.x);
    ForgetMotionState();
    return 1;
}

}  // namespace ncgen
