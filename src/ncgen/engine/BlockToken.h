#pragma once
// One token of a block template, and the word the evaluator makes of it.
#include <cstdint>
#include <string>

#include "ncgen/engine/WordFormat.h"

namespace ncgen {

enum TokenKind : std::int16_t {
    kTokenVariable = 1,
    kTokenExpression = 2,
    kTokenConditional = 3,
    kTokenFormat = 4,
    kTokenLiteral = 5,
};

constexpr int kFirstToolNumIndex = 129;
constexpr int kScriptVariableIndex = 9999999;

class CBlockToken {
public:
    int m_nAddress = 0;  // 1: '#' (address printed), 0: '$'
    int m_nForce = 0;    // 1: '!' printed even when modal suppression would drop it
    int m_nThird = 0;
    std::int16_t m_nSpare = 0;
    std::int16_t m_nKind = 0;
    int m_nVarIndex = 0;
    int m_nSpare2 = 0;
    wordformat_record m_format;
    std::string m_strText;  // name, expression, conditional, format spec or literal
    int m_nSecondAddress = 0;
    int m_nNumeric = 0;
    double m_dValue = 0.0;
    std::string m_strResult = std::string(80, ' ');
    std::string m_strSecondAddress = std::string(10, ' ');

    // Back to the state of a token made afresh, keeping the room its texts
    // have grown: a token reused block after block allocates nothing.
    void Reset() {
        m_nAddress = m_nForce = m_nThird = 0;
        m_nSpare = 0;
        m_nKind = 0;
        m_nVarIndex = m_nSpare2 = 0;
        static const wordformat_record kFresh;
        m_format.CopyFrom(kFresh);
        m_strText.clear();
        m_nSecondAddress = m_nNumeric = 0;
        m_dValue = 0.0;
        m_strResult.assign(80, ' ');
        m_strSecondAddress.assign(10, ' ');
    }
};

}  // namespace ncgen
