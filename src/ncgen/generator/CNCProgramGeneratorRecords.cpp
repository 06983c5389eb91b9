// One CL record into the text of one block: its system variables, the
// motion writers and the empty-block questions.
#include <cmath>

#include "machining/framework/cl/CCLCircular.h"
#include "machining/framework/cl/CCLComment.h"
#include "machining/framework/cl/CCLCompensation.h"
#include "machining/framework/cl/CCLDwell.h"
#include "machining/framework/cl/CCLFeedMode.h"
#include "machining/framework/cl/CCLFeedRate.h"
#include "machining/framework/cl/CCLMachiningPlane.h"
#include "machining/framework/cl/CCLMiscFunction.h"
#include "machining/framework/cl/CCLNCBlock.h"
#include "machining/framework/cl/CCLSpindleSpeed.h"
#include "machining/framework/cl/CCLStartOfOperation.h"
#include "machining/framework/cl/CCLTableRotation.h"
#include "machining/framework/cl/CCLTool.h"
#include "machining/framework/cl/CCLToolChange.h"
#include "machining/framework/cl/CCLWorkCoordinates.h"
#include "machining/framework/operations/COperationList.h"
#include "ncgen/engine/PostProcessor.h"
#include "ncgen/engine/SysVarIds.h"
#include "ncgen/generator/CNCProgramGenerator.h"
#include "ncgen/generator/GenerationMessages.h"
#include "tools/model/CToolData.h"

namespace ncgen {

namespace detail_CNCProgramGeneratorRecords {

constexpr double kPi = 3.141592653;

// An axis the record leaves unset counts as an increment of zero, so OutputMotion neither prints
// the marker value nor mistakes it for a real move.
double ZeroIfUnset(double v) { return v == kUnsetValue ? 0.0 : v; }

}  // namespace detail_CNCProgramGeneratorRecords

using namespace detail_CNCProgramGeneratorRecords;

// The answer decides how an empty format ends: 1 lets the caller go on with empty text, STOP ends
// the generation.
int CNCProgramGenerator::AskEmpty(unsigned messageId) {
    return m_pPost->Decisions().LeaveOutRecordWithoutFormat(messageId) ? 1 : STOP;
}

// Question 0 marks records that may lack a format without anyone being asked, such as speeds and
// feeds. With any other number an empty format goes through AskEmpty. A successful expansion is
// always reported as 1, whatever other value ExpandTemplate gave.
int CNCProgramGenerator::ExpandWithQuestion(int templateIndex, unsigned question, std::string& text) {
    text.clear();
    const std::string& tpl = m_pPost->PostTemplate(templateIndex);
    if (tpl.empty()) return question == 0 ? 1 : AskEmpty(question);
    return ExpandTemplate(tpl, text) == STOP ? STOP : 1;
}

// Callers get three results: 1 for text to write, 0 for a record that gives no block, and STOP.
// The text is cleared first because callers pass in a reused buffer.
int CNCProgramGenerator::OutputCLRecord(CCLRecord* record, std::string& text, int kind) {
    text.clear();
    if (IsCancelled()) return STOP;
    const int result = OutputCLRecordText(record, text, kind);
    // A record that gave no block is noted too, since it may still have changed the spindle; after
    // STOP the spindle state stays as it was.
    if (result != STOP) NoteSpindle(*record);
    return result;
}

int CNCProgramGenerator::OutputCLRecordText(CCLRecord* record, std::string& text, int kind) {
    switch (record->GetType()) {
    case CL_SPINDLE_SPEED: {
        // The casts in this switch are unchecked. GetType alone vouches for the class, so a new
        // case must pair its type with the right class.
        const auto* r = static_cast<const CCLSpindleSpeed*>(record);
        SetValue(var::SURFACE_SPEED, r->GetSurfaceSpeed());
        SetInteger(var::SPINDLE_DIR, r->GetDirection());
        SetInteger(var::SURFACE_SPEED_CODE, r->GetConstantSurfaceSpeed());
        if (r->GetConstantSurfaceSpeed() == 1) {
            // Under constant surface speed the record's speed is the upper limit for the spindle,
            // so SPINDLE_SPEED keeps its earlier value here.
            SetValue(var::LIMITING_SPINDLE_SPEED, r->GetSpeed());
            // A new surface speed goes out with its G96.
            if (std::fabs(r->GetSurfaceSpeed() - m_pPost->m_state.lastSurfaceSpeed) >= 0.00001)
                m_pPost->m_state.lastCss = -1;
            return ExpandWithQuestion(gpt::kTplCss, 0, text);
        }
        SetValue(var::SPINDLE_SPEED, r->GetSpeed());
        // This must come before the expansion: it compares the new speed with the last one and
        // resets the remembered mode for the block about to be built.
        RestateSpeedModeWithNewSpeed();
        return ExpandWithQuestion(gpt::kTplSpindleSpeed, 0, text);
    }
    case CL_FEED_RATE: {
        const double feed = static_cast<const CCLFeedRate*>(record)->GetFeed();
        // A feed that was never set leaves both feed variables as they are and gives no block.
        if (feed == kUnsetValue) return 0;
        SetValue(var::FEEDRATE, feed);
        SetValue(var::INFEED_FEEDRATE, feed);
        // Single motions in feed mode 1 need the feed per revolution. A feed of 300 at spindle
        // speed 1500 becomes 300 / 1500 = 0.2 in FEEDRATE, while INFEED_FEEDRATE keeps 300.
        if (Integer(var::FEED_RATE_MODE) == 1 && kind == CMachiningBase::KIND_SINGLE_MOTION) {
            const double speed = Value(var::SPINDLE_SPEED);
            // The feed is divided by this speed below, so a standing or unset spindle has to end
            // the generation with a message.
            if (speed == 0.0 || speed == kUnsetValue) {
                ReportGenerationFault(kMessageFeedAtSpeedZero, std::to_string(feed));
                return STOP;
            }
            SetValue(var::FEEDRATE, feed / speed);
        }
        return ExpandWithQuestion(gpt::kTplFeedRate, 0, text);
    }
    case CL_FEED_MODE:
        if (kind == CMachiningBase::KIND_SINGLE_MOTION)
            SetInteger(var::FEED_RATE_MODE, static_cast<const CCLFeedMode*>(record)->GetFeedMode());
        // For other kinds of item the record is passed over and the feed mode stays unchanged.
        return 0;
    case CL_COMPENSATION:
        SetInteger(var::CRC_CODE, static_cast<const CCLCompensation*>(record)->GetCompensation());
        return 0;
    case CL_TOOL: return OutputToolRecord(record, text);
    case CL_NC_BLOCK:
        SetText(var::NC_BLOCK, static_cast<const CCLNCBlock*>(record)->GetText());
        return ExpandWithQuestion(gpt::kTplNcBlock, 40805, text);
    case CL_COMMENT:
        SetText(var::COMMENTS, static_cast<const CCLComment*>(record)->GetText());
        return ExpandWithQuestion(gpt::kTplComments, 40806, text);
    case CL_MACHINING_PLANE:
        SetInteger(var::MACHINING_PLANE, static_cast<const CCLMachiningPlane*>(record)->GetPlane());
        return 0;
    case CL_MISC_FUNCTION:
        SetInteger(var::MISC_CODE, static_cast<const CCLMiscFunction*>(record)->GetFunction());
        return ExpandWithQuestion(gpt::kTplMiscFunction, 40804, text);
    case CL_START_OF_OPERATION:
        SetText(var::OPERATION_NAME, static_cast<const CCLStartOfOperation*>(record)->GetText());
        return ExpandWithQuestion(gpt::kTplStartOfOperation, 40810, text);
    case CL_LINEAR:
    case CL_RAPID:
    case CL_CIRCULAR:
    case CL_HELICAL:
    case CL_CYLINDRICAL:
    case CL_THREAD_MOTION:
    case CL_CYLINDRICAL_RAPID: return OutputMotion(record, text, kind);
    case CL_DWELL: {
        const double time = static_cast<const CCLDwell*>(record)->GetDwellTime();
        // A zero dwell returns 1 with empty text before the format is looked at, so a missing
        // dwell format raises no question for it.
        if (time == 0.0) return 1;
        SetValue(var::DWELL_TIME, time);
        return ExpandWithQuestion(gpt::kTplDwell, 40800, text);
    }
    case CL_TOOL_CHANGE: return OutputToolChangeRecord(record, text);
    case CL_TABLE_ROTATION: {
        const auto* r = static_cast<const CCLTableRotation*>(record);
        // The comparison is exact, and a table already at the angle gets no block. Z_COORD is then
        // left alone as well.
        if (r->GetAngle() == Value(var::TABLE_COORD)) return 0;
        SetValue(var::TABLE_COORD, r->GetAngle());
        SetValue(var::Z_COORD, r->GetStoredPoint().z);
        return ExpandWithQuestion(gpt::kTplTableRotation, 40807, text);
    }
    case CL_LOCAL_COORDINATES: {
        const rxyzcoord_record& o = record->GetStoredPoint();
        SetValue(var::X_COORD, o.x);
        SetValue(var::Y_COORD, o.y);
        SetValue(var::Z_COORD, o.z);
        // The origin is written with the mode forced to absolute. The old mode is put back even
        // when the expansion returns STOP, so the result is held in r until then.
        const int saved = Integer(var::abs_incr_mode);
        SetInteger(var::abs_incr_mode, 0);
        const int r = ExpandWithQuestion(gpt::kTplLocalCoords, 40808, text);
        SetInteger(var::abs_incr_mode, saved);
        return r;
    }
    case CL_WORK_COORDINATES:
        SetInteger(var::WORK_COORD_SYSTEM, static_cast<const CCLWorkCoordinates*>(record)->GetNumber());
        return 0;
    default: return 0;
    }
}

// The tool must be in the operation list, otherwise generation stops. Its variables are set before
// the format is chosen and expanded, so the tool change block describes the new tool.
int CNCProgramGenerator::OutputToolRecord(CCLRecord* record, std::string& text) {
    const int number = static_cast<const CCLTool*>(record)->GetToolNumber();
    CToolData* tool = m_pOperationList->FindTool(number);
    if (tool == nullptr) {
        ReportGenerationFault(kMessageUnknownTool, std::to_string(number));
        return STOP;
    }
    SetToolVariables(tool);
    ProgressTool(tool->GetToolId());
    int format = gpt::kTplToolChange;
    // The first tool has a format of its own. The flag is dropped before the expansion, so each
    // later tool record takes the ordinary tool change format.
    if (m_bFirstTool) {
        format = gpt::kTplFirstToolChange;
        m_pPost->m_state.firstToolNumber = tool->nToolNumber;
        m_bFirstTool = 0;
    }
    return ExpandWithQuestion(format, 40809, text);
}

// What the record means depends on the speed mode. With constant surface speed its second value is
// the new surface speed; otherwise the pass kind selects one of two spindle speeds. A block comes
// out only if a speed or the limit has changed.
int CNCProgramGenerator::OutputToolChangeRecord(CCLRecord* record, std::string& text) {
    const auto* r = static_cast<const CCLToolChange*>(record);
    OutputState& s = m_pPost->m_state;
    SetValue(var::FEEDRATE, r->GetFeed());
    SetValue(var::INFEED_FEEDRATE, r->GetFeed());
    if (Integer(var::SURFACE_SPEED_CODE) == 1) {
        SetValue(var::SURFACE_SPEED, r->GetSecondValue());
        const double limiting = Value(var::LIMITING_SPINDLE_SPEED);
        // The limit and the surface speed are each compared with the last output. With the limit
        // still 2000 and the speed still 180 there is no block; a change in either one is enough
        // for it.
        const bool limitChanged = std::fabs(limiting - s.lastLimitingSpeed) >= 0.00001;
        if (limitChanged || std::fabs(Value(var::SURFACE_SPEED) - s.lastSurfaceSpeed) >= 0.00001) {
            // A new surface speed goes out with its G96, as a new S in rpm
            // with its G97.
            s.lastCss = -1;
            const int result = ExpandWithQuestion(gpt::kTplCss, 40802, text);
            if (limitChanged) s.lastLimitingSpeed = limiting;
            return result;
        }
        return 0;
    }
    // Pass 0 selects the first speed and pass 1 the alternate one. Any other value falls through
    // to the branches below, which work from the pending flag.
    const int pass = r->GetPassKind();
    if (m_dAlternateSpindleSpeed != 0.0 && (pass == 0 || pass == 1)) {
        // A pass that says what it is cuts at its own speed, however many
        // tool changes the operation's roughing holds.
        SetValue(var::SPINDLE_SPEED, pass == 1 ? m_dAlternateSpindleSpeed : m_dFirstSpindleSpeed);
        // The flag follows the stated pass, so a later tool change without a pass kind carries on
        // from the speed actually in use.
        m_bAlternateSpeedPending = pass;
    } else if (m_bAlternateSpeedPending) {
        m_bAlternateSpeedPending = 0;
    } else if (m_dAlternateSpindleSpeed != 0.0) {
        SetValue(var::SPINDLE_SPEED, m_dAlternateSpindleSpeed);
        m_bAlternateSpeedPending = 1;
    }
    // Differences below 0.00001 count as the same speed, so 1200 after 1200 gives no block and
    // 1500 after 1200 does.
    if (std::fabs(Value(var::SPINDLE_SPEED) - s.lastSpindleSpeed) >= 0.00001) {
        RestateSpeedModeWithNewSpeed();
        return ExpandWithQuestion(gpt::kTplSpindleSpeed, 40803, text);
    }
    return 0;
}

// Call this after SPINDLE_SPEED is set and before the block is expanded. Under constant surface
// speed it does nothing, because SPINDLE_SPEED is not what the control follows then.
void CNCProgramGenerator::RestateSpeedModeWithNewSpeed() {
    // A new S goes out with its G97: an operator reading the block sees the
    // speed is in rpm without searching back for the mode.
    OutputState& s = m_pPost->m_state;
    if (Integer(var::SURFACE_SPEED_CODE) != 1 && std::fabs(Value(var::SPINDLE_SPEED) - s.lastSpindleSpeed) >= 0.00001)
        s.lastCss = -1;
}

// Linear and plain circular moves ask this to pick the contour formats of a canned cycle. All four
// conditions must hold; once a tool change has been seen the ordinary formats are used.
bool CNCProgramGenerator::UseCycleContourFormats() const {
    return m_nCycleSuppressed == 0 && m_pPost->HasCannedCycle() && !m_bToolChangeSeen &&
           m_pPost->m_state.itemKind == CMachiningBase::KIND_OPERATION;
}

// Records keep their points with Z first: x holds Z, y holds X and z holds Y. A position of X 50,
// Y 0, Z 2 is therefore passed on as {2, 50, 0}, and the end point is unpacked the same way.
void CNCProgramGenerator::BeginMotion(CCLRecord* record, rxyzcoord_record& previous, rxyzcoord_record& end) {
    OutputState& s = m_pPost->m_state;
    m_nPositioningMode = record->GetMode();
    // A value of -1 is kept as it is, so a pending restatement of the mode survives this motion's
    // bookkeeping.
    if (s.lastAbsIncr != -1) s.lastAbsIncr = Integer(var::abs_incr_mode);
    SetInteger(var::abs_incr_mode, record->GetMode());
    // The last position is read from the coordinate variables, so it has to be saved before they
    // are overwritten with the new end point.
    s.lastX = Value(var::X_COORD);
    s.lastY = Value(var::Y_COORD);
    s.lastZ = Value(var::Z_COORD);
    previous = {s.lastZ, s.lastX, s.lastY};
    end = record->ComputeEndPoint(previous);
    SetValue(var::X_COORD, end.y);
    SetValue(var::Y_COORD, end.z);
    SetValue(var::Z_COORD, end.x);
}

// The coordinate variables serve twice. During the expansion they hold what the block prints,
// which may be increments; afterwards they hold the absolute end point, from which the next motion
// starts.
int CNCProgramGenerator::OutputMotion(CCLRecord* record, std::string& text, int kind) {
    (void)kind;
    OutputState& s = m_pPost->m_state;
    const int type = record->GetType();
    const bool arc = type == CL_CIRCULAR || type == CL_HELICAL;
    auto* circular = arc ? static_cast<CCLCircular*>(record) : nullptr;
    if (arc) s.arcDirection = circular->GetDirection();
    rxyzcoord_record previous{}, end{};
    BeginMotion(record, previous, end);
    const int mode = record->GetMode();
    // Inside a location subprogram absolute records are written as increments too, so the same
    // body can run from each position it is called at.
    const bool incremental = mode == CL_INCREMENTAL || (mode == CL_ABSOLUTE && m_bInLocationBody);
    bool zeroMove = false;
    if (incremental) {
        const rxyzcoord_record& raw = record->GetStoredPoint();
        SetInteger(var::abs_incr_mode, 1);
        const double dz = ZeroIfUnset(raw.x), dx = ZeroIfUnset(raw.y), dy = ZeroIfUnset(raw.z);
        SetValue(var::X_COORD, dx);
        SetValue(var::Y_COORD, dy);
        SetValue(var::Z_COORD, dz);
        // A move is empty only when every increment is zero.
        zeroMove = dx == 0.0 && dy == 0.0 && dz == 0.0;
    } else if (mode == CL_POLAR && type != CL_CYLINDRICAL && type != CL_CYLINDRICAL_RAPID) {
        const rxyzcoord_record& raw = record->GetStoredPoint();
        // Here raw.x is an angle in degrees from the Z axis and raw.y a length from the last
        // position. An angle of 30 with length 10 adds 5 to X and about 8.66 to Z.
        const double a = raw.x * kPi / 180.0;
        SetValue(var::X_COORD, s.lastX + raw.y * std::sin(a));
        SetValue(var::Z_COORD, s.lastZ + raw.y * std::cos(a));
        SetValue(var::Y_COORD, raw.z);
        // The polar move has been turned into absolute coordinates, so both mode values must say
        // absolute; the second also decides the form of an arc centre below.
        SetInteger(var::abs_incr_mode, 0);
        m_nPositioningMode = 0;
    } else {
        const double x = Value(var::X_COORD), y = Value(var::Y_COORD), z = Value(var::Z_COORD);
        // Rapids are compared with a tolerance and cuts exactly: a step of 0.00005 is dropped as a
        // rapid but written as a linear move.
        if (type == CL_RAPID || type == CL_CYLINDRICAL_RAPID)
            zeroMove = std::fabs(x - s.lastX) < 0.0001 && std::fabs(y - s.lastY) < 0.0001 &&
                       std::fabs(z - s.lastZ) < 0.0001;
        else
            zeroMove = x == s.lastX && y == s.lastY && z == s.lastZ;
    }
    // A rapid to the same place is still written after a change of work coordinate system, where
    // equal numbers mean another position, and inside a subprogram.
    if (type == CL_RAPID || type == CL_CYLINDRICAL_RAPID)
        zeroMove = zeroMove && s.lastWorkCoords == Integer(var::WORK_COORD_SYSTEM) && s.inSubprogram == 0;

    int format = gpt::kTplLinear;
    unsigned question = 40812;
    switch (type) {
    case CL_RAPID:
    case CL_CYLINDRICAL_RAPID: format = gpt::kTplRapid, question = 40811; break;
    case CL_THREAD_MOTION: format = gpt::kTplThread, question = 40813; break;
    case CL_HELICAL: format = gpt::kTplHelical, question = 40814; break;
    case CL_CIRCULAR:
        format = UseCycleContourFormats() ? gpt::kTplCycleCircular : gpt::kTplCircular, question = 40815;
        break;
    case CL_LINEAR: format = UseCycleContourFormats() ? gpt::kTplCycleLinear : gpt::kTplLinear; break;
    // Cylindrical cuts have no case here and keep the linear format and its question.
    default: break;
    }

    if (arc) {
        const rxyzcoord_record centre = circular->ComputeCentre(previous);
        const double radius = circular->ComputeArcPoints(previous);
        double cx = centre.y, cz = centre.x;
        SetValue(var::CENTER_Y, end.z);
        SetValue(var::ARC_RADIUS, radius);
        m_pPost->SetCurrentArc(circular->GetDirection(), previous.x, previous.y, end.x, end.y, centre.x, centre.y);
        // An arc that ends where it began may be a full circle, so it is dropped only if its
        // radius is not positive either. A helical move is always written.
        if (type != CL_HELICAL) {
            const bool flat = incremental ? zeroMove : (end.y == previous.y && end.z == previous.z);
            zeroMove = flat && radius <= 0.0;
        } else {
            zeroMove = false;
        }
        const int centreMode = m_pPost->m_post.I16(gpt::kArcCentreMode);
        const int centreForm = m_pPost->m_post.I16(gpt::kArcCentreForm);
        // Otherwise the centre stays in absolute coordinates. For a start at X 40 and a centre at
        // X 30, form 0 gives -10 (start to centre), form 1 gives 10 (centre to start), and other
        // forms give the distance 10 without a sign.
        if (centreMode == 0 || (centreMode == 1 && m_nPositioningMode == 1)) {
            if (centreForm == 0) {
                cx = centre.y - s.lastX;
                cz = centre.x - s.lastZ;
            } else if (centreForm == 1) {
                cx = s.lastX - centre.y;
                cz = s.lastZ - centre.x;
            } else {
                cx = std::fabs(centre.y - s.lastX);
                cz = std::fabs(centre.x - s.lastZ);
            }
        }
        SetValue(var::CENTER_X, cx);
        SetValue(var::CENTER_Z, cz);
    }
    // A dropped move returns 1 with empty text.
    int result = 1;
    if (!zeroMove) result = ExpandWithQuestion(format, question, text);
    // This runs for dropped moves and after STOP as well, so increments never remain behind as a
    // position.
    SetValue(var::X_COORD, end.y);
    SetValue(var::Y_COORD, end.z);
    SetValue(var::Z_COORD, end.x);
    return result;
}

}  // namespace ncgen
