// Rules of the cycle words whose data the machine post data holds at known places.
#include <cmath>

#include "ncgen/engine/PostProcessor.h"
#include "ncgen/engine/SysVarIds.h"
#include "platform/base/MessageService.h"

namespace ncgen {

bool CPostProcessor::CycleWord(CBlockToken& token, int& result) {
    result = 1;
    double& v = token.m_dValue;
    const int set = CycleSetOfOperation();
    switch (token.m_nVarIndex + kSysVarBase) {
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
