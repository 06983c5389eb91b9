#pragma once
// An NC block written to the program unchanged.
#include <string>
#include "machining/framework/cl/CCLRecord.h"

class CCLNCBlock : public CCLRecord {
public:
    CCLNCBlock();
    int GetType() const override { return 7; }
    const std::string& GetText() const { return m_text; }
    void SetText(const std::string& value) { m_text = value; }

private:
    std::string m_text;
};
