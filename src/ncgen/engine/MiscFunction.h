#pragma once
// One miscellaneous function (M function) of the machine, as its
// post-processor file gives it.
#include <cstdint>
#include <string>

namespace ncgen {

class CMiscFunction {
public:
    std::string m_strName;
    std::string m_strCode;
    std::int32_t m_nCodeNumber = 0;
    double m_dTime = 0.0;      // seconds
    std::int32_t m_nKind = 0;  // 0 standard, 1 machine-dependent
    std::string m_strNote;     // never filled by the file; shown by a tool dialog
};

// One work-coordinate code of the machine (number and code text, such as 54 and "G54").
class WorkCoordCode {
public:
    std::int32_t m_nNumber = 0;
    std::string m_strText;
};

}  // namespace ncgen
