#pragma once
// The program's string table: every message, label and caption id with its
// text, read once from the table file in resources/ (compiled in).
#include <string>
#include <vector>

namespace platform {

// The text of a string id (UTF-8); an id that is not in the table gives "".
std::string LoadString(unsigned id);
// True when the id is in the table.
bool HasString(unsigned id);
// Faults found in the table files: malformed lines, and ids that two lines
// give different texts. Empty for a sound table (a test keeps it so).
std::vector<std::string> StringTableProblems();

// "Yes" or "No" from the string table.
std::string YesNoText(int flag);

}  // namespace platform
