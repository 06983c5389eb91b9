// Rules of the tool, block number, program and machine-code words.
#include <cctype>
#include <cmath>

#include "ncgen/engine/PostProcessor.h"
#include "ncgen/engine/SysVarIds.h"
#include "platform/base/MessageService.h"
#include "platform/base/Numbers.h"

namespace ncgen {

namespace detail_ToolWords {

// Decides what the tool, offset, block number, program, subprogram, spindle, coolant and text
// words of a template print. EvaluateVariable calls ToolWord once PositionWord has declined the
// token. A case reads its system variable, takes a word format or a code text from the
// post-processor data, and fills the token's value or text. The last values printed are kept in
// m_state, so a repeated word can be emptied with LeaveOut instead of being printed again.
std::string MiscCode(const CPostProcessor& pp, int number) {
    std::string code;
    pp.GetMiscFunctionCode(code, number);
    return code;
}

}  // namespace detail_ToolWords

// Returns true when the id belongs to this family, and false to let EvaluateVariable try the cycle
// words. The outcome itself travels in result: 1 for a normal word, -8 when the user refuses a
// tool number, 0 when a spindle code is absent from the table.
bool CPostProcessor::ToolWord(CBlockToken& token, int& result) {
    using namespace detail_ToolWords;
    result = 1;
    double& v = token.m_dValue;
    auto integer = [&](int id) {
        int n = 0;
        GetSysVarInteger(id, n);
        return n;
    };
    // The token carries the index counted from kSysVarBase, so the base is added back before
    // comparing with the var ids.
    const int id = token.m_nVarIndex + kSysVarBase;
    switch (id) {
    case var::TOOL_NUM: {
        const int n = integer(id);
        // The format has to be taken before the modal test below, which reads token.m_format.
        TakeFormat(token, gpt::kFmtTool);
        const int turret = m_post.I32(gpt::kTurret);
        if (turret == 0 || turret == 1) {
            const int largest = m_post.I16(turret == 0 ? gpt::kFrontToolMax : gpt::kRearToolMax);
            const int smallest = m_post.I16(turret == 0 ? gpt::kFrontToolMin : gpt::kRearToolMin);
            // The second argument tells which limit was broken. With limits 1 to 12, tool 14
            // passes true and tool 0 passes false. A refusal returns before lastTool is touched.
            if ((n > largest || n < smallest) && !Decisions().WriteToolOutsideTurret(n, n > largest)) {
                result = -8;
                return true;
            }
        }
        // A modal word is dropped when its number repeats, unless m_nForce is 1. With lastTool 3,
        // a second tool 3 is left out, while a forced one prints. Forced and non-modal words skip
        // this block and so leave lastTool as it was.
        if (token.m_format.modal != 0 && token.m_nForce != 1) {
            if (n == m_state.lastTool) {
                LeaveOut(token);
                return true;
            }
            m_state.lastTool = n;
        }
        v = n;
        return true;
    }
    case var::NEXT_TOOL_NUM: {
        const int n = integer(id);
        TakeFormat(token, gpt::kFmtTool);
        // The next tool has its own memory, so announcing tool 5 here does not suppress the
        // TOOL_NUM word when tool 5 is called later.
        if (token.m_format.modal != 0 && token.m_nForce != 1) {
            if (n == m_state.lastNextTool) {
                LeaveOut(token);
                return true;
            }
            m_state.lastNextTool = n;
        }
        v = n;
        return true;
    }
    case var::PREVIOUS_TOOL_NUM:
    // Just the format is set here; the number is the one the token already holds.
    case var::FIRST_TOOL_NUM: TakeFormat(token, gpt::kFmtTool); return true;
    case var::TOOL_OFFSET_NUM:
        v = integer(id);
        TakeFormat(token, gpt::kFmtToolOffset);
        return true;
    case var::LEN_OFFSET_NUM: {
        TakeFormat(token, gpt::kFmtLenOffset);
        if (m_post.I16(gpt::kLenOffsetOff) == 1) {
            LeaveOut(token);
            return true;
        }
        // With this option the offset is tied to a Z move: if Z lies within 0.0001 of lastZ the
        // word is dropped before lastLenOffset is read or changed. A lastZ of 5.0 and a Z of
        // 5.00005 count as no move.
        if (m_post.I16(gpt::kLenOffsetOnZChange) == 1) {
            double z = 0.0;
            GetSysVarValue(var::Z_COORD, z);
            if (std::fabs(z - m_state.lastZ) < 0.0001) {
                LeaveOut(token);
                return true;
            }
        }
        const int n = integer(id);
        if (token.m_format.modal != 0 && token.m_nForce != 1 && n == m_state.lastLenOffset) {
            LeaveOut(token);
            return true;
        }
        // Unlike the tool number, the offset is remembered for forced and non-modal words too, so
        // a later modal word compares with what was really printed last.
        m_state.lastLenOffset = n;
        v = n;
        return true;
    }
    case var::DIA_OFFSET_NUM: {
        TakeFormat(token, gpt::kFmtDiaOffset);
        // A CRC_CODE of 2 drops the word as well, unless kDiaOffsetWithoutCrc is nonzero. Both
        // tests come before lastDiaOffset is updated, so a suppressed offset is not taken for a
        // printed one.
        if (m_post.I16(gpt::kDiaOffsetOff) == 1 ||
            (integer(var::CRC_CODE) == 2 && m_post.I16(gpt::kDiaOffsetWithoutCrc) == 0)) {
            LeaveOut(token);
            return true;
        }
        const int n = integer(id);
        if (token.m_format.modal != 0 && token.m_nForce != 1 && n == m_state.lastDiaOffset) {
            LeaveOut(token);
            return true;
        }
        m_state.lastDiaOffset = n;
        v = n;
        return true;
    }
    case var::NEXT_TOOL_LEN_OFFSET_NUM: TakeFormat(token, gpt::kFmtLenOffset); return true;
    case var::NEXT_TOOL_DIA_OFFSET_NUM: TakeFormat(token, gpt::kFmtDiaOffset); return true;
    case var::TOOL_SEQ_NUM:
        if (m_post.I16(gpt::kBlockNumbersOff) == 1) {
            LeaveOut(token);
            return true;
        }
        // Prints the counter as it stands and then raises it by one. With block numbers off the
        // counter does not move.
        v = m_state.toolSeqCounter++;
        TakeFormat(token, gpt::kFmtBlockNumber);
        return true;
    case var::TOOL_CHANGE_CODE: {
        std::string code;
        if (GetMiscFunctionCode(code, 7)) token.m_strResult = code;
        return true;
    }
    case var::BLOCK_NUM:
        if (m_post.I16(gpt::kBlockNumbersOff) == 1) {
            LeaveOut(token);
            return true;
        }
        TakeFormat(token, gpt::kFmtBlockNumber);
        // In the main program the token keeps the number it came with, and the variable is moved
        // on for the next block: a stored 100 with step 10 becomes 110. Subprogram blocks use a
        // counter of their own, printed first and then advanced, so main numbering is not
        // disturbed.
        if (m_state.inSubprogram == 0) {
            double number = 0.0;
            GetSysVarValue(id, number);
            SetSysVarValue(id, number + m_post.I16(gpt::kBlockStep));
        } else {
            v = m_state.subBlockCounter;
            m_state.subBlockCounter = static_cast<std::int16_t>(m_state.subBlockCounter) + m_post.I16(gpt::kSubBlockStep);
        }
        return true;
    case var::PROGRAM_NUM: {
        const std::string text = token.m_strResult;
        bool letter = false;
        // A letter among the first ten characters makes the program number a text. The cast is
        // needed because isalpha is undefined for negative char values.
        for (std::size_t i = 0; i < text.size() && i < 10; ++i)
            if (std::isalpha(static_cast<unsigned char>(text[i]))) letter = true;
        if (letter) {
            token.m_nNumeric = 0;
            // A text gets the address put in front by hand, while a plain number such as 1234
            // takes the whole format with its address and digits.
            token.m_strResult = PostFormat(gpt::kFmtProgramNumber).address[0] + text;
        } else {
            token.m_nNumeric = 1;
            v = platform::AtoiC(text);
            TakeFormat(token, gpt::kFmtProgramNumber);
        }
        return true;
    }
    case var::PROGRAM_START_TEXT: token.m_strResult = m_post.Text(gpt::kProgramStartText, 80); return true;
    case var::PROGRAM_END_TEXT: token.m_strResult = m_post.Text(gpt::kProgramEndText, 80); return true;
    case var::SUB_START_TEXT: token.m_strResult = m_post.Text(gpt::kSubStartText, 80); return true;
    case var::SUB_END_TEXT: token.m_strResult = m_post.Text(gpt::kSubEndText, 80); return true;
    case var::SUB_END_CODE: token.m_strResult = PostCode(gpt::kCodeSubEnd).text; return true;
    case var::SUB_CALL_CODE: token.m_strResult = PostCode(gpt::kCodeSubCall).text; return true;
    case var::SUB_NUM:
        v = integer(id);
        TakeFormat(token, gpt::kFmtSubNumber);
        return true;
    case var::SUB_CALL_NUM:
        v = integer(id);
        TakeFormat(token, gpt::kFmtSubCall);
        return true;
    case var::SUB_REPETITIONS: TakeFormat(token, gpt::kFmtRepetitions); return true;
    case var::SPINDLE_DIR: {
        const int d = integer(id);
        // Neither the modal flag nor m_nForce is consulted here: an unchanged direction is left
        // out regardless.
        if (d == m_state.lastSpindleDir) {
            LeaveOut(token);
            return true;
        }
        if (d >= 0 && d <= 2) {
            // Directions 0 to 2 map to misc functions 4 to 6, so direction 1 takes the code of
            // function 5. Other values keep the token's text but are still remembered.
            token.m_strResult = MiscCode(*this, 4 + d);
            token.m_nNumeric = 0;
        }
        m_state.lastSpindleDir = d;
        return true;
    }
    case var::SPINDLE_CW_CODE:
    case var::SPINDLE_CCW_CODE: {
        // These are zero-based positions, so the list needs at least four entries for the first
        // code and five for the second. A shorter list shows a message and yields result 0.
        const std::size_t position = id == var::SPINDLE_CW_CODE ? 3 : 4;
        if (m_miscFunctions.size() <= position) {
            platform::ShowMessageId(40710, platform::MB_OK | platform::MB_ICONEXCLAMATION);
            result = 0;
            return true;
        }
        token.m_strResult = m_miscFunctions[position]->m_strCode;
        return true;
    }
    case var::COOLANT_STATUS: {
        const int c = integer(id);
        token.m_nNumeric = 0;
        if (c == m_state.lastCoolant) {
            token.m_strResult.clear();
            return true;
        }
        // Indexed by coolant status: status 3, for example, takes misc function 9. A status
        // outside 0 to 4 gives an empty text and is remembered all the same.
        static const int kCodes[5] = {8, 11, 19, 9, 12};
        token.m_strResult = c >= 0 && c <= 4 ? MiscCode(*this, kCodes[c]) : std::string();
        m_state.lastCoolant = c;
        return true;
    }
    case var::MISC_CODE:
        token.m_nNumeric = 0;
        token.m_strResult = MiscCode(*this, integer(id));
        return true;
    case var::CRC_CODE: {
        const int m = integer(id);
        token.m_nNumeric = 0;
        if (m == m_state.lastCrc) {
            token.m_strResult.clear();
            return true;
        }
        m_state.lastCrc = m;
        static const int kCodes[3] = {gpt::kCodeCrc0, gpt::kCodeCrc1, gpt::kCodeCrc2};
        if (m >= 0 && m <= 2) token.m_strResult = PostCode(kCodes[m]).text;
        return true;
    }
    case var::WORK_COORD_SYSTEM: {
        token.m_nNumeric = 0;
        const int w = integer(id);
        if (m_post.I16(gpt::kWorkCoordsOff) != 0 || w == m_state.lastWorkCoords) {
            token.m_strResult.clear();
            return true;
        }
        // A change of work coordinate system clears coordinatesKnown, as positions output earlier
        // were measured in the previous system. A repeated or switched-off system returns above
        // and leaves the flag alone.
        m_state.coordinatesKnown = 0;
        std::string code;
        token.m_strResult = FindWorkCoordCode(w, code) ? code : std::string();
        m_state.lastWorkCoords = w;
        return true;
    }
    case var::WORK_COORD_SYSTEM_CANCEL:
        // Setting the memory to -1 makes the next WORK_COORD_SYSTEM word print even if it names
        // the same system as before.
        if (m_post.I16(gpt::kWorkCoordsOff) == 0) m_state.lastWorkCoords = -1;
        return true;
    case var::COMMENTS_START_CHARS:
    case var::COMMENTS_END_CHARS:
        if (m_post.I16(gpt::kCommentsOff) == 1) token.m_strResult.clear();
        return true;
    case var::FIXTURE:
    case var::OPERATION_NAME:
    case var::PROCESS_NAME:
    case var::PROGRAMMER_NAME:
    case var::SETUP_NUMBER:
    case var::TOOL_ID:
    case var::WORKPIECE_MATERIAL:
    case var::PART_NAME:
    case var::PART_NUMBER:
    case var::TOOL_MATERIAL: {
        // A blank character of zero or a space means that blanks stay as they are. Free comments,
        // handled below, never have their blanks replaced.
        const char c = m_post.Char(gpt::kBlankChar);
        if (c != 0 && c != ' ') ReplaceBlanks(token.m_strResult, c);
        BracketParentheses(token.m_strResult);
        return true;
    }
    case var::COMMENTS:
        BracketParentheses(token.m_strResult);
        return true;
    default: return false;
    }
}

}  // namespace ncgen
