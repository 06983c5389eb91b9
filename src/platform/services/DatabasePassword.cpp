/*
 * Looks a password up in order: "PWD" in the profile, then "Default PWD", then the built-in
 * constant. Nothing is cached, so a changed profile entry counts from the next call.
 */
#include "platform/services/DatabasePassword.h"

#include "platform/base/CTextShift.h"
#include "platform/services/Profile.h"

namespace platform {

namespace detail_databasepassword {

// Must equal the shift the profile entries were stored with.
constexpr int kPasswordShift = 7;
// The password the program's databases were shipped with; overridden by the
// "Default PWD" setting.
constexpr const char* kShippedDatabasePassword = "qobtx";

}  // namespace detail_databasepassword

int DatabasePasswordShift() { return detail_databasepassword::kPasswordShift; }

std::string ShippedDatabasePassword() { return detail_databasepassword::kShippedDatabasePassword; }

std::string DefaultDatabasePassword()
{
    const std::string stored = GetProfileString("Config", "Default PWD", std::string());
    if (!stored.empty())
        return CTextShift(DatabasePasswordShift()).Unshift(stored);
    return detail_databasepassword::kShippedDatabasePassword;
}

void GetDatabasePassword(std::string& password)
{
    // The empty fallback makes a missing entry and an empty one alike: both lead to the default.
    const std::string stored = GetProfileString("Config", "PWD", std::string());
    password = stored.empty() ? DefaultDatabasePassword()
                              : CTextShift(DatabasePasswordShift()).Unshift(stored);
}

}  // namespace platform
