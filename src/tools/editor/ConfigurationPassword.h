#pragma once
// The check behind the tool database command's password dialog: the tool
// database keeps a salted hash of its password and decides; the document's
// copy of the password is accepted in any letter case when the database
// accepts that copy. Without a tool database file there is nothing to ask,
// and the document's copy decides alone.
#include <string>

namespace tooleditor {

bool ConfigurationPasswordMatches(const std::string& typed, const std::string& documentPassword,
                                  const std::string& databasePath);

}  // namespace tooleditor
