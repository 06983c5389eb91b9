// Rules of the words that move the tool and drive the spindle.
#include <cmath>

#include "ncgen/engine/PostProcessor.h"
#include "ncgen/engine/SysVarIds.h"
#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"

namespace ncgen {

namespace detail_PositionWords {

constexpr int Index(int id) { return id - kSysVarBase; }

// The address comes from the token's format, so TakeFormat must have run before.
void SetSecondAddress(CBlockToken& token) {
    wordformat_record::CopyText(token.m_strSecondAddress, token.m_format.address[0]);
    token.m_nSecondAddress = 1;
}

}  // namespace detail_PositionWords

// Gives the spindle speed by which a feed is multiplied in feed mode 1; cycle tells whether the
// feed belongs to a canned cycle.
double CPostProcessor::FeedConversionSpeed(bool cycle) const {
    int css = 0;
    GetSysVarInteger(var::SURFACE_SPEED_CODE, css);
    double speed = 0.0;
    if (css == 1) {
        // Under constant surface speed the spindle speed changes with the diameter, so the
        // limiting speed is used as the one fixed value. Tapping drops its decimals outside a
        // cycle only.
        GetSysVarValue(var::LIMITING_SPINDLE_SPEED, speed);
        if (!cycle && m_state.operationType == kOpTapping) speed = std::trunc(speed);
        return speed;
    }
    // On a machine with stepped speeds this is the step SpindleSpeedWord last chose, so the speed
    // word has to be worked out before the feed word that depends on it.
    if (m_post.I16(gpt::kSpeedMode) == 1) speed = m_state.lastSteppedSpeed;
    else GetSysVarValue(var::SPINDLE_SPEED, speed);
    // Tapping uses whole speeds here: 318.9 counts as 318.
    if (m_state.operationType == kOpTapping) speed = std::trunc(speed);
    return speed;
}

// Turns a coordinate into the word to write, or leaves it out when it says nothing new. Axis 0 is
// X, 1 is Y and 2 is Z; abs_incr_mode 0 is absolute. Comparisons use the value before scaling, and
// scaling comes last, so the remembered positions stay in the program's own units.
void CPostProcessor::CoordinateWord(CBlockToken& token, int axis) {
    using namespace detail_PositionWords;
    double& v = token.m_dValue;
    if (v == kUnsetValue) {
        LeaveOut(token);
        return;
    }
    int m = 0;
    GetSysVarInteger(var::abs_incr_mode, m);
    double& last = axis == 0 ? m_state.lastX : (axis == 1 ? m_state.lastY : m_state.lastZ);
    // X and Y are written without comparison until coordinatesKnown is set. Y sets it, so X must
    // be handled before Y in a block; the other way round X would already be compared with a
    // position that is not known.
    const bool usesKnown = axis != 2;
    static const int kAbs[3] = {gpt::kFmtXAbs, gpt::kFmtYAbs, gpt::kFmtZAbs};
    static const int kInc[3] = {gpt::kFmtXInc, gpt::kFmtYInc, gpt::kFmtZInc};
    const bool forced = token.m_nForce == 1;
    if (m == 0) {
        TakeFormat(token, kAbs[axis]);
        // A subprogram body runs from wherever each call leaves the tool:
        // its absolute coordinates never lean on the block before.
        const bool restate = m_state.inSubprogram != 0 || m_state.restateCoordinates != 0;
        // Z ends the restating, after restate has been read, so Z itself is still written. X and Y
        // must therefore come before Z, and a block without Z leaves the flag set for the next
        // one.
        if (axis == 2) m_state.restateCoordinates = 0;
        if (token.m_format.modal != 0 && !forced) {
            if (usesKnown && m_state.coordinatesKnown == 0) {
                if (axis == 1) m_state.coordinatesKnown = 1;
            } else if (!restate && token.m_format.tolerance > 0.0 && std::fabs(last - v) < token.m_format.tolerance) {
                LeaveOut(token);
                return;
            }
            last = v;
        }
    } else {
        TakeFormat(token, kInc[axis]);
        if (m == 1 && !forced && (token.m_format.modal != 0 || token.m_format.zeroSuppress != 0)) {
            if (usesKnown && m_state.coordinatesKnown == 0) {
                if (axis == 1) m_state.coordinatesKnown = 1;
            } else if (v == 0.0 && token.m_format.zeroSuppress == 1) {
                LeaveOut(token);
                return;
            }
            last = v;
        }
    }
    if (axis == 0) {
        // X takes its scale from the post by turret side and mode, times the diameter factor, and
        // not from the format's factor as Y and Z do. With a scale of 1 and a diameter factor of
        // 2, 15 is written as 30.
        const bool rear = m_post.I32(gpt::kTurret) == 1;
        const int scale = m == 0 ? (rear ? gpt::kXScaleAbsRear : gpt::kXScaleAbsFront)
                                 : (rear ? gpt::kXScaleIncRear : gpt::kXScaleIncFront);
        v *= m_post.F64(scale) * m_state.diameterFactor;
    } else {
        v *= token.m_format.factor;
    }
    SetSecondAddress(token);
}

// Warns the user when the positioning mode changes but the program text would not show it: the
// block template has no ABS_INCR_CODE and the X address is the same in both modes. With different
// addresses, such as X and U, the words themselves tell the modes apart.
void CPostProcessor::PositioningModeWarning(int mode, int templateIndex) {
    if (mode == m_state.lastAbsIncr || m_post.I16(gpt::kPositioningWarning) != 1) return;
    if (TemplateHasVariable("ABS_INCR_CODE", PostTemplate(templateIndex))) return;
    if (PostFormat(gpt::kFmtXAbs).address[0] != PostFormat(gpt::kFmtXInc).address[0]) return;
    std::string operation;
    GetSysVarText(var::OPERATION_NAME, operation);
    std::string text = platform::LoadString(40709);
    const auto at = text.find("%s");
    if (at != std::string::npos) text.replace(at, 2, operation);
    platform::DoMessageBox(text, platform::MB_OK | platform::MB_ICONEXCLAMATION);
    // Remembered only after the warning, so it appears once per change. The early returns leave
    // lastAbsIncr alone, since the ABS_INCR_CODE word needs the old value to see that its code is
    // due.
    m_state.lastAbsIncr = mode;
}

// Supplies the code of a linear or rapid move. Unless the post wants the code in each block, it is
// written only when it differs from the last motion code, which arcs share.
void CPostProcessor::MotionCodeWord(CBlockToken& token, bool linear) {
    int m = 0;
    GetSysVarInteger(var::abs_incr_mode, m);
    const int tpl = linear ? gpt::kTplLinear : gpt::kTplRapid;
    const CodeRecord& code = PostCode(linear ? gpt::kCodeLinear : gpt::kCodeRapid);
    if (code.always == 0) {
        if (m_state.lastMotionCode == code.text) {
            token.m_strResult.clear();
            return;
        }
        // The first linear move after a rapid forgets the last feed, so that the feed word is
        // written again, unless the post says the feed survives a rapid. This test must come
        // before lastMotionCode is overwritten, and it helps only if the feed word is handled
        // after the motion code.
        if (linear && m_state.lastMotionCode == PostCode(gpt::kCodeRapid).text &&
            m_post.I16(gpt::kFeedKeptAfterRapid) == 0)
            m_state.lastFeed = kUnsetValue;
        PositioningModeWarning(m, tpl);
        m_state.lastMotionCode = code.text;
        token.m_strResult = code.text;
        return;
    }
    // A code due in each block leaves m_strResult as it came; only the record of the last code is
    // updated.
    PositioningModeWarning(m, tpl);
    m_state.lastMotionCode = code.text;
}

// Leaves out an unset or unchanged feed, otherwise scales it. The comparison and lastFeed use the
// feed as programmed, before factor and spindle speed are applied, so both must stay ahead of the
// scaling.
void CPostProcessor::FeedWord(CBlockToken& token) {
    using namespace detail_PositionWords;
    double& v = token.m_dValue;
    if (v == kUnsetValue) {
        LeaveOut(token);
        return;
    }
    int mode = 0;
    GetSysVarInteger(var::FEED_RATE_MODE, mode);
    // A canned cycle counts only while no flagged tool change or suppression forces the toolpath
    // to be written out as single moves.
    const bool cycle = HasCannedCycle() && m_state.toolpathHasFlaggedToolChange == 0 && m_state.cycleSuppression == 0;
    TakeFormat(token, gpt::kFmtFeed);
    if (token.m_format.modal != 0 && token.m_nForce != 1 && v == m_state.lastFeed) {
        LeaveOut(token);
        return;
    }
    m_state.lastFeed = v;
    // Inside a cycle the format's factor is not applied; only the spindle speed is, in feed mode
    // 1.
    if (cycle) {
        if (mode == 1) v *= FeedConversionSpeed(true);
        SetSecondAddress(token);
        return;
    }
    v *= token.m_format.factor;
    // With a factor of 1, a feed of 0.2 at a speed of 1000 becomes 200.
    if (mode == 1) v *= FeedConversionSpeed(false);
}

// Builds the spindle speed word: applies the factor, adds the direction to the address if the post
// wants it there, fits the speed to the machine and drops a repeated value. A speed of zero or
// less is left out and not remembered.
void CPostProcessor::SpindleSpeedWord(CBlockToken& token) {
    double& v = token.m_dValue;
    if (v <= 0.0) {
        LeaveOut(token);
        return;
    }
    TakeFormat(token, gpt::kFmtSpindle);
    double s = v * token.m_format.factor;
    // Here 0 switches the direction character on. Nothing is added when the direction is neither 0
    // nor 1 or the post has no character for it.
    if (m_post.I16(gpt::kDirInSpeedWord) == 0) {
        int dir = -1;
        GetSysVarInteger(var::SPINDLE_DIR, dir);
        const char c = dir == 0 ? m_post.Char(gpt::kDirCharCw) : (dir == 1 ? m_post.Char(gpt::kDirCharCcw) : 0);
        if (c != 0) token.m_format.address[0] += c;
    }
    const int speedMode = m_post.I16(gpt::kSpeedMode);
    if (speedMode == 0) {
        v = ClampSpindleSpeed(s);
    } else if (speedMode == 1) {
        const int choice = m_post.I16(gpt::kSpeedChoice);
        const int n = std::min<int>(m_post.I16(gpt::kSpeedCount), gpt::kMaxSpeedEntries);
        double snapped = s;
        // The chosen step goes into lastSteppedSpeed as well, where FeedConversionSpeed finds it.
        if (choice >= 0 && choice <= 2 && SnapToSpindleSpeedTable(snapped, choice) == 1) {
            v = s = m_state.lastSteppedSpeed = snapped;
        } else if (choice >= 0 && choice <= 2 && n > 0) {
            if (s < m_post.SpeedTable(0) - 0.001) v = s = m_state.lastSteppedSpeed = m_post.SpeedTable(0);
            else if (s > m_post.SpeedTable(n - 1) + 0.001)
                v = s = m_state.lastSteppedSpeed = m_post.SpeedTable(n - 1);
        }
    }
    // Decided before lastSpindleSpeed is overwritten, otherwise the speed would be compared with
    // itself. In speed mode 0 the value compared is the one before clamping, in mode 1 the chosen
    // step.
    const bool leave = token.m_format.modal != 0 && token.m_nForce != 1 &&
                       std::fabs(s - m_state.lastSpindleSpeed) < 0.00001;
    m_state.lastSpindleSpeed = s;
    if (leave) LeaveOut(token);
}

// Stores the direction and swept angle of an arc. It has to run before the arc's block is built,
// because the circular motion code and the radius word read them.
void CPostProcessor::SetCurrentArc(int direction, double startZ, double startX, double endZ, double endX,
                                   double centreZ, double centreX) {
    m_state.arcDirection = direction;
    // Angles are measured from the Z axis towards X, hence X is the first argument of atan2.
    const double a0 = std::atan2(startX - centreX, startZ - centreZ);
    const double a1 = std::atan2(endX - centreX, endZ - centreZ);
    // Direction 1 runs towards falling angles. From Z10 X0 to Z0 X10 around the origin the angles
    // are 0 and 90: direction 1 gives -90, brought to 270 below, the other direction 90. Equal
    // start and end give 0, which becomes a full circle of 360.
    double sweep = (direction == 1 ? a0 - a1 : a1 - a0) * 180.0 / M_PI;
    while (sweep <= 1e-9) sweep += 360.0;
    while (sweep > 360.0 + 1e-9) sweep -= 360.0;
    m_state.arcSweptAngle = sweep;
}

// Applies the rule of the variable the token stands for. False means the variable has no rule here
// and the token is untouched; result is 1 in both cases.
bool CPostProcessor::PositionWord(CBlockToken& token, int& result) {
    using namespace detail_PositionWords;
    result = 1;
    double& v = token.m_dValue;
    const bool rear = m_post.I32(gpt::kTurret) == 1;
    const int turret = m_post.I32(gpt::kTurret);
    int m = 0;
    GetSysVarInteger(var::abs_incr_mode, m);
    switch (token.m_nVarIndex + kSysVarBase) {
    case var::X_COORD: CoordinateWord(token, 0); return true;
    case var::Y_COORD: CoordinateWord(token, 1); return true;
    case var::Z_COORD: CoordinateWord(token, 2); return true;
    case var::TOOL_CHANGE_X: {
        // The last X and X_COORD hold positions before scaling, as X_COORD
        // compares them, so that the next X after a tool change is not lost.
        const double position = v;
        // The X scale applies to turret values 0 and 1 only; with another value the position is
        // written unscaled.
        if (turret == 0 || turret == 1)
            v *= m_post.F64(rear ? gpt::kXScaleAbsRear : gpt::kXScaleAbsFront) * m_state.diameterFactor;
        SetSysVarValue(var::X_COORD, position);
        m_state.lastX = position;
        TakeFormat(token, gpt::kFmtXAbs);
        return true;
    }
    case var::TOOL_CHANGE_Y:
        SetSysVarValue(var::Y_COORD, v);
        m_state.lastY = v;
        TakeFormat(token, gpt::kFmtYAbs);
        return true;
    case var::TOOL_CHANGE_Z: {
        // Kept before scaling for the same reason as in the X case. The factor is known only after
        // TakeFormat, so the multiplication has to follow it.
        const double position = v;
        TakeFormat(token, gpt::kFmtZAbs);
        v *= token.m_format.factor;
        SetSysVarValue(var::Z_COORD, position);
        m_state.lastZ = position;
        return true;
    }
    case var::GROOVE_START_X:
    case var::GROOVE_END_X:
        TakeFormat(token, gpt::kFmtXAbs);
        // Groove positions take the diameter factor but not the turret's X scale.
        v *= m_state.diameterFactor;
        return true;
    case var::GROOVE_START_Z:
    case var::GROOVE_END_Z:
    case var::WORK_SURFACE: TakeFormat(token, gpt::kFmtZAbs); return true;
    case var::ARC_RADIUS: {
        TakeFormat(token, gpt::kFmtArcRadius);
        int plane = 0;
        GetSysVarInteger(var::MACHINING_PLANE, plane);
        const double a = m_state.arcSweptAngle;
        char c = 0;
        // The radius address gets a character that tells the short arc from the long one: a sweep
        // of 90 takes the small one, 270 the large one, and exactly 180 counts as large. A blank
        // or missing character adds nothing.
        if (a >= 0.0 && a < 180.0) c = m_post.Char(gpt::kArcCharSmall);
        else if (a >= 180.0 && a <= 360.0) c = m_post.Char(gpt::kArcCharLarge);
        if (c != 0 && c != ' ' && plane >= 0 && plane <= 2) token.m_format.address[plane] += c;
        return true;
    }
    case var::CENTER_X:
        TakeFormat(token, gpt::kFmtCentreX);
        v *= m_post.F64(rear ? gpt::kCentreXScaleRear : gpt::kCentreXScaleFront) * m_state.diameterFactor;
        SetSecondAddress(token);
        return true;
    case var::CENTER_Y: TakeFormat(token, gpt::kFmtCentreY); SetSecondAddress(token); return true;
    case var::CENTER_Z: TakeFormat(token, gpt::kFmtCentreZ); SetSecondAddress(token); return true;
    case var::TABLE_COORD:
        TakeFormat(token, m == 0 ? gpt::kFmtTableAbs : gpt::kFmtTableInc);
        // The table position is compared and stored before its factor is applied, so both sides of
        // the comparison have the same scale.
        if (v == kUnsetValue || std::fabs(v - m_state.lastTable) < 0.00001) {
            LeaveOut(token);
            return true;
        }
        m_state.lastTable = v;
        v *= token.m_format.factor;
        return true;
    case var::LINEAR_MOTION_CODE: MotionCodeWord(token, true); return true;
    case var::RAPID_MOTION_CODE: MotionCodeWord(token, false); return true;
    case var::CIRCULAR_MOTION_CODE: {
        const bool cw = m_state.arcDirection == 1;
        const CodeRecord& code = PostCode(rear ? (cw ? gpt::kCodeArcRearCw : gpt::kCodeArcRearCcw)
                                                 : (cw ? gpt::kCodeArcFrontCw : gpt::kCodeArcFrontCcw));
        // The setting of the counter-clockwise code decides for both directions whether a repeated
        // code is dropped. Because lastMotionCode is shared with MotionCodeWord, a linear move
        // after an arc gets its code again.
        const CodeRecord& ccw = PostCode(rear ? gpt::kCodeArcRearCcw : gpt::kCodeArcFrontCcw);
        if (ccw.always == 0 && code.text == m_state.lastMotionCode) {
            token.m_strResult.clear();
            return true;
        }
        m_state.lastMotionCode = code.text;
        token.m_strResult = code.text;
        return true;
    }
    case var::THREAD_MOTION_CODE: token.m_strResult = PostCode(gpt::kCodeThread).text; return true;
    case var::ABS_INCR:
        if (m == 0 || m == 1) v = m;
        return true;
    case var::ABS_INCR_CODE:
        // The absolute code's setting governs the incremental code too. When the mode has not
        // changed the word is empty.
        if (PostCode(gpt::kCodeAbsolute).always == 0 && m == m_state.lastAbsIncr) {
            token.m_strResult.clear();
            return true;
        }
        m_state.lastAbsIncr = m;
        if (m == 0) token.m_strResult = PostCode(gpt::kCodeAbsolute).text;
        else if (m == 1) token.m_strResult = PostCode(gpt::kCodeIncremental).text;
        return true;
    case var::MACHINING_PLANE: {
        token.m_nNumeric = 0;
        int p = 0;
        GetSysVarInteger(var::MACHINING_PLANE, p);
        token.m_strResult.clear();
        // The plane code appears only when the plane changes; a plane outside 0 to 2 gives an
        // empty word and is not remembered.
        if (p != m_state.lastPlane && p >= 0 && p <= 2) {
            m_state.lastPlane = p;
            static const int kPlanes[3] = {gpt::kCodePlane0, gpt::kCodePlane1, gpt::kCodePlane2};
            token.m_strResult = PostCode(kPlanes[p]).text;
        }
        return true;
    }
    case var::INCH_METRIC_CODE: {
        int units = 0;
        GetSysVarInteger(var::units, units);
        if (units == 0) token.m_strResult = PostCode(gpt::kCodeMetric).text;
        else if (units == 1) token.m_strResult = PostCode(gpt::kCodeInch).text;
        return true;
    }
    case var::FEED_RATE_MODE: {
        token.m_nNumeric = 0;
        int f = 0;
        GetSysVarInteger(var::FEED_RATE_MODE, f);
        token.m_strResult.clear();
        if (f == 0 || f == 1) {
            const CodeRecord& code = PostCode(f == 1 ? gpt::kCodeFeedMode1 : gpt::kCodeFeedMode0);
            if (code.always == 0 && f == m_state.lastFeedMode) return true;
            token.m_strResult = code.text;
            // Only a code that may be dropped needs the last mode; one that is due each time is
            // written without looking at it.
            if (code.always == 0) m_state.lastFeedMode = f;
        }
        return true;
    }
    case var::FEEDRATE: FeedWord(token); return true;
    case var::RAPID_FEED_RATE: TakeFormat(token, gpt::kFmtRapidFeed); return true;
    case var::SPINDLE_SPEED: SpindleSpeedWord(token); return true;
    case var::SURFACE_SPEED:
        TakeFormat(token, gpt::kFmtSurfaceSpeed);
        if (token.m_format.modal != 0 && token.m_nForce != 1 && v == m_state.lastSurfaceSpeed) {
            LeaveOut(token);
            return true;
        }
        // The surface speed is compared for exact equality, so even a tiny change writes the word
        // again.
        m_state.lastSurfaceSpeed = v;
        return true;
    case var::LIMITING_SPINDLE_SPEED: {
        TakeFormat(token, gpt::kFmtLimitingSpeed);
        m_state.lastLimitingSpeed = v;
        const double minimum = m_post.F64(gpt::kMinSpindle), maximum = m_post.F64(gpt::kMaxSpindle);
        // The clamp works on the word alone; lastLimitingSpeed keeps the value asked for. With a
        // maximum of 3000, a limit of 3500 is written as 3000.
        if (v < minimum - 0.00001) v = minimum;
        else if (v > maximum + 0.00001) v = maximum;
        return true;
    }
    case var::SURFACE_SPEED_CODE: {
        int c = 0;
        GetSysVarInteger(var::SURFACE_SPEED_CODE, c);
        token.m_nNumeric = 0;
        const CodeRecord &on = PostCode(gpt::kCodeCssOn), &off = PostCode(gpt::kCodeCssOff);
        // An unchanged mode is dropped unless the code of that mode is due each time or the word
        // is forced.
        if (c == m_state.lastCss && !((c == 1 ? on : off).always == 1 || token.m_nForce == 1)) {
            LeaveOut(token);
            return true;
        }
        token.m_strResult = c == 1 ? on.text : off.text;
        m_state.lastCss = c;
        return true;
    }
    case var::CONSTANT_SURFACE_SPEED: {
        int c = 0;
        GetSysVarInteger(var::SURFACE_SPEED_CODE, c);
        v = c == 1 ? 1.0 : 0.0;
        return true;
    }
    case var::GEAR_CHANGE_CODE: {
        // With gear codes switched off the token stays as it came.
        if (m_post.I16(gpt::kGearCodesOff) != 0) return true;
        int c = 0;
        GetSysVarInteger(var::SURFACE_SPEED_CODE, c);
        double speed = 0.0;
        // Under constant surface speed the spindle may climb to the limiting speed, so that speed
        // picks the gear; otherwise the programmed speed does.
        GetSysVarValue(c == 1 ? var::LIMITING_SPINDLE_SPEED : var::SPINDLE_SPEED, speed);
        GetGearChangeCode(token, speed);
        return true;
    }
    case var::DWELL_TIME:
        TakeFormat(token, gpt::kFmtDwell);
        v *= token.m_format.factor;
        return true;
    default: return false;
    }
}

}  // namespace ncgen
