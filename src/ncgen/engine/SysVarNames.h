#pragma once
// The names of the system variables: the string-table texts of their ids,
// read once, so that name lookups do not go to the table on every token.
#include <string>

namespace ncgen {

// The name of the variable with this index (id less 52000); "" for none.
const std::string& SysVarName(int index);

}  // namespace ncgen
