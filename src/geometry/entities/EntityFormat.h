#pragma once
// Text helpers of the entities: list-page and tooltip values, and the DXF
// output (numbers in the C locale; texts made safe for the line-based format).
#include <cstdio>
#include <string>

// The format applied to one or two doubles, in the C locale.
std::string FormatEntityValue(const std::string& format, double value);
std::string FormatEntityPoint(const std::string& format, double a, double b);
// A DXF value is one line: CR and LF inside a name or text would end it and
// break every group after it, so each becomes a blank.
std::string DxfSafeText(std::string text);
// Writes the text as it is.
void WriteDxfString(std::FILE* file, const std::string& text);
