// Operations written as canned cycles: lead-in, the cycle blocks, the
// finishing contour of contour cycles, the passes of a thread and the
// lead-out.
#include <cmath>
#include <string>

#include "machining/framework/cl/CCLCompensation.h"
#include "machining/framework/cl/CCLToolChange.h"
#include "machining/framework/operations/CMachiningData.h"
#include "ncgen/engine/PostProcessor.h"
#include "ncgen/engine/SysVarIds.h"
#include "ncgen/generator/CNCProgramGenerator.h"
#include "ncgen/generator/CycleContourSource.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"

namespace ncgen {

namespace detail_CNCProgramGeneratorCycles {

bool IsContourCycle(int type) {
    switch (type) {
    case kOpPlainTurn:
    case kOpPlainFace:
    case kOpAlongFace:
    case kOpAlongTurn:
    case kOpFinishTurn:
    case kOpFinishFace:
    case kOpContourTurn:
    case kOpContourFace: return true;
    default: return false;
    }
}

bool IsMotion(int type) {
    return type == CL_THREAD_MOTION || type == CL_CIRCULAR || type == CL_LINEAR || type == CL_RAPID;
}

// The whole of a work file; false when it is no readable file.
bool ReadWorkFile(const std::string& path, std::string& bytes) {
    return !platform::ReadWholeFile(path, bytes).Failed();
}

// A contour that cannot be put in its work file would be missing from the
// program: the generation stops with the file's name.
int ReportCycleFileFault(const std::string& path) {
    platform::DoMessageBox(platform::LoadString(40717) + "\n" + path, platform::MB_OK | platform::MB_ICONEXCLAMATION);
    return CNCProgramGenerator::STOP;
}

// The tool change record that starts the finishing pass (pass kind 1),
// from index from on; null when the toolpath has none.
CCLRecord* FinishingPassStart(const CCLRecordList& list, std::size_t from) {
    for (std::size_t i = from; i < list.GetCount(); ++i) {
        CCLRecord* r = list.GetAt(i);
        if (r->GetType() == CL_TOOL_CHANGE && static_cast<const CCLToolChange*>(r)->GetPassKind() == 1) return r;
    }
    return nullptr;
}

// The side the control is to compensate the nose on in the passes from
// index from on (0 left, 1 right); 2 where no pass switches compensation on.
int CompensatedSide(const CCLRecordList& list, std::size_t from) {
    for (std::size_t i = from; i < list.GetCount(); ++i) {
        const CCLRecord* r = list.GetAt(i);
        if (r->GetType() != CL_COMPENSATION) continue;
        const int side = static_cast<const CCLCompensation*>(r)->GetCompensation();
        if (side == 0 || side == 1) return side;
    }
    return 2;
}

// The index of the last motion before the first tool change: the move to
// the cycle's start; the list's size without one.
std::size_t MoveToCycleStart(const CCLRecordList& list) {
    std::size_t move = list.GetCount();
    for (std::size_t i = 0; i < list.GetCount(); ++i) {
        const int type = list.GetAt(i)->GetType();
        if (type == CL_TOOL_CHANGE) break;
        if (IsMotion(type)) move = i;
    }
    return move;
}

// The record after the last end-of-pass record; the list's end without one.
std::size_t AfterLastPass(const CCLRecordList& list) {
    for (std::size_t i = list.GetCount(); i-- > 0;)
        if (list.GetAt(i)->GetType() == CL_END_OF_PASS) return i + 1;
    return list.GetCount();
}

}  // namespace detail_CNCProgramGeneratorCycles

using namespace detail_CNCProgramGeneratorCycles;

void CNCProgramGenerator::SetContourEndVariables(const CCLRecordList& contour) {
    if (contour.IsEmpty()) return;
    const rxyzcoord_record& first = contour.GetHead()->GetStoredPoint();
    const rxyzcoord_record& last = contour.GetTail()->GetStoredPoint();
    SetValue(var::CONTOUR_START_X, first.y);
    SetValue(var::CONTOUR_START_Z, first.x);
    SetValue(var::CONTOUR_END_X, last.y);
    SetValue(var::CONTOUR_END_Z, last.x);
}

int CNCProgramGenerator::WriteCycleContour(const std::string& startTpl, const std::string& endTpl,
                                           const CCLRecordList& contour, GenerationFile& target) {
    if (ExpandAndWriteText(startTpl, target) == STOP) return STOP;
    OutputState& s = m_pPost->m_state;
    bool first = true;
    for (const auto& r : contour) {
        // The contour's first block moves along one axis from the cycle's
        // start (G71 across the axis, G72 along it); the control refuses a
        // word for the other axis there, so an unchanged coordinate is left
        // out even where the dialect restates X after a tool change.
        const int known = s.coordinatesKnown;
        if (first) s.coordinatesKnown = 1;
        const int result = WriteRecord(r.get(), target, CMachiningBase::KIND_OPERATION);
        if (first) s.coordinatesKnown = known;
        first = false;
        if (result == STOP) return STOP;
    }
    return ExpandAndWriteText(endTpl, target);
}

void CNCProgramGenerator::SetPositionAfterCycle() {
    const CCLRecordList& list = *m_pCurrentList;
    std::size_t endOfPass = list.GetCount();
    for (std::size_t i = 0; i < list.GetCount(); ++i)
        if (list.GetAt(i)->GetType() == CL_END_OF_PASS) {
            endOfPass = i;
            break;
        }
    if (endOfPass == list.GetCount()) return;
    for (std::size_t i = endOfPass; i-- > 0;) {
        const CCLRecord* r = list.GetAt(i);
        if (!IsMotion(r->GetType())) continue;
        const rxyzcoord_record& p = r->GetStoredPoint();
        SetValue(var::X_COORD, p.y);
        SetValue(var::Y_COORD, p.z);
        SetValue(var::Z_COORD, p.x);
        return;
    }
}

int CNCProgramGenerator::OutputCycleContour(CMachiningData* operation, GenerationFile& file,
                                            const std::string& first, double contourFeed) {
    int option = 0, placement = 0;
    std::string startTpl, endTpl;
    m_pPost->GetCycleContourSettings(option, placement, startTpl, endTpl);
    CCLRecordList contour;
    CCycleContourSource& source = cycleContours_ != nullptr ? *cycleContours_ : TurningCycleContours();
    source.GetCycleContour(*operation, option, contour);
    SetContourEndVariables(contour);
    const double cycleNumber = Value(var::BLOCK_NUM);
    if (placement == 0) SetInteger(var::CONTOUR_SUBPROGRAM_NUM, Integer(var::SUB_NUM));
    const double keptFeed = m_pPost->m_state.lastFeed;

    // A dry run finds the number the contour starts with; the modal state
    // it changed is put back.
    const OutputState savedState = m_pPost->m_state;
    std::string dropped;
    if (ExpandTemplate(first, dropped) == STOP) return STOP;
    const double contourFirst = Value(var::BLOCK_NUM);
    m_pPost->m_state = savedState;

    // The contour blocks carry the feed the finishing cycle runs them at;
    // the roughing cycle's own block keeps the roughing feed.
    const double keptFeedValue = Value(var::FEEDRATE);
    if (contourFeed > 0.0) SetValue(var::FEEDRATE, contourFeed);
    GenerationFile inlineFile;
    bool inlineWritten = false;
    if (placement == 1) {
        const std::string path = WorkPath("tempCycle.txt");
        if (!inlineFile.Open(path)) return ReportCycleFileFault(path);
        if (WriteCycleContour(startTpl, endTpl, contour, inlineFile) == STOP) return STOP;
        inlineWritten = true;
    } else if (placement == 0) {
        if (ExpandAndWrite(gpt::kTplSubStart, subprogramFile_) == STOP) return STOP;
        m_pPost->m_state.inSubprogram = 1;
        const int r = WriteCycleContour(startTpl, endTpl, contour, subprogramFile_);
        m_pPost->m_state.inSubprogram = 0;
        if (r == STOP) return STOP;
        if (ExpandAndWrite(gpt::kTplSubEnd, subprogramFile_) == STOP) return STOP;
        AdvanceSubprogramNumbers();
    }
    SetValue(var::CONTOUR_START_BLOCK_NUM, contourFirst);
    SetValue(var::CONTOUR_END_BLOCK_NUM, Value(var::BLOCK_NUM) - m_pPost->m_post.I16(gpt::kBlockStep));
    const double after = Value(var::BLOCK_NUM);
    SetValue(var::BLOCK_NUM, cycleNumber);
    m_pPost->m_state.lastFeed = keptFeed;
    SetValue(var::FEEDRATE, keptFeedValue);
    if (ExpandAndWriteText(first, file) == STOP) return STOP;
    SetValue(var::BLOCK_NUM, after);
    if (inlineWritten) {
        const std::string path = inlineFile.Path();
        // The lines already carry their end-of-block text: copied as they are.
        std::string bytes;
        if (!inlineFile.Close() || !ReadWorkFile(path, bytes)) return ReportCycleFileFault(path);
        if (!bytes.empty() && !file.Write(bytes)) return STOP;
    } else if (placement == 0) {
        m_bSubprogramsWritten = 1;
    }
    return 1;
}

int CNCProgramGenerator::OutputCannedCycle(CMachiningData* operation, GenerationFile& file, int kind) {
    (void)kind;
    SetValue(var::RETURN_Z, operation->m_dReturnZ);
    const CCLRecordList& list = *m_pCurrentList;
    const int type = m_pPost->m_state.operationType;
    // Where the control compensates the nose in the finishing pass, the
    // contour is the part's own: the compensation goes on with the move to
    // the cycle's start (a linear move, before the cycles) and stays on
    // through the roughing and finishing cycles, which run the compensated
    // path.
    const int compensatedSide = IsContourCycle(type) ? CompensatedSide(list, 0) : 2;
    const std::size_t moveToStart = compensatedSide != 2 ? MoveToCycleStart(list) : list.GetCount();
    std::size_t next = 0;
    for (; next < list.GetCount(); ++next) {
        CCLRecord* r = list.GetAt(next);
        if (next == moveToStart) SetInteger(var::CRC_CODE, compensatedSide);
        if (WriteRecord(r, file, CMachiningBase::KIND_OPERATION) == STOP) return STOP;
        if (r->GetType() == CL_TOOL_CHANGE) {
            ++next;
            break;
        }
    }
    std::string first, second;
    m_pPost->GetCycleBlockFormats(first, second);
    int option = 0, placement = 0;
    std::string s, e;
    const bool contourCycle = IsContourCycle(type) && m_pPost->GetCycleContourSettings(option, placement, s, e) == 1;
    // The control ends a contour cycle where it began it.
    double startX = Value(var::X_COORD), startY = Value(var::Y_COORD), startZ = Value(var::Z_COORD);
    // A grooving cycle plunges from where the tool stands to its end word
    // and ends where it began: it begins at the machining start, at one wall
    // of the groove, the end word being the other. The toolpath may plunge
    // in the middle first; its rapid there is no part of the cycle's way in.
    const bool grooveCycle = type == kOpRadialGroove || type == kOpFaceGroove;
    if (grooveCycle) {
        const double machiningX = Value(var::MACHINING_START_X), machiningZ = Value(var::MACHINING_START_Z);
        const auto atMachiningStart = [&] {
            return std::fabs(std::fabs(Value(var::X_COORD)) - std::fabs(machiningX)) < 1e-4 &&
                   std::fabs(Value(var::Z_COORD) - machiningZ) < 1e-4;
        };
        for (; next < list.GetCount(); ++next) {
            CCLRecord* r = list.GetAt(next);
            if (r->GetType() != CL_RAPID && r->GetType() != CL_FEED_RATE) break;
            if (WriteRecord(r, file, CMachiningBase::KIND_OPERATION) == STOP) return STOP;
            if (r->GetType() == CL_RAPID && atMachiningStart()) {
                ++next;
                break;
            }
        }
        if (!atMachiningStart()) {
            // The sign of X follows the turret, as the toolpath's own X.
            OutputState& state = m_pPost->m_state;
            const double x = Value(var::X_COORD);
            state.lastX = x;
            state.lastY = Value(var::Y_COORD);
            state.lastZ = Value(var::Z_COORD);
            SetValue(var::X_COORD, x < 0.0 ? -std::fabs(machiningX) : std::fabs(machiningX));
            SetValue(var::Z_COORD, machiningZ);
            if (ExpandAndWrite(gpt::kTplRapid, file) == STOP) return STOP;
        }
        // The cycle feeds every plunge at the roughing feed the dialog
        // shows; a feed of the first plunge alone is no word of the cycle.
        SetValue(var::FEEDRATE, operation->GetPassFeedRate(0));
        startX = Value(var::X_COORD);
        startY = Value(var::Y_COORD);
        startZ = Value(var::Z_COORD);
    }
    // The cycle cuts: the spindle turns before it.
    if (StartSpindleBeforeCut(file, CMachiningBase::KIND_OPERATION) == STOP) return STOP;
    CCLRecord* finishing = contourCycle ? FinishingPassStart(list, next) : nullptr;
    // Contour turning and facing without a finishing pass rough alone and
    // leave the allowance to a later finishing operation.
    const bool roughsAlone = contourCycle && finishing == nullptr && (type == kOpContourTurn || type == kOpContourFace);
    if (contourCycle) {
        const double finishFeed = finishing != nullptr ? static_cast<const CCLToolChange*>(finishing)->GetFeed() : 0.0;
        if (OutputCycleContour(operation, file, first, finishFeed) == STOP) return STOP;
        // The finishing cycle runs the contour at the finishing pass's speed.
        if (finishing != nullptr && WriteRecord(finishing, file, CMachiningBase::KIND_OPERATION) == STOP) return STOP;
        // The finishing cycle is not for an operation that roughs alone.
        if (!roughsAlone && ExpandAndWriteText(second, file) == STOP) return STOP;
    } else if (type == kOpThreading) {
        if (ExpandAndWriteText(first, file) == STOP) return STOP;
        for (std::size_t i = next; i < list.GetCount(); ++i) {
            const CCLRecord* r = list.GetAt(i);
            if (r->GetType() != CL_TOOL_CHANGE) continue;
            const auto* pass = static_cast<const CCLToolChange*>(r);
            SetValue(var::X_COORD, pass->GetFirstPosition().y);
            SetValue(var::Z_COORD, pass->GetFirstPosition().x);
            m_pPost->m_state.lastX = kUnsetValue;
            if (ExpandAndWrite(gpt::kTplRapid, file) == STOP) return STOP;
            if (ExpandAndWriteText(first, file) == STOP) return STOP;
        }
        if (ExpandAndWriteText(second, file) == STOP) return STOP;
    } else {
        if (ExpandAndWriteText(first, file) == STOP) return STOP;
        if (ExpandAndWriteText(second, file) == STOP) return STOP;
        // After a hole cycle and its G80 the next motion states its code:
        // the cancel leaves no motion a machinist can take as in force.
        m_pPost->m_state.lastMotionCode.clear();
    }
    // A thread cycle ends where it began, at the start of the last cycle
    // written, which the position variables hold; the lead-out must move
    // from there, not from the end of the passes it replaced.
    // After a grooving cycle the next motion states its own code: the
    // control's cycle moved on its own, whatever a reader takes as modal.
    if (grooveCycle) m_pPost->m_state.lastMotionCode.clear();
    if (contourCycle || grooveCycle) {
        SetValue(var::X_COORD, startX);
        SetValue(var::Y_COORD, startY);
        SetValue(var::Z_COORD, startZ);
    } else if (type != kOpThreading) {
        SetPositionAfterCycle();
    }

    const int savedType = m_pPost->m_state.operationType;
    m_pPost->m_state.operationType = -1;
    std::size_t from = list.GetCount();
    // A thread's lead-out follows its last pass; a contour's follows the
    // last pass the cycles stand for: the finishing pass, or the roughing's
    // last level where the roughing cycle stands alone.
    const bool wholeToolpath = contourCycle && (finishing != nullptr || roughsAlone);
    if (type == kOpThreading || wholeToolpath) {
        from = AfterLastPass(list);
    } else {
        for (std::size_t i = 0; i < list.GetCount(); ++i)
            if (list.GetAt(i)->GetType() == CL_END_OF_PASS) {
                from = i + 1;
                break;
            }
    }
    // A contour's lead-out retracts from the end of its last pass; the
    // control stands at the cycle's start instead, clear of the stock, so
    // its motions are left out (a rapid back to the pass's end would only
    // take the tool into the part again).
    const bool standsClear = wholeToolpath;
    int result = 1;
    for (std::size_t i = from; i < list.GetCount() && result != STOP; ++i) {
        CCLRecord* r = list.GetAt(i);
        if (standsClear && IsMotion(r->GetType())) continue;
        result = WriteRecord(r, file, CMachiningBase::KIND_OPERATION);
    }
    // The compensation goes off where the control left the tool, at the
    // cycle's start, clear of the stock: never with a tool change or a
    // later operation's first cut.
    if (result != STOP && contourCycle && compensatedSide != 2 && m_pPost->m_state.lastCrc != 2) {
        SetInteger(var::CRC_CODE, 2);
        m_pPost->m_state.lastMotionCode.clear();
        m_pPost->m_state.lastX = kUnsetValue;
        m_pPost->m_state.lastZ = kUnsetValue;
        result = ExpandAndWrite(gpt::kTplRapid, file);
    }
    m_pPost->m_state.operationType = savedType;
    return result == STOP ? STOP : 1;
}

}  // namespace ncgen
