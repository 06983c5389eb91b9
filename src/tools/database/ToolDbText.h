#pragma once
// Text helpers of the tool database: the default-row entries of the string
// table ("name;v1,v2,..."), locale-free reading of their numbers, message
// texts with a path, and the report of a fault of the store.
#include <string>
#include <vector>

namespace tooldb {

// The longest decimal number at the start of the text (leading blanks
// skipped); 0 when the text does not begin with one. Always the C locale.
double ReadLeadingDouble(const std::string& text);
// The longest whole number at the start of the text; 0 when none.
long ReadLeadingLong(const std::string& text);

// Splits a default-row entry: the name before the first ';', then the
// values separated by ','; the last value is the whole remaining text.
// Gives the name and `count` values (missing values are empty).
std::string SplitDefaultEntry(const std::string& entry, size_t count, std::vector<std::string>& values);

// Puts the path where the message text has its "%s" (the path is inserted as
// it is, never read as a format).
std::string FormatWithPath(const std::string& message, const std::string& path);

// Shows a fault of the store with its own text.
void ReportStoreError(const std::string& storeText);
// Shows a string-table message with an OK button.
void ShowMessage(unsigned stringId);

}  // namespace tooldb
