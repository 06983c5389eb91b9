#pragma once
// The program's string table: every message, label and caption id with its
// text, read once from the table file in resources/ (compiled in).
#include <string>

namespace platform {

// The text of a string id (UTF-8); an id that is not in the table gives "".
std::string LoadString(unsigned id);
// True when the id is in the table.
bool HasString(unsigned id);

}  // namespace platform
