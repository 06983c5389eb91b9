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

struct PasswordCheck {
    unsigned message = 0;  // 0 all checks passed
    int field = 0;         // the control id to focus
};
// The change password dialog's checks, in any letter case: old must equal
// the current password (40439, 6819), the new one 5 to 15 bytes (40699,
// 6704), the retyped one equal to the new one (40700, 6705). The new
// password is the one typed in its own field.
PasswordCheck CheckPasswordChange(const std::string& current, const std::string& oldPassword,
                                  const std::string& newPassword, const std::string& retyped);

}  // namespace tooleditor
