#pragma once
// One system variable that block templates name; its id less 52000 is its index.
#include <string>

namespace ncgen {

constexpr int kSysVarBase = 52000;
constexpr double kUnsetValue = -999999.999;

class CSysVar {
public:
    int m_nIndex = 0;
    int m_nInteger = 0;
    double m_dValue = 0.0;
    std::string m_strText;
    int m_nKind = 0;  // 1 numeric, 0 text
};

}  // namespace ncgen
