// Rules of the cycle words. Which operations print a cycle word, leave it
// out or keep the token's format follows the operation's cycle data set; the
// places of the word formats, sign characters and diameter modes inside the
// sets are not known, so a word of its own set keeps the token's format.
#include <cmath>

#include "ncgen/engine/PostProcessor.h"
#include "ncgen/engine/SysVarIds.h"
#include "platform/base/MessageService.h"

namespace ncgen {

namespace detail_CycleWords {

enum Selection { kOwn, kOut, kKeep };

bool IsHoleSet(int set) { return set >= gpt::kSetDrilling && set <= gpt::kSetCountersink; }
bool IsTurningSet(int set) {
    return set == gpt::kSetPlainTurn || set == gpt::kSetPlainFace || set == gpt::kSetAlongPart ||
           set == gpt::kSetContourTurn || set == gpt::kSetContourFace;
}
// Drilling, centre drilling, peck, deep, reaming and tapping.
bool IsDrillingFamily(int set) {
    return set == gpt::kSetDrilling || set == gpt::kSetPeck || set == gpt::kSetDeep || set == gpt::kSetReaming ||
           set == gpt::kSetTap1 || set == gpt::kSetTap2;
}

Selection Select(int id, int set) {
    const bool turning = IsTurningSet(set) || set == gpt::kSetFinish;
    const bool grooving = set == gpt::kSetRadialGroove || set == gpt::kSetFaceGroove;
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
    case var::ALLOWANCE_Z: return IsTurningSet(set) || grooving ? kOwn : kOut;
    case var::SAFE_HEIGHT: return IsHoleSet(set) || grooving || set == gpt::kSetThreading ? kOwn : kKeep;
    case var::FINAL_DEPTH:
    case var::TOTAL_DEPTH: return IsHoleSet(set) ? kOwn : kKeep;
    case var::PECK_DEPTH:
    case var::DEGRESSION: return set == gpt::kSetPeck || set == gpt::kSetDeep ? kOwn : kOut;
    case var::LATERAL_SHIFT: return set == gpt::kSetFinishBore || set == gpt::kSetBackSpotface ? kOwn : kOut;
    case var::DWELL_AT_BOTTOM: return IsHoleSet(set) && set != gpt::kSetDrilling ? kOwn : (grooving ? kOwn : kKeep);
    default: return kKeep;
    }
}

}  // namespace detail_CycleWords

bool CPostProcessor::CycleWord(CBlockToken& token, int& result) {
    using namespace detail_CycleWords;
    result = 1;
    double& v = token.m_dValue;
    const int set = CycleSetOfOperation();
    const int id = token.m_nVarIndex + kSysVarBase;
    int m = 0;
    GetSysVarInteger(var::abs_incr_mode, m);
    auto integer = [&](int which) {
        int n = 0;
        GetSysVarInteger(which, n);
        return n;
    };
    auto secondAddress = [&] {
        token.m_strSecondAddress = token.m_format.address[0];
        token.m_nSecondAddress = 1;
    };
    if (id == var::RETURN_Z && v == kUnsetValue) {
        LeaveOut(token);
        return true;
    }
    const bool spotfacing = m_state.operationType == kOpSpotface;
    Selection selection = Select(id, set);
    if (id == var::RETURN_Z) selection = IsHoleSet(set) ? kOwn : (spotfacing ? kKeep : kOut);
    if (selection == kOut) {
        LeaveOut(token);
        return true;
    }
    switch (id) {
    case var::APPROACH_X:
    case var::MACHINING_START_X:
    case var::CONTOUR_START_X:
    case var::CONTOUR_END_X: {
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
    case var::CONTOUR_END_Z:
        v *= m_post.Format(m == 1 ? gpt::kFmtZInc : gpt::kFmtZAbs).factor;
        return true;
    case var::CONTOUR_SUBPROGRAM_NUM:
    case var::THREAD_CUTTING_PASSES:
    case var::THREAD_IDLE_PASSES:
    case var::RADIAL_GROOVE_MACHINING_START:
    case var::FACE_GROOVE_MACHINING_START: v = integer(id); return true;
    case var::DEPTH_OF_CUT:
        if (std::fabs(v - kUnsetValue) < 0.00001) {
            if (set == gpt::kSetRadialGroove) GetSysVarValue(var::RADIAL_GROOVE_DEPTH, v);
            else if (set == gpt::kSetFaceGroove) GetSysVarValue(var::FACE_GROOVE_DEPTH, v);
        }
        return true;
    case var::ALLOWANCE_X:
        if (set == gpt::kSetFaceGroove) v *= m_state.diameterFactor;
        return true;
    case var::SAFE_HEIGHT:
        if (IsHoleSet(set) || (m_state.operationType == kOpTapping && set == gpt::kNoSet)) v *= token.m_format.factor;
        secondAddress();
        return true;
    case var::FINAL_DEPTH:
    case var::TOTAL_DEPTH:
    case var::RETURN_Z:
    case var::LATERAL_SHIFT:
        secondAddress();
        if (id == var::LATERAL_SHIFT) v *= token.m_format.factor;
        return true;
    case var::DWELL_AT_BOTTOM:
        if (v == 0.0 && token.m_format.zeroSuppress == 1) {
            LeaveOut(token);
            return true;
        }
        if (IsHoleSet(set) || (m_state.operationType == kOpTapping && set == gpt::kNoSet)) v *= token.m_format.factor;
        secondAddress();
        return true;
    case var::PECK_DEPTH:
    case var::DEGRESSION:
        v *= token.m_format.factor;
        secondAddress();
        return true;
    case var::THREAD_PITCH: {
        const bool own = (set == gpt::kSetThreading || set == gpt::kSetTap1 || set == gpt::kSetTap2) &&
                         m_post.CycleI16(set, 0) == 0;
        if (!own) {
            LeaveOut(token);
            return true;
        }
        v *= m_state.cycleVariant;
        secondAddress();
        return true;
    }
    case var::CYCLE_CODE:
        token.m_strResult.clear();
        if (set != gpt::kNoSet && set <= gpt::kSetThreading)
            token.m_strResult = m_post.CycleText(set, gpt::kCycleCode, 10);
        return true;
    case var::INT_EXT: {
        int side = 0;
        if (GetToolSide(side)) v = side;
        return true;
    }
    case var::RIGHT_LEFT: {
        int direction = 0;
        if (GetCutDirection(direction)) v = direction;
        return true;
    }
    case var::NUMBER_OF_CUTS: {
        double material = 0.0, depth = 0.0;
        GetSysVarValue(var::MATERIAL_DEPTH, material);
        GetSysVarValue(var::DEPTH_OF_CUT, depth);
        // A depth of cut of zero has no number of cuts; printing "inf" would
        // be a wrong program.
        if (depth == 0.0) {
            platform::ShowMessageId(40318, platform::MB_OK | platform::MB_ICONEXCLAMATION);
            result = -8;
            return true;
        }
        v = std::ceil(material / depth);
        return true;
    }
    case var::THREAD_PITCH_X:
        TakeFormat(token, gpt::kFmtPitchX);
        v *= m_state.cycleVariant * token.m_format.factor;
        return true;
    case var::THREAD_PITCH_Z:
        TakeFormat(token, gpt::kFmtPitchZ);
        v *= m_state.cycleVariant;
        return true;
    default: return false;
    }
}

}  // namespace ncgen
