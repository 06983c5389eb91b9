// Rules of the cycle words. Which operations print a cycle word, leave it out
// or keep the token's format follows the operation's cycle data set. The
// post-processor file holds no known place for a set's own word formats, so
// a word of its own set prints through the machine's format of its axis (X
// words the X formats, Z words the Z formats, dwells the dwell format, feeds
// the feed format, pitches the pitch format); words without an axis (angles,
// counts, groove parameters) keep the format the template gives them. Signs,
// diameter modes, the depth reference and the tapping codes come from the
// post-processor's per-set rules (CycleSetRules).
#include <cmath>

#include "ncgen/engine/PostProcessor.h"
#include "ncgen/engine/SysVarIds.h"
#include "platform/base/MessageService.h"

namespace ncgen {

namespace detail_CycleWords {

// kOwn prints through the machine format that MachineFormat finds for the word, kOut drops the
// word through LeaveOut, and kKeep goes on with the format the token already has.
enum Selection { kOwn, kOut, kKeep };

// A range test: it holds only while the hole sets keep consecutive numbers from kSetDrilling to
// kSetCountersink. GetDepthReference also relies on it before it indexes m_cycleRules.
bool IsHoleSet(int set) { return set >= gpt::kSetDrilling && set <= gpt::kSetCountersink; }
// kSetFinish is left out on purpose of the callers' logic: Select adds it for approach and contour
// words, while depths of cut and allowances are dropped in a finishing set.
bool IsTurningSet(int set) {
    return set == gpt::kSetPlainTurn || set == gpt::kSetPlainFace || set == gpt::kSetAlongPart ||
           set == gpt::kSetContourTurn || set == gpt::kSetContourFace;
}
// Grooving words take their signs from the cycle variant: 0 and 1 belong to the radial set, 2 and
// 3 to the face set.
bool IsGroovingSet(int set) { return set == gpt::kSetRadialGroove || set == gpt::kSetFaceGroove; }
// Drilling, centre drilling, peck, deep, reaming and tapping.
bool IsDrillingFamily(int set) {
    // This list is narrower in use than IsHoleSet. A hole set that is not listed here keeps the
    // template's format for approach and contour words, where a listed one drops them.
    return set == gpt::kSetDrilling || set == gpt::kSetPeck || set == gpt::kSetDeep || set == gpt::kSetReaming ||
           set == gpt::kSetTap1 || set == gpt::kSetTap2;
}

// Decides from the word and the set alone. CycleWord overrides the answer in two cases that need
// more state: RETURN_Z when spotfacing, and THREAD_PITCH. An id without a case is kept, so a new
// cycle word prints in its template format until it gets a case here.
Selection Select(int id, int set) {
    const bool turning = IsTurningSet(set) || set == gpt::kSetFinish;
    const bool grooving = IsGroovingSet(set);
    switch (id) {
    case var::APPROACH_X:
    case var::APPROACH_Z:
    case var::MACHINING_START_X:
    case var::MACHINING_START_Z:
        if (turning || grooving || set == gpt::kSetThreading) return kOwn;
        return IsDrillingFamily(set) ? kOut : kKeep;
    case var::CONTOUR_START_X:
    case var::CONTOUR_START_Z:
    case var::CONTOUR_END_X:
    case var::CONTOUR_END_Z:
        if (turning) return kOwn;
        return IsDrillingFamily(set) || grooving || set == gpt::kSetThreading ? kOut : kKeep;
    case var::CONTOUR_START_BLOCK_NUM:
    case var::CONTOUR_END_BLOCK_NUM:
    case var::CONTOUR_SUBPROGRAM_NUM: return turning ? kOwn : kOut;
    case var::DEPTH_OF_CUT:
    case var::ALLOWANCE_X:
    // IsTurningSet is asked here instead of the local turning flag, because the flag also covers
    // kSetFinish, and a finishing set prints none of these three words.
    case var::ALLOWANCE_Z: return IsTurningSet(set) || grooving ? kOwn : kOut;
    case var::SAFE_HEIGHT: return IsHoleSet(set) || grooving || set == gpt::kSetThreading ? kOwn : kKeep;
    case var::FINAL_DEPTH:
    case var::TOTAL_DEPTH: return IsHoleSet(set) ? kOwn : kKeep;
    case var::RETURN_Z: return IsHoleSet(set) ? kOwn : kOut;
    case var::PECK_DEPTH:
    case var::DEGRESSION: return set == gpt::kSetPeck || set == gpt::kSetDeep ? kOwn : kOut;
    case var::LATERAL_SHIFT: return set == gpt::kSetFinishBore || set == gpt::kSetBackSpotface ? kOwn : kOut;
    // With the plain drilling set the dwell is not dropped. It is kept in the token's format
    // instead of moving to the machine's dwell format.
    case var::DWELL_AT_BOTTOM: return (IsHoleSet(set) && set != gpt::kSetDrilling) || grooving ? kOwn : kKeep;
    default: return kKeep;
    }
}

// The machine format a word of its own set prints through; -1 keeps the
// token's format.
int MachineFormat(int id, int m) {
    // Only m == 1 means incremental; any other mode selects the absolute format. APPROACH_X with m
    // = 1 therefore gives kFmtXInc, and with m = 0 it gives kFmtXAbs.
    const int x = m == 1 ? gpt::kFmtXInc : gpt::kFmtXAbs;
    const int z = m == 1 ? gpt::kFmtZInc : gpt::kFmtZAbs;
    switch (id) {
    case var::APPROACH_X:
    case var::MACHINING_START_X:
    case var::CONTOUR_START_X:
    case var::CONTOUR_END_X:
    case var::THREAD_START_X:
    case var::THREAD_END_X:
    case var::RADIAL_GROOVE_TOP_DIA:
    case var::RADIAL_GROOVE_BASE_DIA:
    case var::FACE_GROOVE_REF_DIA: return x;
    case var::APPROACH_Z:
    case var::MACHINING_START_Z:
    case var::CONTOUR_START_Z:
    case var::CONTOUR_END_Z:
    case var::THREAD_START_Z:
    case var::THREAD_END_Z:
    case var::RADIAL_GROOVE_REF_Z:
    case var::FACE_GROOVE_TOP_Z:
    case var::FACE_GROOVE_BASE_Z: return z;
    case var::CONTOUR_START_BLOCK_NUM:
    case var::CONTOUR_END_BLOCK_NUM: return gpt::kFmtBlockNumber;
    case var::CONTOUR_SUBPROGRAM_NUM: return gpt::kFmtSubNumber;
    // These words are depths, shifts and allowances rather than positions, so they use the
    // incremental X format whatever m says. The Z group below does the same with kFmtZInc.
    case var::DEPTH_OF_CUT:
    case var::ALLOWANCE_X:
    case var::LATERAL_SHIFT:
    case var::THREAD_FIRST_CUT_DEPTH:
    case var::THREAD_DEPTH:
    case var::THREAD_FINISH_ALLOWANCE:
    case var::THREAD_MINIMUM_DEPTH:
    case var::MATERIAL_DEPTH:
    case var::RADIAL_GROOVE_DEPTH: return gpt::kFmtXInc;
    case var::ALLOWANCE_Z:
    case var::PECK_DEPTH:
    case var::DEGRESSION:
    case var::RETRACT_HEIGHT:
    case var::THREAD_APPROACH_DISTANCE:
    case var::THREAD_EXIT_DISTANCE:
    case var::FACE_GROOVE_DEPTH: return gpt::kFmtZInc;
    // The heights and depths of hole cycles stay in the absolute Z format even when m is 1.
    // CycleWordAfterSelection then scales some of them by the factor of this same format.
    case var::SAFE_HEIGHT:
    case var::FINAL_DEPTH:
    case var::TOTAL_DEPTH:
    case var::RETURN_Z: return gpt::kFmtZAbs;
    case var::DWELL_AT_BOTTOM:
    case var::DWELL_AT_START: return gpt::kFmtDwell;
    case var::INFEED_FEEDRATE:
    case var::RETRACT_FEEDRATE: return gpt::kFmtFeed;
    case var::THREAD_PITCH: return gpt::kFmtPitchZ;
    default: return -1;
    }
}

// The words that print through one fixed data set whatever the operation.
bool IsFixedSetWord(int id) {
    // A word listed here skips Select, so the operation's set can't drop it. CycleWord hands it to
    // ThreadAndGrooveWord, which needs a case for it if its value, sign or text must change.
    switch (id) {
    case var::RETRACT_HEIGHT:
    case var::DWELL_AT_START:
    case var::INFEED_FEEDRATE:
    case var::RETRACT_FEEDRATE:
    case var::TOOL_CUTTING_EDGE_ANGLE:
    case var::MATERIAL_DEPTH:
    case var::NUMBER_OF_CUTS:
    case var::THREAD_START_X:
    case var::THREAD_END_X:
    case var::THREAD_START_Z:
    case var::THREAD_END_Z:
    case var::THREAD_FIRST_CUT_DEPTH:
    case var::THREAD_DEPTH:
    case var::THREAD_FINISH_ALLOWANCE:
    case var::THREAD_ANGLE:
    case var::THREAD_APPROACH_DISTANCE:
    case var::THREAD_EXIT_DISTANCE:
    case var::THREAD_MINIMUM_DEPTH:
    case var::THREAD_CUTTING_PASSES:
    case var::THREAD_IDLE_PASSES:
    case var::LEFT_TAP_CODE:
    case var::RIGHT_TAP_CODE:
    case var::INFEED_SPINDLE_DIR:
    case var::RETRACT_SPINDLE_DIR: return true;
    default:
        // Both ranges depend on the order of the ids: an id inserted between the two ends of a
        // range becomes a fixed set word as well.
        return (id >= var::FACE_GROOVE_BASE_RAD_CHF && id <= var::FACE_GROOVE_WIDTH_OF_CUT) ||
               (id >= var::RADIAL_GROOVE_BASE_DIA && id <= var::RADIAL_GROOVE_WIDTH_OF_CUT);
    }
}

// Copies the address as it stands at the time of the call. It has to run after TakeFormat and
// ApplySign, or the second address would show the old format or lack the added '-'.
void SetSecondAddress(CBlockToken& token) {
    wordformat_record::CopyText(token.m_strSecondAddress, token.m_format.address[0]);
    token.m_nSecondAddress = 1;
}

}  // namespace detail_CycleWords

// A value of which other than 1 or 2 selects no sign, so callers pass 0 when the tool side is
// unknown. With the default allowanceX pair, which = 2 turns an address "X" into "X-", and which =
// 1 leaves it alone.
void CPostProcessor::ApplySign(CBlockToken& token, const SignPair& pair, int which) const {
    const char c = which == 1 ? pair.first : (which == 2 ? pair.second : ' ');
    // The address field holds nine characters: a signed address at most eight.
    if (c == '-' && token.m_format.address[0].size() < 9) token.m_format.address[0] += '-';
}

// With a diameter factor of 2, a value of 1.5 becomes 3.0 in mode 1 and in mode 2; with a factor
// of 1, mode 2 leaves 1.5. Every other mode changes nothing.
void CPostProcessor::ApplyDiameterMode(double& value, int mode) const {
    if (mode == 1) value *= 2.0;
    else if (mode == 2) value *= m_state.diameterFactor;
}

// Yields 2, 1 or 0 as described in CycleSetRules, or -1 when the depth has no reference. The
// spotface test comes before the set is looked at, so spotfacing measures from the safe height
// whatever the set's rule says.
int CPostProcessor::GetDepthReference() const {
    const int set = CycleSetOfOperation();
    if (m_state.operationType == kOpSpotface) return 0;
    if (m_state.operationType == kOpTapping && set == gpt::kNoSet) return 0;
    // This also guards the index below: m_cycleRules is read only for a set in the hole range. On
    // -1 the caller leaves the depth unshifted and unscaled.
    if (!detail_CycleWords::IsHoleSet(set)) return -1;
    return m_cycleRules[set].depthReference;
}

// Gives an empty text unless the operation is tapping with a data set whose first 16-bit entry is
// 0.
std::string CPostProcessor::FormatTapSpindleDirection(bool infeed) const {
    const int set = CycleSetOfOperation();
    if (m_state.operationType != kOpTapping || set == gpt::kNoSet || m_post.CycleI16(set, 0) != 0) return {};
    // Starts outside the two valid directions, so that a read which leaves d untouched ends in an
    // empty text and not in a wrong turning direction.
    int d = -1;
    GetSysVarInteger(var::SPINDLE_DIR, d);
    if (d != 0 && d != 1) return {};
    const CycleSetRules& rules = m_cycleRules[set];
    // Retracting turns against the infeed. With d = 0 the infeed is clockwise and the retract
    // counterclockwise; with d = 1 it is the other way round.
    const bool clockwise = infeed ? d == 0 : d == 1;
    std::string code = clockwise ? rules.spindleCw : rules.spindleCcw;
    // The machine's own spindle functions (code numbers 4 and 5) by default.
    if (code.empty()) GetMiscFunctionCode(code, clockwise ? 4 : 5);
    return code + (infeed ? rules.infeedText : rules.retractText);
}

// Settles one cycle word in a fixed order: format first, then value and sign, because both
// ApplySign and the format factor work on the format the token holds. Returns true when the word
// was dealt with, dropped words included, and false when the id is not one of the cycle words. The
// result stays 1 unless ThreadAndGrooveWord reports a failure.
bool CPostProcessor::CycleWord(CBlockToken& token, int& result) {
    using namespace detail_CycleWords;
    result = 1;
    const int set = CycleSetOfOperation();
    // The token stores its index relative to kSysVarBase; the case labels need the full id.
    const int id = token.m_nVarIndex + kSysVarBase;
    int m = 0;
    GetSysVarInteger(var::abs_incr_mode, m);
    if (IsFixedSetWord(id)) {
        const int fmt = MachineFormat(id, m);
        if (fmt >= 0) TakeFormat(token, fmt);
        return ThreadAndGrooveWord(token, result);
    }
    // Tested before any selection, so that an unset return height is dropped for every set and for
    // spotfacing too, and the placeholder value never reaches the program.
    if (id == var::RETURN_Z && token.m_dValue == kUnsetValue) {
        LeaveOut(token);
        return true;
    }
    Selection selection = Select(id, set);
    // Select would drop the word or move it to the machine's Z format, depending on the set;
    // spotfacing prints it in the template's format in either case.
    if (id == var::RETURN_Z && m_state.operationType == kOpSpotface) selection = kKeep;
    // The set is compared first, so its first 16-bit entry is read only for a threading or tapping
    // set. A nonzero entry there drops the pitch.
    if (id == var::THREAD_PITCH)
        selection = (set == gpt::kSetThreading || set == gpt::kSetTap1 || set == gpt::kSetTap2) &&
                            m_post.CycleI16(set, 0) == 0
                        ? kOwn
                        : kOut;
    if (selection == kOut) {
        LeaveOut(token);
        return true;
    }
    if (selection == kOwn) {
        // A word of its own set without a machine format gets -1 here and stays in the template's
        // format.
        const int fmt = MachineFormat(id, m);
        if (fmt >= 0) TakeFormat(token, fmt);
    }
    return CycleWordAfterSelection(token, set, result);
}

// Expects the token's format to be final. It changes the value through v, in place, and returns
// false without touching the token for an id it has no case for.
bool CPostProcessor::CycleWordAfterSelection(CBlockToken& token, int set, int& result) {
    using namespace detail_CycleWords;
    double& v = token.m_dValue;
    const int id = token.m_nVarIndex + kSysVarBase;
    int m = 0;
    GetSysVarInteger(var::abs_incr_mode, m);
    auto integer = [&](int which) {
        int n = 0;
        GetSysVarInteger(which, n);
        return n;
    };
    int side = 0;
    const bool sideKnown = GetToolSide(side) == 1;
    // Zero stands for an unknown side; ApplySign then adds no sign.
    const int sideChoice = sideKnown ? side : 0;
    // Default rules stand in when the operation has no set, so kNoSet is never used as an index
    // into m_cycleRules.
    const CycleSetRules none{};
    const CycleSetRules& rules = set == gpt::kNoSet ? none : m_cycleRules[set];
    const int variant = m_state.cycleVariant;
    const bool tapWithoutSet = m_state.operationType == kOpTapping && set == gpt::kNoSet;
    switch (id) {
    case var::APPROACH_X:
    case var::MACHINING_START_X:
    case var::CONTOUR_START_X:
    case var::CONTOUR_END_X: {
        // Turret 1 takes the rear scale and turret 0 the front scale; other values skip the
        // scaling. A position of 10 with a scale of -1 and a diameter factor of 2 becomes -20.
        const int turret = m_post.I32(gpt::kTurret);
        if (turret == 0 || turret == 1) {
            const int scale = m == 1 ? (turret == 1 ? gpt::kXScaleIncRear : gpt::kXScaleIncFront)
                                     : (turret == 1 ? gpt::kXScaleAbsRear : gpt::kXScaleAbsFront);
            v *= m_post.F64(scale);
        }
        v *= m_state.diameterFactor;
        return true;
    }
    case var::APPROACH_Z:
    case var::MACHINING_START_Z:
    case var::CONTOUR_START_Z:
    // The factor comes from the machine's Z format and not from the token, so it applies even when
    // Select kept the template's format.
    case var::CONTOUR_END_Z: v *= PostFormat(m == 1 ? gpt::kFmtZInc : gpt::kFmtZAbs).factor; return true;
    case var::CONTOUR_START_BLOCK_NUM:
    case var::CONTOUR_END_BLOCK_NUM: return true;
    case var::CONTOUR_SUBPROGRAM_NUM: v = integer(id); return true;
    // The sign has a different source for each set: the tool side for turning, the variant for
    // grooving. Variants 0 and 1 of a radial groove and variants 2 and 3 of a face groove map to
    // the first and second character of the pair.
    case var::DEPTH_OF_CUT:
    case var::ALLOWANCE_X: {
        const bool depth = id == var::DEPTH_OF_CUT;
        const SignPair& pair = depth ? rules.depthOfCut : rules.allowanceX;
        const int mode = depth ? rules.depthOfCutDiameterMode : rules.allowanceXDiameterMode;
        if (IsTurningSet(set)) {
            ApplySign(token, pair, sideChoice);
            ApplyDiameterMode(v, mode);
        } else if (set == gpt::kSetRadialGroove) {
            if (variant == 0 || variant == 1) ApplySign(token, pair, variant + 1);
            // An unset depth of cut falls back to the depth of the groove. This has to come before
            // the diameter mode, so that the replacement is scaled like a given depth.
            if (depth && std::fabs(v - kUnsetValue) < 0.00001) GetSysVarValue(var::RADIAL_GROOVE_DEPTH, v);
            ApplyDiameterMode(v, mode);
        } else if (set == gpt::kSetFaceGroove) {
            if (depth) {
                if (variant == 2 || variant == 3) ApplySign(token, pair, variant - 1);
                if (std::fabs(v - kUnsetValue) < 0.00001) GetSysVarValue(var::FACE_GROOVE_DEPTH, v);
            } else {
                // The X allowance of a face groove takes the diameter factor directly; the set's
                // sign pair and diameter mode don't apply to it.
                v *= m_state.diameterFactor;
            }
        }
        return true;
    }
    case var::ALLOWANCE_Z: {
        // Kinds 101, 102, 105 and 106 select the first sign character, 103, 104, 107 and 108 the
        // second. Other kinds leave the address unsigned.
        auto byProfile = [&] {
            const int k = m_state.profileKind;
            if (k == 101 || k == 102 || k == 105 || k == 106) ApplySign(token, rules.allowanceZ, 1);
            else if (k == 103 || k == 104 || k == 107 || k == 108) ApplySign(token, rules.allowanceZ, 2);
        };
        const int op = m_state.operationType;
        if (op == kOpPlainTurn || op == kOpPlainFace || op == kOpAlongTurn || op == kOpContourTurn) {
            byProfile();
        } else if (op == kOpAlongFace || op == kOpContourFace) {
            // On a facing cut with an angle the cut direction decides instead of the profile kind,
            // and the order is crossed: direction 2 takes the first character and direction 1 the
            // second. An angle within 0.00001 of zero counts as none.
            if (std::fabs(m_state.contourAngle) >= 0.00001) {
                int direction = 0;
                GetCutDirection(direction);
                if (direction == 2) ApplySign(token, rules.allowanceZ, 1);
                else if (direction == 1) ApplySign(token, rules.allowanceZ, 2);
            } else {
                byProfile();
            }
        } else if (set == gpt::kSetFaceGroove && (variant == 2 || variant == 3)) {
            ApplySign(token, rules.allowanceZ, variant - 1);
        }
        return true;
    }
    case var::SAFE_HEIGHT:
        if (IsHoleSet(set) || tapWithoutSet) {
            // For a hole set this is the factor of the absolute Z format that CycleWord has just
            // taken; for tapping without a set it is the factor of the template's format.
            v *= token.m_format.factor;
        } else if (set == gpt::kSetRadialGroove) {
            ApplySign(token, rules.safeHeight, sideChoice);
            ApplyDiameterMode(v, rules.safeHeightDiameterMode);
        } else if (set == gpt::kSetFaceGroove) {
            if (variant == 2 || variant == 3) ApplySign(token, rules.safeHeight, variant - 1);
        } else if (set == gpt::kSetThreading) {
            ApplySign(token, rules.safeHeight, sideChoice);
        }
        // Comes after the branches so that a '-' added by ApplySign is part of the second address.
        SetSecondAddress(token);
        return true;
    case var::FINAL_DEPTH:
    case var::TOTAL_DEPTH: {
        SetSecondAddress(token);
        // Reference 2 leaves the base at 0. With a factor of 1, a depth of -20 and a safe height
        // of 5 print as -20 for reference 2 and as -25 for reference 0.
        const int reference = GetDepthReference();
        double base = 0.0;
        if (reference == 1) GetSysVarValue(var::WORK_SURFACE, base);
        else if (reference == 0) GetSysVarValue(var::SAFE_HEIGHT, base);
        if (reference >= 0) v = (v - base) * token.m_format.factor;
        return true;
    }
    case var::RETURN_Z: SetSecondAddress(token); return true;
    case var::LATERAL_SHIFT:
        SetSecondAddress(token);
        v *= token.m_format.factor;
        return true;
    case var::DWELL_AT_BOTTOM:
        // The zero test uses the unscaled value, and the word goes only if its format suppresses
        // zeros; otherwise a dwell of 0 is printed.
        if (v == 0.0 && token.m_format.zeroSuppress == 1) {
            LeaveOut(token);
            return true;
        }
        if (IsHoleSet(set) || tapWithoutSet) v *= token.m_format.factor;
        SetSecondAddress(token);
        return true;
    case var::PECK_DEPTH:
        v *= token.m_format.factor;
        SetSecondAddress(token);
        return true;
    case var::DEGRESSION:
        v *= token.m_format.factor;
        // In this mode the degression is a share of the peck depth: 0.8 with a peck of 5 and a
        // format factor of 1 prints 4.
        if (rules.degressionAsFactor == 1) {
            double peck = 0.0;
            GetSysVarValue(var::PECK_DEPTH, peck);
            v *= peck;
        }
        SetSecondAddress(token);
        return true;
    case var::THREAD_PITCH:
        // A pitch of 1.5 with variant 2 prints as 3.0.
        v *= variant;
        SetSecondAddress(token);
        return true;
    case var::CYCLE_CODE:
        // Cleared first, so that an operation without a set, or with a set numbered above
        // kSetThreading, prints no code instead of the blanks a fresh token holds.
        token.m_strResult.clear();
        if (set != gpt::kNoSet && set <= gpt::kSetThreading)
            token.m_strResult = m_post.CycleText(set, gpt::kCycleCode, 10);
        return true;
    case var::INT_EXT:
        // With an unknown side the value the token came with is kept; RIGHT_LEFT below does the
        // same for an unknown cut direction.
        if (sideKnown) v = side;
        return true;
    case var::RIGHT_LEFT: {
        int direction = 0;
        if (GetCutDirection(direction)) v = direction;
        return true;
    }
    case var::THREAD_PITCH_X:
        // Select keeps the template's format for this word, so the pitch format is taken here. It
        // must come before the next line, which reads its factor.
        TakeFormat(token, gpt::kFmtPitchX);
        v *= variant * token.m_format.factor;
        return true;
    case var::THREAD_PITCH_Z:
        TakeFormat(token, gpt::kFmtPitchZ);
        v *= variant;
        return true;
    default: (void)result; return false;
    }
}

// Handles the words of IsFixedSetWord, after CycleWord has given them their machine format. It
// returns true in every case, so a failure shows only in result.
bool CPostProcessor::ThreadAndGrooveWord(CBlockToken& token, int& result) {
    double& v = token.m_dValue;
    const int id = token.m_nVarIndex + kSysVarBase;
    int side = 0;
    const bool sideKnown = GetToolSide(side) == 1;
    // The rules come from the threading and radial groove sets themselves, not from the set of the
    // current operation.
    const CycleSetRules& threading = m_cycleRules[gpt::kSetThreading];
    const CycleSetRules& radial = m_cycleRules[gpt::kSetRadialGroove];
    int m = 0;
    GetSysVarInteger(var::abs_incr_mode, m);
    auto integer = [&](int which) {
        int n = 0;
        GetSysVarInteger(which, n);
        return n;
    };
    switch (id) {
    case var::INFEED_FEEDRATE:
    case var::RETRACT_FEEDRATE: {
        int mode = 0;
        GetSysVarInteger(var::FEED_RATE_MODE, mode);
        // In mode 1 the feed is multiplied by a spindle speed: 0.2 at a speed of 1000 becomes 200.
        // In other modes the feed passes through unchanged.
        if (mode == 1) {
            double speed = 0.0;
            // Only the infeed chooses among the limiting speed, the last stepped speed and the
            // programmed speed; the retract uses SPINDLE_SPEED alone.
            if (id == var::INFEED_FEEDRATE) {
                int css = 0;
                GetSysVarInteger(var::SURFACE_SPEED_CODE, css);
                if (css == 1) GetSysVarValue(var::LIMITING_SPINDLE_SPEED, speed);
                else if (m_post.I16(gpt::kSpeedMode) == 1) speed = m_state.lastSteppedSpeed;
                else GetSysVarValue(var::SPINDLE_SPEED, speed);
            } else {
                GetSysVarValue(var::SPINDLE_SPEED, speed);
            }
            v *= speed;
        }
        detail_CycleWords::SetSecondAddress(token);
        return true;
    }
    case var::DWELL_AT_START:
    case var::RETRACT_HEIGHT:
        v *= token.m_format.factor;
        detail_CycleWords::SetSecondAddress(token);
        return true;
    case var::NUMBER_OF_CUTS: {
        double material = 0.0, depth = 0.0;
        GetSysVarValue(var::MATERIAL_DEPTH, material);
        GetSysVarValue(var::DEPTH_OF_CUT, depth);
        // A depth of cut of zero has no number of cuts; "inf" in a program
        // would be a wrong part.
        if (depth == 0.0) {
            platform::ShowMessageId(40318, platform::MB_OK | platform::MB_ICONEXCLAMATION);
            // The true below still says that the word was handled; the caller learns of the
            // failure from this code.
            result = -8;
            return true;
        }
        // Rounded up so that the last, thinner cut is counted: 10 at 3 per cut gives 4 cuts, 9 at
        // 3 gives 3.
        v = std::ceil(material / depth);
        return true;
    }
    case var::THREAD_START_X:
    case var::THREAD_END_X: {
        // The same turret scaling as for the approach and contour X words, needed again because
        // fixed set words never reach CycleWordAfterSelection. Change both places together.
        const int turret = m_post.I32(gpt::kTurret);
        if (turret == 0 || turret == 1) {
            const int scale = m == 1 ? (turret == 1 ? gpt::kXScaleIncRear : gpt::kXScaleIncFront)
                                     : (turret == 1 ? gpt::kXScaleAbsRear : gpt::kXScaleAbsFront);
            v *= m_post.F64(scale);
        }
        v *= m_state.diameterFactor;
        return true;
    }
    case var::THREAD_START_Z:
    case var::THREAD_END_Z: v *= PostFormat(m == 1 ? gpt::kFmtZInc : gpt::kFmtZAbs).factor; return true;
    case var::THREAD_FIRST_CUT_DEPTH:
    case var::THREAD_DEPTH:
        // Without a known side the sign can't be chosen, so the word becomes an empty text. The
        // finish allowance below is printed unsigned in the same situation.
        if (!sideKnown) {
            token.m_nNumeric = 0;
            token.m_strResult.clear();
            return true;
        }
        ApplySign(token, id == var::THREAD_DEPTH ? threading.threadDepth : threading.threadFirstCut, side);
        return true;
    case var::THREAD_FINISH_ALLOWANCE: ApplySign(token, threading.threadFinish, sideKnown ? side : 0); return true;
    case var::THREAD_CUTTING_PASSES:
    case var::THREAD_IDLE_PASSES:
    case var::RADIAL_GROOVE_MACHINING_START:
    case var::FACE_GROOVE_MACHINING_START: v = integer(id); return true;
    case var::RADIAL_GROOVE_TOP_DIA:
    // With the default mode 2 and a diameter factor of 2, a value of 20 prints as 40.
    case var::RADIAL_GROOVE_BASE_DIA: ApplyDiameterMode(v, radial.diameterDiameterMode); return true;
    case var::RADIAL_GROOVE_DEPTH: {
        const int variant = m_state.cycleVariant;
        // The variant counts from 0 and the sign pair from 1, hence the added 1; other variants
        // get no sign.
        if (variant == 0 || variant == 1) ApplySign(token, radial.grooveDepth, variant + 1);
        ApplyDiameterMode(v, radial.grooveDepthDiameterMode);
        return true;
    }
    case var::LEFT_TAP_CODE:
    case var::RIGHT_TAP_CODE: {
        const int tapSet = id == var::LEFT_TAP_CODE ? gpt::kSetTap1 : gpt::kSetTap2;
        token.m_nNumeric = 0;
        const std::string first = m_post.CycleText(tapSet, gpt::kCycleCode, 10);
        const std::string& second = m_cycleRules[tapSet].secondCycleCode;
        // The second code needs both a nonzero tap variant and a text in the rules; an empty one
        // falls back to the set's own cycle code.
        token.m_strResult = m_state.tapVariant == 0 || second.empty() ? first : second;
        return true;
    }
    case var::INFEED_SPINDLE_DIR:
    case var::RETRACT_SPINDLE_DIR:
        // The result is a text, so the numeric mark is cleared. It may be empty when
        // FormatTapSpindleDirection finds no direction to print.
        token.m_nNumeric = 0;
        token.m_strResult = FormatTapSpindleDirection(id == var::INFEED_SPINDLE_DIR);
        return true;
    default: return true;  // format only
    }
}

}  // namespace ncgen
