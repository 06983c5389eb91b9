/*
 * Carries the text of an operation's start. That text is separate from GetName, which loads a
 * string by the id set in the constructor.
 */
#pragma once
// Start of an operation, with its text.
#include <string>
#include "machining/framework/cl/CCLRecord.h"

class CCLStartOfOperation : public CCLRecord {
public:
    CCLStartOfOperation();
    int GetType() const override { return 11; }
    const std::string& GetText() const { return m_text; }
    void SetText(const std::string& value) { m_text = value; }

private:
    std::string m_text;
};
