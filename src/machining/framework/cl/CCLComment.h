/*
 * Holds a text that starts empty and is stored as given; the record answers type 8.
 */
#pragma once
// A comment of the NC program.
#include <string>
#include "machining/framework/cl/CCLRecord.h"

class CCLComment : public CCLRecord {
public:
    CCLComment();
    int GetType() const override { return 8; }
    const std::string& GetText() const { return m_text; }
    void SetText(const std::string& value) { m_text = value; }

private:
    std::string m_text;
};
